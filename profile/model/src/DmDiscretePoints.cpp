/*
 * Asks the user for survey point entities and grids their positions for the discrete-point ground
 * method. Only nNatureMethod 3 does any work; other methods return 1 with the grid untouched. At
 * least three points are needed before gridding starts.
 */
#include "DmDiscretePoints.h"

#include "AcDbExtents.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"
#include "DmParams.h"
#include "VemkBounds.h"
#include "ZORarGrid.h"

namespace {

constexpr int kDiscretePointMethod = 3;
constexpr int kGridNodesASide = 50;

// The chosen survey points; false, with its message, when there are none
// to use.
bool SelectDiscretePoints(AcDbObjectIdArray& ids) {
    // Only POINT entities carrying xdata under the ZRBG application are offered.
    const ArxDbgRbList filter(acutBuildList(RTDXF0, L"POINT", -3, 1001, L"ZRBG", 0));
    ArxDbgSelSet selection;
    // Pressing Enter picks every matching point in the drawing; a cancel or an error ends with
    // false.
    switch (selection.userSelect(L"\n 回车选择所有离散点 /请选择离散点: ", nullptr, filter.data())) {
    case ArxDbgSelSet::kSelected:
        break;
    case ArxDbgSelSet::kNone:
        selection.allSelect(filter.data());
        acutPrintf(L"已选择所有离散点... ...");
        break;
    default:
        acutPrintf(L"没有选择离散点");
        return false;
    }
    selection.asArray(ids);
    if (ids.length() < 3) {
        acutPrintf(L"离散点少于三个");
        return false;
    }
    return true;
}

}  // namespace

int PickDiscretePointGrid(const stuDmPubParam& param, AcGePoint3dArray& grid) {
    if (param.nNatureMethod != kDiscretePointMethod) return 1;
    AcDbObjectIdArray ids;
    if (!SelectDiscretePoints(ids)) return 0;
    AcGePoint3dArray points;
    if (!vemk::ReadSurveyPoints(ids, points)) return 0;
    AcDbExtents extent;
    for (const AcGePoint3d& point : points) extent.addPoint(point);
    acutPrintf(L"检查离散点的有效性... ...");
    // Grids the points over their own extents with 50 nodes a side; a failure here means the
    // points can't be gridded.
    if (!ZORar::GridData(points, extent, kGridNodesASide, grid, 0)) {
        acutPrintf(L"离散点数据异常");
        return 0;
    }
    return 1;
}
