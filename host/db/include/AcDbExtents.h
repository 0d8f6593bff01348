#pragma once
// An axis-aligned box; a new one is empty (min above max) until a point is added.

#include "AcGePoint3d.h"
#include "AcadErrorStatus.h"

class AcGeMatrix3d;

class AcDbExtents {
public:
    AcDbExtents();
    AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : mMin(min), mMax(max) {}

    AcGePoint3d minPoint() const { return mMin; }
    AcGePoint3d maxPoint() const { return mMax; }
    bool isEmpty() const { return mMin.x > mMax.x; }
    // min must not exceed max in any coordinate.
    Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);
    void addPoint(const AcGePoint3d& pt);
    void addExt(const AcDbExtents& ext);
    // The box of the transformed corners.
    void transformBy(const AcGeMatrix3d& m);

private:
    AcGePoint3d mMin;
    AcGePoint3d mMax;
};
