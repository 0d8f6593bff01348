#pragma once

#include "AcDbCurve.h"

// An infinite line through its base point along a unit direction; the
// parameter is the signed distance from the base point.
class AcDbXline : public AcDbCurve {
    CADHOST_RX_DECLARE(AcDbXline)
public:
    AcDbXline() = default;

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
