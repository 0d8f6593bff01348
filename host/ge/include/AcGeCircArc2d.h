#pragma once

#include "AcGePoint2d.h"
#include "GeMath.h"

// A circular arc in the plane. The parameter is the angle from the reference
// vector, counter-clockwise, or clockwise for a clockwise arc; the arc runs
// from startAng to endAng, with startAng < endAng <= startAng + 2π.
class AcGeCircArc2d {
public:
    AcGeCircArc2d() = default;  // unit circle about the origin
    AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAng = 0.0,
                  double endAng = cadhost::kTwoPi, const AcGeVector2d& refVec = AcGeVector2d::kXAxis,
                  bool isClockWise = false) {
        set(center, radius, startAng, endAng, refVec, isClockWise);
    }
    // Arc from p1 through p2 to p3; clockwise when they turn clockwise.
    AcGeCircArc2d(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3) { set(p1, p2, p3); }

    AcGeCircArc2d& set(const AcGePoint2d& center, double radius, double startAng, double endAng,
                       const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
    // Collinear or coincident points leave the arc unchanged and report
    // kDegenerateGeometry.
    AcGeCircArc2d& set(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3,
                       AcGe::ErrorCondition& status);
    AcGeCircArc2d& set(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3);
    AcGeCircArc2d& setCenter(const AcGePoint2d& center) { mCenter = center; return *this; }
    AcGeCircArc2d& setRadius(double radius) { mRadius = radius; return *this; }
    // An end angle at or before the start angle wraps round once (equal angles
    // give a full circle).
    AcGeCircArc2d& setAngles(double startAng, double endAng);
    AcGeCircArc2d& setRefVec(const AcGeVector2d& refVec);

    AcGePoint2d center() const { return mCenter; }
    double radius() const { return mRadius; }
    double startAng() const { return mStartAng; }
    double endAng() const { return mEndAng; }
    AcGeVector2d refVec() const { return mRefVec; }
    bool isClockWise() const { return mClockWise; }
    AcGePoint2d startPoint() const { return evalPoint(mStartAng); }
    AcGePoint2d endPoint() const { return evalPoint(mEndAng); }
    bool isClosed() const;
    double length() const { return mRadius * (mEndAng - mStartAng); }
    double length(double fromParam, double toParam) const;

    AcGePoint2d evalPoint(double param) const;
    // As AcGeCircArc3d::paramOf.
    double paramOf(const AcGePoint2d& p) const;
    // A point at the centre is equally near everywhere: it gets the start point.
    AcGePoint2d closestPointTo(const AcGePoint2d& p) const;
    double distanceTo(const AcGePoint2d& p) const { return p.distanceTo(closestPointTo(p)); }
    bool isOn(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;

private:
    // Angle in the arc's sense from the reference vector, in [0, 2π).
    double angleOf(const AcGeVector2d& fromCenter) const;
    // Unit vector a quarter turn from the reference in the arc's sense.
    AcGeVector2d sideVec() const { return mClockWise ? -mRefVec.perpVector() : mRefVec.perpVector(); }

    AcGePoint2d mCenter;
    double mRadius = 1.0;
    double mStartAng = 0.0;
    double mEndAng = cadhost::kTwoPi;
    AcGeVector2d mRefVec{1.0, 0.0};
    bool mClockWise = false;
};
