/*
 * Keeps a planar arc as centre, radius, unit reference direction and start and end angles, the
 * angles being the curve's parameters in radians from that direction. Every setter ends in
 * setAngles, which sets the end from the start by arcSweep, and evaluation, projection and length
 * read those angles back through angleOf.
 */
#include "AcGeCircArc2d.h"

#include "ArcMath.h"

#include <algorithm>
#include <cmath>

namespace {

AcGePoint3d lift(const AcGePoint2d& p) { return {p.x, p.y, 0.0}; }

}  // namespace

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& center, double radius, double startAng, double endAng,
                                  const AcGeVector2d& refVec, bool isClockWise) {
    mCenter = center;
    mRadius = radius;
    mClockWise = isClockWise;
    setRefVec(refVec);
    return setAngles(startAng, endAng);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3,
                                  AcGe::ErrorCondition& status) {
    AcGePoint3d center;
    // Where circumcenter finds no centre for the three points, the arc is left as it was and only
    // the status reports it.
    if (!cadhost::circumcenter(lift(p1), lift(p2), lift(p3), center)) {
        status = AcGe::kDegenerateGeometry;
        return *this;
    }
    status = AcGe::kOk;
    mCenter.set(center.x, center.y);
    mRadius = mCenter.distanceTo(p1);
    mRefVec = AcGeVector2d::kXAxis;
    // A negative cross product means p1 -> p2 -> p3 turns clockwise; for (1,0), (0,1), (-1,0) it
    // is (-1)(0) - (1)(-2) = 2, so that arc runs counter-clockwise.
    mClockWise = (p2 - p1).crossProduct(p3 - p1) < 0.0;
    return setAngles(angleOf(p1 - mCenter), angleOf(p3 - mCenter));
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3) {
    AcGe::ErrorCondition status;
    return set(p1, p2, p3, status);
}

AcGeCircArc2d& AcGeCircArc2d::setAngles(double startAng, double endAng) {
    mStartAng = startAng;
    mEndAng = startAng + cadhost::arcSweep(startAng, endAng);
    return *this;
}

// A zero reference vector keeps the present one.
AcGeCircArc2d& AcGeCircArc2d::setRefVec(const AcGeVector2d& refVec) {
    if (!refVec.isZeroLength()) mRefVec = refVec.normal();
    return *this;
}

// Exact equality: only a sweep that arcSweep returns as exactly kTwoPi counts as closed.
bool AcGeCircArc2d::isClosed() const { return cadhost::arcSweep(mStartAng, mEndAng) == cadhost::kTwoPi; }

double AcGeCircArc2d::length(double fromParam, double toParam) const {
    // Parameters are angles, so arc length is radius times their span: radius 2 from 0 to π/2
    // gives π.
    return mRadius * std::fabs(toParam - fromParam);
}

AcGePoint2d AcGeCircArc2d::evalPoint(double param) const {
    return mCenter + (mRefVec * std::cos(param) + sideVec() * std::sin(param)) * mRadius;
}

double AcGeCircArc2d::angleOf(const AcGeVector2d& fromCenter) const {
    return cadhost::normalizeAngle(std::atan2(fromCenter.dotProduct(sideVec()), fromCenter.dotProduct(mRefVec)));
}

double AcGeCircArc2d::paramOf(const AcGePoint2d& p) const {
    return cadhost::arcParam(angleOf(p - mCenter), mStartAng, mEndAng);
}

AcGePoint2d AcGeCircArc2d::closestPointTo(const AcGePoint2d& p) const {
    // A point at the centre is as far from every arc point as from any other, so the start point
    // stands for them.
    if (p.distanceTo(mCenter) <= AcGeContext::gTol.equalPoint()) return startPoint();
    // Off the arc, the end nearer in angle is also the nearer in space.
    return evalPoint(std::clamp(paramOf(p), mStartAng, mEndAng));
}

bool AcGeCircArc2d::isOn(const AcGePoint2d& p, const AcGeTol& tol) const {
    return distanceTo(p) <= tol.equalPoint();
}
