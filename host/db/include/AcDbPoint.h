/*
 * Declares a point entity held as a position, a normal and a thickness in plain fields, with the
 * entity overrides for extents, grips, snapping, drawing, filing and transforms.
 */
#pragma once
// A point entity.

#include "AcDbEntity.h"
#include "AcGeVector3d.h"

class AcDbPoint : public AcDbEntity {
    CADHOST_RX_DECLARE(AcDbPoint)
public:
    AcDbPoint() = default;
    // Only the position is taken; the normal stays +Z and the thickness zero, as the field
    // initialisers give.
    explicit AcDbPoint(const AcGePoint3d& position) : mPosition(position) {}

    AcGePoint3d position() const { return mPosition; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double thickness);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark, const AcGePoint3d& pickPoint,
                                     const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                     AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Only DXF output is overridden here; reading DXF goes through the inherited dxfInFields.
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
private:
    AcGePoint3d mPosition;
    // The world Z axis until setNormal changes it; a point built by either constructor starts with
    // this normal.
    AcGeVector3d mNormal = AcGeVector3d(0, 0, 1);
    double mThickness = 0.0;
};
