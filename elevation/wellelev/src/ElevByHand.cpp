#include "WellElev.h"

#include "ArxDbgRbList.h"
#include "QvSelSet.h"
#include "Vemk.h"
#include "WellElevShared.h"

void ElevByHand(WellElevKind kind) {
    CQvSelSet selection;
    const ArxDbgRbList filter(Vemk::BulidWellSelFilter());
    if (selection.userSelect(L"选择要定义井:", nullptr, filter.data()) != 0) return;
    AcDbObjectIdArray wells;
    selection.asArray(wells);
    // Without a number nothing is written: a zero would wipe every well's
    // elevation.
    double elevation = 0;
    if (!AskGroundElevation(elevation)) return;
    for (const AcDbObjectId& id : wells) WriteWellElev(kind, id, elevation);
}
