/*
 * Runs a crossing selection over a small plan square around a point and turns the resulting
 * selection set into object ids.
 */
#include "VemkCrossing.h"

#include "AcEdSelection.h"
#include "AcGePoint3d.h"
#include "DUDIR.h"

namespace vemk {

void crossingSelect(const AcGePoint3d& centre, double half, const resbuf* filter, AcDbObjectIdArray& ids) {
    ids.removeAll();
    const AcGeVector3d offset(half, half, 0);
    // The corners go into the current UCS because acedSSGet reads its points there; with half 1
    // around (10,10), the square runs from (9,9) to (11,11) before conversion.
    const AcGePoint3d upper = QV::wcs2ucsPt3(centre + offset);
    const AcGePoint3d lower = QV::wcs2ucsPt3(centre - offset);
    const ads_point p1 = {upper.x, upper.y, upper.z};
    const ads_point p2 = {lower.x, lower.y, lower.z};
    ads_name set;
    // A failed or empty selection returns with ids already emptied above.
    if (acedSSGet(L"C", p1, p2, filter, set) != RTNORM) return;
    Adesk::Int32 count = 0;
    acedSSLength(set, &count);
    for (Adesk::Int32 i = 0; i < count; ++i) {
        ads_name member;
        AcDbObjectId id;
        if (acedSSName(set, i, member) == RTNORM && acdbGetObjectId(id, member) == Acad::eOk) ids.append(id);
    }
    acedSSFree(set);
}

}  // namespace vemk
