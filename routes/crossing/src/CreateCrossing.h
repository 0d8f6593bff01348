#pragma once
// One temporary road crossing: a straight duct bank of the placing length,
// marked temporary, from a point of the trench across the road, with a well
// where it leaves the trench and a temporary inspection well at its far end.
// Where a well stands within reach of the point the crossing starts there
// and the well's block follows the routes now meeting it; elsewhere the
// route under the point is split there (the chain follows) and a junction
// well joins the pieces. A crossing passing a well within reach ends in it;
// one whose far end falls within reach of a well or a route ends on it
// (PutEndOnNetwork), the well there of the kind its routes call for. Points
// and directions are world coordinates.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "Vemk.h"

struct stuBzPgParam;
class CXlChain;

// True when the crossing stands, or a route (a crossing or any other) already
// leaves the well there in the same direction. One checked edit of the
// network (NetworkEdit.h): a crossing the network's rules refuse, or one
// whose making fails, is taken back, the chain with it; false.
bool CreateCrossing(AcGePoint3d start, const AcGeVector3d& direction, const stuBzPgParam& param,
                    const AcDbObjectId& curve, CXlChain& chain);
// The crossing from the first of the wells at the point.
bool CreateCrossingAtWell(const AcGePoint3d& start, const AcGeVector3d& direction, const AcDbObjectIdArray& wells,
                          const stuBzPgParam& param);
// The crossing from a new junction well on the route.
bool CreateCrossingOnRoute(const AcGePoint3d& start, const AcGeVector3d& direction, const stuBzPgParam& param,
                           const AcDbObjectId& route, CXlChain& chain);
// Replaces the route by its two pieces at its point nearest `at`
// (SplitRouteAtPoints: the pieces keep what the route had, a duct bank's its
// elevations interpolated at the cut, and the route's labels go with their
// records), and the chain takes the pieces in its place. True, nothing
// changed, when the point is at an end of the route. False, the route whole
// (without the labels it had when the chain could not take the pieces) and
// no piece left, when it cannot be split or the chain does not hold it.
bool SplitRouteAtPoint(const AcDbObjectId& route, const AcGePoint3d& at, CXlChain& chain);
// A well of the kind from the block library at the point, rotated (radians);
// "\n插入井图块失败!" when the block cannot be inserted.
bool InsertWellAt(const AcGePoint3d& at, Vemk::WellType type, double rotation, AcDbObjectId& well);
