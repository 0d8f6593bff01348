#pragma once
// Where a moved well goes, by the options of "QGMoveWell"'s target prompt.
// Each gives the target in WCS; false when the user ended the option (the
// command then ends).

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"

// Z: survey coordinates (transverse, longitudinal) turned into the drawing's.
bool GetMoveTargetBySurvey(AcGePoint3d& target);
// D: distances from a reference point along a temporary axis, turned by an
// angle or set parallel to a curve; the axis is erased on every way out.
bool GetMoveTargetByRefAxis(AcGePoint3d& target);
// X: a distance along the route nearest a direction point, or (Enter) a
// chainage on the road (GetWellTargetByChainage).
bool GetMoveTargetAlongRoute(const AcGePoint3d& wellPos, AcGePoint3d& target, AcDbObjectId well);
// V: a distance across the route nearest a direction point.
bool GetMoveTargetAcrossRoute(const AcGePoint3d& wellPos, AcGePoint3d& target);
