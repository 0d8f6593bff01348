#include "DxfCopy.h"

#include "DxfCommon.h"
#include "DxfEntityCommon.h"
#include "DxfFiler.h"
#include "DxfKept.h"
#include "DxfKeptValues.h"
#include "DxfKinds.h"
#include "DxfRecordOut.h"
#include "DxfRecordType.h"
#include "DxfSpareGroups.h"

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AcGeMatrix3d.h"
#include "TextEncoding.h"
#include "XDataGroups.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cadhost {

namespace {

// What reading an object leaves to be given to it once it is in the database
// (see DxfLoad: the groups kept as read, the spare groups, what its kind does then).
struct Pending {
    std::string type;
    DxfRawGroups keptValues;
    std::vector<DxfSpareGroup> spareGroups;
    std::function<void(AcDbObjectId)> whenAdded;
};

// An object read back, not yet in the database, with what waits for it.
struct ReadBack {
    std::unique_ptr<AcDbObject> object;
    Pending pending;
};

// A copy in place is its original to the last digit: no transform rounds it.
bool isIdentity(const AcGeMatrix3d& xform) {
    const AcGeMatrix3d identity;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (xform.entry[row][column] != identity.entry[row][column]) return false;
    return true;
}

// Whether a record kept as read holds what a copy of its groups would share
// with it: records after it (their handles given twice), objects it owns
// (360), or a picture of its own (a dimension's block, whatever its name:
// "*D1", or "DIMBLOCK1-Level 1" as an architecture program names them; any
// anonymous block "*T1" another kind names), which an edit of the copy would
// redraw under the original, or which would show the copy on top of it.
bool sharesWhatItOwns(const DxfKeptEntity& kept) {
    if (!kept.pictureName().empty()) return true;
    for (const DxfRawGroups::Group& group : kept.groups.groups())
        if (group.code == 0 || group.code == 360 || (group.code == 2 && group.value.starts_with('*'))) return true;
    return false;
}

}  // namespace

struct DxfCopier::State {
    AcDbDatabase* db;
    DxfLoad load;
    XDataBuilder xdata;
    std::string application;  // the last one named, as the extended data keeps it
    DxfApplicationNamer namer;

    explicit State(AcDbDatabase* database) : db(database), load(database, DbLoader::Use::kLookUp) {
        // A save writes UTF-8, as the version it writes says.
        load.decoder().setAcadVersion("AC1027");
        load.setAcadVersion("AC1027");
        namer = [this](std::string_view raw) -> std::string_view {
            application = wideToUtf8(load.decoder().toWide(raw));
            return application;
        };
        addNames<AcDbLayerTable>(DxfSymbol::kLayer);
        addNames<AcDbLinetypeTable>(DxfSymbol::kLinetype);
        addNames<AcDbTextStyleTable>(DxfSymbol::kStyle);
        addNames<AcDbBlockTable>(DxfSymbol::kBlock);
        addNames<AcDbDimStyleTable>(DxfSymbol::kDimStyle);
        addNames<AcDbRegAppTable>(DxfSymbol::kRegApp);
    }

