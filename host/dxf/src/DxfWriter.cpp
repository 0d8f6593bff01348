#include "DxfWriter.h"

#include "DxfBlockEnds.h"
#include "DxfCommon.h"
#include "DxfDimensionBlocks.h"
#include "DxfGroupCodes.h"
#include "DxfHeaderVariables.h"
#include "DxfKept.h"
#include "DxfKinds.h"
#include "DxfLaterForms.h"
#include "DxfRecordOut.h"
#include "DxfRecordType.h"
#include "DxfSections.h"
#include "DxfText.h"
#include "DxfWarnings.h"
#include "DxfWipeoutVariables.h"

#include "AcDbAttribute.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbDimension.h"
#include "AcDbLayout.h"
#include "AcDbSymbolTable.h"
#include "AcDbWipeout.h"
#include "AdsCodes.h"
#include "AdsResBuf.h"
#include "NoCase.h"
#include "TextEncoding.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace cadhost {

namespace {

// Whether a group of the code holds the header variable's value: one the
// reader would make of that group (a point or an angle only from its own
// codes), and for a 64-bit number or a handle a text of its digits.
bool holds(int code, const resbuf& value) {
    if (value.restype != dxfHeaderValueType(code, value.restype == RT3DPOINT)) return false;
    unsigned long long handle = 0;
    long long integer = 0;
    switch (dxfValueType(code)) {
    case DxfValueType::kHandle:
        return value.resval.rstring && parseDxfHandle(wideToUtf8(value.resval.rstring), handle);
    case DxfValueType::kInt64: return value.resval.rstring && parseDxfInt(wideToUtf8(value.resval.rstring), integer);
    case DxfValueType::kBinary: return false;
    default: return true;
    }
}

// The code a header variable is written with: the format's, else the one
// the file gave it, else one of its value's type; each only when it holds
// the value (a file may give a variable a value of another type).
int headerCode(AcDbDatabase* db, std::wstring_view name, const resbuf& value) {
    for (const int code : {dxfHeaderCode(name), keptDxfHeaderCode(db, name)})
        if (code != 0 && holds(code, value)) return code;
    switch (value.restype) {
    case RTREAL: return 40;
    case RTANG: return 50;
    case RTSHORT: return 70;
    case RTLONG: return 90;
    case RTPOINT:
    case RT3DPOINT: return 10;
    default: return 1;
    }
}

std::vector<AcDbObjectId> recordIds(AcDbObjectId tableId) {
    std::vector<AcDbObjectId> ids;
    AcDbSymbolTable* table = nullptr;
    if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) return ids;
    AcDbSymbolTableIterator* it = nullptr;
    table->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbObjectId id;
        it->getRecordId(id);
        ids.push_back(id);
    }
    delete it;
    table->close();
    return ids;
}

// A class the CLASSES section must describe: custom classes and kept ones.
struct ClassEntry {
    DxfClassInfo info;
    long long count = 0;
};

std::string handleText(AcDbObjectId id) { return dxfHandleText(id.handle().value()); }

const AcDbObject* objectOf(AcDbObjectId id) { return id.isNull() ? nullptr : id.stub()->object; }

// The objects of a drawing lie all over the heap, and a walk over them waits
// on memory at each: asking for the one some places ahead lets the waits overlap.
constexpr size_t kPrefetchAhead = 8;
void prefetchObject(const AcDbObjectId* ids, size_t count, size_t at) {
    if (at < count)
        if (const AcDbObject* o = objectOf(ids[at])) __builtin_prefetch(o);
}

// What the writer asks of every object that depends only on its class.
struct ClassFacts {
    const DxfKind* kind = nullptr;
    const DxfClassInfo* hostClass = nullptr;  // a built-in kind the CLASSES section lists
    bool entity = false;
    bool sectionClass = false;  // neither entity, table nor table record
    bool attributeDefinition = false;
    bool dimension = false;
    bool wipeout = false;
};

struct TableOut {
    const char* name;
    AcDbObjectId id;
    std::vector<AcDbObjectId> records;
};

// Undo records nothing while it lives, whatever is thrown meanwhile.
class UndoOff {
public:
    explicit UndoOff(AcDbDatabase* db) : db_(db), wasOff_(!db->undoRecording()) { db_->disableUndoRecording(true); }
    ~UndoOff() { db_->disableUndoRecording(wasOff_); }
    UndoOff(const UndoOff&) = delete;
    UndoOff& operator=(const UndoOff&) = delete;

private:
    AcDbDatabase* db_;
    bool wasOff_;
};

