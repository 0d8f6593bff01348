#pragma once
// The rules of the cable network, in one place (docs/routes.md, "The
// network's rules"): every route end in a well, at the well's point; no
// route of no length; no route through a well it does not end in (within
// the well symbol, Vemk::GetWellScale); no two wells nearer than the well
// symbol; a well's block the kind it is (Vemk::GetWellType: the kind it
// stores, else the kind its block shows, a "TempWell" read by its routes);
// no number twice within a kind; and no label record naming what is gone. Every command that changes the
// network checks what it touched (NetworkEdit.h), with the rules that are
// the edit's own: a well whose routes changed has the block its routes call
// for, a well turned another kind takes that kind's next number, and the
// labels of a changed well or route are drawn again. The tests check whole
// drawings.
//
//   for (const NetworkBreak& b : FindNetworkBreaks(WholeDrawing()))
//       acutPrintf(L"\n(%.3f,%.3f) %s", b.at.x, b.at.y, BrokenRuleText(b.rule));
//
// Points are in the WCS; places are compared in plan.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"

#include <vector>

// A route ends in a well when its end lies this near the well's point; one
// ending farther off, even within the symbol, ends in the open.
constexpr double kAtWell = 0.01;

// One rule broken, at a place.
struct NetworkBreak {
    enum Rule {
        kOpenEnd,            // a route end in no well
        kZeroLength,         // a route of no length
        kThroughWell,        // a route through a well it does not end in
        kWellsTooNear,       // two wells nearer than the well symbol
        kWrongBlock,         // a well's block not the kind it is
        kNumberTwice,        // a number two wells of a kind carry
        kNumberNotNext,      // a well turned another kind without that kind's next number
        kLabelNamesNothing,  // a label record naming what is gone
        kLabelNotRedrawn,    // a label not drawn again when its well or route changed
    };
    Rule rule;
    AcGePoint3d at;
    // What broke it: the well (a pair of wells too near, lower handle first)
    // or the route, and which end of a route (0 its start, 1 its end).
    AcDbObjectId subject, other;
    int end = 0;
};

// The same rule broken by the same wells or route end, or at the same
// place (within kAtWell in plan): a well moved with what it broke carries
// that with it, a route's piece what the route broke there.
bool SameBreak(const NetworkBreak& a, const NetworkBreak& b);

// What the broken rule makes of the network, as the messages say it after
// "会使": "线路端点不在井上" ...
const wchar_t* BrokenRuleText(NetworkBreak::Rule rule);

// What to look at. Ids that do not open (erased ones, made since) are
// passed over, except an erased labelled one, whose labels are looked for.
struct NetworkScope {
    AcDbObjectIdArray wells;     // their place: wells near, routes passing, block
    AcDbObjectIdArray routes;    // their ends, length and path
    AcDbObjectIdArray numbered;  // their numbers within their kind
    AcDbObjectIdArray labelled;  // wells and routes whose label records name what stands
    AcGePoint3dArray places;     // every well and route end within the well symbol of these
    // The wells looked at have the block the routes ending in them call for
    // (a kind they store first), as a command that changed those routes
    // leaves them; else the block of the kind they are.
    bool kindsOfRoutes = false;
};

// The rules broken within the scope, on the drawing as it stands, each
// once, in the order found.
std::vector<NetworkBreak> FindNetworkBreaks(const NetworkScope& scope);

// Every well and route of the working drawing.
NetworkScope WholeDrawing();