    // The records an entity names by name are found as a read finds them.
    template <class Table>
    void addNames(DxfSymbol symbol) {
        Table* opened = nullptr;
        if (db->getSymbolTable(opened, AcDb::kForRead) != Acad::eOk) return;
        AcDbSymbolTable* base = opened;
        AcDbObjectPointer<AcDbSymbolTable> table;
        table.acquire(base);
        AcDbSymbolTableIterator* made = nullptr;
        table->newIterator(made);
        const std::unique_ptr<AcDbSymbolTableIterator> it(made);
        for (; it && !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getRecordId(id) != Acad::eOk) continue;
            AcDbObjectPointer<AcDbSymbolTableRecord> record(id, AcDb::kForRead);
            std::wstring name;
            if (record.openStatus() == Acad::eOk && record->getName(name) == Acad::eOk) load.addName(symbol, name, id);
        }
    }

    // The object's record as a save writes it (up to its extended data),
    // read back into a new object of its class. No object for one kept as
    // read, whose groups are the record itself. Given a piece made of the
    // original (a polyline's line or arc, an attribute's text), only what
    // the record holds in common (the properties as filed: both colours,
    // a transparency; and its extended data) is read back, into the piece.
    ReadBack fileIn(const AcDbObject& original, std::unique_ptr<AcDbObject> piece = nullptr) {
        ReadBack back;
        const DxfKind* kind = dxfKindOf(original.isA());
        DxfTagWriter writer;
        bool kept = false;
        {
            DxfOut out(db, writer);
            out.holdEveryLiveObject();
            kept = writeDxfRecord(original, kind, false, out).kept;
            writeDxfXData(original, out);
        }
        // A record kept as read is its groups, which a copy takes as they are
        // (to the last digit): only its common groups are read back, for what
        // the host keeps of them beside it (a transparency).
        const bool commonOnly = kept || piece;
        if (piece) {
            back.object = std::move(piece);
        } else {
            AcRxObject* made = kept ? original.clone() : kind ? kind->create() : original.isA()->create();
            back.object.reset(AcDbObject::cast(made));
            if (!back.object) {
                delete made;
                return back;
            }
        }
        DxfTagReader reader(writer.text());
        DxfRecord record(reader);
        for (DxfTag tag; reader.next(tag);) record.add(tag);
        DxfIn in(load, record);
        readDxfObjectHead(in);  // the original's handle, owner and links: the copy has its own
        load.keptValues() = DxfRawGroups();
        load.spareGroups().clear();
        load.whenAdded() = nullptr;
        auto* entity = AcDbEntity::cast(back.object.get());
        if (entity) {
            readDxfGroups(dxfEntityGroups(), *entity, in, true);
            load.readingEntity(entity);
        }
        bool read = true;
        if (commonOnly) {
            while (!in.atEnd() && in.code() != kDxfXDataStart) in.advance();
        } else if (kind) {
            kind->read(*back.object, in);
        } else {
            DxfInFiler filer(in);
            read = back.object->dxfInFields(&filer) == Acad::eOk;
            while (!in.atEnd() && in.code() != kDxfXDataStart) in.advance();
        }
        load.readingEntity(nullptr);
        readDxfXData(in, xdata, namer);
        if (!read || xdata.applyTo(back.object.get()) != Acad::eOk) back.object.reset();
        load.dropUnboundNames();
        load.dictionaryEntries().clear();  // a dictionary's entries are copied apart
        back.pending.type = commonOnly && !kept ? dxfRecordType(*back.object) : std::string(record.type());
        back.pending.keptValues = std::move(load.keptValues());
        back.pending.spareGroups = std::move(load.spareGroups());
        back.pending.whenAdded = std::move(load.whenAdded());
        load.keptValues() = DxfRawGroups();
        load.spareGroups().clear();
        load.whenAdded() = nullptr;
        return back;
    }

    // What waits for an object read back, given to it once it is in the
    // database (before it is changed, as for an object read from a file).
    void bind(AcDbObjectId id, Pending& pending) {
        load.keptValues() = std::move(pending.keptValues);
        keepDxfValues(load, id);
        load.spareGroups() = std::move(pending.spareGroups);
        keepDxfSpareGroups(load, id, pending.type);
        if (pending.whenAdded) pending.whenAdded(id);
        load.keptValues() = DxfRawGroups();
        load.spareGroups().clear();
    }

    // The entries the dictionary owns, copied into to (open for write), each
    // with what it owns in turn.
    Acad::ErrorStatus copyEntries(AcDbObjectId from, AcDbDictionary& to) {
        std::vector<std::pair<std::wstring, AcDbObjectId>> owned;
        {
            AcDbObjectPointer<AcDbDictionary> dictionary(from, AcDb::kForRead);
            if (dictionary.openStatus() != Acad::eOk) return dictionary.openStatus();
            to.setTreatElementsAsHard(dictionary->isTreatElementsAsHard());
            const std::unique_ptr<AcDbDictionaryIterator> it(dictionary->newIterator());
            for (; it && !it->done(); it->next()) {
                const AcDbObjectId entry = it->objectId();
                AcDbObjectPointer<AcDbObject> object(entry, AcDb::kForRead);
                if (object.openStatus() == Acad::eOk && object->ownerId() == from) owned.emplace_back(it->name(), entry);
            }
        }
        for (const auto& [key, entry] : owned) {
            ReadBack back;
            AcDbObjectId itsDictionary;
            {
                AcDbObjectPointer<AcDbObject> object(entry, AcDb::kForRead);
                if (object.openStatus() != Acad::eOk) return object.openStatus();
                back = fileIn(*object.object());
                itsDictionary = object->extensionDictionary();
            }
            if (!back.object) return Acad::eNotApplicable;
            AcDbObjectId id;
            Acad::ErrorStatus es = to.setAt(key.c_str(), back.object.get(), id);
            if (es != Acad::eOk) return es;
            AcDbObject* added = back.object.release();  // the database's now, open for write
            AcDbObjectPointer<AcDbObject> copy;
            copy.acquire(added);
            bind(id, back.pending);
            if (auto* dictionary = AcDbDictionary::cast(copy.object())) es = copyEntries(entry, *dictionary);
            if (es == Acad::eOk && !itsDictionary.isNull()) es = copyExtensionDictionary(itsDictionary, *copy.object());
            if (es != Acad::eOk) return es;
        }
        return Acad::eOk;
    }

    // The copy (see DxfCopier::copy), left open for write in copy: what is
    // made of it can still be given up, whatever layer it is on.
    Acad::ErrorStatus copyOpen(AcDbObjectId source, const AcGeMatrix3d& xform, AcDbObjectId blockId,
                               AcDbObjectPointer<AcDbEntity>& copy);

    // A piece read back (see fileIn), added to the block and given what
    // waits for it; open for write in added.
    Acad::ErrorStatus addPiece(ReadBack& piece, AcDbObjectId blockId, AcDbObjectPointer<AcDbEntity>& added);
    // See DxfCopier::explode.
    Acad::ErrorStatus explodeParts(AcDbObjectId source, AcDbObjectId blockId, std::vector<AcDbObjectId>& made);
    Acad::ErrorStatus explodeReference(AcDbObjectId reference, AcDbObjectId blockId, std::vector<AcDbObjectId>& made,
                                       AcDbObjectId& stoppedBy);

    // The original's extension dictionary, copied as the copy's own (open for write).
    Acad::ErrorStatus copyExtensionDictionary(AcDbObjectId original, AcDbObject& copy) {
        const Acad::ErrorStatus es = copy.createExtensionDictionary();
        if (es != Acad::eOk) return es;
        AcDbObjectPointer<AcDbDictionary> dictionary(copy.extensionDictionary(), AcDb::kForWrite);
        if (dictionary.openStatus() != Acad::eOk) return dictionary.openStatus();
        return copyEntries(original, *dictionary.object());
    }
};