class Writer {
public:
    Writer(AcDbDatabase* db, DxfTagWriter& w, std::vector<std::string>& warnings)
        : db_(db), w_(w), out_(db, w), warnings_(warnings) {
        out_.expectObjects(static_cast<size_t>(db->numObjects()));
        out_.setWarnings(&warnings_);
    }

    void run() {
        // One walk over the database finds what has to be brought up to date
        // and the objects that may go into the OBJECTS section.
        std::vector<AcDbObjectId> dimensions;
        std::vector<AcDbObjectId> wipeouts;
        std::vector<AcDbObjectId> sectionObjects;
        const auto walk = [&] {
            AcDbObjectIdArray ids;
            db_->getObjectIds(ids);
            sectionObjects.clear();
            const auto count = static_cast<size_t>(ids.length());
            for (size_t i = 0; i < count; ++i) {
                prefetchObject(&ids[0], count, i + kPrefetchAhead);
                const AcDbObjectId& id = ids[static_cast<int>(i)];
                const AcDbObject* o = objectOf(id);
                if (!o) continue;
                const ClassFacts& facts = factsOf(*o);
                if (facts.dimension) dimensions.push_back(id);
                else if (facts.wipeout) wipeouts.push_back(id);
                else if (isSectionObject(o)) sectionObjects.push_back(id);
            }
        };
        walk();
        if (!bringUpToDate(dimensions, wipeouts)) return;
        // Bringing them up to date may have added objects.
        if (!dimensions.empty() || !wipeouts.empty()) {
            dimensions.clear();
            wipeouts.clear();
            walk();
        }
        survey(sectionObjects);
        keptSections_ = dxfKeptSections(db_);
        keptSectionsAfter("");
        header();
        keptSectionsAfter("HEADER");
        classes();
        keptSectionsAfter("CLASSES");
        tables();
        keptSectionsAfter("TABLES");
        blocks();
        keptSectionsAfter("BLOCKS");
        entities();
        keptSectionsAfter("ENTITIES");
        objects();
        keptSectionsAfter("OBJECTS");
        w_.text(0, "EOF");
    }

    Acad::ErrorStatus status() const { return status_; }
    const std::string& error() const { return error_; }

private:
    // Adds what the file must hold and the drawing lacks: the blocks that
    // show dimensions, the wipeout settings. All of them, before a byte is
    // written, or none: a file holding a dimension without its block would
    // show nothing of it in another program.
    bool bringUpToDate(const std::vector<AcDbObjectId>& dimensions, const std::vector<AcDbObjectId>& wipeouts) {
        DxfDimensionBlocks pictures(db_, dimensions);
        const bool settingsLacking = dxfWipeoutVariablesLacking(db_, wipeouts);
        const std::uint64_t needed = pictures.objects() + (settingsLacking ? 1 : 0);
        if (needed > handlesLeft(db_)) return refuseForHandles(pictures.blocks(), settingsLacking, needed);
        // The pictures go with the changes that called for them (a save joins
        // the last step to undo, see AcDbDatabase::saveAs); the drawing's
        // wipeout settings, written anew at every save, are no change of anyone's.
        if (!pictures.add()) return refuseForHandles(pictures.blocks(), false, needed);
        const UndoOff off(db_);
        return updateDxfWipeoutVariables(db_, wipeouts) || refuseForHandles(0, true, needed);
    }

    bool refuseForHandles(std::size_t pictures, bool settings, std::uint64_t needed) {
        std::string what;
        if (pictures > 0) what = "the blocks that show " + counted(pictures, "dimension");
        if (settings) what += std::string(what.empty() ? "" : " and ") + "the wipeout settings";
        const std::uint64_t left = handlesLeft(db_);
        status_ = Acad::eOutOfRange;
        error_ = what + " need " + counted(needed, "new object") + ", and the drawing has " +
                 (left == 0 ? "no handle" : "only " + counted(left, "handle")) + " left";
        return false;
    }

    static std::string counted(std::uint64_t n, const char* thing) {
        return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
    }

