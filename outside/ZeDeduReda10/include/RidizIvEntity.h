#pragma once
// The base of the package's custom entities. A derived class draws through
// one operation, drawEntity, with a drawer that offers what its symbols are
// made of (polylines, lines, texts); the base calls it from both the world
// and the viewport drawing and takes its extents from it. The base files a
// version of its own before the derived class's fields, in DWG and DXF
// filing; a derived class files its fields after calling the base.
//
//   class CRidizIvRefAxis : public CRidizIvEntity {
//       Adesk::Boolean drawEntity(const CRidizIvDrawer& drawer) const override {
//           return drawer.line(m_base, m_base + 20 * m_direction);
//       }
//   };
//
// The class is registered as "CRidizIvEntity" (parent AcDbEntity) when the
// library loads; it makes no objects of its own.

#include "AcDbEntity.h"
#include "AcGeArrays.h"

class AcGiWorldDraw;

class CRidizIvDrawer {
public:
    explicit CRidizIvDrawer(AcGiWorldDraw* mode) : m_mode(mode) {}

    // Each answers whether it drew.
    // A polyline through the points (two at least).
    Adesk::Boolean polyline(const AcGePoint3dArray& points) const;
    Adesk::Boolean line(const AcGePoint3d& start, const AcGePoint3d& end) const;
    // A single-line text at its base point: the plane's normal, the direction
    // of its baseline, height, width factor and obliquing angle (radians).
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                        double height, double widthFactor, double oblique, const ACHAR* text) const;
    // The drawing context, for what the drawer does not offer (traits).
    AcGiWorldDraw* worldDraw() const { return m_mode; }

private:
    AcGiWorldDraw* m_mode;
};

class CRidizIvEntity : public AcDbEntity {
    CADHOST_RX_DECLARE(CRidizIvEntity)
public:
    // The version the base files; a newer one read back answers eMakeMeProxy.
    static constexpr Adesk::UInt32 kVersion = 1;

    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    void viewportDraw(AcGiViewportDraw* mode) override;
    // The box of what drawEntity draws; eInvalidExtents when it draws nothing.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    CRidizIvEntity() = default;
    // The derived class's drawing; false when it drew nothing.
    virtual Adesk::Boolean drawEntity(const CRidizIvDrawer& drawer) const = 0;
};
