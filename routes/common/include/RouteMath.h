#pragma once
// Small numeric and geometric helpers of the route plug-ins.

class AcDbCurve;
class AcDbObjectId;
class AcGePoint3d;
class AcGeVector3d;

// y on the line through (x1, y1) and (x2, y2) at x; y1 when |x1 - x2| <
// 0.00001, so that a zero-length duct bank gives every point its start
// elevation instead of dividing by nothing.
double LineInterp(double x1, double y1, double x2, double y2, double x);

// The distance of two points in plan: their Z is left out.
double PlanDistance(const double first[3], const double second[3]);

// The angle from the X axis to v about the Z axis, 0 to 2π.
double PlanAngle(const AcGeVector3d& v);

// The curve's first derivative at its point nearest `near` (no extension);
// false when the curve gives none there.
bool TangentNear(const AcDbCurve& curve, const AcGePoint3d& near, AcGeVector3d& tangent);

// PlanAngle of the tangent of the curve (by id) at its point nearest `at`; 0
// when the curve cannot be opened or gives none there.
double PlanTangentAngle(AcDbObjectId curve, const AcGePoint3d& at);