    // One look at every object before writing: which ones the file holds
    // (tables and their records, the entities of each block with what
    // follows them, the objects owned by one the file holds), their classes
    // and the handles of block and sequence ends.
    void survey(const std::vector<AcDbObjectId>& sectionObjects) {
        const std::pair<const char*, AcDbObjectId> tables[] = {
            {"VPORT", db_->viewportTableId()}, {"LTYPE", db_->linetypeTableId()},   {"LAYER", db_->layerTableId()},
            {"STYLE", db_->textStyleTableId()}, {"VIEW", db_->viewTableId()},        {"UCS", db_->UCSTableId()},
            {"APPID", db_->regAppTableId()},    {"DIMSTYLE", db_->dimStyleTableId()}, {"BLOCK_RECORD", db_->blockTableId()}};
        for (const auto& [name, id] : tables) {
            if (!AcDbSymbolTable::cast(objectOf(id))) continue;
            TableOut& table = tables_.emplace_back(TableOut{name, id, recordIds(id)});
            mark(id);
            for (const AcDbObjectId& record : table.records) mark(record);
        }
        std::vector<AcDbObjectId> followers;
        for (const AcDbObjectId& block : blockRecords()) {
            blockEnds_[block.stub()] = dxfBlockEnds(db_, block);
            std::vector<AcDbObjectId>& entities = blockEntities_[block.stub()];
            const std::vector<AcDbObjectId> ids = entityIds(block);
            for (size_t i = 0; i < ids.size(); ++i) {
                prefetchObject(ids.data(), ids.size(), i + kPrefetchAhead);
                const AcDbObjectId& id = ids[i];
                const AcDbObject* o = objectOf(id);
                const ClassFacts& facts = factsOf(*o);
                if (facts.attributeDefinition) withAttributeDefinitions_.insert(block.stub());
                if (!facts.kind && dxfRecordType(*o).empty()) {
                    warnings_.add("entity " + handleText(id) + " of class " + wideToUtf8(o->isA()->name()) +
                                  " has no DXF name and was not saved");
                    continue;
                }
                if (isDxfEntityWithoutLaterForm(*o)) {
                    warnings_.add("entity " + handleText(id) + " of type " + DxfKeptEntity::cast(o)->info.dxfName +
                                  ", which later versions do not have, was not saved");
                    continue;
                }
                entities.push_back(id);
                mark(id);
                if (!facts.kind || !facts.kind->sequence(*o, followers)) continue;
                sequenceEnds_.emplace_back(id.stub(), dxfSequenceEnd(db_, id));
                for (const AcDbObjectId& follower : followers)
                    if (const AcDbObject* f = objectOf(follower); f && !f->isErased()) mark(follower);
            }
        }
        std::sort(sequenceEnds_.begin(), sequenceEnds_.end());
        surveyObjects(sectionObjects);
    }

    // A drawing has objects of a few classes: they are looked up in a short list.
    const ClassFacts& factsOf(const AcDbObject& o) {
        const AcRxClass* cls = o.isA();
        for (const auto& [known, facts] : classFacts_)
            if (known == cls) return facts;
        ClassFacts& facts = classFacts_.emplace_back(cls, ClassFacts()).second;
        facts.kind = dxfKindOf(cls);
        facts.hostClass = facts.kind ? dxfHostClass(facts.kind->dxfName()) : nullptr;
        facts.entity = AcDbEntity::cast(&o) != nullptr;
        facts.sectionClass = !facts.entity && !AcDbSymbolTable::cast(&o) && !AcDbSymbolTableRecord::cast(&o);
        facts.attributeDefinition = AcDbAttributeDefinition::cast(&o) != nullptr;
        facts.dimension = AcDbDimension::cast(&o) != nullptr;
        facts.wipeout = AcDbWipeout::cast(&o) != nullptr;
        return facts;
    }

    unsigned long long sequenceEnd(AcDbObjectId id) const {
        const auto it = std::lower_bound(sequenceEnds_.begin(), sequenceEnds_.end(), std::make_pair(id.stub(), 0ull));
        return it != sequenceEnds_.end() && it->first == id.stub() ? it->second : 0;
    }

