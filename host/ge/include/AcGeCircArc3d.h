#pragma once

#include "AcGePoint3d.h"
#include "GeMath.h"

// A circular arc in space. The parameter is the angle from the reference
// vector, counter-clockwise about the normal; the arc runs from startAng to
// endAng, with startAng < endAng <= startAng + 2π.
class AcGeCircArc3d {
public:
    AcGeCircArc3d() = default;  // unit circle about the origin in the XY plane
    // Full circle; the reference vector follows the arbitrary-axis rule.
    AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
        set(center, normal, radius);
    }
    AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                  double radius, double startAng = 0.0, double endAng = cadhost::kTwoPi) {
        set(center, normal, refVec, radius, startAng, endAng);
    }
    // Arc from p1 through p2 to p3.
    AcGeCircArc3d(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) { set(p1, p2, p3); }

    AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                       double radius, double startAng, double endAng);
    // Collinear or coincident points leave the arc unchanged and report
    // kDegenerateGeometry.
    AcGeCircArc3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                       AcGe::ErrorCondition& status);
    AcGeCircArc3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
    AcGeCircArc3d& setCenter(const AcGePoint3d& center) { mCenter = center; return *this; }
    AcGeCircArc3d& setRadius(double radius) { mRadius = radius; return *this; }
    // An end angle at or before the start angle wraps round once (equal angles
    // give a full circle).
    AcGeCircArc3d& setAngles(double startAng, double endAng);
    AcGeCircArc3d& setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec);

    AcGePoint3d center() const { return mCenter; }
    AcGeVector3d normal() const { return mNormal; }
    AcGeVector3d refVec() const { return mRefVec; }
    double radius() const { return mRadius; }
    double startAng() const { return mStartAng; }
    double endAng() const { return mEndAng; }
    AcGePoint3d startPoint() const { return evalPoint(mStartAng); }
    AcGePoint3d endPoint() const { return evalPoint(mEndAng); }
    bool isClosed() const;
    double length() const { return mRadius * (mEndAng - mStartAng); }
    double length(double fromParam, double toParam) const;

    AcGePoint3d evalPoint(double param) const;
    // Angle of the point as seen from the centre, placed within [startAng,
    // endAng] when it lies on the arc; off the arc it is put next to the nearer
    // end (just before startAng or just after endAng).
    double paramOf(const AcGePoint3d& p) const;
    // A point at the centre is equally near everywhere: it gets the start point.
    AcGePoint3d closestPointTo(const AcGePoint3d& p) const;
    double distanceTo(const AcGePoint3d& p) const { return p.distanceTo(closestPointTo(p)); }
    bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;

private:
    double angleOf(const AcGeVector3d& fromCenter) const;

    AcGePoint3d mCenter;
    AcGeVector3d mNormal{0.0, 0.0, 1.0};
    AcGeVector3d mRefVec{1.0, 0.0, 0.0};
    double mRadius = 1.0;
    double mStartAng = 0.0;
    double mEndAng = cadhost::kTwoPi;
};