DxfCopier::DxfCopier(AcDbDatabase* db) : state_(std::make_unique<State>(db)) {}

DxfCopier::~DxfCopier() = default;

namespace {

// The copy, added, is given up: erased with what it owns (undo takes it out).
Acad::ErrorStatus giveUp(AcDbObjectPointer<AcDbEntity>& copy, Acad::ErrorStatus why) {
    copy->erase();
    return why;
}

// A vertex of the copy, opened through it: open for write, the copy has
// answered its layer's lock for every vertex, whatever layer that is on.
template <class Polyline, class Vertex>
Acad::ErrorStatus openVertexOf(const Polyline& polyline, AcDbObjectId id, AcDbObjectPointer<AcDbVertex>& vertex) {
    Vertex* opened = nullptr;
    const Acad::ErrorStatus es = polyline.openVertex(opened, id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcDbVertex* part = opened;
    return vertex.acquire(part);
}

}  // namespace

Acad::ErrorStatus DxfCopier::State::copyOpen(AcDbObjectId source, const AcGeMatrix3d& xform, AcDbObjectId blockId,
                                             AcDbObjectPointer<AcDbEntity>& copy) {
    State& s = *this;
    ReadBack entity;
    std::vector<ReadBack> followers;
    // The extension dictionaries of the entity and of what it owns, in order.
    AcDbObjectId extensionDictionary;
    std::vector<AcDbObjectId> followerDictionaries;
    bool kept = false;
    {
        AcDbObjectPointer<AcDbEntity> original(source, AcDb::kForRead);
        if (original.openStatus() != Acad::eOk) return original.openStatus();
        extensionDictionary = original->extensionDictionary();
        if (const auto* keptEntity = DxfKeptEntity::cast(original.object())) {
            // Its groups are its record as filed: a copy of them is the copy,
            // of a kind the host edits, that owns nothing a copy would share.
            if (!keptEntity->isEdited() || sharesWhatItOwns(*keptEntity)) return Acad::eNotApplicable;
            kept = true;
        }
        entity = s.fileIn(*original.object());
        std::vector<AcDbObjectId> owned;
        const DxfKind* kind = dxfKindOf(original->isA());
        if (kind && kind->sequence(*original.object(), owned)) {
            for (const AcDbObjectId& id : owned) {
                AcDbObjectPointer<AcDbEntity> follower(id, AcDb::kForRead);
                if (follower.openStatus() != Acad::eOk) continue;  // erased: no longer its
                followers.push_back(s.fileIn(*follower.object()));
                followerDictionaries.push_back(follower->extensionDictionary());
                if (!followers.back().object) return Acad::eNotApplicable;
            }
        }
    }
    auto* built = AcDbEntity::cast(entity.object.get());
    if (!built) return Acad::eNotApplicable;
    Acad::ErrorStatus es = Acad::eOk;
    // A copy in place is its original to the last digit: no transform rounds it.
    const bool moved = !isIdentity(xform);
    // Kept as read, an entity is edited in its own groups, which nothing
    // given once it is added changes: it is transformed before, so that one
    // the edit cannot take adds nothing.
    if (kept && moved && (es = built->transformBy(xform)) != Acad::eOk) return es;
    // A polyline takes its vertices before it joins the database; they join with it.
    auto* polyline2d = AcDb2dPolyline::cast(built);
    auto* polyline3d = AcDb3dPolyline::cast(built);
    size_t vertices = 0;
    if (polyline2d || polyline3d) {
        for (ReadBack& vertex : followers) {
            auto* v2 = AcDb2dVertex::cast(vertex.object.get());
            auto* v3 = AcDb3dPolylineVertex::cast(vertex.object.get());
            es = polyline2d && v2 ? polyline2d->appendVertex(v2) : polyline3d && v3 ? polyline3d->appendVertex(v3)
                                                                                    : Acad::eWrongObjectType;
            if (es != Acad::eOk) return es;
            vertex.object.release();
            ++vertices;
        }
    }
    AcDbObjectId id;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
        if (block.openStatus() != Acad::eOk) return block.openStatus();
        if ((es = block->appendAcDbEntityAsMade(id, built)) != Acad::eOk) return es;
    }
    entity.object.release();  // the database's now, open for write
    copy.acquire(built);
    if (vertices) {
        const std::unique_ptr<AcDbObjectIterator> it(polyline2d ? polyline2d->vertexIterator()
                                                                : polyline3d->vertexIterator());
        size_t joined = 0;
        for (; it && !it->done(); it->step()) {
            if (it->objectId().isNull() || joined >= followers.size()) continue;
            s.bind(it->objectId(), followers[joined].pending);
            if (const AcDbObjectId dictionary = followerDictionaries[joined++]; !dictionary.isNull()) {
                AcDbObjectPointer<AcDbVertex> vertex;
                es = polyline2d ? openVertexOf<AcDb2dPolyline, AcDb2dVertex>(*polyline2d, it->objectId(), vertex)
                                : openVertexOf<AcDb3dPolyline, AcDb3dPolylineVertex>(*polyline3d, it->objectId(), vertex);
                if (es == Acad::eOk) es = s.copyExtensionDictionary(dictionary, *vertex.object());
                if (es != Acad::eOk) return giveUp(copy, es);
            }
        }
        // A vertex the drawing had no handle for is left out as the polyline joins.
        if (joined != vertices) return giveUp(copy, Acad::eOutOfRange);
    } else if (auto* reference = AcDbBlockReference::cast(copy.object())) {
        for (size_t i = 0; i < followers.size(); ++i) {
            auto* attribute = AcDbAttribute::cast(followers[i].object.get());
            if (!attribute) return giveUp(copy, Acad::eWrongObjectType);
            AcDbObjectId attributeId;
            if ((es = reference->appendAttributeAsMade(attributeId, attribute)) != Acad::eOk) return giveUp(copy, es);
            followers[i].object.release();
            AcDbObjectPointer<AcDbAttribute> added;
            added.acquire(attribute);
            s.bind(attributeId, followers[i].pending);
            if (!followerDictionaries[i].isNull() &&
                (es = s.copyExtensionDictionary(followerDictionaries[i], *added.object())) != Acad::eOk)
                return giveUp(copy, es);
        }
    }
    // What waits for it is given once it holds what it owns, as a read gives
    // it a reference's attributes: it is then as read.
    s.bind(id, entity.pending);
    if (!kept && moved && (es = copy->transformBy(xform)) != Acad::eOk) return giveUp(copy, es);
    if (!extensionDictionary.isNull() && (es = s.copyExtensionDictionary(extensionDictionary, *copy.object())) != Acad::eOk)
        return giveUp(copy, es);
    return Acad::eOk;
}

