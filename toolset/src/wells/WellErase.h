#pragma once
// What erasing a well needs beyond the command: the two routes at it joined
// into one, the numbers of its type closed up, a far well numbered and turned.
// Ids and points come by pointer, as the commands hold them.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "AcadErrorStatus.h"

class AcDbPolyline;

// Join modes of JoinRoutesAtPoint.
inline constexpr int kJoinFollowing = 1;  // r0 then r1, every vertex kept
inline constexpr int kJoinStraight = 2;   // one segment between the far ends

// A new lightweight polyline in the current space joining the routes that
// meet at the point: straight between their far ends (kJoinStraight), else
// r0 run to the point then r1 from it, arcs kept (r0 and r1 are turned in
// place where they run the other way). It carries no cable attributes yet.
// The first failing open or read status; eOk with the new route.
Acad::ErrorStatus JoinRoutesAtPoint(AcDbObjectId* r0, AcDbObjectId* r1, AcGePoint3d* point, AcDbObjectId* joined,
                                    int* mode);

// Removes repeated vertices from a polyline open for write, keeping the arc
// of a joint (QvAcadBase::TidyPolyline's rule; the tolerances are the
// host's). Always true.
bool RemoveRepeatedVertices(AcDbPolyline* polyline, double pointTol, double bulgeTol, double widthTol,
                            double lengthTol);

// The far ends of two duct banks meeting at the point and their elevations
// there: eOk, 31 when a route is no cable route, or the curve's open status.
Acad::ErrorStatus GetJoinedDuctEnds(AcDbObjectId* r0, AcDbObjectId r1, AcGePoint3d* point, double* farElev0,
                                    AcGePoint3d* far0, AcGePoint3d* far1, double* farElev1);

// The well leaves its type's sequence at `number`: every well of its type
// (itself included) numbered above it moves down by one, labels rebuilt.
// The view is zoomed to the wells meanwhile and restored. False when the
// drawing has no well; `typeWells` gets the wells of the type.
bool RenumberWellsAfterErase(AcDbObjectId* well, int* number, AcDbObjectIdArray& typeWells);
bool RenumberWellsAfterErase(AcDbObjectId* well, int* number);

// Numbers the well one above the greatest number among the other wells of
// its kind (1 when none has one): Vemk::GetNextWellNumber.
void GiveWellNextNumber(AcDbObjectId well);

// Turns the well's block to the direction's plan angle, its mask with it
// (FitMaskToWell); false when it does not open.
bool RotateWellBlock(AcDbObjectId* well, const AcGeVector3d* direction);

// The route's length in plan.
Acad::ErrorStatus GetRoutePlanLength(AcDbObjectId* route, double* length);
