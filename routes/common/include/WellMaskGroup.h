#pragma once
// The mask of a well as masking leaves it: a group named with "tmcl" among
// the well's owner and persistent reactors, holding the wipeout that hides
// the routes under the well and the well itself. Masking and its restore
// find it this way; the well commands keep it with its well, so that a moved,
// turned or retyped well stays masked as it now shows and an erased one
// leaves no wipeout behind.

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

// Draws the wipeouts of the well's mask again round its symbol as it now
// stands (its block's outline from the well outline table, at its place,
// turn and scale) and puts the routes at the well under them, as masking
// leaves a mask: a mask follows its well when the well takes another block
// or is turned. Nothing for a well without a mask; the wipeouts as they
// were when the table cannot be read ("\n读取井信息文件失败!") or has no
// line for the block ("\n没有找到该类型井的信息!").
void FitMaskToWell(AcDbObjectId well);

// Erases the wipeouts of the mask group, then the group. Nothing for a null
// group; a wipeout that cannot be erased stays, as a loose one.
void EraseMaskGroup(AcDbObjectId maskGroup);
