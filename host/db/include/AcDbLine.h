#pragma once

#include "AcDbCurve.h"
#include "RareFields.h"

// A straight line between two points; its parameter is the distance from the
// start. The normal is the plane it offsets in and extrudes along.
class AcDbLine : public AcDbCurve {
    CADHOST_RX_DECLARE(AcDbLine)
public:
    AcDbLine() = default;
    AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);

    AcGePoint3d startPoint() const { return mStart; }
    Acad::ErrorStatus setStartPoint(const AcGePoint3d& point);
    AcGePoint3d endPoint() const { return mEnd; }
    Acad::ErrorStatus setEndPoint(const AcGePoint3d& point);
    double thickness() const { return mExtrusion->thickness; }
    Acad::ErrorStatus setThickness(double thickness);

    AcGeVector3d normal() const { return mExtrusion->normal; }
    // A zero vector gives eInvalidInput.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Its extrusion is a direction of its own, square to nothing: the edit
    // takes it along as a vector, the thickness scaled by its length, so
    // that the wall stands where the edit takes it (see editedExtrusion).
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    cadhost::curves::Path buildPath() const override;
    bool assignPath(const cadhost::curves::Path& path) override;

private:
    AcGePoint3d mStart;
    AcGePoint3d mEnd;
    cadhost::RareFields<cadhost::Extrusion> mExtrusion;
};
