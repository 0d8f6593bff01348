#pragma once
// Measures of curves in plan (on the WCS XY plane, heights left out) that
// the chainage strategy and the sampling rest on, and the well found at a
// plan point. Every function opens drawing objects only for its own call
// and deletes the projections it makes, except the one GetXYProjectedCurve
// hands over.

#include "AcDbDefs.h"
#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcGeArrays.h"

class AcDbCurve;
struct resbuf;

// The curve's orthogonal projection on the XY plane, or a copy of it when
// the host cannot project it; null when the id is no curve. The caller
// deletes it.
AcDbCurve* GetXYProjectedCurve(const AcDbObjectId& curve);

// The plan length of the curve (its projection's distance at the end
// parameter); no value and false when the id is no curve.
bool GetProjectedCurveLength(const AcDbObjectId& curve, double& length);
// The distance along the plan projection, from its start, of the projected
// point nearest the given point (the curve not extended); no value and
// false on failure.
bool GetProjectedDistAtPoint(const AcDbObjectId& curve, const AcGePoint3d& point, double& distance);
// The same two measures of a projection already made (GetXYProjectedCurve),
// for callers that measure one curve many times.
bool GetPlanCurveLength(const AcDbCurve& plan, double& length);
bool GetPlanDistAtPoint(const AcDbCurve& plan, const AcGePoint3d& point, double& distance);

// The angle at a common point from curve A to curve B, each taken from the
// end nearer the point (a tie takes the end point) into the curve, in plan:
// about +Z in [0, 2π) when isSigned, else in [0, π]. No value when a curve
// does not open or a direction cannot be had.
double GetAngleBetweenCurves(const AcGePoint3d& common, const AcDbObjectId& curveA, const AcDbObjectId& curveB,
                             bool isSigned);

// The elevation at the curve's point nearest the given one in plan, linear
// in plan distance from the start elevation at its start to the end
// elevation at its end; no value when the curve does not open or cannot be
// measured.
double GetElevAtPointOnCurve(const AcDbObjectId& curve, const AcGePoint3d& point, double startElev, double endElev);
// The crossings of the two curves' XY projections, of the given kind
// (extending neither, one or both); points emptied first. False when a
// curve does not open or the projections do not meet.
bool IntersectCurvesOnXYPlane(const AcDbObjectId& curveA, const AcDbObjectId& curveB, AcGePoint3dArray& points,
                              AcDb::Intersect kind);

// The insertion point of a block reference; false for any other id.
bool GetBlockPosition(const AcDbObjectId& id, AcGePoint3d& position);

// The same measures for an open curve, as error statuses: the distance along
// the XY projection of the point nearest the given one, the projection
// extended; eInvalidInput when no projection or copy can be made or no
// nearest point found.
int GetPlanDistAtPoint(const AcDbCurve* curve, const AcGePoint3d& point, double& dist);
// The length of the curve projected on the XY plane along Z; eInvalidInput
// when no projection or copy can be made.
int GetPlanLength(const AcDbCurve* curve, double& length);

// The well (an entity passing filter) whose block crosses the window
// point ± size × 2 / 1000: the only one found, or of several the one whose
// insertion point is nearest in plan (the first on a tie), which must lie
// within size × factor / 1000 when factor is a value.
bool GetVertexAtPoint(const AcGePoint3d& point, AcDbObjectId& well, const resbuf* filter, double size,
                      double factor);
