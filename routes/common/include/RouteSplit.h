#pragma once
// Routes split at points and route pieces made from curves: what every route
// command does to the network when a new route meets an existing one.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "RouteParams.h"

#include <memory>

class AcDbCurve;

// Moves the route's first vertex onto start and its last onto end, each
// when given; a route that is no lightweight polyline keeps its ends.
void MoveRouteEnds(AcDbObjectId route, const AcGePoint3d* start, const AcGePoint3d* end);

// False at the first entity that cannot be opened for write (one already
// erased included); those before stay erased.
bool EraseEntities(const AcDbObjectIdArray& ids);

// Replaces the route by its pieces between the points (taken at the nearest
// point of the route, its ends left out): each piece keeps the route's
// specification, cover and existing state, a duct bank's pieces their share
// of its elevations (interpolated at the cuts when both of its end elevations
// are set, else none there); the route's labels go with their records and the
// route is erased. A cut within reach of a well (SnapToWellInReach) is made
// at the well: the two pieces meet in it, their ends there moved onto it; a
// cut whose well ends the route already cuts nothing. True with no pieces
// when no point falls inside the route. False, the route whole and no piece
// left, when it is no route or cannot be split.
bool SplitRouteAtPoints(AcDbObjectId route, const AcGePoint3dArray& points, AcDbObjectIdArray& pieces);

// A new two-vertex lightweight polyline from a to b in plan (Z left out,
// widths -1) defined with the parameters; id stays null when it cannot be added.
bool AddRoutePiece(const AcGePoint3d& a, const AcGePoint3d& b, const RouteParams& params, AcDbObjectId& id);

// Adds the curve to the current space and defines it as the parameters say
// (the definition may replace it: id is the route's). The curve is the
// drawing's once added, and deleted when it cannot be.
bool DefineRoutePiece(std::unique_ptr<AcDbCurve> curve, const RouteParams& params, AcDbObjectId& id);
