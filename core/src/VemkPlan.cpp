/*
 * Plan-view helpers: projecting a curve onto the WCS XY plane, and gathering the entities in a
 * square window around a point.
 */
#include "VemkPlan.h"

#include "AcDbCurve.h"
#include "AcGePlane.h"
#include "ArxDbgSelSet.h"
#include "DUDIR.h"

namespace vemk {

std::unique_ptr<AcDbCurve> planCopy(const AcDbCurve& curve) {
    AcDbCurve* projected = nullptr;
    const Acad::ErrorStatus es = curve.getOrthoProjectedCurve(AcGePlane::kXYPlane, projected);
    // Whatever the call gave is owned here at once, so a failed projection's result is freed
    // before the clone is tried.
    std::unique_ptr<AcDbCurve> plan(projected);
    if (es == Acad::eOk && plan) return plan;
    AcRxObject* copy = curve.clone();
    if (AcDbCurve* copied = AcDbCurve::cast(copy)) return std::unique_ptr<AcDbCurve>(copied);
    // A clone that is not a curve is owned by nothing else, so it is deleted here.
    delete copy;
    return nullptr;
}

AcDbObjectIdArray entitiesAround(const AcGePoint3d& centre, double half, const resbuf* filter) {
    // The window spans 2·half on each side; for example, half 1.5 makes a 3 by 3 square.
    const AcGeVector3d reach(half, half, 0);
    ArxDbgSelSet selection;
    selection.crossingSelect(QV::wcs2ucsPt3(centre - reach), QV::wcs2ucsPt3(centre + reach), filter);
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    return ids;
}

}  // namespace vemk
