#pragma once
// A small axis symbol: the local X axis (direction) and Y axis (its
// perpendicular) from a base point, arms 20 units long with arrowheads and
// the letters "X" and "y". The well-moving command shows it while the user
// answers distances along the local axes.
//
//   auto* axis = new CRidizIvRefAxis(picked, AcGeVector3d::kXAxis);
//   axis->setAngle(angle);          // or setDirection(curve's direction)
//   QvAcadBase::AppendEntity(axis, id, true);

#include "RidizIvEntity.h"

#include "AcGePoint3d.h"
#include "AcGeVector3d.h"

class CRidizIvRefAxis : public CRidizIvEntity {
    CADHOST_RX_DECLARE(CRidizIvRefAxis)
public:
    // The version filed after the base class's fields; a newer one read back
    // answers eMakeMeProxy (the drawing came from a newer build).
    static constexpr Adesk::UInt32 kVersion = 1;

    CRidizIvRefAxis() = default;
    // The direction is stored as its unit vector.
    CRidizIvRefAxis(const AcGePoint3d& basePoint, const AcGeVector3d& direction);

    Acad::ErrorStatus basePoint(AcGePoint3d& point) const;
    Acad::ErrorStatus direction(AcGeVector3d& direction) const;
    Acad::ErrorStatus setBasePoint(const AcGePoint3d& point);
    // Stores the unit vector of the direction.
    Acad::ErrorStatus setDirection(const AcGeVector3d& direction);
    // The world X axis turned by the angle (radians) about the world Z axis.
    Acad::ErrorStatus setAngle(double angle);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // Every odd object-snap code (end, centre, quadrant, insertion ...) snaps
    // to the base point.
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark, const AcGePoint3d& pickPoint,
                                     const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                     AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
    // One grip, the base point.
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    // Several grips move the whole entity (transformBy); one moves the base
    // point. The direction never changes through grips.
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

protected:
    Adesk::Boolean drawEntity(const CRidizIvDrawer& drawer) const override;

private:
    AcGeVector3d mDirection = AcGeVector3d::kXAxis;
    AcGePoint3d mBasePoint;
};