Acad::ErrorStatus DxfCopier::copy(AcDbObjectId source, const AcGeMatrix3d& xform, AcDbObjectId blockId,
                                  AcDbObjectId& made) {
    made = AcDbObjectId::kNull;
    AcDbObjectPointer<AcDbEntity> copy;
    const Acad::ErrorStatus es = state_->copyOpen(source, xform, blockId, copy);
    if (es == Acad::eOk) made = copy->objectId();
    return es;
}

namespace {

// The pieces an entity's explode made, freed when they go unless taken.
struct Pieces {
    Pieces() = default;
    ~Pieces() {
        for (void* made : entities) delete static_cast<AcDbEntity*>(made);
    }
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;

    std::unique_ptr<AcDbObject> take(int i) {
        std::unique_ptr<AcDbObject> piece(static_cast<AcDbEntity*>(entities[i]));
        entities[i] = nullptr;
        return piece;
    }

    AcDbVoidPtrArray entities;
};

// Whether the entity draws widths its lines and arcs could not hold.
bool drawsWidths(const AcDbEntity& entity) {
    if (const auto* light = AcDbPolyline::cast(&entity)) return light->hasWidth();
    if (const auto* flat = AcDb2dPolyline::cast(&entity)) return flat->hasWidth();
    return false;
}

// The pieces made so far, each open for write until all are made: given
// up, they go whatever layer they are on (a locked one opens to nothing
// else).
class OpenPieces {
public:
    Acad::ErrorStatus giveUpAll(Acad::ErrorStatus why) {
        for (const auto& piece : pieces_) (*piece)->erase();
        return why;
    }
    void add(std::unique_ptr<AcDbObjectPointer<AcDbEntity>> piece) { pieces_.push_back(std::move(piece)); }
    std::vector<AcDbObjectId> ids() const {
        std::vector<AcDbObjectId> made;
        for (const auto& piece : pieces_) made.push_back((*piece)->objectId());
        return made;
    }

private:
    std::vector<std::unique_ptr<AcDbObjectPointer<AcDbEntity>>> pieces_;
};

}  // namespace

