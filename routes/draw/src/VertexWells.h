#pragma once
// Wells at the vertices of a route being drawn, the record of each step and
// taking a step back. A well already standing at a vertex is reused and
// re-typed for the routes now meeting there; elsewhere a well block from the
// library is inserted and routes passing through the point are split there.
// A well's kind shows as its block, so re-typing switches the block.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AfxCollections.h"
#include "NetworkWells.h"
#include "RouteSplit.h"
#include "Vemk.h"

struct resbuf;

// One vertex of the route being drawn and what building it changed.
struct VertexStep {
    AcDbObjectIdArray created;  // new wells, route pieces, pieces of split routes
    AcDbObjectIdArray erased;   // routes replaced by their pieces
    AcDbObjectIdArray retyped;  // existing wells whose block changed
    AcGePoint3d vertex;         // WCS; an existing well's insertion point when the vertex fell on it
};

// Places the well at `at`, counting `kinds` (one entry per route end still to
// meet it) besides the routes found there. out is the vertex as used (the
// insertion point of a well found there). created and erased are emptied
// first; changedWell is the reused well when its block changed. False when a
// route through the point cannot be split or no well can be placed.
bool PlaceVertexWell(const AcGePoint3d& at, const CArray<Vemk::Xltype>& kinds, double rotation, AcGePoint3d& out,
                     AcDbObjectIdArray& created, AcDbObjectIdArray& erased, AcDbObjectId& changedWell);

// The entities passing filter within the pick tolerance of the point
// (Vemk::GetSearchTol paper millimetres at scale): curves whose chord passes
// that near, in ascending plan angle of the chord, then block references
// inserted that near and other entities, as angle 0; ties in selection
// order. Always true.
bool FindEntsAtPointByAngle(const AcGePoint3d& at, const resbuf* filter, double scale, AcDbObjectIdArray& ids);

// Gives the well at the end of a finished route the kind of the routes
// meeting there; false when there is none.
bool FinishRoute(const AcGePoint3d& at);

// Unerases each; false for an empty list or at the first that cannot be opened.
bool RestoreEntities(const AcDbObjectIdArray& ids);

enum class UndoResult { Ok, EraseFailed, RestoreFailed };
// Erases what the step created, restores what it erased and re-types the
// wells it re-typed. Labels removed from split routes do not come back.
UndoResult UndoStep(const VertexStep& step);
