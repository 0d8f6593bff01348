#include "ZORarGrid.h"

#include "ZORarTin.h"

namespace ZORar {

bool GridData(const AcGePoint3dArray& points, const AcDbExtents& extent, int n, AcGePoint3dArray& grid, int method) {
    grid.setLogicalLength(0);
    if (method != 0 || n < 2 || extent.isEmpty()) return false;
    CTin tin(points);
    if (!tin.Create()) return false;
    const AcGePoint3d low = extent.minPoint();
    const AcGePoint3d high = extent.maxPoint();
    const double dx = (high.x - low.x) / (n - 1);
    const double dy = (high.y - low.y) / (n - 1);
    for (int row = 0; row < n; ++row) {
        // The last row and column sit exactly on the far edges, not a rounding short of them.
        const double y = row == n - 1 ? high.y : low.y + row * dy;
        for (int column = 0; column < n; ++column) {
            AcGePoint3d node(column == n - 1 ? high.x : low.x + column * dx, y, 0);
            if (tin.Interpolate(node) > 0) grid.append(node);
        }
    }
    return !grid.isEmpty();
}

}  // namespace ZORar
