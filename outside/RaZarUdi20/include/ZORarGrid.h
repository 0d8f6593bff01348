#pragma once
// A regular grid of terrain points from discrete points (see README.md).
//
//   AcGePoint3dArray grid;
//   if (!ZORar::GridData(points, extent, 50, grid, 0)) return;  // too few, one line, or nothing inside

#include "AcDbExtents.h"
#include "AcGeArrays.h"

namespace ZORar {

// n × n nodes spanning the plan extent (its corners included), row by row
// from the extent's lower left, each node at the height of the terrain model
// of the points; nodes outside the model are left out. method 0 interpolates
// linearly in the Delaunay triangulation (no other is defined). grid is
// emptied first; false, with it empty, for fewer than three distinct plan
// points, all on one line, an empty extent, n below 2, another method, or no
// node inside.
bool GridData(const AcGePoint3dArray& points, const AcDbExtents& extent, int n, AcGePoint3dArray& grid, int method);

}  // namespace ZORar
