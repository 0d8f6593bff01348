#pragma once
// The part of defining one curve as routes that both kinds share: a curve
// already of the kind only takes the new parameters, any other is divided
// where the routes of the drawing end on it or cross it, and the routes it
// crosses are divided there themselves.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "RouteParams.h"

#include <map>

// Where the curve's pieces are to meet, keyed by the distance from its start
// of the curve's point nearest to each, ascending; each distance once, and
// each place once (a point at a distance or at a place already stored is
// not taken). A point lies on the curve, or is a well or a junction within
// reach of it that a crossing was moved onto.
using DivisionPoints = std::map<double, AcGePoint3d>;

// Stores the point under its distance along the open curve, unless that
// distance or that place (within kAtWell) is stored already.
void AddDivisionPoint(DivisionPoints& points, double distance, const AcGePoint3d& point);

// When the curve already is a route of params.kind: writes the specification
// (and, for duct banks, the cover), defines it again with the existing-line
// state and redraws its labels; true. False, with nothing changed, for any
// other curve.
bool RewriteOwnKind(AcDbObjectId curve, const RouteParams& params);

// Adds to points where the curve meets the network, its ends having gone
// onto it at `ends` (PutEndOnNetwork; the curve's own ends when empty):
// where a route (the curve itself left out) ends on it, the route's end;
// where it crosses a route or the curve ends on one away from the route's
// ends, the junction there (JunctionPlaces, the ends taken first: a crossing
// within reach of a well, of an end or of a crossing before it is made
// there), where the route is divided (SplitRouteAtPoints); and every well it
// passes within reach of that it does not end in, so that no route runs
// through a well. A route that cannot be opened is passed over. False,
// nothing divided, when the curve cannot be opened.
bool CollectDivisionPoints(AcDbObjectId curve, DivisionPoints& points,
                           const AcGePoint3dArray& ends = AcGePoint3dArray());
