#pragma once
// Drawings with wipeouts carry the wipeout variables object (whether wipeout
// frames show) in the named-object dictionary under "ACAD_WIPEOUT_VARS". The
// host keeps the frame per wipeout; the file has one setting for the drawing.

#include "AcDbObjectId.h"

#include <vector>

class AcDbDatabase;

namespace cadhost {

// Whether db has wipeouts (all of them in wipeouts) and not the object:
// a save must add it.
bool dxfWipeoutVariablesLacking(AcDbDatabase* db, const std::vector<AcDbObjectId>& wipeouts);
// Before saving: makes or updates the object when db has wipeouts (frames
// show when any wipeout shows its frame); false when it could not be made.
bool updateDxfWipeoutVariables(AcDbDatabase* db, const std::vector<AcDbObjectId>& wipeouts);
// After reading: frames hidden by the drawing's setting are hidden on every wipeout.
void applyDxfWipeoutVariables(AcDbDatabase* db);

}  // namespace cadhost
