#pragma once
// Wells at the vertices of a route being drawn and at its cuts. A well
// already standing at a point is reused and re-typed for the routes now
// meeting there; elsewhere a well block from the library is inserted and
// routes passing through the point are split there. A well's kind shows as
// its block, so re-typing switches the block.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AfxCollections.h"
#include "Vemk.h"

struct resbuf;

// Places the well at `at`, of the kind of the routes ending there once the
// routes passing through the point are split there; a well standing there
// (within reach) is reused and re-typed for them. out is the vertex as used
// (the insertion point of a well found there); made, when given, is the new
// well's id (null when one was reused). False when a route through the point
// cannot be split or no well can be placed.
bool PlaceVertexWell(const AcGePoint3d& at, double rotation, AcGePoint3d& out, AcDbObjectId* made = nullptr);

// The entities passing filter within the pick tolerance of the point
// (Vemk::GetSearchTol paper millimetres at scale): curves whose chord passes
// that near, in ascending plan angle of the chord, then block references
// inserted that near and other entities, as angle 0; ties in selection
// order. Always true.
bool FindEntsAtPointByAngle(const AcGePoint3d& at, const resbuf* filter, double scale, AcDbObjectIdArray& ids);
