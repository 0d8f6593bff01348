/*
 * Measures curves in plan: each function works on a copy of the curve projected onto XY. The
 * results are lengths, the distance along a curve to a point, the angle between two curves at a
 * shared point, an elevation from end elevations, intersections and block positions. Functions
 * taking an id open the entity for read through planOf; on failure they give kDmNoValue or false,
 * while the pointer-based overloads give Acad::eInvalidInput. Projected copies are freed on
 * return, except in GetXYProjectedCurve, which hands ownership to the caller.
 */
#include "DmPlanGeometry.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcGePlane.h"
#include "DmSamples.h"
#include "SPTree.h"
#include "Vemk.h"

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<AcDbCurve> copyIfCurve(const AcDbCurve& curve) {
    std::unique_ptr<AcRxObject> copy(curve.clone());
    // A clone that is not a curve is freed by the unique_ptr, and nullptr is returned instead of a
    // mistyped pointer.
    if (!AcDbCurve::cast(copy.get())) return nullptr;
    return std::unique_ptr<AcDbCurve>(static_cast<AcDbCurve*>(copy.release()));
}

// The orthogonal projection on XY, else a copy.
std::unique_ptr<AcDbCurve> orthoPlan(const AcDbCurve& curve) {
    AcDbCurve* projected = nullptr;
    std::unique_ptr<AcDbCurve> plan;
    // A failed projection may still have set the pointer, so it is deleted; on success plan owns
    // it.
    if (curve.getOrthoProjectedCurve(AcGePlane::kXYPlane, projected) == Acad::eOk) plan.reset(projected);
    else delete projected;
    // The fallback is an unprojected copy, so a curve that cannot be projected is measured as it
    // stands.
    return plan ? std::move(plan) : copyIfCurve(curve);
}

// The projection on XY along Z, else a copy.
std::unique_ptr<AcDbCurve> zPlan(const AcDbCurve& curve) {
    AcDbCurve* projected = nullptr;
    std::unique_ptr<AcDbCurve> plan;
    if (curve.getProjectedCurve(AcGePlane::kXYPlane, AcGeVector3d::kZAxis, projected) == Acad::eOk)
        plan.reset(projected);
    else
        delete projected;
    return plan ? std::move(plan) : copyIfCurve(curve);
}

bool lengthAtEnd(const AcDbCurve& curve, double& length) {
    double endParam = 0;
    // The length is the distance at the end parameter, taken from the curve itself rather than
    // stored.
    return curve.getEndParam(endParam) == Acad::eOk && curve.getDistAtParam(endParam, length) == Acad::eOk;
}

std::unique_ptr<AcDbCurve> planOf(const AcDbObjectId& id) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return nullptr;
    return orthoPlan(*curve);
}

// The plan direction from the common point into the curve; false when the
// curve does not open or has no derivative there.
bool directionInto(const AcGePoint3d& common, const AcDbObjectId& id, AcGeVector3d& direction) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d start;
    AcGePoint3d end;
    double startParam = 0;
    double endParam = 0;
    if (curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk ||
        curve->getStartParam(startParam) != Acad::eOk || curve->getEndParam(endParam) != Acad::eOk)
        return false;
    // IsFirstPointNear picks the end facing common. The derivative there points along the curve
    // and is negated at the end point, so it always points into the curve; z is dropped to keep it
    // in plan.
    const bool atStart = Vemk::IsFirstPointNear(start, end, common);
    if (curve->getFirstDeriv(atStart ? startParam : endParam, direction) != Acad::eOk) return false;
    if (!atStart) direction.negate();
    direction.z = 0;
    return true;
}

}  // namespace

// The caller owns and must delete the result. It is null when the entity does not open as a curve
// or cannot be copied.
AcDbCurve* GetXYProjectedCurve(const AcDbObjectId& curve) { return planOf(curve).release(); }

bool GetPlanCurveLength(const AcDbCurve& plan, double& length) {
    if (lengthAtEnd(plan, length)) return true;
    // On failure the length is set to kDmNoValue, so callers never read a stale value.
    length = kDmNoValue;
    return false;
}

bool GetPlanDistAtPoint(const AcDbCurve& plan, const AcGePoint3d& point, double& distance) {
    AcGePoint3d nearest;
    if (plan.getClosestPointTo(point, nearest, Adesk::kFalse) == Acad::eOk &&
        plan.getDistAtPoint(nearest, distance) == Acad::eOk)
        return true;
    distance = kDmNoValue;
    return false;
}

