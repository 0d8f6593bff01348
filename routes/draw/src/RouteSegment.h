#pragma once
// The segment between two vertices of a route being drawn: one two-vertex
// polyline per interval between the previous vertex, the wells it passes, the
// routes it crosses and the new vertex, each defined as a trench or duct bank
// with the dialog's parameters; crossed routes are split at the crossing and
// a well joins the pieces at every cut. What a call adds, erases and re-types
// is reported so that the step can be taken back. Points are in the WCS.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "RouteParams.h"
#include "RouteSplit.h"

#include <memory>

class AcDbCurve;

// Builds the segment from `from` to `to` (nothing when they are equal). The
// lists are emptied first, then: created = route pieces, pieces of split
// routes and new wells; erased = the split routes; retyped = existing wells
// whose block changed. False when a well at a cut cannot be placed; what was
// built before stays in the drawing.
bool BuildSegment(const AcGePoint3d& from, const AcGePoint3d& to, const RouteParams& params,
                  AcDbObjectIdArray& created, AcDbObjectIdArray& erased, AcDbObjectIdArray& retyped);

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

// Splits the route where the segment a-b meets it; the meeting points are
// reported in the order along a-b.
bool SplitCrossingRoute(AcDbObjectId route, const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectIdArray& pieces,
                        AcGePoint3dArray& crossings);
