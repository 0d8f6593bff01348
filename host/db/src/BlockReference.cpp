/*
 * Implements block references, attribute definitions and attributes for the drawing database. A
 * reference keeps a block stub, an OCS position and a rotation, with scale, normal and array
 * counts and spacings in mRare. blockTransform builds these into one matrix, which extents,
 * exploding and drawing use, and placementOf splits a matrix back into them for setBlockTransform
 * and subTransformBy. Walks through nested blocks share a per-thread BlockWalk, which the
 * outermost BlockWalkStep creates and which catches cycles and caches each block's box. Attributes
 * are objects the reference owns, listed in mAttributes, and they are appended, moved, erased and
 * filed with it.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbFiler.h"
#include "AcGeMatrix3d.h"
#include "AcGiWorldDraw.h"
#include "DbInternal.h"
#include "GeMath.h"
#include "GeOcs.h"

using cadhost::DbAccess;

CADHOST_RX_DEFINE_CREATABLE(AcDbBlockReference, AcDbEntity, L"INSERT", nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDbAttributeDefinition, AcDbText, L"ATTDEF", nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDbAttribute, AcDbText, L"ATTRIB", nullptr)

namespace {
// Deeper nesting is taken for a cycle the walk did not see.
constexpr size_t kMaxNesting = 32;

// A walk through nested block references (extents, drawing, exploding): the
// blocks it is inside, outermost first, so that a reference back to one of
// them (a cycle, whatever its fan-out) stops at once; and the extents of the
// blocks it has been through, in their own coordinates, so that a block met
// again is worked out once per walk however many paths lead to it.
struct BlockWalk {
    // Stubs of the blocks the walk is inside at the moment; BlockWalkStep pushes on entry and pops
    // on exit, so the order always matches the nesting.
    std::vector<AcDbStub*> path;
    // Filled by getGeomExtents the first time a block is met: the union of its entities' boxes in
    // the block's own coordinates, which is empty when none of them could be measured.
    std::unordered_map<AcDbStub*, AcDbExtents> extents;
};
// Null outside any walk. Being per thread, walks on different threads never see each other's path
// or cache.
thread_local BlockWalk* gWalk = nullptr;

// Enters a reference's block for the walk, starting the walk at the outermost
// reference.
class BlockWalkStep {
public:
    // The first step on a thread owns the walk. A block already on the path, or a path 32 deep,
    // marks the step as cycling and is not pushed. Example: A holds a reference to B, which holds
    // one to A; entering A again finds the path [A, B] already holding A, so it cycles.
    explicit BlockWalkStep(AcDbStub* block) : mStarts(!gWalk) {
        if (mStarts) gWalk = new BlockWalk;
        mCycles = gWalk->path.size() >= kMaxNesting ||
                  std::find(gWalk->path.begin(), gWalk->path.end(), block) != gWalk->path.end();
        if (!mCycles) gWalk->path.push_back(block);
    }
    // Pops only what the constructor pushed. The owning step deletes the walk, so the extents
    // cache lasts exactly one outermost call. Steps are scoped locals, so they end in reverse
    // order.
    ~BlockWalkStep() {
        if (!mCycles) gWalk->path.pop_back();
        if (mStarts) {
            delete gWalk;
            gWalk = nullptr;
        }
    }
    // A copy would pop the path twice or delete the walk twice.
    BlockWalkStep(const BlockWalkStep&) = delete;
    BlockWalkStep& operator=(const BlockWalkStep&) = delete;

    bool cycles() const { return mCycles; }
    // Valid only while this step lives, because the outermost step deletes the walk.
    BlockWalk& walk() const { return *gWalk; }

private:
    // True only for the step that created gWalk.
    bool mStarts;
    bool mCycles = false;
};

// Attribute definitions are left out of every walk through a block's contents.
bool isAttributeDefinition(const AcDbObject* o) { return AcDbAttributeDefinition::cast(o) != nullptr; }

// Calls fn for each entity of the block record that is loaded, not erased and not an attribute
// definition. Does nothing when the stub does not hold a block table record.
template <typename Fn>
void forEachDefinitionEntity(AcDbStub* block, Fn fn) {
    auto* btr = AcDbBlockTableRecord::cast(cadhost::peek<AcDbObject>(block));
    if (!btr) return;
    for (AcDbStub* s : DbAccess::entities(btr)) {
        auto* e = static_cast<AcDbEntity*>(s->object);
        if (e && !e->isErased() && !isAttributeDefinition(e)) fn(e);
    }
}

// The block's base point, which blockTransform moves onto the reference's position; the zero point
// when the stub is not a block record.
AcGePoint3d blockOrigin(AcDbStub* block) {
    auto* btr = AcDbBlockTableRecord::cast(cadhost::peek<AcDbObject>(block));
    return btr ? btr->origin() : AcGePoint3d();
}
}  // namespace


// --- block reference ---

AcDbBlockReference::AcDbBlockReference() = default;
// A new reference lies in the world's XY plane, where the stored point is the world one.
AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
    : mBlock(blockTableRecord.stub()), mPosition(position) {}
AcDbBlockReference::~AcDbBlockReference() = default;

// A null id is accepted. An id whose loaded object is not a block record is refused before the
// write check. An id with no object loaded yet is taken unchecked.
Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId blockId) {
    if (AcDbObject* o = blockId.isNull() ? nullptr : blockId.stub()->object; o && !AcDbBlockTableRecord::cast(o))
        return Acad::eWrongObjectType;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mBlock = blockId.stub();
    return Acad::eOk;
}

// mPosition is kept in the OCS of the normal, so the world point depends on the current normal.
AcGePoint3d AcDbBlockReference::position() const { return cadhost::Ocs(mRare->normal).toWorld(mPosition); }

// Converts with the current normal: a later setNormal leaves the OCS point unchanged, so the world
// position moves.
Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& position) {
    return setOcsPosition(cadhost::Ocs(mRare->normal).toOcs(position));
}

Acad::ErrorStatus AcDbBlockReference::setOcsPosition(const AcGePoint3d& position) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mPosition = position;
    return Acad::eOk;
}

// A zero factor would flatten the block and leave placementOf with a zero axis; negative factors
// (mirroring) are allowed.
Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale) {
    if (scale.sx == 0.0 || scale.sy == 0.0 || scale.sz == 0.0) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mRare.set(&Rare::scale, scale);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double angle) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mRotation = angle;
    return Acad::eOk;
}

// Kept at unit length, so the Ocs conversions get a unit normal from here.
Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mRare.set(&Rare::normal, normal.normal());
    return Acad::eOk;
}

// Read right to left: block origin to zero, scale, turn about Z, tilt into the normal's plane,
// move to the world position. Example: origin (1,0,0), scale 2, rotation 0, normal Z, position
// (10,0,0); block point (2,0,0) becomes (1,0,0), then (2,0,0), then (12,0,0).
AcGeMatrix3d AcDbBlockReference::blockTransform() const {
    AcGeMatrix3d scaling;
    mRare->scale.getMatrix(scaling);
    return AcGeMatrix3d::translation(position().asVector()) * AcGeMatrix3d::planeToWorld(mRare->normal) *
           AcGeMatrix3d::rotation(mRotation, AcGeVector3d::kZAxis) * scaling *
           AcGeMatrix3d::translation(-blockOrigin(mBlock).asVector());
}

// Splits a matrix into normal, scale, rotation and position by reading the images of the three
// axes. A collapsed axis or axes that are not square to each other cannot be a reference and give
// eCannotScaleNonUniformly.
Acad::ErrorStatus AcDbBlockReference::placementOf(const AcGeMatrix3d& xform, Placement& placement) const {
    const AcGeVector3d x = xform * AcGeVector3d::kXAxis;
    const AcGeVector3d y = xform * AcGeVector3d::kYAxis;
    const AcGeVector3d z = xform * AcGeVector3d::kZAxis;
    if (x.isZeroLength() || y.isZeroLength() || z.isZeroLength()) return Acad::eCannotScaleNonUniformly;
    // A block slanted (by an uneven scale of a turned reference inside
    // another) is no reference's: its axes are square to each other.
    const AcGeVector3d ux = x.normal(), uy = y.normal(), uz = z.normal();
    // Largest cosine between two unit axes still taken as square.
    constexpr double kSquare = 1e-9;
    if (std::abs(ux.dotProduct(uy)) > kSquare || std::abs(uy.dotProduct(uz)) > kSquare ||
        std::abs(uz.dotProduct(ux)) > kSquare)
        return Acad::eCannotScaleNonUniformly;
    // The current Y and Z signs are kept, so a reference mirrored in Y stays mirrored in Y rather
    // than flipping to an equal placement. Example: a matrix mirroring X, with sy and sz positive,
    // gives handedness -1, xSign -1 and scale (-|x|, |y|, |z|).
    const AcGeScale3d old = mRare->scale;
    const double zSign = old.sz < 0.0 ? -1.0 : 1.0;
    const double ySign = old.sy < 0.0 ? -1.0 : 1.0;
    // The X scale takes the sign that leaves the transform its handedness.
    const double handedness = x.crossProduct(y).dotProduct(z) < 0.0 ? -1.0 : 1.0;
    const double xSign = handedness * ySign * zSign;
    // The normal follows the Z axis turned back by its sign, so a negative Z scale does not flip
    // the plane.
    const cadhost::Ocs ocs(z * zSign);
    placement.normal = ocs.normal();
    placement.scale = AcGeScale3d(xSign * x.length(), ySign * y.length(), zSign * z.length());
    // The rotation is the angle, in that plane, of the X axis with its sign undone.
    placement.rotation = ocs.angleOf(x * xSign);
    // The origin's image, since blockTransform takes the block origin to the position.
    placement.position = ocs.toOcs(xform * blockOrigin(mBlock));
    return Acad::eOk;
}

// A matrix that cannot be split fails before the write check, leaving every field as it was.
Acad::ErrorStatus AcDbBlockReference::setBlockTransform(const AcGeMatrix3d& xform) {
    Placement placement;
    if (const Acad::ErrorStatus es = placementOf(xform, placement); es != Acad::eOk) return es;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mRare.set(&Rare::normal, placement.normal);
    mRare.set(&Rare::scale, placement.scale);
    mRotation = placement.rotation;
    mPosition = placement.position;
    return Acad::eOk;
}

// Zero is refused; one means no array, as cellOffsets reads any count up to 1.
Acad::ErrorStatus AcDbBlockReference::setColumns(Adesk::UInt16 count) {
    if (count < 1) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mRare.set(&Rare::columns, Adesk::UInt32{count});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setRows(Adesk::UInt16 count) {
    if (count < 1) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mRare.set(&Rare::rows, Adesk::UInt32{count});
    return Acad::eOk;
}

// Any spacing is taken, zero and negative included; with zero, cells share a place and cellOffsets
// keeps one of them.
Acad::ErrorStatus AcDbBlockReference::setColumnSpacing(double spacing) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mRare.set(&Rare::columnSpacing, spacing);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setRowSpacing(double spacing) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mRare.set(&Rare::rowSpacing, spacing);
    return Acad::eOk;
}

// One world offset per distinct cell; the first is always the zero vector. Example: 2 columns at
// spacing 5 with rotation 0 in the XY plane give offsets (0,0,0) and (5,0,0); 3 columns at spacing
// 0 give just the zero offset.
std::vector<AcGeVector3d> AcDbBlockReference::cellOffsets() const {
    const Rare& rare = *mRare;
    std::vector<AcGeVector3d> offsets;
    if (rare.columns <= 1 && rare.rows <= 1) {
        offsets.emplace_back();
        return offsets;
    }
    // In the reference's plane, turned with it: a place two cells share is
    // drawn once.
    std::vector<AcGePoint2d> places;
    const cadhost::Ocs ocs(rare.normal);
    // The array's axes turn with the reference: columns run along its rotated X, rows along the
    // direction a quarter turn further.
    const AcGeVector3d along = ocs.direction(mRotation);
    const AcGeVector3d across = ocs.direction(mRotation + cadhost::kHalfPi);
    for (Adesk::UInt32 row = 0; row < rare.rows; ++row) {
        for (Adesk::UInt32 column = 0; column < rare.columns; ++column) {
            const AcGePoint2d place(column * rare.columnSpacing, row * rare.rowSpacing);
            const auto same = [&place](const AcGePoint2d& p) { return p.x == place.x && p.y == place.y; };
            // Exact comparison with every place kept so far, so the cost grows with the square of
            // the cell count.
            if (std::find_if(places.begin(), places.end(), same) != places.end()) continue;
            places.push_back(place);
            offsets.push_back(along * place.x + across * place.y);
        }
    }
    return offsets;
}

// For callers that do not need the new id.
Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* attribute) {
    AcDbObjectId id;
    return appendAttribute(id, attribute);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& attributeId, AcDbAttribute* attribute) {
    return append(attributeId, attribute, true);
}

// Unlike appendAttribute, leaves the attribute's layer and linetype as given.
Acad::ErrorStatus AcDbBlockReference::appendAttributeAsMade(AcDbObjectId& attributeId, AcDbAttribute* attribute) {
    return append(attributeId, attribute, false);
}

// The id is nulled first so each refusal leaves it null. Every check that can refuse runs before
// the attribute enters the database. Once added, it is owned by this reference, gets the current
// layer and linetype only where it has none (current-property form only), and is listed and
// announced last.
Acad::ErrorStatus AcDbBlockReference::append(AcDbObjectId& attributeId, AcDbAttribute* attribute, bool currentProperties) {
    attributeId = AcDbObjectId::kNull;
    if (!attribute) return Acad::eNullEntityPointer;
    AcDbDatabase* db = database();
    if (!db) return Acad::eNoDatabase;
    if (attribute->database()) return Acad::eAlreadyInDb;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    Acad::ErrorStatus es = DbAccess::addObject(db, attribute, 0, attributeId);
    if (es != Acad::eOk) return es;
    DbAccess::owner(attribute) = objectId().stub();
    cadhost::DatabaseImpl& impl = cadhost::implOf(db);
    if (currentProperties && !DbAccess::layer(attribute)) DbAccess::layer(attribute) = impl.clayer;
    if (currentProperties && !DbAccess::linetype(attribute)) DbAccess::setLinetype(attribute, impl.celtype);
    DbAccess::applyClassDefaults(attribute, db);
    if (!currentProperties) DbAccess::keepAsGiven(attribute);
    mAttributes.push_back(attributeId.stub());
    DbAccess::notifyAppended(attribute);
    return Acad::eOk;
}

// The caller owns the iterator; it holds the ids listed at the time of the call, and appends after
// that do not reach it.
AcDbObjectIterator* AcDbBlockReference::attributeIterator() const {
    std::vector<AcDbObjectIterator::Item> items;
    items.reserve(mAttributes.size());
    for (AcDbStub* stub : mAttributes) items.push_back({AcDbObjectId(stub), nullptr});
    auto* it = new AcDbObjectIterator(std::move(items));
    it->start();
    return it;
}

// Attributes are erased or unerased with the reference; one that cannot be opened is passed over
// and does not stop the erase.
Acad::ErrorStatus AcDbBlockReference::subErase(Adesk::Boolean erasing) {
    for (AcDbStub* s : mAttributes) {
        AcDbObject* a = nullptr;
        if (DbAccess::openPartForWrite(AcDbObjectId(s), a, true) == Acad::eOk) {
            a->erase(erasing);
            a->close();
        }
    }
    return AcDbEntity::subErase(erasing);
}

// A cycle gives eSelfReference with empty extents. The first time a block is met in a walk, each
// entity's box is placed on its own (tighter under rotation), and their union in block coordinates
// is cached for later meetings.
Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& extents) const {
    extents = AcDbExtents();
    const BlockWalkStep step(mBlock);
    if (step.cycles()) return Acad::eSelfReference;
    const AcGeMatrix3d xform = blockTransform();
    // A box of the block's, at every cell.
    const auto place = [&](const AcDbExtents& box) {
        forEachCell([&](const AcGeVector3d& cell) {
            AcDbExtents one = box;
            // The first cell is zero, so it takes the transform alone without a further product.
            one.transformBy(cell.isZeroLength() ? xform : AcGeMatrix3d::translation(cell) * xform);
            extents.addExt(one);
        });
    };
    auto& known = step.walk().extents;
    if (const auto it = known.find(mBlock); it != known.end()) {
        // Met before in this walk: its box, which may be looser than the
        // boxes of its entities under a rotation.
        if (!it->second.isEmpty()) place(it->second);
    } else {
        AcDbExtents own;
        forEachDefinitionEntity(mBlock, [&](AcDbEntity* e) {
            AcDbExtents one;
            if (e->getGeomExtents(one) != Acad::eOk) return;
            own.addExt(one);
            place(one);
        });
        known.emplace(mBlock, own);
    }
    // Attributes already lie in world position: only the cell offsets move them.
    for (AcDbStub* s : mAttributes) {
        auto* a = AcDbEntity::cast(cadhost::peek<AcDbObject>(s));
        AcDbExtents one;
        if (!a || a->isErased() || a->getGeomExtents(one) != Acad::eOk) continue;
        forEachCell([&](const AcGeVector3d& cell) {
            AcDbExtents moved = one;
            if (!cell.isZeroLength()) moved.transformBy(AcGeMatrix3d::translation(cell));
            extents.addExt(moved);
        });
    }
    // A reference with nothing measurable still has extents: its insertion point.
    if (extents.isEmpty()) extents.addPoint(position());
    return Acad::eOk;
}

// The array's spacings in the plane a new placement gives the reference:
// false when the edit slants the array off its new axes (an uneven scale of
// a turned array), which no array can show.
bool AcDbBlockReference::editedSpacings(const AcGeMatrix3d& xform, const Placement& placement, double& columnSpacing,
                                        double& rowSpacing) const {
    const Rare& rare = *mRare;
    columnSpacing = rare.columnSpacing;
    rowSpacing = rare.rowSpacing;
    if (rare.columns <= 1 && rare.rows <= 1) return true;
    const cadhost::Ocs from(rare.normal), to(placement.normal);
    const auto edited = [&](double turn, double& spacing) {
        const AcGeVector3d moved = xform * (from.direction(mRotation + turn) * spacing);
        const AcGeVector3d axis = to.direction(placement.rotation + turn);
        spacing = moved.dotProduct(axis);
        return (moved - axis * spacing).length() <= 1e-9 * moved.length();
    };
    return edited(0.0, columnSpacing) && edited(cadhost::kHalfPi, rowSpacing);
}

// A pure move changes only the position. Any other edit is composed with the current transform and
// split again. All checks run before the write check and before any field changes, so a refused
// edit changes nothing. The attributes' own results are not passed back.
Acad::ErrorStatus AcDbBlockReference::subTransformBy(const AcGeMatrix3d& xform) {
    if (xform.isTranslation()) {
        // A move changes the point alone: rotation, scales and the array stay as read.
        if (const Acad::ErrorStatus es = setPosition(xform * position()); es != Acad::eOk) return es;
    } else {
        Placement placement;
        if (const Acad::ErrorStatus es = placementOf(xform * blockTransform(), placement); es != Acad::eOk) return es;
        double columnSpacing = 0.0, rowSpacing = 0.0;
        if (!editedSpacings(xform, placement, columnSpacing, rowSpacing)) return Acad::eCannotScaleNonUniformly;
        if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
        mRare.set(&Rare::normal, placement.normal);
        mRare.set(&Rare::scale, placement.scale);
        mRare.set(&Rare::columnSpacing, columnSpacing);
        mRare.set(&Rare::rowSpacing, rowSpacing);
        mRotation = placement.rotation;
        mPosition = placement.position;
    }
    // The attributes are part of the reference: they go with it, whatever
    // layer they are on.
    for (AcDbStub* s : mAttributes) {
        AcDbObject* a = nullptr;
        if (DbAccess::openPartForWrite(AcDbObjectId(s), a) == Acad::eOk) {
            if (auto* attribute = AcDbEntity::cast(a)) attribute->transformBy(xform);
            a->close();
        }
    }
    return Acad::eOk;
}

// A single grip, at the insertion point.
Acad::ErrorStatus AcDbBlockReference::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    gripPoints.append(position());
    return Acad::eOk;
}

// Any non-empty selection moves the whole reference by the offset.
Acad::ErrorStatus AcDbBlockReference::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    if (indices.isEmpty()) return Acad::eOk;
    return transformBy(AcGeMatrix3d::translation(offset));
}

// Only the insertion snap is offered.
Acad::ErrorStatus AcDbBlockReference::getOsnapPoints(AcDb::OsnapMode osnapMode, int, const AcGePoint3d&, const AcGePoint3d&,
                                                     const AcGeMatrix3d&, AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
    if (osnapMode == AcDb::kOsModeIns) snapPoints.append(position());
    return Acad::eOk;
}

// Appends a transformed copy of every block entity, and each attribute as text, for every cell.
// The first failure stops the copying, and everything this call appended is deleted and removed;
// entries that were in the set before stay.
Acad::ErrorStatus AcDbBlockReference::explode(AcDbVoidPtrArray& entitySet) const {
    const BlockWalkStep step(mBlock);
    if (step.cycles()) return Acad::eSelfReference;
    const AcGeMatrix3d xform = blockTransform();
    const int first = entitySet.length();
    Acad::ErrorStatus result = Acad::eOk;
    // Freed should the set have no room for it.
    const auto keep = [&entitySet](AcDbEntity* made) {
        std::unique_ptr<AcDbEntity> owned(made);
        entitySet.append(made);
        owned.release();
    };
    for (const AcGeVector3d& cell : cellOffsets()) {
        const AcGeMatrix3d at = cell.isZeroLength() ? xform : AcGeMatrix3d::translation(cell) * xform;
        forEachDefinitionEntity(mBlock, [&](AcDbEntity* e) {
            AcDbEntity* copy = nullptr;
            // The callback cannot break the walk, so once result fails the remaining entities are
            // passed over.
            if (result == Acad::eOk && (result = e->getTransformedCopy(at, copy)) == Acad::eOk) keep(copy);
        });
        for (AcDbStub* s : mAttributes) {
            const auto* attribute = AcDbAttribute::cast(cadhost::peek<AcDbObject>(s));
            AcDbText* text = nullptr;
            // An attribute that cannot become text is left out without failing the explode.
            if (result != Acad::eOk || !attribute || attribute->isErased() || attribute->getAsText(text) != Acad::eOk)
                continue;
            keep(text);
            // The text is already where the attribute is, so it only needs the cell offset.
            if (!cell.isZeroLength()) text->transformBy(AcGeMatrix3d::translation(cell));
        }
    }
    // All or nothing: the pieces stand for the whole reference.
    if (result != Acad::eOk) {
        // From the end, so removals do not shift the entries still to go.
        for (int i = entitySet.length() - 1; i >= first; --i) {
            delete static_cast<AcDbEntity*>(entitySet[i]);
            entitySet.removeAt(i);
        }
    }
    return result;
}

// A cycle draws nothing but still reports success. The reference's own traits are saved so each
// block entity can take them where it is ByBlock or on layer 0. Attributes are drawn in their
// world place, moved only by the cell offset.
Adesk::Boolean AcDbBlockReference::worldDraw(AcGiWorldDraw* mode) {
    const BlockWalkStep step(mBlock);
    if (step.cycles()) return true;
    AcGiSubEntityTraits& traits = mode->subEntityTraits();
    const Adesk::UInt16 ownColor = traits.color();
    const AcDbObjectId ownLayer = traits.layerId();
    const AcDbObjectId ownLinetype = traits.lineTypeId();
    AcDbDatabase* db = database();
    const AcGeMatrix3d xform = blockTransform();
    forEachCell([&](const AcGeVector3d& cell) {
        const bool moved = !cell.isZeroLength();
        mode->geometry().pushModelTransform(moved ? AcGeMatrix3d::translation(cell) * xform : xform);
        forEachDefinitionEntity(mBlock, [&](AcDbEntity* e) {
            if (e->visibility() == AcDb::kInvisible) return;
            // ByBlock properties and layer "0" take the reference's.
            traits.setColor(e->color().isByBlock() ? ownColor : e->colorIndex());
            // Without a database no layer or linetype is replaced.
            traits.setLayer(db && e->layerId() == db->layerZero() ? ownLayer : e->layerId());
            traits.setLineType(db && e->linetypeId() == db->byBlockLinetype() ? ownLinetype : e->linetypeId());
            e->worldDraw(mode);
        });
        mode->geometry().popModelTransform();
        // Restored so the attributes and the next cell start from the reference's own traits.
        traits.setColor(ownColor);
        traits.setLayer(ownLayer);
        traits.setLineType(ownLinetype);
        if (moved) mode->geometry().pushModelTransform(AcGeMatrix3d::translation(cell));
        for (AcDbStub* s : mAttributes) {
            auto* a = AcDbAttribute::cast(cadhost::peek<AcDbObject>(s));
            if (a && !a->isErased() && !a->isInvisible()) a->worldDraw(mode);
        }
        if (moved) mode->geometry().popModelTransform();
    });
    return true;
}

// Field order must match dwgInFields exactly. Attributes go as a count followed by ownership ids.
Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writeHardPointerId(AcDbObjectId(mBlock));
    f->writePoint3d(mPosition);
    f->writeScale3d(mRare->scale);
    f->writeDouble(mRotation);
    f->writeVector3d(mRare->normal);
    f->writeUInt32(mRare->columns);
    f->writeUInt32(mRare->rows);
    f->writeDouble(mRare->columnSpacing);
    f->writeDouble(mRare->rowSpacing);
    f->writeUInt32(static_cast<Adesk::UInt32>(mAttributes.size()));
    for (AcDbStub* s : mAttributes) f->writeHardOwnershipId(AcDbObjectId(s));
    return f->filerStatus();
}

// The mRare fields are read into a local and assigned at once. The attribute loop stops as soon as
// the filer fails, so a bad count cannot run it on; null ids are dropped.
Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    AcDbObjectId block;
    f->readHardPointerId(&block);
    mBlock = block.stub();
    f->readPoint3d(&mPosition);
    Rare rare;
    f->readScale3d(&rare.scale);
    f->readDouble(&mRotation);
    f->readVector3d(&rare.normal);
    f->readUInt32(&rare.columns);
    f->readUInt32(&rare.rows);
    f->readDouble(&rare.columnSpacing);
    f->readDouble(&rare.rowSpacing);
    mRare.assign(rare);
    Adesk::UInt32 n = 0;
    f->readUInt32(&n);
    mAttributes.clear();
    for (Adesk::UInt32 i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
        AcDbObjectId id;
        f->readHardOwnershipId(&id);
        if (!id.isNull()) mAttributes.push_back(id.stub());
    }
    return f->filerStatus();
}

// Group 66 is written only when attributes follow. The block name is empty when the stub is not a
// symbol table record.
Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeString(AcDb::kDxfSubclass, L"AcDbBlockReference");
    if (!mAttributes.empty()) f->writeInt16(66, 1);
    auto* btr = cadhost::peek<AcDbSymbolTableRecord>(mBlock);
    f->writeString(2, btr ? btr->name() : L"");
    f->writePoint3d(10, mPosition);
    f->writeDouble(41, mRare->scale.sx);
    f->writeDouble(42, mRare->scale.sy);
    f->writeDouble(43, mRare->scale.sz);
    f->writeDouble(50, mRotation);
    f->writeVector3d(210, mRare->normal);
    return f->filerStatus();
}

// --- attribute definitions and attributes ---

namespace {
// Sets or clears one bit. Example: flags 3 with bit 2 cleared gives 1.
Acad::ErrorStatus setFlag(AcDbObject* o, Adesk::UInt8& flags, Adesk::UInt8 bit, bool on) {
    if (!o->assertWriteEnabled()) return Acad::eNotOpenForWrite;
    flags = static_cast<Adesk::UInt8>(on ? flags | bit : flags & ~bit);
    return Acad::eOk;
}

Acad::ErrorStatus setText(AcDbObject* o, cadhost::CompactWString& field, const ACHAR* value) {
    if (!o->assertWriteEnabled()) return Acad::eNotOpenForWrite;
    field = value;
    return Acad::eOk;
}

// Tags are kept upper-case without spaces, as the host does.
Acad::ErrorStatus setTagText(AcDbObject* o, cadhost::CompactWString& field, const ACHAR* tag) {
    // A null or empty tag is refused. The tag is upper-cased and each space turned into an
    // underscore: "part no" becomes "PART_NO".
    if (!tag || !*tag) return Acad::eInvalidInput;
    std::wstring upper = cadhost::upperCase(tag);
    for (wchar_t& c : upper)
        if (c == L' ') c = L'_';
    return setText(o, field, upper.c_str());
}
}  // namespace

AcDbAttributeDefinition::AcDbAttributeDefinition() = default;

// A null tag or prompt becomes an empty string. The tag is upper-cased here, but its spaces stay
// as given.
AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                                                 const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text, style), mTag(cadhost::upperCase(tag ? tag : L"")), mPrompt(prompt ? prompt : L"") {}

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag) { return setTagText(this, mTag, tag); }
Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt) { return setText(this, mPrompt, prompt); }
// Bits 1 invisible, 2 constant, 4 verifiable, 8 preset; AcDbAttribute uses the same bits and
// setAttributeFromBlock copies them.
Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(bool on) { return setFlag(this, mFlags, 1, on); }
Acad::ErrorStatus AcDbAttributeDefinition::setConstant(bool on) { return setFlag(this, mFlags, 2, on); }
Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(bool on) { return setFlag(this, mFlags, 4, on); }
Acad::ErrorStatus AcDbAttributeDefinition::setPreset(bool on) { return setFlag(this, mFlags, 8, on); }

Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(Adesk::UInt16 length) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mFieldLength = length;
    return Acad::eOk;
}

// Field order must match dwgInFields.
Acad::ErrorStatus AcDbAttributeDefinition::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbText::dwgOutFields(f);
    f->writeString(mTag.c_str());
    f->writeString(mPrompt.c_str());
    f->writeUInt8(mFlags);
    f->writeUInt16(mFieldLength);
    return f->filerStatus();
}

// Each read value goes through a std::wstring into the compact string members.
Acad::ErrorStatus AcDbAttributeDefinition::dwgInFields(AcDbDwgFiler* f) {
    AcDbText::dwgInFields(f);
    std::wstring tag, prompt;
    f->readString(tag);
    f->readString(prompt);
    mTag = tag;
    mPrompt = prompt;
    f->readUInt8(&mFlags);
    f->readUInt16(&mFieldLength);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbAttributeDefinition::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbText::dxfOutFields(f);
    f->writeString(AcDb::kDxfSubclass, L"AcDbAttributeDefinition");
    f->writeString(3, mPrompt.c_str());
    f->writeString(2, mTag.c_str());
    f->writeInt16(70, mFlags);
    f->writeInt16(73, static_cast<Adesk::Int16>(mFieldLength));
    return f->filerStatus();
}

AcDbAttribute::AcDbAttribute() = default;

// A null tag becomes empty; it is upper-cased, but its spaces are kept.
AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, AcDbObjectId style)
    : AcDbText(position, text, style), mTag(cadhost::upperCase(tag ? tag : L"")) {}

Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag) { return setTagText(this, mTag, tag); }
Acad::ErrorStatus AcDbAttribute::setInvisible(bool on) { return setFlag(this, mFlags, 1, on); }
Acad::ErrorStatus AcDbAttribute::setConstant(bool on) { return setFlag(this, mFlags, 2, on); }

Acad::ErrorStatus AcDbAttribute::setFieldLength(Adesk::UInt16 length) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mFieldLength = length;
    return Acad::eOk;
}

// Fails before changing anything when def is null or this is not open for write. The definition's
// text part, in block coordinates, goes in through the filer, with the owner saved beforehand and
// put back afterwards. Tag, flags and field length are copied, and the result is placed with the
// reference's transform.
Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* def, const AcGeMatrix3d& blockTransform) {
    if (!def) return Acad::eNullObjectPointer;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // The text part goes through the filer: every text property at once.
    cadhost::MemoryDwgFiler filer(AcDb::kCopyFiler);
    def->AcDbText::dwgOutFields(&filer);
    const AcDbObjectId owner = ownerId();
    AcDbText::dwgInFields(&filer);
    cadhost::DbAccess::owner(this) = owner.stub();
    mTag = def->tag();
    mFlags = static_cast<Adesk::UInt8>((def->isInvisible() ? 1 : 0) | (def->isConstant() ? 2 : 0) |
                                       (def->isVerifiable() ? 4 : 0) | (def->isPreset() ? 8 : 0));
    mFieldLength = def->fieldLength();
    return transformBy(blockTransform);
}

// The caller owns the new text. It carries every text property, and an invisible attribute gives
// an invisible text.
Acad::ErrorStatus AcDbAttribute::getAsText(AcDbText*& text) const {
    auto made = std::make_unique<AcDbText>();
    cadhost::MemoryDwgFiler filer(AcDb::kCopyFiler);
    AcDbText::dwgOutFields(&filer);
    made->AcDbText::dwgInFields(&filer);
    if (isInvisible()) made->setVisibility(AcDb::kInvisible);
    text = made.release();
    return Acad::eOk;
}

// Field order must match dwgInFields.
Acad::ErrorStatus AcDbAttribute::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbText::dwgOutFields(f);
    f->writeString(mTag.c_str());
    f->writeUInt8(mFlags);
    f->writeUInt16(mFieldLength);
    return f->filerStatus();
}

// Reads the text part first, then tag, flags and field length, in the order dwgOutFields writes
// them.
Acad::ErrorStatus AcDbAttribute::dwgInFields(AcDbDwgFiler* f) {
    AcDbText::dwgInFields(f);
    std::wstring tag;
    f->readString(tag);
    mTag = tag;
    f->readUInt8(&mFlags);
    f->readUInt16(&mFieldLength);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbText::dxfOutFields(f);
    f->writeString(AcDb::kDxfSubclass, L"AcDbAttribute");
    f->writeString(2, mTag.c_str());
    f->writeInt16(70, mFlags);
    f->writeInt16(73, static_cast<Adesk::Int16>(mFieldLength));
    return f->filerStatus();
}
