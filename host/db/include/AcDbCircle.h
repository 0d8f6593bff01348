#pragma once

#include "AcDbCurve.h"

// A full circle; its parameter is the angle from the X axis of the normal's
// coordinate system, 0 to 2π. Pieces of a split circle are arcs. The center is
// kept in that coordinate system, as a drawing file gives it: center() is the
// world point, ocsCenter() the stored one; a new normal keeps the stored one.
class AcDbCircle : public AcDbCurve {
    CADHOST_RX_DECLARE(AcDbCircle)
public:
    AcDbCircle() = default;
    AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);

    AcGePoint3d center() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& center);
    AcGePoint3d ocsCenter() const { return mCenter; }
    Acad::ErrorStatus setOcsCenter(const AcGePoint3d& center);
    double radius() const { return mRadius; }
    // A radius not above 0 gives eInvalidInput.
    Acad::ErrorStatus setRadius(double radius);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double thickness);

protected:
    double thicknessAlongNormal() const override { return thickness(); }
    void setThicknessAlongNormal(double value) override { setThickness(value); }

public:
    double circumference() const;
    Acad::ErrorStatus setCircumference(double length);
    double diameter() const { return 2.0 * mRadius; }
    Acad::ErrorStatus setDiameter(double diameter) { return setRadius(diameter / 2.0); }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    cadhost::curves::Path buildPath() const override;
    bool assignPath(const cadhost::curves::Path& path) override;
    AcDbCurve* pieceBetween(double from, double to) const override;

private:
    AcGePoint3d mCenter;
    double mRadius = 1.0;
    AcGeVector3d mNormal{0.0, 0.0, 1.0};
    double mThickness = 0.0;
};
