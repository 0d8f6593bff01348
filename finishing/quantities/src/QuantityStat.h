#pragma once
// The quantities of a cable-channel plan: the plan length of trenches and
// duct banks by specification and the number of wells by kind, over a
// selection or the whole drawing, written as a two-column text table at a
// point the user picks. Existing routes (and wells only they reach) count
// only when the user says so.

#include "AcDbObjectId.h"
#include "CString.h"

#include <map>
#include <string>

struct resbuf;

namespace quantities {

// Route totals by specification name and well counts by well name, in plain
// code-unit order of the names.
using RouteTotals = std::map<std::wstring, double>;
using WellCounts = std::map<std::wstring, int>;

// The question about existing routes, then the selection. False (nothing
// to count) on a cancel or when Enter finds nothing in the drawing.
bool SelectStatEntities(AcDbObjectIdArray& ids, bool& countExisting);
// Duct banks and trenches (tagged polylines) or wells (tagged block
// references). The caller frees the chain.
resbuf* BuildStatFilter();
// A route's specification name, plan length and existing-line state; false
// when the entity is not a route.
bool GetXlStatInfo(AcDbObjectId id, CString& name, double& length, bool& existing);
// Whether a route at the block reference is new (not an existing line);
// false when the entity is not a block reference. The view may zoom to
// bring the point into view. routesAtWell, when given, gets the routes found
// there, for the well's type.
bool GetWellStatInfo(AcDbObjectId id, bool& hasNewRoute, AcArray<AcDbObjectId>* routesAtWell = nullptr);
// Counts the entities and draws the table; false when nothing was drawn.
// An entity that is neither a route nor a block reference stops it. A route
// whose plan length cannot be computed is left out of the totals and counted
// in a message ("\n%d条线路无法计算长度，未计入统计!") before the table.
bool StatQuantities(const AcDbObjectIdArray& ids, bool countExisting);
// Asks for the table's place and draws it; false when both are empty or the
// place is not given.
bool DrawStatTable(const RouteTotals& routes, const WellCounts& wells, const std::wstring& longestName);
// The whole run of "prostat".
void QuantityStat();

}  // namespace quantities
