#pragma once
// The wells of the network where a command cuts a route or meets a well:
// the well in reach of a point, the kinds of the routes ending at a point,
// and a well turned into another kind in its place. Every command that cuts
// routes or replaces wells ("vemk_veve", "qgzhbx", "vemk_dypg", "vemk_dyqg",
// "bzlspg", "QGCreateWell") goes through these, with RouteSplit.h, so that
// a cut ends in a well and a well keeps its number, ground and labels:
//
//   AcGePoint3dArray cuts;
//   cuts.append(SnapToWellInReach(crossing));              // onto a well near it
//   AcDbObjectIdArray pieces;
//   SplitRouteAtPoints(route, cuts, pieces);               // the pieces meet there
//   bool changed = false;                                  // the well there turns the kind now met
//   SwitchWellBlock(wellAtCut, Vemk::GetWellType(RouteKindsAt(cuts.first())), changed);
//
// Points are in the WCS.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "AfxCollections.h"
#include "Vemk.h"

class AcDbCurve;

// The insertion point of the well standing within reach of the point (the
// well-symbol size, as Vemk::FindWell searches by default), the nearest of
// several; the point itself when none does. A cut made there rather than
// beside the well leaves no route end in the open and no second well a step
// from the first.
AcGePoint3d SnapToWellInReach(const AcGePoint3d& at);

// Where a point given for a route's vertex or end goes: onto the well in
// reach (SnapToWellInReach), else onto the nearest point of a route passing
// within the pick reach (Vemk::GetSearchTol paper millimetres at the output
// scale; `excluded`, the route being made, left out), where that route is
// then cut, or onto the well within reach of that point, else the point
// itself. A point left a step beside a route would meet it, or cut it,
// where no well stands; one a step beside a well would set a second well.
AcGePoint3d SnapToNetwork(const AcGePoint3d& at, AcDbObjectId excluded = AcDbObjectId());

// The insertion points of the wells the curve passes within reach of (the
// well symbol), those within reach of its ends left out: a new route is to
// be cut at each, its pieces meeting in the well, rather than run through it.
AcGePoint3dArray WellsPassed(const AcDbCurve& curve, const AcGePoint3dArray& ends);

// The places where a new route meets the network, each a well standing or
// to come: a point within reach (the well symbol) of a well standing is the
// well's, one within reach of a place taken before is that place, so that a
// junction is made where another is and no second well is set a step from
// the first.
//
//   JunctionPlaces junctions({routeStart, routeEnd});
//   for (const AcGePoint3d& crossing : crossings) cuts.append(junctions.Take(crossing));
class JunctionPlaces {
public:
    explicit JunctionPlaces(const AcGePoint3dArray& taken = AcGePoint3dArray()) : m_taken(taken) {}
    // Where the routes meeting at the point are joined; taken from then on.
    AcGePoint3d Take(const AcGePoint3d& at);

private:
    AcGePoint3dArray m_taken;
};

// One entry per route ending at the point (Vemk::GetRoutesEndingAt: a well
// a reach away lends it none of its routes), in its order, the excluded one
// left out: Vemk::PgXl for a duct bank, Vemk::QgXl for a trench; a route of
// neither class adds none.
CArray<Vemk::Xltype> RouteKindsAt(const AcGePoint3d& at, AcDbObjectId excluded = AcDbObjectId());

// Turns the well into one of the kind where it stands: its block becomes the
// kind's (loaded from the library when the drawing lacks it), turned to
// `rotation` when one is given; a kind it stores follows, a number another
// well of the kind carries gives way to the kind's next, its mask is drawn
// again round it (FitMaskToWell) and its labels are redrawn from their
// records, so that the well keeps its number, ground, mask and labels. changed tells whether the block changed: a well whose block is
// already the kind's (any letter case) is left as it is. False, the well as
// it was, when it cannot be opened or the block cannot be found or loaded.
bool SwitchWellBlock(AcDbObjectId well, Vemk::WellType type, bool& changed, const double* rotation = nullptr);

// The kind the well's block shows (the library's block names, any letter
// case); Vemk::UnknownWell for "TempWell", a block of no kind or no well.
Vemk::WellType WellTypeOfBlock(AcDbObjectId well);

// SwitchWellBlock, a T-junction well ("TkWell") turned along the first
// trench ending in it.
bool RetypeWell(AcDbObjectId well, Vemk::WellType type, bool& changed);
// Re-types each well (null ids skipped) for the routes now ending in it;
// false at the first that fails.
bool RetypeWells(const AcDbObjectIdArray& wells);
