#pragma once
// Selection sets. acedSSGet modes: null (the user selects: single picks,
// "W p1 p2", "C p1 p2", "CP p1 p2 ...", "ALL" (every entity of the current
// space, as a user sees it), "L", "P", an empty line ends),
// "C"/"W" windows and "CP"/"WP" polygons (UCS points), "F" a fence (arg1: a
// chain of UCS points; what crosses the open line), null with arg1 a UCS
// point (of what the pick box there holds and the filter passes, the one a
// user sees on top, as acedEntSel takes it), "X" every entity of the
// drawing, "L" the last, "P" the previous set.
//
// The user's selection takes options, in any order and combined (":$:K"):
// ":S" one pick, ":E" everything in the pick box, ":$" the caller's prompt
// instead of "Select objects: " (arg1: an array of two prompts, selecting
// and removing; the first is printed as it is, the host offers no removal),
// ":K" keywords (of acedInitGet) answered by the keyword callback while the
// selection goes on.
//
// A filter (DXF groups 0, 8, 62, -3 with 1001 names, -4 "<AND" "<OR" "<NOT"
// "<XOR" ...) narrows any mode; names match as wildcards without regard to
// case. Members come in creation order and never depend on the view. A
// single pick takes the entity drawn last (on top) in the pick box, with a
// filter the topmost the filter passes (a pick on wrong kinds only is
// "filtered out"); ":E" takes them all.

#include "Adesk.h"
#include "AdsResBuf.h"

int acedSSGet(const ACHAR* mode, const void* arg1, const void* arg2, const resbuf* filter, ads_name ss);
// The keyword callback of ":K" selections, called with the keyword's global
// name. The host releases what it returns; a chain that starts with an RTCAN
// node cancels the selection, anything else (null) lets it go on.
using SelectionKeywordCallback = resbuf* (*)(const ACHAR* keyword);
int acedSSSetKwordCallbackPtr(SelectionKeywordCallback callback);
int acedSSGetKwordCallbackPtr(SelectionKeywordCallback* callback);
int acedSSFree(const ads_name ss);
// Sets: RTNORM with a new set, RTERROR when nothing was found (or the
// selection was cancelled); the caller frees the set with acedSSFree.
int acedSSLength(const ads_name ss, Adesk::Int32* length);
int acedSSLength(const ads_name ss, long* length);
// The member at index (0-based); RTERROR past the end.
int acedSSName(const ads_name ss, Adesk::Int32 index, ads_name entity);
// Adds an entity to a set; with a null set, a new set holding the entity
// (or an empty new set for a null entity).
int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result);
int acedSSDel(const ads_name entity, const ads_name ss);
int acedSSMemb(const ads_name entity, const ads_name ss);

class AcDbObjectId;
namespace cadhost {
// Whether the entity passes the filter as acedSSGet would judge it (a null
// filter passes everything); false when it cannot be read or the filter is
// one the host cannot read.
bool passesSelectionFilter(const AcDbObjectId& id, const resbuf* filter);
}  // namespace cadhost

// The newest entity of the drawing (made by code or by a host command), if
// it is not erased: RTNORM with its name, RTERROR otherwise.
int acdbEntLast(ads_name result);
// The live entity created after the given one (the first one for a null
// name), in either space: RTNORM with its name, RTERROR after the last.
int acdbEntNext(const ads_name entity, ads_name result);
// Erases a live entity, or brings back an erased one (undo-journalled):
// RTNORM, or RTERROR for a name of no entity or one on a locked layer.
int acdbEntDel(const ads_name entity);
