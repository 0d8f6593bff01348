#pragma once
// Wells placed on routes: a well where a route passes splits the route in
// two that meet at the well; a well where one stands changes its type. Ids
// and points come by pointer, as the commands hold them.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcadErrorStatus.h"
#include "Vemk.h"

class AcDbCurve;

// Places a well of the type at the point on the route, or gives the well
// standing there that type (its block follows). The route is split at the
// point and erased, its labels deleted; a point at an end of the route
// keeps the route. False stops the caller's placement run (a message says
// why when the well could not be inserted or defined).
bool PlaceWellAt(AcGePoint3d point, AcDbObjectId* route, Vemk::WellType* type);

// Switches the well's block to the one of the given type (useGivenType) or
// of the routes ending in it, loading the block from the installation when
// the drawing has none, and rebuilds its labels. Nothing changes for a well
// no route ends in, or one whose block is already the wanted one.
void RefreshWellBlock(AcDbObjectId* well, Vemk::WellType* givenType, bool useGivenType);

// Two new routes from the route split at the point, first the one starting
// where the route starts, each with the route's properties and extended
// data; a duct bank's pieces meet at its elevation there when both of its
// end elevations are set. The route itself stays; false when it is no
// lightweight polyline or does not split in exactly two.
bool SplitRouteAtPoint(AcDbObjectId* route, AcGePoint3d* point, AcDbObjectId* first, AcDbObjectId* second);

// Moves the point to the route's point at `distance` from the route's end
// nearer to it (a tie counts as nearer the start). 3, with a message, when
// the distance exceeds the route's length.
Acad::ErrorStatus GetPointAtDistanceFromNearEnd(AcDbObjectId* route, AcGePoint3d* point, double distance);

// The plan distance along the curve to its point nearest the given point;
// eOk or 3.
Acad::ErrorStatus GetPlanDistanceAtPoint(AcDbCurve* curve, AcGePoint3d* point, double* distance);
