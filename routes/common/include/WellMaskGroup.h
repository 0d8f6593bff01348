#pragma once
// The mask of a well as masking leaves it: a group named with "tmcl" among
// the well's owner and persistent reactors, holding the wipeout that hides
// the routes under the well and the well itself. Masking and its restore
// find it this way; the well commands keep it with its well, so that a moved
// well stays masked and an erased one leaves no wipeout behind.

#include "AcDbObjectId.h"
#include "AcGeVector3d.h"

// The groups among the entity's owner and persistent reactors, in that order.
AcDbObjectIdArray GroupsOf(AcDbObjectId entity);

// The well's mask group: the last of its groups with "tmcl" in its name
// (case-sensitive); null when none.
AcDbObjectId FindMaskGroup(AcDbObjectId well);

// The entity's type name is "WIPEOUT" (any case).
bool IsWipeout(AcDbObjectId entity);

// Moves the wipeouts of the mask group by the offset; the group's other
// members are the caller's. Nothing for a null group; a wipeout that cannot
// be changed (a locked layer) stays.
void MoveMaskWipeouts(AcDbObjectId maskGroup, const AcGeVector3d& offset);

// Erases the wipeouts of the mask group, then the group. Nothing for a null
// group; a wipeout that cannot be erased stays, as a loose one.
void EraseMaskGroup(AcDbObjectId maskGroup);
