#pragma once

#include "AcDbCurve.h"

// A circular arc, counter-clockwise about its normal from the start angle to
// the end angle; the angles (and the parameter) are measured in the normal's
// coordinate system and kept in [0, 2π). The center is kept there too, as a
// drawing file gives it: center() is the world point, ocsCenter() the stored
// one; a new normal keeps the stored one.
class AcDbArc : public AcDbCurve {
    CADHOST_RX_DECLARE(AcDbArc)
public:
    AcDbArc() = default;
    AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
    AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle, double endAngle);

    AcGePoint3d center() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& center);
    AcGePoint3d ocsCenter() const { return mCenter; }
    Acad::ErrorStatus setOcsCenter(const AcGePoint3d& center);
    double radius() const { return mRadius; }
    // A radius not above 0 gives eInvalidInput.
    Acad::ErrorStatus setRadius(double radius);
    double startAngle() const { return mStartAngle; }
    Acad::ErrorStatus setStartAngle(double angle);
    double endAngle() const { return mEndAngle; }
    Acad::ErrorStatus setEndAngle(double angle);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double thickness);

protected:
    double thicknessAlongNormal() const override { return thickness(); }
    void setThicknessAlongNormal(double value) override { setThickness(value); }

public:

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    cadhost::curves::Path buildPath() const override;
    bool assignPath(const cadhost::curves::Path& path) override;

private:
    AcGePoint3d mCenter;
    double mRadius = 1.0;
    double mStartAngle = 0.0;
    double mEndAngle = 0.0;
    AcGeVector3d mNormal{0.0, 0.0, 1.0};
    double mThickness = 0.0;
};
