#pragma once

#include "AcGePoint2d.h"

// A bounded line from start (parameter 0) to end (parameter 1).
class AcGeLineSeg2d {
public:
    AcGeLineSeg2d() : mEnd(1.0, 0.0) {}
    AcGeLineSeg2d(const AcGePoint2d& start, const AcGePoint2d& end) : mStart(start), mEnd(end) {}

    AcGeLineSeg2d& set(const AcGePoint2d& start, const AcGePoint2d& end) {
        mStart = start; mEnd = end; return *this;
    }
    AcGePoint2d startPoint() const { return mStart; }
    AcGePoint2d endPoint() const { return mEnd; }
    AcGePoint2d midPoint() const { return evalPoint(0.5); }
    AcGeVector2d direction() const { return mEnd - mStart; }
    double length() const { return mStart.distanceTo(mEnd); }
    double length(double fromParam, double toParam) const;

    AcGePoint2d evalPoint(double param) const { return mStart + direction() * param; }
    // Parameter of the foot of the perpendicular on the (unbounded) line; 0 for
    // a zero-length segment.
    double paramOf(const AcGePoint2d& p) const;
    // The nearest point of the segment: the foot of the perpendicular, or the
    // nearer end when the foot falls outside.
    AcGePoint2d closestPointTo(const AcGePoint2d& p) const;
    double distanceTo(const AcGePoint2d& p) const { return p.distanceTo(closestPointTo(p)); }
    bool isOn(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;

private:
    AcGePoint2d mStart;
    AcGePoint2d mEnd;
};