// A piece read back (see fileIn), into the block, open for write in added.
Acad::ErrorStatus DxfCopier::State::addPiece(ReadBack& piece, AcDbObjectId blockId,
                                             AcDbObjectPointer<AcDbEntity>& added) {
    auto* entity = AcDbEntity::cast(piece.object.get());
    if (!entity) return Acad::eNotApplicable;
    AcDbObjectId id;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
        if (block.openStatus() != Acad::eOk) return block.openStatus();
        if (const Acad::ErrorStatus es = block->appendAcDbEntityAsMade(id, entity); es != Acad::eOk) return es;
    }
    piece.object.release();  // the database's now, open for write
    added.acquire(entity);
    bind(id, piece.pending);
    return Acad::eOk;
}

Acad::ErrorStatus DxfCopier::explode(AcDbObjectId sourceId, AcDbObjectId blockId, std::vector<AcDbObjectId>& made,
                                     AcDbObjectId& stoppedBy) {
    made.clear();
    stoppedBy = AcDbObjectId::kNull;
    bool reference = false;
    {
        AcDbObjectPointer<AcDbEntity> source(sourceId, AcDb::kForRead);
        if (source.openStatus() != Acad::eOk) return source.openStatus();
        reference = AcDbBlockReference::cast(source.object()) != nullptr;
    }
    if (!reference) return state_->explodeParts(sourceId, blockId, made);
    const Acad::ErrorStatus es = state_->explodeReference(sourceId, blockId, made, stoppedBy);
    // A reference to an empty block has no pieces to stand for it.
    return es == Acad::eOk && made.empty() ? Acad::eNotApplicable : es;
}

