#pragma once
// Wells at the ends of the routes made from curves: exactly one well at every
// piece end, of the block the routes meeting there call for, turned along
// the route and of the symbol size of the drawing scale.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AfxCollections.h"
#include "Vemk.h"

// Where a plug-in turns a T-junction well ("TkWell") its own way: the angle
// it takes at the point, false to keep the route's.
using TJunctionAngle = bool (*)(const AcGePoint3d& at, double& angle);

// Makes one well stand at `at` (within 0.5): a missing one is inserted from
// the well block library (rotation `angle`, defined as a well); of several
// the first stays and the others go with their labels. The one kept is
// turned to `angle`, scaled to Vemk::GetWellScale on all three axes and
// turned the kind of the routes ending there where it stands
// (SwitchWellBlock); its labels are redrawn. tJunction, when given,
// may change the angle of a "TkWell". A well that cannot be opened, or a
// block that cannot be loaded, leaves the well as found.
void PlaceWellAt(const AcGePoint3d& at, double angle, TJunctionAngle tJunction = nullptr);

// A new reference of the block of the routes ending at `at`, from the
// library, turned to `angle` (tJunction as above); null when the library
// drawing cannot be read.
AcDbObjectId InsertWellBlock(const AcGePoint3d& at, double angle, TJunctionAngle tJunction = nullptr);
