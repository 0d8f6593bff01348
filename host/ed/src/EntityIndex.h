#pragma once
// Where the entities of a drawing's layouts lie: for each layout, the WCS
// plan box of everything each entity draws, so that a search near a point or
// in a window looks at the few entities there instead of walking the layout.
// The database tells the index of every change (ChangeWatcher); the index
// works them in before it answers, so it is never behind the drawing.

#include <vector>

#include "AcDbObjectId.h"

class AcDbDatabase;

namespace cadhost {

// A box in the WCS plan; empty when lo > hi.
struct PlanBox {
    double loX, loY, hiX, hiY;
};

// The entities of the layout block `space` whose drawing may meet `box`, in
// handle order: every entity whose outline meets the box is among them, and
// so are those the index cannot place (a plug-in's class, which may draw from
// anything: a setup object, a settings file). Erased entities, and those open
// for write (a read open refuses them), may or may not be.
std::vector<AcDbObjectId> entitiesNear(AcDbDatabase* db, AcDbObjectId space, const PlanBox& box);

}  // namespace cadhost
