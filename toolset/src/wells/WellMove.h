#pragma once
// What moving a well does to the network around it: the routes ending at the
// well stretched after it, duct banks that cross its trench and end free
// carried along whole with their far wells, and the elevations of the duct
// banks at a junction well set from its ground.

#include "AcArray.h"
#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"

#include <optional>

// Of the routes at the well, the one whose own closest point to the
// direction point is nearest (an earlier route wins a tie), with that
// point. False, with "井周围没有发现线路", when no route is at the well.
bool FindNearestRouteAtWell(const AcGePoint3d& wellPos, const AcGePoint3d& directionPoint, AcDbObjectId& route,
                            AcGePoint3d& nearest);

// The duct banks among the routes that leave the well at 80° to 100° from
// every trench there and end where no other route ends, and the wells at
// those far ends. Nothing unless both trenches and duct banks are there.
void FindCrossingDucts(const AcDbObjectIdArray& routes, AcDbObjectIdArray& crossingDucts,
                       AcDbObjectIdArray& farWells, const AcGePoint3d& wellPos);

// Where moving the well from `from` to `target`, with the routes at it,
// would leave the network broken: a well within reach of where a moved well
// would stand (the well-symbol size, within which a cut goes onto a well):
// two wells a step apart; a stretched route whose far end lies within reach
// of the target: a route about 0 long; a route that does not end in a moved
// well passing within reach of it: a route through the well. The duct banks
// carried along whole and their far wells move with the well. The place in
// the way, for a word naming it; nullopt when the move leaves the network whole.
std::optional<AcGePoint3d> FindMoveConflict(AcDbObjectId well, const AcGePoint3d& from, const AcGePoint3d& target,
                                            const AcDbObjectIdArray& routes);

// Stretches the route's end at the well to the target with the host's
// STRETCH on a window of scale / 1000 around the well; everything else in
// the window is blanked meanwhile, so only the route moves.
void StretchRouteEnd(AcDbObjectId route, AcGePoint3d wellPos, AcGePoint3d target, double scale);

// Moves the well block by the offset, with the wipeout of its mask (a masked
// well stays masked where it goes). False, nothing moved, when the well
// cannot be changed.
bool MoveWellWithMask(AcDbObjectId well, const AcGeVector3d& offset);

// Translates the crossing duct banks and the far wells (with their masks) by
// target - wellPos, marks the duct banks unconfirmed (as every duct bank at
// a moved well) and rebuilds their labels. A duct bank that does not open
// stops it there.
void CarryCrossingDucts(const AcDbObjectIdArray& crossingDucts, const AcDbObjectIdArray& farWells,
                        const AcGePoint3d& wellPos, const AcGePoint3d& target);

// At a junction well with a design ground elevation, each confirmed duct bank
// with both elevations and a cover depth gets ground - cover - its section
// height (the bottom under a top at the cover) at its end at the target;
// the others keep their elevations. Without a ground elevation every duct
// bank is marked unconfirmed (with a message). False when the well is none
// or a duct bank's end cannot be read (the rest untouched).
bool SetJunctionDuctElevs(AcDbObjectId well, AcDbObjectIdArray ductBanks, AcGePoint3d target);

// For each route, 0 when it starts at the point, 1 otherwise, -1 when it
// cannot be read; false for an empty list or when any -1 was appended.
bool GetRouteEndsAtPoint(const AcDbObjectIdArray& routes, const AcGePoint3d& point, AcArray<int>& ends);
