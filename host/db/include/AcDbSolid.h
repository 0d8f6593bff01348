#pragma once
// A filled triangle or quadrilateral (four corners; a triangle repeats the third).

#include <array>

#include "AcDbEntity.h"
#include "AcGeVector3d.h"

class AcDbSolid : public AcDbEntity {
    CADHOST_RX_DECLARE(AcDbSolid)
public:
    AcDbSolid() = default;
    AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
    AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2);

    // Corners 0..3, in the host's order (0, 1, 3, 2 around the outline), as
    // world points. They are kept in the normal's coordinate system, as a
    // drawing file gives them (ocsPointAt), and a new normal keeps those.
    Acad::ErrorStatus getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const;
    Acad::ErrorStatus setPointAt(Adesk::UInt16 index, const AcGePoint3d& point);
    Acad::ErrorStatus ocsPointAt(Adesk::UInt16 index, AcGePoint3d& point) const;
    Acad::ErrorStatus setOcsPointAt(Adesk::UInt16 index, const AcGePoint3d& point);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double thickness);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
private:
    std::array<AcGePoint3d, 4> worldPoints() const;

    AcGePoint3d mPoints[4];
    AcGeVector3d mNormal = AcGeVector3d(0, 0, 1);
    double mThickness = 0.0;
};
