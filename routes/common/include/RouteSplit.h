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
// route is erased. The two pieces of a cut meet at the well within reach of
// the point given (SnapToWellInReach), else at the point given when it lies
// within reach (the well symbol) of the route, their ends there moved onto
// it: a point a step beside the route (where another route's junction is
// made) bends them to it. A point farther off meets them on the route. A cut
// whose meeting point ends the route already cuts nothing. True with no pieces when no point falls inside the route.
// False, the route whole and no piece left, when it is no route or cannot be
// split.
bool SplitRouteAtPoints(AcDbObjectId route, const AcGePoint3dArray& points, AcDbObjectIdArray& pieces);

// Where a route's end given at `at` goes (SnapToNetwork, `excluded` the
// route being made): onto a well in reach, or onto a route in reach, which
// is cut there (SplitRouteAtPoints) so that its pieces and the new route
// meet in the well to come; else `at` itself.
AcGePoint3d PutEndOnNetwork(const AcGePoint3d& at, AcDbObjectId excluded = AcDbObjectId());

// A new two-vertex lightweight polyline from a to b in plan (Z left out,
// widths -1) defined with the parameters; id stays null when it cannot be added.
bool AddRoutePiece(const AcGePoint3d& a, const AcGePoint3d& b, const RouteParams& params, AcDbObjectId& id);

// Adds the curve to the current space and defines it as the parameters say
// (the definition may replace it: id is the route's). The curve is the
// drawing's once added, and deleted when it cannot be.
bool DefineRoutePiece(std::unique_ptr<AcDbCurve> curve, const RouteParams& params, AcDbObjectId& id);