    // The objects of the OBJECTS section: the named-object dictionary first,
    // then in handle order every other one that belongs to an object the
    // file holds.
    // candidates: every object of the database that isSectionObject, in handle order.
    void surveyObjects(const std::vector<AcDbObjectId>& candidates) {
        const AcDbObjectId root = db_->namedObjectsDictionaryId();
        if (!AcDbDictionary::cast(objectOf(root))) return;
        objects_.push_back(root);
        mark(root);
        // Which objects their owners save decides which layouts hold the
        // paper space; a layout left out then leaves out what it owns.
        for (const AcDbObjectId& id : candidates) decideOwnership(id);
        const std::function<bool(AcDbObjectId)> saved = [this](AcDbObjectId id) {
            const auto it = ownedByWritten_.find(id.stub());
            return it != ownedByWritten_.end() && it->second;
        };
        for (const AcDbObjectId& id : candidates) mendLayoutWithoutBlock(id, saved);
        if (!leftOutLayouts_.empty()) {
            ownedByWritten_.clear();
            for (AcDbStub* layout : leftOutLayouts_) ownedByWritten_[layout] = false;
            for (const AcDbObjectId& id : candidates) decideOwnership(id);
        }
        for (const AcDbObjectId& id : candidates) {
            if (id == root) continue;
            if (ownedByWritten_[id.stub()]) {
                objects_.push_back(id);
                mark(id);
                continue;
            }
            if (leftOutLayouts_.count(id.stub())) continue;
            const AcDbObject* o = objectOf(id);
            warnings_.add("object " + handleText(id) +
                          (o->ownerId().isNull() ? " has no owner" : " belongs to nothing that is saved") +
                          " and was not saved");
        }
    }

    // A layout that names a block record the file does not hold is written
    // with the record that names it (see dxfLayoutBlock), or left out with
    // what it owns: written without one, it could not be read back.
    void mendLayoutWithoutBlock(AcDbObjectId id, const std::function<bool(AcDbObjectId)>& saved) {
        const auto* layout = AcDbLayout::cast(objectOf(id));
        if (!layout || !dxfLayoutNamedBlock(*layout, out_).isNull()) return;
        const std::string what = "layout \"" + wideToUtf8(layout->layoutName()) + "\" " + handleText(id);
        if (const auto* block = AcDbBlockTableRecord::cast(objectOf(dxfLayoutBlock(*layout, out_, saved)))) {
            warnings_.add(what + " names no block record the file holds: saved with " + wideToUtf8(block->name()));
            return;
        }
        // A file whose layout dictionary holds none is given the default
        // layouts as it is read: such a layout stays, or saving the saved
        // file would change it.
        if (!anotherLayoutSaved(id, saved)) return;
        leftOutLayouts_.insert(id.stub());
        warnings_.add(what + " names no block record and was not saved");
    }

    // Whether the layout dictionary holds a layout other than id that is
    // saved with a block record.
    bool anotherLayoutSaved(AcDbObjectId id, const std::function<bool(AcDbObjectId)>& saved) {
        AcDbDictionary* dictionary = nullptr;
        if (acdbOpenObject(dictionary, db_->layoutDictionaryId(), AcDb::kForRead) != Acad::eOk) return false;
        bool found = false;
        AcDbDictionaryIterator* it = dictionary->newIterator();
        for (; it && !it->done() && !found; it->next()) {
            const auto* other = AcDbLayout::cast(objectOf(it->objectId()));
            found = other && it->objectId() != id && saved(it->objectId()) &&
                    !dxfLayoutBlock(*other, out_, saved).isNull();
        }
        delete it;
        dictionary->close();
        return found;
    }

    // An object of the OBJECTS section: no entity, table or record, and one
    // that can be written.
    bool isSectionObject(const AcDbObject* o) {
        if (!o || o->isErased()) return false;
        const ClassFacts& facts = factsOf(*o);
        return facts.sectionClass && (facts.kind || !dxfRecordType(*o).empty());
    }

    // Whether the chain of owners from an object of the OBJECTS section
    // reaches an object the file holds; a chain that loops reaches none.
    void decideOwnership(AcDbObjectId id) {
        std::vector<AcDbStub*> chain;
        bool holds = false;
        for (AcDbStub* at = id.stub(); at && isSectionObject(at->object);) {
            const auto known = ownedByWritten_.find(at);
            if (known != ownedByWritten_.end()) {
                holds = known->second;
                break;
            }
            ownedByWritten_[at] = false;
            chain.push_back(at);
            at = at->object->ownerId().stub();
            if (at && out_.isWritten(AcDbObjectId(at))) {
                holds = true;
                break;
            }
        }
        for (AcDbStub* at : chain) ownedByWritten_[at] = holds;
    }

