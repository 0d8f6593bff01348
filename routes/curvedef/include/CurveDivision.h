#pragma once
// The part of defining one curve as routes that both kinds share: a curve
// already of the kind only takes the new parameters, any other is divided
// where the routes of the drawing end on it or cross it, and the routes it
// crosses are divided there themselves.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "RouteParams.h"

#include <map>

// Where the curve's pieces are to meet, keyed by the distance from its start
// of the curve's point nearest to each, each distance once (a point at a
// distance already stored is not taken), ascending. A point lies on the
// curve, or is a well within reach of it that a crossing was moved onto.
using DivisionPoints = std::map<double, AcGePoint3d>;

// Stores the point under its distance along the open curve, unless that
// distance is stored already.
void AddDivisionPoint(DivisionPoints& points, double distance, const AcGePoint3d& point);

// When the curve already is a route of params.kind: writes the specification
// (and, for duct banks, the cover), defines it again with the existing-line
// state and redraws its labels; true. False, with nothing changed, for any
// other curve.
bool RewriteOwnKind(AcDbObjectId curve, const RouteParams& params);

// Adds to points where the routes of the drawing (the curve itself left out)
// meet the curve: where a route ends on it, the route's end; where it
// crosses the curve or the curve ends on it away from the route's ends, the
// route is divided at those points (SplitRouteAtPoints), each made at the
// well within reach of it when one stands there (SnapToWellInReach), and
// those points are taken. A route that cannot be opened is passed over.
// False, nothing divided, when the curve cannot be opened.
bool CollectDivisionPoints(AcDbObjectId curve, DivisionPoints& points);
