#pragma once
// One curve turned into duct banks: a chain of straight two-vertex duct banks
// between its key points (its ends, the vertices of a polyline longer than
// 50, the points where routes meet it), a well at every key point; then the
// checks of the new duct banks.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CurveDivision.h"
#include "RouteParams.h"

class AcDbCurve;

namespace ductdef {

// Defines the curve with params (a duct bank): a duct bank already only takes
// the parameters (nothing enters pieces); any other curve has its ends put
// onto the network (PutEndOnNetwork), is divided as the routes and wells it
// meets say (CollectDivisionPoints; a polyline's bends within reach of a
// junction left out), erased (a trench's labels first) and replaced by its
// segments, whose ids are appended to pieces. A curve that cannot be opened
// or erased stays as it is and nothing is built for it.
void DefCurveRoute(AcDbObjectId curve, AcDbObjectIdArray& pieces, const RouteParams& params);

// Adds the vertices of a polyline (lightweight, 2D or 3D) longer than 50 under
// their distances along it; other curves, and shorter polylines, add none.
void AddPolylineVertices(const AcDbCurve& curve, DivisionPoints& points);

// A duct bank in plan from each key point to the next 0.1 or more beyond it
// (a point nearer is passed over, the curve's end kept in place of the one
// before it), appended to pieces, with a well at both ends turned along it.
void BuildPgSegments(const DivisionPoints& points, AcDbObjectIdArray& pieces, const RouteParams& params);

// A T-junction well's angle: the plan tangent of the first trench when
// exactly two trenches end within 0.5 of the point; false, angle unchanged,
// otherwise.
bool GetQgAngleAtPoint(const AcGePoint3d& at, double& angle);

// The order in which the chosen curves are defined: routes, then the other
// curves but arcs, then arcs, each group in the given order; ids that open
// as no curve are left out.
AcDbObjectIdArray OrderCurvesForDef(const AcDbObjectIdArray& ids);

// Marks the new duct banks that are too short, and those whose ends match an
// earlier one's (in id order) within 0.01 in either direction ("存在重合线").
// Pieces no longer in the drawing are passed over.
void CheckPieceOverlaps(const AcDbObjectIdArray& pieces);

}  // namespace ductdef
