#pragma once
// The control-point method's route search: the chain of routes joining two
// control wells, and the wells along it by their length from the second.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "WellElev.h"

#include <map>
#include <set>

// The routes leading from the route's far end from `from` on, depth first
// in the order the routes leave each junction (by angle), each route tried
// at most once (visited holds the ones tried); found when a far end lies
// within 0.01 of end. chain then holds the routes from the one reaching end
// back to route, else it is empty. A junction holding no other route is a
// dead end. The search keeps its own stack, so a large network cannot
// exhaust the call stack.
void SearchRouteChain(AcDbObjectId route, const AcGePoint3d& from, std::set<AcDbObjectId>& visited,
                      AcDbObjectIdArray& chain, const AcGePoint3d& end, bool& found);

// The first chain of routes from start to end, then the well at each route
// end walking back from end: length along the routes from end -> well (a
// length already there keeps its well); the largest length is the start's
// well. False, after "两点间没有连接的线路\n", when no route at start leads to
// end; false without a message when the chain's last route passes farther
// than 0.1 from end or a route end holds no single well.
bool FindControlChain(const AcGePoint3d& start, const AcGePoint3d& end, std::map<double, AcDbObjectId>& wells);

// Gives every well of the chain the kind's elevation linear in its length
// between the end well's (length 0) and the start well's (the largest
// length); all of them the end well's when the chain is shorter than
// 0.00001. Nothing when either control well has no elevation to read.
void InterpolateAlongChain(WellElevKind kind, AcDbObjectId startWell, AcDbObjectId endWell,
                           const std::map<double, AcDbObjectId>& wells);
