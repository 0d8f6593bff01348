#pragma once
// The pieces of "QGSetPipeElev" that stand on their own.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"

// A pick flag at the point on layer "jcjc", kept among the running command's
// flags (erased with them).
void DrawPickFlag(AcGePoint3d at);

// The well's design ground elevation less its depth for its type and the
// routes ending in it; false without design ground or a matching well
// specification.
bool GetWellBottomElev(AcDbObjectId well, double& elevation);

// Every duct bank of the chain at `depth` below the ground of the wells at
// its ends; a missing well or ground leaves a check mark and that duct bank
// as it was. False when a duct bank cannot be read or its labels not redrawn.
bool SetPipeElevParallel(const AcDbObjectIdArray& ducts, double depth);
