#pragma once

#include "AcDbCurve.h"

// A half-infinite line from its base point along a unit direction; the
// parameter is the distance from the base point. It has no end.
class AcDbRay : public AcDbCurve {
    CADHOST_RX_DECLARE(AcDbRay)
public:
    AcDbRay() = default;

    AcGePoint3d basePoint() const { return mBase; }
    Acad::ErrorStatus setBasePoint(const AcGePoint3d& point);
    AcGeVector3d unitDir() const { return mDirection; }
    // The direction is made unit; a zero vector gives eInvalidInput.
    Acad::ErrorStatus setUnitDir(const AcGeVector3d& direction);
    AcGePoint3d secondPoint() const { return mBase + mDirection; }
    Acad::ErrorStatus setSecondPoint(const AcGePoint3d& point) { return setUnitDir(point - mBase); }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    cadhost::curves::Path buildPath() const override;
    bool assignPath(const cadhost::curves::Path& path) override;

private:
    AcGePoint3d mBase;
    AcGeVector3d mDirection{1.0, 0.0, 0.0};
};