Acad::ErrorStatus DxfCopier::State::explodeParts(AcDbObjectId sourceId, AcDbObjectId blockId,
                                                 std::vector<AcDbObjectId>& made) {
    std::vector<ReadBack> parts;
    {
        AcDbObjectPointer<AcDbEntity> source(sourceId, AcDb::kForRead);
        if (source.openStatus() != Acad::eOk) return source.openStatus();
        if (drawsWidths(*source.object())) return Acad::eCannotExplodeEntity;
        Pieces pieces;
        if (source->explode(pieces.entities) != Acad::eOk || pieces.entities.isEmpty()) return Acad::eNotApplicable;
        // What the record holds in common is read once, into the first piece
        // (a polyline of many vertices is filed once): the others, which its
        // explode gave the same properties and extended data, take the same.
        for (int i = 0; i < pieces.entities.length(); ++i) {
            ReadBack part =
                i == 0 ? fileIn(*source.object(), pieces.take(i)) : ReadBack{pieces.take(i), parts[0].pending};
            if (!part.object) return Acad::eNotApplicable;
            part.pending.type = dxfRecordType(*part.object);
            parts.push_back(std::move(part));
        }
    }
    OpenPieces pieces;
    for (ReadBack& part : parts) {
        auto piece = std::make_unique<AcDbObjectPointer<AcDbEntity>>();
        if (const Acad::ErrorStatus es = addPiece(part, blockId, *piece); es != Acad::eOk) return pieces.giveUpAll(es);
        pieces.add(std::move(piece));
    }
    made = pieces.ids();
    return Acad::eOk;
}

