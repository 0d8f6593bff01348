#pragma once
// One curve turned into shallow trenches: the curve keeps its shape and is
// divided only where routes meet it; a well stands at both ends of every
// piece; pieces too short to build are marked.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "CurveDivision.h"
#include "RouteParams.h"

class AcDbLine;

namespace trenchdef {

// Defines the curve with params (a trench): a trench already only takes the
// parameters; any other curve has its ends put onto the network
// (PutEndOnNetwork), the trench keeping its shape to them, and becomes one
// trench, or one per stretch between the points where routes and wells meet
// it (CollectDivisionPoints: the routes it crosses divided there). A curve
// that cannot be opened stays as it is.
void DefCurveRoute(AcDbObjectId curve, const RouteParams& params);

// The whole curve as one trench (a line or arc first replaced by a
// lightweight polyline; a duct bank's labels erased), wells at both ends;
// trench is its id, null when the curve cannot be opened.
void DefWholeCurveQg(AcDbObjectId curve, AcDbObjectId& trench, const RouteParams& params);

// The curve defined as a trench and divided at the points (ascending along
// it; its own ends left out) as every route is (SplitRouteAtPoints: the
// pieces of a cut moved onto a well meet in it), wells at the ends of every
// piece, appended to pieces. No point inside: as DefWholeCurveQg.
void SplitCurveToQg(const DivisionPoints& points, const RouteParams& params, AcDbObjectId curve,
                    AcDbObjectIdArray& pieces);

// A two-vertex lightweight polyline from the line's start to its end (widths
// -1) in the current space; null when it cannot be added.
AcDbObjectId LineToPolyline(const AcDbLine& line);

// The order in which the chosen curves are defined: routes first, then the
// others, each group in the given order.
AcDbObjectIdArray OrderCurvesForDef(const AcDbObjectIdArray& ids);

// Drops and marks ("存在环或重合线") curves whose two ends are those of another
// (in either direction): of such a pair, the earlier in id order when the
// later one was picked, else the later. The rest in id order; nothing when
// any curve cannot be opened.
AcDbObjectIdArray CheckLoopCurves(const AcDbObjectIdArray& ids, const AcDbObjectIdArray& picked);

}  // namespace trenchdef
