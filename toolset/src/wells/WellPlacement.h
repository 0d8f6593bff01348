#pragma once
// Wells placed on routes: a well where a route passes splits the route in
// two that meet at the well; a well where one stands changes its type. Ids
// and points come by pointer, as the commands hold them.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcadErrorStatus.h"
#include "Vemk.h"

// Places a well of the type at the point on the route, or gives the well
// standing there that type (its block follows). The route is split at the
// point as every command splits one (SplitRouteAtPoints: the pieces keep
// what it had, its labels go with their records); a point at an end of the
// route keeps the route. False stops the caller's placement run (a message
// says why when the well could not be inserted or defined).
bool PlaceWellAt(AcGePoint3d point, AcDbObjectId* route, Vemk::WellType* type);

// Turns the well into one of the given type (useGivenType) or of the routes
// ending in it where it stands (SwitchWellBlock: the block loaded from the
// installation when the drawing has none, its labels rebuilt). Nothing
// changes for a well no route ends in, or one whose block is already the
// wanted one.
void RefreshWellBlock(AcDbObjectId* well, Vemk::WellType* givenType, bool useGivenType);

// Moves the point to the route's point at `distance` from the route's end
// nearer to it (a tie counts as nearer the start). 3, with a message, when
// the distance exceeds the route's length.
Acad::ErrorStatus GetPointAtDistanceFromNearEnd(AcDbObjectId* route, AcGePoint3d* point, double distance);