bool GetProjectedCurveLength(const AcDbObjectId& curve, double& length) {
    const std::unique_ptr<AcDbCurve> plan = planOf(curve);
    if (plan) return GetPlanCurveLength(*plan, length);
    length = kDmNoValue;
    return false;
}

bool GetProjectedDistAtPoint(const AcDbObjectId& curve, const AcGePoint3d& point, double& distance) {
    const std::unique_ptr<AcDbCurve> plan = planOf(curve);
    if (plan) return GetPlanDistAtPoint(*plan, point, distance);
    distance = kDmNoValue;
    return false;
}

double GetAngleBetweenCurves(const AcGePoint3d& common, const AcDbObjectId& curveA, const AcDbObjectId& curveB,
                             bool isSigned) {
    AcGeVector3d a;
    AcGeVector3d b;
    if (!directionInto(common, curveA, a) || !directionInto(common, curveB, b)) return kDmNoValue;
    if (a.isZeroLength() || b.isZeroLength()) return kDmNoValue;
    // The cross and dot products of the plan vectors. For a=(1,0) and b=(0,1) this gives π/2; for
    // b=(0,-1) it gives -π/2, which becomes 3π/2 signed and π/2 unsigned.
    const double angle = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);  // (-π, π]
    if (!isSigned) return std::fabs(angle);
    // The signed result lies in [0, 2π).
    return angle < 0 ? angle + 2 * M_PI : angle;
}

double GetElevAtPointOnCurve(const AcDbObjectId& curve, const AcGePoint3d& point, double startElev, double endElev) {
    const std::unique_ptr<AcDbCurve> plan = planOf(curve);
    double length = 0;
    double distance = 0;
    if (!plan || !GetPlanCurveLength(*plan, length) || !GetPlanDistAtPoint(*plan, point, distance)) return kDmNoValue;
    // The elevation is LineNC between (0, startElev) and (length, endElev), taken at the plan
    // distance of the point's nearest curve point.
    return Vemk::LineNC(0, startElev, length, endElev, distance);
}

bool IntersectCurvesOnXYPlane(const AcDbObjectId& curveA, const AcDbObjectId& curveB, AcGePoint3dArray& points,
                              AcDb::Intersect kind) {
    points.setLogicalLength(0);
    const std::unique_ptr<AcDbCurve> planA = planOf(curveA);
    // The second curve is opened only when the first succeeded.
    const std::unique_ptr<AcDbCurve> planB = planA ? planOf(curveB) : nullptr;
    if (!planB) return false;
    // Points are cleared after a failed intersectWith, so the function then returns false.
    if (planA->intersectWith(planB.get(), kind, points) != Acad::eOk) points.setLogicalLength(0);
    return !points.isEmpty();
}

bool GetBlockPosition(const AcDbObjectId& id, AcGePoint3d& position) {
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
    if (reference.openStatus() != Acad::eOk) return false;
    position = reference->position();
    return true;
}

int GetPlanDistAtPoint(const AcDbCurve* curve, const AcGePoint3d& point, double& dist) {
    // This overload passes kTrue to getClosestPointTo, so the curve is extended, unlike the
    // reference overload's kFalse.
    const std::unique_ptr<AcDbCurve> plan = curve ? orthoPlan(*curve) : nullptr;
    if (!plan) return Acad::eInvalidInput;
    AcGePoint3d nearest;
    if (plan->getClosestPointTo(point, nearest, Adesk::kTrue) != Acad::eOk) return Acad::eInvalidInput;
    return plan->getDistAtPoint(nearest, dist) == Acad::eOk ? Acad::eOk : Acad::eInvalidInput;
}

int GetPlanLength(const AcDbCurve* curve, double& length) {
    // Unlike the other functions, this one projects along the Z axis with zPlan instead of
    // orthogonally.
    const std::unique_ptr<AcDbCurve> plan = curve ? zPlan(*curve) : nullptr;
    if (!plan || !lengthAtEnd(*plan, length)) return Acad::eInvalidInput;
    return Acad::eOk;
}

bool GetVertexAtPoint(const AcGePoint3d& point, AcDbObjectId& well, const resbuf* filter, double size,
                      double factor) {
    return CSPTree::GetVertexAtPoint(point, well, filter, size, factor);
}