Acad::ErrorStatus DxfCopier::State::explodeReference(AcDbObjectId referenceId, AcDbObjectId blockId,
                                                     std::vector<AcDbObjectId>& made, AcDbObjectId& stoppedBy) {
    AcGeMatrix3d xform;
    std::vector<AcGeVector3d> cells;
    std::vector<AcDbObjectId> entities, attributes;
    {
        AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
        if (reference.openStatus() != Acad::eOk) return reference.openStatus();
        xform = reference->blockTransform();
        cells = reference->cellOffsets();
        AcDbObjectPointer<AcDbBlockTableRecord> block(reference->blockTableRecord(), AcDb::kForRead);
        if (block.openStatus() != Acad::eOk) return block.openStatus();
        AcDbBlockTableRecordIterator* iterator = nullptr;
        if (block->newIterator(iterator) != Acad::eOk) return Acad::eNotApplicable;
        // Freed whatever is thrown on the way (memory running out).
        const std::unique_ptr<AcDbBlockTableRecordIterator> it(iterator);
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) != Acad::eOk) continue;
            // The definitions of attributes draw nothing of the reference:
            // its attributes stand for them.
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            if (entity.openStatus() == Acad::eOk && !AcDbAttributeDefinition::cast(entity.object())) entities.push_back(id);
        }
        const std::unique_ptr<AcDbObjectIterator> owned(reference->attributeIterator());
        for (; owned && !owned->done(); owned->step()) attributes.push_back(owned->objectId());
    }
    OpenPieces pieces;
    for (const AcGeVector3d& cell : cells) {
        const AcGeMatrix3d at = cell.isZeroLength() ? xform : AcGeMatrix3d::translation(cell) * xform;
        for (const AcDbObjectId& id : entities) {
            auto piece = std::make_unique<AcDbObjectPointer<AcDbEntity>>();
            if (const Acad::ErrorStatus es = copyOpen(id, at, blockId, *piece); es != Acad::eOk) {
                stoppedBy = id;
                return pieces.giveUpAll(es);
            }
            pieces.add(std::move(piece));
        }
        for (const AcDbObjectId& id : attributes) {
            ReadBack text;
            AcDbObjectId itsDictionary;
            {
                AcDbObjectPointer<AcDbAttribute> attribute(id, AcDb::kForRead);
                if (attribute.openStatus() != Acad::eOk) continue;  // erased: no longer its
                AcDbText* asText = nullptr;
                if (const Acad::ErrorStatus es = attribute->getAsText(asText); es != Acad::eOk)
                    return pieces.giveUpAll(es);
                // The text is what the attribute shows, with what its record
                // holds in common (both colours, a transparency ...).
                text = fileIn(*attribute.object(), std::unique_ptr<AcDbObject>(asText));
                itsDictionary = attribute->extensionDictionary();
            }
            auto* asText = AcDbText::cast(text.object.get());
            if (!asText) return pieces.giveUpAll(Acad::eNotApplicable);
            // An attribute read without a style is in the file's standard
            // one, which a save names for it: so is its text (not the
            // current style, which a new text would take).
            if (asText->textStyle().isNull()) asText->setTextStyle(load.findName(DxfSymbol::kStyle, L"Standard"));
            auto piece = std::make_unique<AcDbObjectPointer<AcDbEntity>>();
            if (const Acad::ErrorStatus es = addPiece(text, blockId, *piece); es != Acad::eOk)
                return pieces.giveUpAll(es);
            AcDbObjectPointer<AcDbEntity>& added = *piece;
            pieces.add(std::move(piece));
            Acad::ErrorStatus es = Acad::eOk;
            if (!cell.isZeroLength()) es = added->transformBy(AcGeMatrix3d::translation(cell));
            if (es == Acad::eOk && !itsDictionary.isNull())
                es = copyExtensionDictionary(itsDictionary, *added.object());
            if (es != Acad::eOk) return pieces.giveUpAll(es);
        }
    }
    made = pieces.ids();
    return Acad::eOk;
}

}  // namespace cadhost
