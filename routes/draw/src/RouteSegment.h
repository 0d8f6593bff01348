#pragma once
// The segment between two vertices of a route being drawn: one two-vertex
// polyline per interval between the previous vertex, the wells it passes, the
// routes it crosses and the new vertex, each defined as a trench or duct bank
// with the dialog's parameters; crossed routes are split at the crossing and
// a well joins the pieces at every cut. Points are in the WCS.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "NetworkWells.h"
#include "RouteParams.h"

// Builds the segment from `from` to `to` (nothing when they are equal), the
// wells at both vertices standing or to come: a crossing within reach of a
// well, of a vertex or of another crossing is made there (JunctionPlaces),
// so that no second well is set a step from the first. False when a well at
// a cut cannot be placed; what was built before stays in the drawing.
bool BuildSegment(const AcGePoint3d& from, const AcGePoint3d& to, const RouteParams& params);

// Insertion points of the wells within halfWidth of the segment, those at its
// ends left out. False only when from equals to.
bool FindWellsOnSegment(const AcGePoint3d& from, const AcGePoint3d& to, double halfWidth, AcGePoint3dArray& wells);

// Orders the points by plan distance from base, nearest first, and drops a
// point equal to the one before it. False for an empty list.
bool SortPointsFromBase(AcGePoint3dArray& points, const AcGePoint3d& base);

// The routes the segment a-b crosses or touches away from its ends (a route
// ending on its interior included; one that merely ends at a or b not). A
// negative tolerance means 0.5. False when a equals b within the tolerance,
// or when a route at an end cannot be opened ("\n打开线路实体失败!").
bool FindCrossingRoutes(const AcGePoint3d& a, const AcGePoint3d& b, double tolerance, AcDbObjectIdArray& routes);

// Splits the route where the segment a-b meets it, each meeting point taken
// as a junction (JunctionPlaces::Take), where the pieces meet; the junctions
// are reported in the order along a-b.
bool SplitCrossingRoute(AcDbObjectId route, const AcGePoint3d& a, const AcGePoint3d& b, JunctionPlaces& junctions,
                        AcGePoint3dArray& crossings);
