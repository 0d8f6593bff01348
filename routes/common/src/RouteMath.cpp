/*
 * Plan geometry helpers: linear interpolation, distances and angles in the XY plane, and curve
 * tangents near a point.
 */
#include "RouteMath.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AdsPoint.h"

#include <cmath>

double LineInterp(double x1, double y1, double x2, double y2, double x) {
    // Nearly equal x values return y1 rather than divide by almost zero. For (0,10) and (2,20) at
    // x=1, the result is (1*20 + 1*10) / 2 = 15.
    if (std::fabs(x1 - x2) < 0.00001) return y1;
    return ((x - x1) * y2 + (x2 - x) * y1) / (x2 - x1);
}

double PlanDistance(const double first[3], const double second[3]) {
    const ads_point a = {first[0], first[1], 0.0};
    const ads_point b = {second[0], second[1], 0.0};
    return acutDistance(a, b);
}

// Measured from the X axis counter-clockwise about Z, giving a value from 0 up to 2π.
double PlanAngle(const AcGeVector3d& v) { return AcGeVector3d::kXAxis.angleTo(v, AcGeVector3d::kZAxis); }

bool TangentNear(const AcDbCurve& curve, const AcGePoint3d& near, AcGeVector3d& tangent) {
    AcGePoint3d closest;
    return curve.getClosestPointTo(near, closest) == Acad::eOk && curve.getFirstDeriv(closest, tangent) == Acad::eOk;
}

double PlanTangentAngle(AcDbObjectId curveId, const AcGePoint3d& at) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    AcGeVector3d tangent;
    // Returns 0 on failure, the same value as for a tangent along X.
    if (curve.openStatus() != Acad::eOk || !TangentNear(*curve, at, tangent)) return 0;
    return PlanAngle(tangent);
}
