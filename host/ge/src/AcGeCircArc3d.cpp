/*
 * Keeps a circular arc in space as centre, radius, unit normal, unit in-plane reference direction
 * and start and end angles, the angles being parameters measured about the normal from the
 * reference. Setters go through setAxes and then setAngles, so the frame is set before any angle
 * is read, and evalPoint, angleOf and paramOf all use that same frame.
 */
#include "AcGeCircArc3d.h"

#include "ArcMath.h"

#include <algorithm>
#include <cmath>

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
    // A full circle whose zero angle lies on the arbitrary-axis perpendicular of the normal.
    return set(center, normal, normal.perpVector(), radius, 0.0, cadhost::kTwoPi);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal,
                                  const AcGeVector3d& refVec, double radius, double startAng, double endAng) {
    mCenter = center;
    mRadius = radius;
    setAxes(normal, refVec);
    return setAngles(startAng, endAng);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                                  AcGe::ErrorCondition& status) {
    AcGePoint3d center;
    // On failure the arc keeps its previous state and only the status says so.
    if (!cadhost::circumcenter(p1, p2, p3, center)) {
        status = AcGe::kDegenerateGeometry;
        return *this;
    }
    status = AcGe::kOk;
    // The normal makes p1 -> p2 -> p3 run counter-clockwise, so the arc from
    // p1 to p3 passes through p2.
    const AcGeVector3d normal = (p2 - p1).crossProduct(p3 - p1);
    mCenter = center;
    mRadius = center.distanceTo(p1);
    setAxes(normal, normal.perpVector());
    return setAngles(angleOf(p1 - center), angleOf(p3 - center));
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) {
    AcGe::ErrorCondition status;
    return set(p1, p2, p3, status);
}

AcGeCircArc3d& AcGeCircArc3d::setAngles(double startAng, double endAng) {
    mStartAng = startAng;
    mEndAng = startAng + cadhost::arcSweep(startAng, endAng);
    return *this;
}

// A zero normal keeps the present one; a reference vector along the normal
// (or zero) is replaced by the arbitrary-axis one.
AcGeCircArc3d& AcGeCircArc3d::setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec) {
    if (!normal.isZeroLength()) mNormal = normal.normal();
    // Drops the reference vector's part along the normal: with normal (0,0,1), refVec (1,0,1)
    // becomes (1,0,0).
    const AcGeVector3d inPlane = refVec - mNormal * refVec.dotProduct(mNormal);
    mRefVec = inPlane.isZeroLength() ? mNormal.perpVector().normal() : inPlane.normal();
    return *this;
}

bool AcGeCircArc3d::isClosed() const { return cadhost::arcSweep(mStartAng, mEndAng) == cadhost::kTwoPi; }

double AcGeCircArc3d::length(double fromParam, double toParam) const {
    return mRadius * std::fabs(toParam - fromParam);
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param) const {
    // normal x reference completes a right-handed frame, so the point turns counter-clockwise
    // about the normal as the parameter grows.
    const AcGeVector3d side = mNormal.crossProduct(mRefVec);
    return mCenter + (mRefVec * std::cos(param) + side * std::sin(param)) * mRadius;
}

double AcGeCircArc3d::angleOf(const AcGeVector3d& fromCenter) const {
    // The offset is flattened into the plane before measuring, so points above or below the arc
    // get the angle of their shadow on it.
    return mRefVec.angleTo(fromCenter - mNormal * fromCenter.dotProduct(mNormal), mNormal);
}

double AcGeCircArc3d::paramOf(const AcGePoint3d& p) const {
    return cadhost::arcParam(angleOf(p - mCenter), mStartAng, mEndAng);
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& p) const {
    const AcGeVector3d v = p - mCenter;
    const AcGeVector3d inPlane = v - mNormal * v.dotProduct(mNormal);
    // Any point on the circle's axis, at any height, is equally far from the whole circle, so the
    // start point is returned.
    if (inPlane.length() <= AcGeContext::gTol.equalPoint()) return startPoint();
    // Off the arc, the end nearer in angle is also the nearer in space.
    return evalPoint(std::clamp(paramOf(p), mStartAng, mEndAng));
}

bool AcGeCircArc3d::isOn(const AcGePoint3d& p, const AcGeTol& tol) const {
    return distanceTo(p) <= tol.equalPoint();
}
