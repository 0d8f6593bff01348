#pragma once
// Entities: objects with graphics, owned by a block table record. The common
// properties (layer, colour, line type, line-type scale, line weight,
// visibility) and the geometry interface every entity class overrides.
//
// A new entity appended to a database takes the database defaults (CLAYER,
// ByLayer colour and line type) unless they were set before.

#include "AcCmColor.h"
#include "AcDbExtents.h"
#include "AcDbObject.h"
#include "AcGeArrays.h"

class AcGeMatrix3d;
class AcGePlane;
class AcGiWorldDraw;
class AcGiViewportDraw;

// A path to a sub-entity; the host only needs the empty path (whole entity).
class AcDbFullSubentPath {
public:
    AcDbFullSubentPath() = default;
    AcDbObjectIdArray& objectIds() { return mIds; }
    const AcDbObjectIdArray& objectIds() const { return mIds; }

private:
    AcDbObjectIdArray mIds;
};

class AcDbEntity : public AcDbObject {
    CADHOST_RX_DECLARE(AcDbEntity)
public:
    AcDbEntity();
    ~AcDbEntity() override;

    AcDbObjectId blockId() const { return ownerId(); }

    // Layer: by name (must exist in the entity's database) or by id.
    const ACHAR* layer() const;  // the name; valid until the layer is renamed
    AcDbObjectId layerId() const { return AcDbObjectId(mLayer); }
    Acad::ErrorStatus setLayer(const ACHAR* layerName, Adesk::Boolean doSubents = true);
    Acad::ErrorStatus setLayer(AcDbObjectId layerId, Adesk::Boolean doSubents = true);

    AcCmColor color() const { return mColor; }
    Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true);
    Adesk::UInt16 colorIndex() const { return mColor.colorIndex(); }
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 colorIndex, Adesk::Boolean doSubents = true);

    const ACHAR* linetype() const;
    AcDbObjectId linetypeId() const;
    Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, Adesk::Boolean doSubents = true);
    Acad::ErrorStatus setLinetype(AcDbObjectId linetypeId, Adesk::Boolean doSubents = true);
    double linetypeScale() const;
    Acad::ErrorStatus setLinetypeScale(double scale, Adesk::Boolean doSubents = true);

    AcDb::LineWeight lineWeight() const { return static_cast<AcDb::LineWeight>(mLineWeight); }
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, Adesk::Boolean doSubents = true);
    AcDb::Visibility visibility() const { return mInvisible ? AcDb::kInvisible : AcDb::kVisible; }
    Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, Adesk::Boolean doSubents = true);

    // Layer, colour, line type, line-type scale, line weight and visibility of other.
    Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other, Adesk::Boolean doSubents = true);
    // CLAYER of db, ByLayer colour, line type and line weight, scale 1, visible.
    void setDatabaseDefaults();
    void setDatabaseDefaults(AcDbDatabase* db);

    // Highlighting is display state only: recorded, not filed.
    Acad::ErrorStatus highlight(const AcDbFullSubentPath& subId = AcDbFullSubentPath(), Adesk::Boolean highlightAll = false) const;
    Acad::ErrorStatus unhighlight(const AcDbFullSubentPath& subId = AcDbFullSubentPath(), Adesk::Boolean highlightAll = false) const;
    bool isHighlighted() const { return mHighlighted; }

    // Geometry. The defaults: no extents (eInvalidExtents), no transform
    // (eNotApplicable), no intersections, no grips or snap points.
    virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    // Moves, turns, scales or mirrors the entity: its own fields (a class's
    // subTransformBy), then, once they took the edit, the places and lengths
    // its extended data holds (xDataTransformBy). Every edit of an entity
    // comes through here, so that the two never part.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    // A clone transformed by xform (outside any database).
    virtual Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const;
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                            int thisGsMarker = 0, int otherGsMarker = 0) const;
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                            AcGePoint3dArray& points, int thisGsMarker = 0, int otherGsMarker = 0) const;
    virtual Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds) const;
    virtual Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    virtual Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark, const AcGePoint3d& pickPoint,
                                             const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                             AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const;
    // New entities (caller owns them) that together look like this one.
    virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
    virtual Adesk::Boolean worldDraw(AcGiWorldDraw* mode);
    virtual void viewportDraw(AcGiViewportDraw* mode);
    // The LIST command's description; the base prints nothing.
    virtual void list() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Class-specific defaults (a text's style); called when the entity is
    // appended and by setDatabaseDefaults.
    virtual void subSetDatabaseDefaults(AcDbDatabase* db);
    // The class's own fields under an edit (see transformBy); what it cannot
    // take (eNotApplicable, eCannotScaleNonUniformly) leaves it unchanged.
    virtual Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform);

private:
    friend class cadhost::DbAccess;
    // The line type is nearly always the ByLayer record of the entity's
    // database (mLinetypeByLayer), the line-type scale 1: any other line type
    // or scale is kept off the entity, in its extras. The flags come first:
    // they fill the end of AcDbObject's last word, and a class built on this
    // one may put small fields of its own after mLineWeight.
    bool mInvisible : 1 = false;
    mutable bool mHighlighted : 1 = false;
    bool mLinetypeByLayer : 1 = false;
    AcDbStub* mLayer = nullptr;
    AcCmColor mColor;
    std::int16_t mLineWeight = AcDb::kLnWtByLayer;
};
