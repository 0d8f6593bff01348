#pragma once
// Duct banks drawn in a profile carry the mark "VemkPgFlag" (the integer 1)
// beside their link to the ruler ("VemkDm_BiaoChi"); the profile edit finds
// them near a picked point by both.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"

// False when the entity does not open for write or refuses the xdata.
bool SetPgFlag(const AcDbObjectId& entity);
// Whether the entity carries the mark, whatever its value.
bool HasPgFlag(const AcDbObjectId& entity);

// The marked and linked entities crossing the square of 2 drawing units
// either side of the (world) point; ids emptied first; false when none.
bool SelectProfilePgsNear(const AcGePoint3d& point, AcDbObjectIdArray& ids);
