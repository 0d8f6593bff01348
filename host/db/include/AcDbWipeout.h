#pragma once
// A wipeout: a closed frame that masks what lies behind it. The host keeps
// its frame only (no image behind it).

#include <vector>

#include "AcDbEntity.h"
#include "AcGeVector3d.h"

class AcDbWipeout : public AcDbEntity {
    CADHOST_RX_DECLARE(AcDbWipeout)
public:
    // The frame from points in the plane of normal (WCS); a closing point equal
    // to the first is added when missing. At least three distinct points.
    Acad::ErrorStatus setFrom(const AcGePoint3dArray& points, const AcGeVector3d& normal = AcGeVector3d(0, 0, 1));
    // The closed frame, first point repeated at the end.
    Acad::ErrorStatus getVertices(AcGePoint3dArray& vertices) const;
    AcGeVector3d normal() const { return mNormal; }
    bool isFrameVisible() const { return mFrameVisible; }
    Acad::ErrorStatus setFrameVisible(bool visible);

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
    std::vector<AcGePoint3d> mVertices;  // closed: last == first
    AcGeVector3d mNormal = AcGeVector3d(0, 0, 1);
    bool mFrameVisible = true;
};