    void mark(AcDbObjectId id) {
        out_.markWritten(id);
        lastHandleMarked_ = std::max<unsigned long long>(lastHandleMarked_, id.handle().value());
        const AcDbObject* o = objectOf(id);
        const ClassFacts& facts = factsOf(*o);
        if (facts.kind) {
            if (facts.hostClass) noteClass(*facts.hostClass);
        } else if (const auto* kept = DxfKeptObject::cast(o)) {
            noteClass(kept->info);
        } else if (const auto* keptEntity = DxfKeptEntity::cast(o)) {
            noteClass(keptEntity->info);
        } else if (std::string type = dxfRecordType(*o); !type.empty()) {
            const AcRxClass* cls = o->isA();
            DxfClassInfo info;
            info.dxfName = type;
            appendDxfText(info.cppName, std::wstring_view(cls->name()));
            if (cls->appName()) appendDxfText(info.appName, std::wstring_view(cls->appName()));
            else info.appName = dxfFormatClassesApp();
            info.isEntity = AcDbEntity::cast(o) != nullptr;
            noteClass(info);
        }
    }

    // The database's seed; once it has spent its handles, the handle after
    // every one the file holds, as reading the file back takes it (what is
    // left out of the save frees its handle): 0 again only when the file
    // holds the last handle there is.
    unsigned long long handseedWritten() const {
        const unsigned long long seed = db_->handseed().value();
        if (seed != 0) return seed;
        unsigned long long last = lastHandleMarked_;
        for (const auto& [block, ends] : blockEnds_) last = std::max({last, ends.begin, ends.end});
        for (const auto& [sequence, end] : sequenceEnds_) last = std::max(last, end);
        return last + 1;
    }

    std::vector<AcDbObjectId> blockRecords() const {
        for (const TableOut& table : tables_)
            if (table.id == db_->blockTableId()) return table.records;
        return {};
    }

