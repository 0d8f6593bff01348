/*
 * Implements color values as an ACI index or packed RGB, and bounding boxes that start as an
 * inverted empty box and grow point by point. It also implements the base entity's common
 * properties: layer, linetype, linetype scale, color, lineweight and visibility. A linetype and a
 * scale other than 1 go into an optional side record reached through DbAccess. That record is
 * created only when needed and offered for removal when cleared, and the database's ByLayer
 * linetype is kept as a flag instead. Setters that take a name find the record in the entity's
 * database, or else the working one, then hand off to the id setters, which check the object type
 * before checking write access. Filing writes and reads these fields in the same order.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "AcDbFiler.h"
#include "AcGeMatrix3d.h"
#include "AcGiWorldDraw.h"
#include "DbInternal.h"

using cadhost::DbAccess;

// --- AcCmColor ---

bool AcCmColor::setColorIndex(Adesk::UInt16 index) {
    // 256 means ByLayer, 0 ByBlock and 1 to 255 a plain index. Anything above 256 is refused,
    // leaving the color unchanged.
    if (index == 256) setByLayer();
    else if (index == 0) setByBlock();
    else if (index < 256) {
        mMethod = AcDb::kByACI;
        mValue = index;
    } else {
        return false;
    }
    return true;
}

Adesk::UInt16 AcCmColor::colorIndex() const {
    switch (mMethod) {
    case AcDb::kByLayer: return 256;
    case AcDb::kByBlock: return 0;
    case AcDb::kByACI: return static_cast<Adesk::UInt16>(mValue);
    // Colors set any other way, such as RGB, report index 7.
    default: return 7;
    }
}

void AcCmColor::setRGB(Adesk::UInt8 r, Adesk::UInt8 g, Adesk::UInt8 b) {
    mMethod = AcDb::kByColor;
    // Packs each channel into 8 bits: (255,128,0) gives 0xFF8000.
    mValue = (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}

// --- AcDbExtents ---

AcDbExtents::AcDbExtents()
    : mMin(std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::max()),
      mMax(-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()) {}

Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max) {
    // An inverted box on any axis is refused and the old box is kept.
    if (min.x > max.x || min.y > max.y || min.z > max.z) return Acad::eInvalidExtents;
    mMin = min;
    mMax = max;
    return Acad::eOk;
}

void AcDbExtents::addPoint(const AcGePoint3d& p) {
    // A point at infinity or of no number has no place in a box.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    // Starting from the constructor's inverted box, the first point becomes both min and max.
    mMin.set(std::min(mMin.x, p.x), std::min(mMin.y, p.y), std::min(mMin.z, p.z));
    mMax.set(std::max(mMax.x, p.x), std::max(mMax.y, p.y), std::max(mMax.z, p.z));
}

void AcDbExtents::addExt(const AcDbExtents& ext) {
    // An empty box is skipped, since its ±max corners would otherwise stretch this box to the
    // limits.
    if (ext.isEmpty()) return;
    addPoint(ext.mMin);
    addPoint(ext.mMax);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& m) {
    if (isEmpty()) return;
    const AcGePoint3d lo = mMin, hi = mMax;
    *this = AcDbExtents();
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick hi or lo for x, y and z; i=5 gives (hi.x, lo.y, hi.z). The
        // result is the axis-aligned box around all eight moved corners.
        AcGePoint3d corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        addPoint(corner.transformBy(m));
    }
}

// --- AcDbEntity ---

CADHOST_RX_DEFINE(AcDbEntity, AcDbObject)

AcDbEntity::AcDbEntity() { DbAccess::markEntity(this); }
AcDbEntity::~AcDbEntity() = default;

namespace {
AcDbDatabase* lookupDatabase(const AcDbEntity* e) {
    AcDbDatabase* db = e->database();
    // An entity not in a database uses the working database, which may itself be null.
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

AcDbStub* recordNamed(AcDbStub* table, const ACHAR* name) {
    auto* t = cadhost::peek<AcDbSymbolTable>(table);
    // Null when the table is missing, the name is null, or no record matches.
    return t && name ? DbAccess::findRecord(t, name, false) : nullptr;
}

const ACHAR* nameOf(AcDbStub* record, const ACHAR* fallback) {
    auto* r = cadhost::peek<AcDbSymbolTableRecord>(record);
    return r ? r->name() : fallback;
}
}  // namespace

// Reports "0" when no layer record is reached.
const ACHAR* AcDbEntity::layer() const { return nameOf(mLayer, L"0"); }

// A missing database gives eNoDatabase and an unknown name gives eKeyNotFound. The name is
// resolved before any write check.
Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* layerName, Adesk::Boolean doSubents) {
    AcDbDatabase* db = lookupDatabase(this);
    if (!db) return Acad::eNoDatabase;
    AcDbStub* rec = recordNamed(cadhost::implOf(db).layerTable, layerName);
    if (!rec) return Acad::eKeyNotFound;
    return setLayer(AcDbObjectId(rec), doSubents);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, Adesk::Boolean) {
    if (layerId.isNull()) return Acad::eNullObjectId;
    // A reference still being loaded has no object yet.
    if (AcDbObject* o = layerId.stub()->object; o && !AcDbLayerTableRecord::cast(o)) return Acad::eWrongObjectType;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mLayer = layerId.stub();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, Adesk::Boolean) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mColor = color;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 colorIndex, Adesk::Boolean) {
    AcCmColor c;
    if (!c.setColorIndex(colorIndex)) return Acad::eInvalidInput;
    return setColor(c);
}

namespace cadhost {
AcDbStub* DbAccess::linetype(const AcDbEntity* e) {
    // With the ByLayer flag set, the record comes from the database, so an entity outside a
    // database reports none.
    if (e->mLinetypeByLayer) {
        AcDbDatabase* db = e->database();
        return db ? implOf(db).byLayerLinetype() : nullptr;
    }
    const ObjectExtras* x = extras(e);
    return x ? x->linetype : nullptr;
}

void DbAccess::setLinetype(AcDbEntity* e, AcDbStub* linetype) {
    AcDbDatabase* db = e->database();
    // The flag is set only when the stub is this database's ByLayer record. In that case, or for a
    // null stub, any stored linetype is cleared rather than kept.
    e->mLinetypeByLayer = linetype && db && linetype == implOf(db).byLayerLinetype();
    if (e->mLinetypeByLayer || !linetype) {
        if (ObjectExtras* x = extras(e)) {
            x->linetype = nullptr;
            dropExtrasIfEmpty(e);
        }
        return;
    }
    makeExtras(e).linetype = linetype;
}
}  // namespace cadhost

AcDbObjectId AcDbEntity::linetypeId() const { return AcDbObjectId(DbAccess::linetype(this)); }

// Reports "ByLayer" when no linetype record is reached.
const ACHAR* AcDbEntity::linetype() const { return nameOf(DbAccess::linetype(this), L"ByLayer"); }

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* linetypeName, Adesk::Boolean doSubents) {
    AcDbDatabase* db = lookupDatabase(this);
    if (!db) return Acad::eNoDatabase;
    AcDbStub* rec = recordNamed(cadhost::implOf(db).linetypeTable, linetypeName);
    if (!rec) return Acad::eKeyNotFound;
    return setLinetype(AcDbObjectId(rec), doSubents);
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId linetypeId, Adesk::Boolean) {
    if (linetypeId.isNull()) return Acad::eNullObjectId;
    if (AcDbObject* o = linetypeId.stub()->object; o && !AcDbLinetypeTableRecord::cast(o)) return Acad::eWrongObjectType;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    DbAccess::setLinetype(this, linetypeId.stub());
    return Acad::eOk;
}

double AcDbEntity::linetypeScale() const {
    const cadhost::ObjectExtras* x = cadhost::DbAccess::extras(this);
    // Without a side record, the scale is 1.
    return x ? x->linetypeScale : 1.0;
}

namespace {
// Nearly every entity has scale 1: only others take room.
void storeLinetypeScale(AcDbEntity* e, double scale) {
    constexpr double kOne = 1.0;
    // Comparing bytes treats only an exact 1.0 as the default. When no side record exists, a scale
    // of 1 needs none. Otherwise the value is stored and dropExtrasIfEmpty decides whether the
    // record can go.
    if (std::memcmp(&scale, &kOne, sizeof scale) == 0 && !cadhost::DbAccess::extras(e)) return;
    cadhost::DbAccess::makeExtras(e).linetypeScale = scale;
    cadhost::DbAccess::dropExtrasIfEmpty(e);
}
}  // namespace

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale, Adesk::Boolean) {
    // Zero and negative scales are refused before the write check.
    if (scale <= 0.0) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    storeLinetypeScale(this, scale);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight weight, Adesk::Boolean) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mLineWeight = static_cast<std::int16_t>(weight);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility visibility, Adesk::Boolean) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mInvisible = visibility == AcDb::kInvisible;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* other, Adesk::Boolean) {
    if (!other) return Acad::eNullEntityPointer;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mLayer = other->mLayer;
    // The linetype goes through setLinetype, so the ByLayer flag is worked out against this
    // entity's database, not the other's. The highlight state is not copied.
    DbAccess::setLinetype(this, DbAccess::linetype(other));
    storeLinetypeScale(this, other->linetypeScale());
    mColor = other->mColor;
    mLineWeight = other->mLineWeight;
    mInvisible = other->mInvisible;
    return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults() { setDatabaseDefaults(lookupDatabase(this)); }

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
    // Does nothing without a database or write access.
    if (!db || !assertWriteEnabled()) return;
    mLayer = db->clayer().stub();
    DbAccess::setLinetype(this, db->celtype().stub());
    mColor.setByLayer();
    mLineWeight = AcDb::kLnWtByLayer;
    storeLinetypeScale(this, 1.0);
    mInvisible = false;
    // Runs after the common resets so that subclasses, such as dimensions picking a style, add
    // their own defaults last.
    subSetDatabaseDefaults(db);
}

void AcDbEntity::subSetDatabaseDefaults(AcDbDatabase*) {}

Acad::ErrorStatus AcDbEntity::highlight(const AcDbFullSubentPath&, Adesk::Boolean) const {
    // Only the flag changes, and the subentity path is ignored.
    mHighlighted = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::unhighlight(const AcDbFullSubentPath&, Adesk::Boolean) const {
    mHighlighted = false;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }
Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& xform) {
    const Acad::ErrorStatus es = subTransformBy(xform);
    // Xdata is transformed only after the geometry transform succeeded.
    return es == Acad::eOk ? xDataTransformBy(xform) : es;
}

// Types that do not override this cannot be transformed, so both transformBy and
// getTransformedCopy fail for them.
Acad::ErrorStatus AcDbEntity::subTransformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

// The copy is freed whatever is thrown before it is handed over.
Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const {
    entity = nullptr;
    std::unique_ptr<AcRxObject> made(clone());
    AcDbEntity* copy = AcDbEntity::cast(made.get());
    // A clone that is not an entity, or one that fails to transform, is freed by the unique_ptr,
    // and entity stays null.
    if (!copy) return Acad::eNotApplicable;
    const Acad::ErrorStatus es = copy->transformBy(xform);
    if (es != Acad::eOk) return es;
    made.release();
    entity = copy;
    return es;
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&, int, int) const {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity*, AcDb::Intersect, const AcGePlane&, AcGePoint3dArray&, int,
                                            int) const {
    return Acad::eNotApplicable;
}

// By default an entity has no grips, and moving grips changes nothing.
Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const { return Acad::eOk; }
Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) { return Acad::eOk; }

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode, int, const AcGePoint3d&, const AcGePoint3d&,
                                             const AcGeMatrix3d&, AcGePoint3dArray&, AcDbIntArray&) const {
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }
Adesk::Boolean AcDbEntity::worldDraw(AcGiWorldDraw*) { return true; }
void AcDbEntity::viewportDraw(AcGiViewportDraw*) {}
void AcDbEntity::list() const {}

Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbObject::dwgOutFields(filer);
    filer->writeHardPointerId(AcDbObjectId(mLayer));
    filer->writeHardPointerId(linetypeId());
    filer->writeDouble(linetypeScale());
    filer->writeUInt8(static_cast<Adesk::UInt8>(mColor.colorMethod()));
    // The stored value is packed RGB for by-color colors and the color index otherwise.
    filer->writeUInt32(mColor.isByColor() ? (std::uint32_t(mColor.red()) << 16) | (std::uint32_t(mColor.green()) << 8) | mColor.blue()
                                          : mColor.colorIndex());
    filer->writeInt16(mLineWeight);
    filer->writeBool(mInvisible);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer) {
    AcDbObject::dwgInFields(filer);
    AcDbObjectId layer, linetype;
    filer->readHardPointerId(&layer);
    filer->readHardPointerId(&linetype);
    mLayer = layer.stub();
    // The linetype and scale go through the same helpers as the setters, so the ByLayer flag is
    // rebuilt and a scale of 1 needs no side record.
    DbAccess::setLinetype(this, linetype.stub());
    double scale = 1.0;
    filer->readDouble(&scale);
    storeLinetypeScale(this, scale);
    Adesk::UInt8 method = 0;
    Adesk::UInt32 value = 0;
    filer->readUInt8(&method);
    filer->readUInt32(&value);
    // The method byte decides how the value is read. A stored index above 256 is refused by
    // setColorIndex, which leaves mColor as it was.
    if (method == AcDb::kByColor) mColor.setRGB(static_cast<Adesk::UInt8>(value >> 16), static_cast<Adesk::UInt8>(value >> 8), static_cast<Adesk::UInt8>(value));
    else mColor.setColorIndex(static_cast<Adesk::UInt16>(value));
    filer->readInt16(&mLineWeight);
    bool invisible = false;
    filer->readBool(&invisible);
    mInvisible = invisible;
    return filer->filerStatus();
}
