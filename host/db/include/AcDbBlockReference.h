#pragma once
// Block references (inserts) and the iterator over the attributes they own.

#include <vector>

#include "AcDbEntity.h"
#include "AcDbObjectIterator.h"
#include "AcGeMatrix3d.h"
#include "AcGeScale3d.h"
#include "AcGeVector3d.h"
#include "BlockPool.h"
#include "RareFields.h"

class AcDbAttribute;
class AcDbBlockReference;

class AcDbBlockReference : public AcDbEntity {
    CADHOST_RX_DECLARE(AcDbBlockReference)
public:
    AcDbBlockReference();
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);
    ~AcDbBlockReference() override;

    AcDbObjectId blockTableRecord() const { return AcDbObjectId(mBlock); }
    Acad::ErrorStatus setBlockTableRecord(AcDbObjectId blockId);
    // The insertion point in the world; it is kept in the normal's coordinate
    // system, as a drawing file gives it (ocsPosition), and a new normal
    // keeps the stored point.
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGePoint3d ocsPosition() const { return mPosition; }
    Acad::ErrorStatus setOcsPosition(const AcGePoint3d& position);
    AcGeScale3d scaleFactors() const { return mRare->scale; }
    Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
    double rotation() const { return mRotation; }
    Acad::ErrorStatus setRotation(double angle);
    AcGeVector3d normal() const { return mRare->normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // Block definition coordinates to world: origin to position, then scale,
    // rotation and the normal's plane.
    AcGeMatrix3d blockTransform() const;
    // The normal follows the image of the block's Z axis, turned round where
    // the Z scale is negative, so that both keep their signs (a reference
    // moved or turned keeps its normal); the Y scale keeps its sign too, and a
    // mirror shows in the X scale. A transform no reference gives (axes not
    // square to each other, or of no length) is eCannotScaleNonUniformly.
    Acad::ErrorStatus setBlockTransform(const AcGeMatrix3d& xform);

    // An array of the block, as a file's MINSERT gives it: columns along the
    // reference's X axis and rows along its Y, spaced in its plane, turned
    // with the reference but not scaled by its scales. A plain reference is
    // an array of one. Counts are at least 1.
    Adesk::UInt16 columns() const { return static_cast<Adesk::UInt16>(mRare->columns); }
    Adesk::UInt16 rows() const { return static_cast<Adesk::UInt16>(mRare->rows); }
    double columnSpacing() const { return mRare->columnSpacing; }
    double rowSpacing() const { return mRare->rowSpacing; }
    Acad::ErrorStatus setColumns(Adesk::UInt16 count);
    Acad::ErrorStatus setRows(Adesk::UInt16 count);
    Acad::ErrorStatus setColumnSpacing(double spacing);
    Acad::ErrorStatus setRowSpacing(double spacing);
    // Where each cell of the array stands: its world displacement from the
    // reference's own place, row by row; one (none) for a plain reference,
    // and a place two cells share (a spacing of 0) once.
    std::vector<AcGeVector3d> cellOffsets() const;

    // Adds the attribute to the database, owned by this reference (which must
    // be in a database and open for write); the attribute stays open.
    Acad::ErrorStatus appendAttribute(AcDbObjectId& attributeId, AcDbAttribute* attribute);
    Acad::ErrorStatus appendAttribute(AcDbAttribute* attribute);
    // The same for an attribute made whole elsewhere (a copy filed in from
    // its original): it keeps every property it was given.
    Acad::ErrorStatus appendAttributeAsMade(AcDbObjectId& attributeId, AcDbAttribute* attribute);
    // A new iterator over the attributes (delete it when done).
    AcDbObjectIterator* attributeIterator() const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark, const AcGePoint3d& pickPoint,
                                     const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                     AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
    // Copies of the definition's entities (attribute definitions left out)
    // transformed into place at each cell of the array, and the attributes
    // as texts at each; nothing (the error) when one cannot be placed so.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    Acad::ErrorStatus append(AcDbObjectId& attributeId, AcDbAttribute* attribute, bool currentProperties);
    friend class cadhost::DbAccess;
    // Most references are placed unscaled in the world's XY plane, alone.
    struct Rare {
        AcGeScale3d scale;
        AcGeVector3d normal = AcGeVector3d(0, 0, 1);
        double columnSpacing = 0.0;
        double rowSpacing = 0.0;
        // Wider than a count needs: no padding, which the defaults' bitwise
        // comparison would see.
        Adesk::UInt32 columns = 1;
        Adesk::UInt32 rows = 1;
    };
    // What a block transform makes of the reference's own fields.
    struct Placement {
        AcGeVector3d normal;
        AcGeScale3d scale;
        double rotation = 0.0;
        AcGePoint3d position;
    };
    Acad::ErrorStatus placementOf(const AcGeMatrix3d& xform, Placement& placement) const;
    bool editedSpacings(const AcGeMatrix3d& xform, const Placement& placement, double& columnSpacing,
                        double& rowSpacing) const;
    // Calls visit with each cell's offset (see cellOffsets): nothing to make
    // for a plain reference, which draws and measures often.
    template <class Visit>
    void forEachCell(Visit visit) const {
        if (mRare->columns <= 1 && mRare->rows <= 1) {
            visit(AcGeVector3d());
            return;
        }
        for (const AcGeVector3d& cell : cellOffsets()) visit(cell);
    }
    AcDbStub* mBlock = nullptr;
    AcGePoint3d mPosition;
    double mRotation = 0.0;
    cadhost::RareFields<Rare> mRare;
    cadhost::PooledList<AcDbStub*> mAttributes;
};
