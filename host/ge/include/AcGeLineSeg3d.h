#pragma once

#include "AcGePoint3d.h"

class AcGeMatrix3d;

// A bounded line from start (parameter 0) to end (parameter 1).
class AcGeLineSeg3d {
public:
    AcGeLineSeg3d() : mEnd(1.0, 0.0, 0.0) {}
    AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end) : mStart(start), mEnd(end) {}

    AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGePoint3d& end) {
        mStart = start; mEnd = end; return *this;
    }
    AcGePoint3d startPoint() const { return mStart; }
    AcGePoint3d endPoint() const { return mEnd; }
    AcGePoint3d midPoint() const { return evalPoint(0.5); }
    AcGeVector3d direction() const { return mEnd - mStart; }
    double length() const { return mStart.distanceTo(mEnd); }
    double length(double fromParam, double toParam) const;

    AcGePoint3d evalPoint(double param) const { return mStart + direction() * param; }
    // Parameter of the foot of the perpendicular on the (unbounded) line; 0 for
    // a zero-length segment.
    double paramOf(const AcGePoint3d& p) const;
    // The nearest point of the segment: the foot of the perpendicular, or the
    // nearer end when the foot falls outside.
    AcGePoint3d closestPointTo(const AcGePoint3d& p) const;
    double distanceTo(const AcGePoint3d& p) const { return p.distanceTo(closestPointTo(p)); }
    bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeLineSeg3d& transformBy(const AcGeMatrix3d& m);

private:
    AcGePoint3d mStart;
    AcGePoint3d mEnd;
};