    static std::vector<AcDbObjectId> entityIds(AcDbObjectId blockId) {
        std::vector<AcDbObjectId> ids;
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, blockId, AcDb::kForRead) != Acad::eOk) return ids;
        AcDbBlockTableRecordIterator* it = nullptr;
        record->newIterator(it);
        for (; it && !it->done(); it->step()) {
            AcDbObjectId id;
            it->getEntityId(id);
            ids.push_back(id);
        }
        delete it;
        record->close();
        return ids;
    }

    // Kept records of built-in types (3DFACE, meshes) and of classes the file
    // did not list have no class to describe; they count all the same when
    // another record of their type has one, as they will when read back.
    void noteClass(const DxfClassInfo& info) {
        if (info.dxfName.empty()) return;
        ClassEntry& entry = classes_[info.dxfName];
        // A file may list its classes after records that use them, so one
        // type can come as an entity and as an object: the class is filed as
        // an entity when any of its records is one, else that record would be
        // skipped when the file is read back.
        const bool isEntity = entry.info.isEntity || info.isEntity;
        if (entry.info.cppName.empty()) entry.info = info;
        entry.info.isEntity = isEntity;
        ++entry.count;
    }

    void header() {
        w_.beginSection("HEADER");
        textVariable("$ACADVER", 1, "AC1027");
        intVariable("$ACADMAINTVER", 70, 105);
        w_.text(9, "$DWGCODEPAGE");
        // As the file named it (kept as it stores it), else the host's.
        const std::string codePage = keptDxfCodePage(db_);
        if (codePage.empty()) w_.text(3, dxfHostCodePageName());
        else w_.raw(3, codePage);
        w_.text(9, "$HANDSEED");
        w_.handle(5, handseedWritten());
        w_.text(9, "$CLAYER");
        out_.name(8, DxfSymbol::kLayer, db_->clayer());
        w_.text(9, "$TEXTSTYLE");
        out_.name(7, DxfSymbol::kStyle, db_->textstyle());
        w_.text(9, "$CELTYPE");
        out_.name(6, DxfSymbol::kLinetype, db_->celtype());
        bool hasUnits = false;
        AcArray<std::wstring> names;
        db_->headerVarNames(names);
        for (int i = 0; i < names.length(); ++i) {
            const std::wstring& name = names[i];
            if (name == L"CLAYER" || name == L"TEXTSTYLE" || name == L"CELTYPE" || name == L"HANDSEED" ||
                name == L"ACADVER" || name == L"DWGCODEPAGE" || name == L"ACADMAINTVER")
                continue;
            resbuf value{};
            if (db_->getHeaderVar(name.c_str(), value) != Acad::eOk) continue;
            hasUnits = hasUnits || name == L"INSUNITS";
            w_.text(9, std::string("$").append(wideToUtf8(name)));
            const size_t nonFiniteBefore = w_.nonFiniteReals();
            const int code = headerCode(db_, name, value);
            switch (value.restype) {
            case RTREAL: w_.real(code, value.resval.rreal); break;
            case RTANG: w_.real(code, dxfDegrees(value.resval.rreal)); break;
            case RTSHORT: w_.integer(code, value.resval.rint); break;
            case RTLONG: w_.integer(code, value.resval.rlong); break;
            case RTPOINT: w_.point2d(code, value.resval.rpoint[0], value.resval.rpoint[1]); break;
            case RT3DPOINT: w_.point(code, value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]); break;
            case RTSTR:
                w_.text(code, std::wstring_view(value.resval.rstring ? value.resval.rstring : L""));
                delete[] value.resval.rstring;
                break;
            default: break;
            }
            if (w_.nonFiniteReals() != nonFiniteBefore) refuseNonFinite("the header variable $" + wideToUtf8(name));
        }
        if (!hasUnits) intVariable("$INSUNITS", 70, 0);
        w_.endSection();
    }

    void textVariable(const char* name, int code, const char* value) {
        w_.text(9, name);
        w_.text(code, value);
    }
    void intVariable(const char* name, int code, long long value) {
        w_.text(9, name);
        w_.integer(code, value);
    }

    void classes() {
        w_.beginSection("CLASSES");
        for (const auto& [name, entry] : classes_) {
            if (entry.info.cppName.empty()) continue;
            w_.text(0, "CLASS");
            // As the file stores them: escaped already.
            w_.raw(1, entry.info.dxfName);
            w_.raw(2, entry.info.cppName);
            w_.raw(3, entry.info.appName);
            w_.integer(90, entry.info.proxyFlags);
            w_.integer(91, entry.count);
            w_.integer(280, 0);
            w_.integer(281, entry.info.isEntity ? 1 : 0);
        }
        w_.endSection();
    }

    void tables() {
        w_.beginSection("TABLES");
        for (const TableOut& table : tables_) this->table(table);
        w_.endSection();
    }

    void table(const TableOut& out) {
        AcDbSymbolTable* table = nullptr;
        if (acdbOpenObject(table, out.id, AcDb::kForRead) != Acad::eOk) return;
        w_.text(0, "TABLE");
        w_.text(2, out.name);
        w_.handle(5, table->handle().value());
        writeDxfObjectLinks(*table, out_);
        out_.handle(330, AcDbObjectId());
        w_.text(100, "AcDbSymbolTable");
        w_.integer(70, static_cast<long long>(out.records.size()));
        // A dimension style table's head lists its records, as the table
        // holds them now: readers that find the styles through the list
        // would find none in an empty one.
        if (std::string_view(out.name) == "DIMSTYLE") {
            w_.text(100, "AcDbDimStyleTable");
            w_.integer(71, static_cast<long long>(out.records.size()));
            for (const AcDbObjectId& id : out.records) out_.handle(340, id);
        }
        writeDxfXData(*table, out_);
        table->close();
        for (const AcDbObjectId& id : out.records) object(id);
        w_.text(0, "ENDTAB");
    }

    void blocks() {
        w_.beginSection("BLOCKS");
        for (const AcDbObjectId& id : blockRecords()) block(id);
        w_.endSection();
    }

    // Anonymous as the saved file tells it: a block named "*..." is a layout's
    // there only when its layout is written or its name is a layout block's
    // (a record may name a layout that belongs to nothing the file keeps).
    bool anonymousAsWritten(const AcDbBlockTableRecord& record) const {
        const std::wstring_view name = record.name();
        if (name.empty() || name[0] != L'*') return false;
        return !out_.isWritten(record.getLayoutId()) && !cadhost::startsWithNoCase(name, ACDB_MODEL_SPACE) &&
               !cadhost::startsWithNoCase(name, ACDB_PAPER_SPACE);
    }

    void block(AcDbObjectId id) {
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return;
        const bool layoutSpace = id == db_->modelSpaceId() || id == db_->paperSpaceId();
        const bool paper = dxfIsPaperSpaceBlock(id, out_);
        const DxfBlockEnds ends = blockEnds_[id.stub()];
        const std::vector<DxfSpareGroup>* spare = out_.spareGroupsOf(id);
        // The file's value of a group written here, where it is another than the host's.
        const auto given = [spare](int code) {
            return spare ? dxfSpareGroupValue(*spare, dxfBlockBeginGroups(), kDxfBlockBeginInPlace, code) : nullptr;
        };
        const auto text = [&](int code, std::wstring_view ours) {
            if (const std::string* value = given(code)) w_.raw(code, *value);
            else w_.text(code, ours);
        };
        w_.text(0, "BLOCK");
        w_.handle(5, ends.begin);
        out_.handle(330, id);
        w_.text(100, "AcDbEntity");
        if (paper) w_.integer(67, 1);
        text(8, L"0");
        w_.text(100, "AcDbBlockBegin");
        w_.text(2, std::wstring_view(record->name()));
        long long flags = (anonymousAsWritten(*record) ? 1 : 0) | (withAttributeDefinitions_.count(id.stub()) ? 2 : 0);
        long long read = 0;
        if (const std::string* value = given(70); value && parseDxfInt(*value, read)) flags |= read & ~kDxfBlockFlagsWorkedOut;
        w_.integer(70, flags);
        const AcGePoint3d origin = record->origin();
        w_.point(10, origin.x, origin.y, origin.z);
        text(3, record->name());
        text(1, L"");
        if (spare) writeDxfSpareGroups(*spare, dxfBlockBeginGroups(), kDxfBlockBeginAfter, out_);
        record->close();
        if (!layoutSpace) blockEntities(id, paper);
        w_.text(0, "ENDBLK");
        w_.handle(5, ends.end);
        out_.handle(330, id);
        w_.text(100, "AcDbEntity");
        if (paper) w_.integer(67, 1);
        w_.text(8, "0");
        w_.text(100, "AcDbBlockEnd");
    }

    void entities() {
        w_.beginSection("ENTITIES");
        blockEntities(db_->modelSpaceId(), false);
        blockEntities(db_->paperSpaceId(), true);
        w_.endSection();
    }

    void blockEntities(AcDbObjectId blockId, bool paper) {
        const auto it = blockEntities_.find(blockId.stub());
        if (it == blockEntities_.end()) return;
        paperSpace_ = paper;
        const std::vector<AcDbObjectId>& ids = it->second;
        for (size_t i = 0; i < ids.size(); ++i) {
            prefetchObject(ids.data(), ids.size(), i + 1);
            object(ids[i]);
        }
        paperSpace_ = false;
    }

    void objects() {
        w_.beginSection("OBJECTS");
        for (const AcDbObjectId& id : objects_) object(id);
        w_.endSection();
    }

    // The sections read after the known section named (see DxfSections.h),
    // as read. A section whose own groups (before its first record) refer to
    // an object the file does not hold, or give a record the handle of one
    // of the drawing's objects, no longer fits the drawing and is left out.
    // Each record after them (from a group 0 on: ACDSDATA holds one for each
    // solid, region or body) goes with the object it names: left out with an
    // object that is not saved, said only when the drawing has no such
    // object, so that the other solids keep their data.
    void keptSectionsAfter(std::string_view known) {
        for (const DxfKeptSection& section : keptSections_) {
            if (section.after != known) continue;
            const std::vector<DxfRawGroups::Group>& groups = section.groups.groups();
            const size_t head = section.groups.followersAt();
            if (const SectionFit fit = fitOf(groups, 0, head); fit.misfit != Misfit::kNone) {
                const std::string handle = dxfHandleText(fit.handle);
                warnings_.add("section " + section.name + " " +
                              (fit.misfit == Misfit::kOwnHandleTaken
                                   ? "gives a record handle " + handle + ", which an object of the drawing has"
                                   : "refers to object " + handle + ", which is not saved") +
                              ": it was not saved");
                continue;
            }
            w_.text(0, "SECTION");
            w_.raw(2, section.name);
            section.groups.writeTo(w_, 0, head);
            for (size_t begin = head; begin < groups.size();) {
                size_t end = begin + 1;
                while (end < groups.size() && groups[end].code != 0) ++end;
                const SectionFit fit = fitOf(groups, begin, end);
                const auto leftOut = [&](const std::string& why) {
                    warnings_.add("section " + section.name + ": the " + groups[begin].value + why + ", was not saved");
                };
                switch (fit.misfit) {
                case Misfit::kNone: section.groups.writeTo(w_, begin, end); break;
                case Misfit::kOwnHandleTaken:
                    leftOut(" with handle " + dxfHandleText(fit.handle) + ", which an object of the drawing has");
                    break;
                case Misfit::kNamesNothing:
                    leftOut(" of object " + dxfHandleText(fit.handle) + ", which the drawing does not hold");
                    break;
                case Misfit::kNamesUnsaved: break;  // gone with its object
                }
                begin = end;
            }
            w_.endSection();
        }
    }

    enum class Misfit { kNone, kOwnHandleTaken, kNamesUnsaved, kNamesNothing };
    struct SectionFit {
        Misfit misfit = Misfit::kNone;
        unsigned long long handle = 0;
    };

    // Whether groups [begin, end) of a kept section fit the drawing as saved:
    // the first handle that makes them misfit, and how.
    SectionFit fitOf(const std::vector<DxfRawGroups::Group>& groups, size_t begin, size_t end) const {
        for (size_t i = begin; i < end; ++i) {
            const DxfRawGroups::Group& group = groups[i];
            unsigned long long handle = 0;
            if (dxfValueType(group.code) != DxfValueType::kHandle || !parseDxfHandle(group.value, handle) || handle == 0)
                continue;
            AcDbObjectId id;
            const AcDbObject* o = db_->getAcDbObjectId(id, false, AcDbHandle::fromValue(handle)) == Acad::eOk
                                      ? objectOf(id)
                                      : nullptr;
            if (group.code == 5 || group.code == 105) {
                if (o && !o->isErased()) return {Misfit::kOwnHandleTaken, handle};
                continue;
            }
            if (!o) return {Misfit::kNamesNothing, handle};
            if (o->isErased() || !out_.isWritten(id)) return {Misfit::kNamesUnsaved, handle};
        }
        return {};
    }

    // Any object the survey found: by its kind's group table, as kept, or
    // through its own filer.
    void object(AcDbObjectId id) {
        AcDbObject* o = nullptr;
        if (acdbOpenAcDbObject(o, id, AcDb::kForRead) != Acad::eOk) return;
        const ClassFacts& facts = factsOf(*o);
        const DxfKind* kind = facts.kind;
        const auto* entity = facts.entity ? static_cast<const AcDbEntity*>(o) : nullptr;
        const size_t nonFiniteBefore = w_.nonFiniteReals();
        const DxfRecordRest rest = writeDxfRecord(*o, kind, paperSpace_, out_);
        writeDxfXData(*o, out_);
        writeDxfRecordRest(*o, rest, out_);
        if (w_.nonFiniteReals() != nonFiniteBefore) refuseNonFinite("the " + dxfRecordType(*o) + " " + handleText(id));
        std::vector<AcDbObjectId> followers;
        const bool sequence = kind && kind->sequence(*o, followers);
        const AcDbObjectId layer = entity ? entity->layerId() : AcDbObjectId();
        o->close();
        if (!sequence) return;
        for (const AcDbObjectId& follower : followers) object(follower);
        w_.text(0, "SEQEND");
        w_.handle(5, sequenceEnd(id));
        out_.handle(330, id);
        w_.text(100, "AcDbEntity");
        if (paperSpace_) w_.integer(67, 1);
        out_.name(8, DxfSymbol::kLayer, layer);
    }

    void refuseNonFinite(const std::string& what) {
        if (!error_.empty()) return;
        status_ = Acad::eInvalidInput;
        error_ = what + " holds a number that is not finite (inf or nan)";
    }

    AcDbDatabase* db_;
    DxfTagWriter& w_;
    DxfOut out_;
    DxfWarnings warnings_;
    std::vector<TableOut> tables_;
    std::unordered_map<AcDbStub*, std::vector<AcDbObjectId>> blockEntities_;
    std::vector<AcDbObjectId> objects_;
    unsigned long long lastHandleMarked_ = 0;
    std::vector<DxfKeptSection> keptSections_;
    std::unordered_map<AcDbStub*, bool> ownedByWritten_;
    std::unordered_set<AcDbStub*> leftOutLayouts_;
    std::map<std::string, ClassEntry> classes_;
    std::map<AcDbStub*, DxfBlockEnds> blockEnds_;
    // The SEQEND handle of each entity followed by a sequence, by entity (sorted once surveyed).
    std::vector<std::pair<AcDbStub*, unsigned long long>> sequenceEnds_;
    std::unordered_set<AcDbStub*> withAttributeDefinitions_;  // blocks
    std::deque<std::pair<const AcRxClass*, ClassFacts>> classFacts_;  // stays in place as it grows
    bool paperSpace_ = false;
    Acad::ErrorStatus status_ = Acad::eOk;
    std::string error_;  // why the file is not to be kept: the first object that cannot be written as it is
};

}  // namespace

Acad::ErrorStatus writeDxfDatabase(AcDbDatabase* db, DxfTagWriter& writer, std::vector<std::string>& warnings,
                                   std::string& error) {
    Writer out(db, writer, warnings);
    out.run();
    error = out.error();
    return out.status();
}

}  // namespace cadhost
