#pragma once
// Host commands that change the drawing, typed or run from code: each reads
// its answers through the prompts, as the built-in commands do.

#include "AcDbEntity.h"

class AcGeVector3d;

namespace cadhost {

// OFFSET: a distance (or Through), then objects and the side of each.
int offsetCommand();
// STRETCH: objects by crossing windows, then a base point and a second point
// (or a displacement); what lies inside a window moves.
int stretchCommand();
// INSERT: a block name, a drawing file, or "name=file"; then the insertion
// point, the X and Y scales and the rotation. Attributes take the defaults
// of their definitions.
int insertCommand();
// WIPEOUT: Frames ON/OFF, a closed polyline (erased on request) or points.
int wipeoutCommand();
// DRAWORDER: objects, then Above or Under reference objects, Front or Back.
int drawOrderCommand();
// PSPACE: the sheet of the current paper layout. MSPACE: model space through
// the layout's last viewport switched on, whose view ZOOM, PAN and PLAN then
// change. MVIEW: a viewport from two
// corners, or viewports switched ON / OFF.
int pspaceCommand();
int mspaceCommand();
int mviewCommand();

// LINE, PLINE, ARC, CIRCLE, TEXT: the drawing commands.
int lineCommand();
int plineCommand();
int arcCommand();
int circleCommand();
int textCommand();
// ERASE, MOVE, COPY, ROTATE, SCALE, EXPLODE: commands on selected objects.
int eraseCommand();
int moveCommand();
int copyCommand();
int rotateCommand();
int scaleCommand();
int explodeCommand();
// LAYER (and -LAYER): the command-line options of the layer table.
int layerCommand();
// LIST: what the selected entities are; ID: where a point is.
int listCommand();
int idCommand();

// "Specify base point or [Displacement]", then the second point (or the
// first as the displacement): the WCS vector of a UCS displacement.
int askDisplacement(AcGeVector3d& move);

// Adds a new entity to the current space of the editor's drawing and closes
// it; a null id (the entity still the caller's) when it cannot be added.
AcDbObjectId appendToCurrentSpace(AcDbEntity* entity);

}  // namespace cadhost
