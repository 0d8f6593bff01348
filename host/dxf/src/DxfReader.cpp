#include "DxfReader.h"

#include "DxfBlockEnds.h"
#include "DxfCommon.h"
#include "DxfMemo.h"
#include "DxfEntityCommon.h"
#include "DxfFiler.h"
#include "DxfKept.h"
#include "DxfKinds.h"
#include "DxfWipeoutVariables.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbSymbolTable.h"
#include "AdsCodes.h"
#include "AdsResBuf.h"
#include "NoCase.h"
#include "TextEncoding.h"

#include <map>

namespace cadhost {

namespace {

using Root = DbLoader::Root;

struct TableInfo {
    const char* name;
    Root root;
    DxfSymbol symbol;  // kCount: not named by entities
    AcDbSymbolTable* (*create)();
};

template <class T>
AcDbSymbolTable* makeTable() {
    return new T;
}

const TableInfo kTables[] = {
    {"VPORT", Root::ViewportTable, DxfSymbol::kCount, makeTable<AcDbViewportTable>},
    {"LTYPE", Root::LinetypeTable, DxfSymbol::kLinetype, makeTable<AcDbLinetypeTable>},
    {"LAYER", Root::LayerTable, DxfSymbol::kLayer, makeTable<AcDbLayerTable>},
    {"STYLE", Root::TextStyleTable, DxfSymbol::kStyle, makeTable<AcDbTextStyleTable>},
    {"VIEW", Root::ViewTable, DxfSymbol::kCount, makeTable<AcDbViewTable>},
    {"UCS", Root::UCSTable, DxfSymbol::kCount, makeTable<AcDbUCSTable>},
    {"APPID", Root::RegAppTable, DxfSymbol::kRegApp, makeTable<AcDbRegAppTable>},
    {"DIMSTYLE", Root::DimStyleTable, DxfSymbol::kDimStyle, makeTable<AcDbDimStyleTable>},
    {"BLOCK_RECORD", Root::BlockTable, DxfSymbol::kBlock, makeTable<AcDbBlockTable>},
};

// Groups of the AcDbEntity subclass, read into the entity itself.
bool isEntityGroup(int code) {
    switch (code) {
    case 6: case 8: case 48: case 60: case 62: case 67: case 370: case 420: return true;
    default: return false;
    }
}

// Which kind of value a header variable's first group holds.
short headerType(int code, bool hasZ) {
    if (code >= 10 && code <= 19) return hasZ ? RT3DPOINT : RTPOINT;
    if (code >= 50 && code <= 59) return RTANG;
    if ((code >= 40 && code <= 49) || (code >= 140 && code <= 149)) return RTREAL;
    if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 299) ||
        (code >= 370 && code <= 389))
        return RTSHORT;
    if (code >= 90 && code <= 99) return RTLONG;
    return RTSTR;
}

class Reader {
public:
    Reader(DxfTagReader& r, AcDbDatabase* db, unsigned long long maxHandle)
        : r_(r), db_(db), load_(db), nextHandle_(maxHandle + 1) {}

    bool run() {
        forgetDxfBlockEnds(db_);
        DxfMemoBase::forgetAll(db_);
        DxfTag tag;
        while (!load_.failed() && next(tag)) {
            if (tag.code != 0) return load_.fail(tag.line, "group 0 expected");
            if (tag.value == "EOF") break;
            if (tag.value != "SECTION") return load_.fail(tag.line, "SECTION expected");
            if (!next(tag) || tag.code != 2) return load_.fail(tag.line, "section name expected");
            const std::string name(tag.value);
            if (name == "HEADER") header();
            else if (name == "CLASSES") classes();
            else if (name == "TABLES") tables();
            else if (name == "BLOCKS") blocks();
            else if (name == "ENTITIES") entities();
            else if (name == "OBJECTS") objects();
            else skipSection();
        }
        if (r_.failed()) load_.fail(0, r_.error());
        if (!load_.failed()) finish();
        if (!load_.failed()) return true;
        // A bad file leaves nothing behind.
        forgetDxfBlockEnds(db_);
        DxfMemoBase::forgetAll(db_);
        load_.loader().abandon();
        return false;
    }

    const std::string& error() const { return load_.error(); }
    const std::vector<std::string>& warnings() const { return load_.warnings(); }

private:
    // The next tag, skipping comments.
    bool next(DxfTag& tag) {
        while (r_.next(tag))
            if (tag.code != 999) return true;
        return false;
    }

    // The record that starts with the current (0 TYPE) tag.
    bool record(const DxfTag& first) {
        rec_.clear();
        rec_.add(first);
        DxfTag tag;
        while (next(tag)) {
            if (tag.code == 0) {
                r_.pushBack();
                return true;
            }
            rec_.add(tag);
        }
        return load_.fail(r_.lineCount(), "unexpected end of file");
    }

    void skipSection() {
        DxfTag tag;
        while (next(tag))
            if (tag.code == 0 && tag.value == "ENDSEC") return;
    }

    // --- HEADER

    void header() {
        DxfTag tag;
        while (next(tag)) {
            if (tag.code == 0) {
                if (tag.value != "ENDSEC") r_.pushBack();
                return;
            }
            if (tag.code != 9) continue;
            // A variable's groups run up to the next variable.
            rec_.clear();
            rec_.add(tag);
            while (next(tag)) {
                if (tag.code == 0 || tag.code == 9) {
                    r_.pushBack();
                    break;
                }
                rec_.add(tag);
            }
            DxfIn in(load_, rec_);
            if (!in.atEnd()) headerVariable(std::string(rec_.type()), in);
        }
    }

    void headerVariable(const std::string& dollarName, DxfIn& in) {
        const std::wstring name = load_.decoder().toWide(std::string_view(dollarName).substr(1));
        if (name == L"ACADVER") {
            load_.decoder().setAcadVersion(in.rawValue());
        } else if (name == L"DWGCODEPAGE") {
            load_.decoder().setCodePage(in.rawValue());
        } else if (name == L"HANDSEED") {
            handseed_ = in.handle();
        } else if (name == L"CLAYER" || name == L"TEXTSTYLE" || name == L"CELTYPE") {
            namedVariables_[name] = in.text();
        } else if (name != L"ACADMAINTVER") {
            const int code = in.code();
            const bool hasZ = in.record().size() > 3;
            resbuf value{};
            value.restype = headerType(code, hasZ);
            std::wstring text;
            switch (value.restype) {
            case RTPOINT:
            case RT3DPOINT: {
                const AcGePoint3d p = in.point();
                value.resval.rpoint[0] = p.x;
                value.resval.rpoint[1] = p.y;
                value.resval.rpoint[2] = p.z;
                break;
            }
            case RTANG: value.resval.rreal = dxfRadians(in.real()); break;
            case RTREAL: value.resval.rreal = in.real(); break;
            case RTSHORT: value.resval.rint = static_cast<short>(in.integer()); break;
            case RTLONG: value.resval.rlong = static_cast<std::int32_t>(in.integer()); break;
            default:
                text = in.text();
                value.resval.rstring = text.data();
                break;
            }
            db_->setHeaderVar(name.c_str(), value);
        }
    }

    // --- CLASSES

    void classes() {
        DxfTag tag;
        while (next(tag)) {
            if (tag.code != 0 || tag.value == "ENDSEC") return;
            if (!record(tag)) return;
            DxfClassInfo info;
            for (DxfIn in(load_, rec_); !in.atEnd(); in.advance()) {
                switch (in.code()) {
                case 1: info.dxfName = load_.decoder().toUtf8(in.rawValue()); break;
                case 2: info.cppName = load_.decoder().toUtf8(in.rawValue()); break;
                case 3: info.appName = load_.decoder().toUtf8(in.rawValue()); break;
                case 90: info.proxyFlags = in.integer(); break;
                case 281: info.isEntity = in.integer() != 0; break;
                default: break;
                }
            }
            if (!info.dxfName.empty()) classes_[info.dxfName] = info;
        }
    }

    // --- TABLES

    void tables() {
        DxfTag tag;
        while (!load_.failed() && next(tag)) {
            if (tag.code != 0 || tag.value == "ENDSEC") return;
            if (tag.value != "TABLE") {
                load_.fail(tag.line, "TABLE expected");
                return;
            }
            if (!record(tag)) return;
            table();
        }
    }

    void table() {
        DxfIn in(load_, rec_);
        std::string name;
        unsigned long long handle = 0;
        for (; !in.atEnd(); in.advance()) {
            if (in.code() == 2 && name.empty()) name.assign(in.rawValue());
            if (in.code() == 5) handle = in.handle();
        }
        const TableInfo* info = nullptr;
        for (const TableInfo& t : kTables)
            if (name == t.name) info = &t;
        AcDbObjectId tableId;
        if (info) {
            AcDbSymbolTable* table = info->create();
            in.seek(1);
            resbuf* xdata = readDxfXData(in);
            table->setXData(xdata);
            acutRelRb(xdata);
            if (add(table, handle, AcDbObjectId(), tableId, rec_.line(0))) load_.loader().setRoot(info->root, tableId);
            tableIds_[info->root] = tableId;
        }
        DxfTag tag;
        while (!load_.failed() && next(tag)) {
            if (tag.code != 0) continue;
            if (tag.value == "ENDTAB") return;
            if (!record(tag)) return;
            if (!info) continue;  // a table the host does not keep
            tableRecord(*info, tableId);
        }
    }

    void tableRecord(const TableInfo& info, AcDbObjectId tableId) {
        const DxfKind* kind = dxfKindNamed(rec_.type());
        if (!kind) {
            load_.warn(rec_.line(0), "record " + std::string(rec_.type()) + " skipped in table " + info.name);
            return;
        }
        AcDbObject* object = kind->create();
        DxfIn in(load_, rec_);
        const DxfObjectHead head = readDxfObjectHead(in);
        kind->read(*object, in);
        finishObject(*object, in, head);
        auto* record = static_cast<AcDbSymbolTableRecord*>(object);
        const std::wstring name = record->name();
        AcDbObjectId id;
        if (!add(object, head, tableId, id)) return;
        load_.loader().appendToTable(tableId, id);
        if (info.symbol != DxfSymbol::kCount) load_.addName(info.symbol, name, id);
        if (info.root == Root::BlockTable) spaceRoot(name, id);
    }

    void spaceRoot(const std::wstring& name, AcDbObjectId id) {
        if (equalsNoCase(name, L"*Model_Space")) {
            load_.loader().setRoot(Root::ModelSpace, id);
            modelSpace_ = id;
        } else if (equalsNoCase(name, L"*Paper_Space")) {
            load_.loader().setRoot(Root::PaperSpace, id);
            paperSpace_ = id;
        }
    }

    // Extended data and reactors, before the object goes into the database.
    void finishObject(AcDbObject& object, DxfIn& in, const DxfObjectHead& head) {
        resbuf* xdata = readDxfXData(in);
        if (xdata && object.setXData(xdata) != Acad::eOk) load_.warn(rec_.line(0), "extended data not kept");
        acutRelRb(xdata);
        applyDxfObjectHead(object, head);
    }

    // Adds an object read with its head, and links its extension dictionary.
    bool add(AcDbObject* object, const DxfObjectHead& head, AcDbObjectId owner, AcDbObjectId& id) {
        if (!add(object, head.handle, owner, id, rec_.line(0))) return false;
        if (!head.extensionDictionary.isNull()) load_.loader().setExtensionDictionary(id, head.extensionDictionary);
        return true;
    }

    // Adds the object under its handle (a new one for files without handles).
    bool add(AcDbObject* object, unsigned long long handle, AcDbObjectId owner, AcDbObjectId& id, long line) {
        if (handle == 0) handle = nextHandle_++;
        const Acad::ErrorStatus es = load_.loader().add(object, AcDbHandle::fromValue(handle), owner, id);
        if (es == Acad::eOk) return true;
        delete object;
        char text[24];
        std::snprintf(text, sizeof text, "%llX", handle);
        if (es == Acad::eHandleInUse) return load_.fail(line, std::string("handle ") + text + " used twice");
        return load_.fail(line, std::string("object with handle ") + text + " could not be added");
    }

    // --- BLOCKS

    void blocks() {
        DxfTag tag;
        while (!load_.failed() && next(tag)) {
            if (tag.code != 0 || tag.value == "ENDSEC") return;
            if (!record(tag)) return;
            if (rec_.type() == "BLOCK") {
                block();
            } else if (rec_.type() == "ENDBLK") {
                DxfIn in(load_, rec_);
                const DxfObjectHead head = readDxfObjectHead(in);
                if (!currentBlock_.isNull()) rememberDxfBlockEnds(db_, currentBlock_, {blockBegin_, head.handle});
                currentBlock_ = AcDbObjectId();
            } else if (!currentBlock_.isNull()) {
                entity(currentBlock_);
            } else {
                load_.warn(rec_.line(0), "entity outside a block skipped");
            }
        }
    }

    void block() {
        DxfIn in(load_, rec_);
        const DxfObjectHead head = readDxfObjectHead(in);
        std::wstring name;
        AcGePoint3d origin;
        for (; !in.atEnd(); in.advance()) {
            if (in.code() == 2) name = in.text();
            else if (in.code() == 10) origin = in.point();
        }
        AcDbObjectId id = load_.findName(DxfSymbol::kBlock, name);
        if (id.isNull() && equalsNoCase(name, L"$MODEL_SPACE")) id = modelSpace_;
        if (id.isNull() && equalsNoCase(name, L"$PAPER_SPACE")) id = paperSpace_;
        if (id.isNull()) id = newBlockRecord(name);
        AcDbBlockTableRecord* record = nullptr;
        if (origin != AcGePoint3d() && acdbOpenObject(record, id, AcDb::kForWrite) == Acad::eOk) {
            record->setOrigin(origin);
            record->close();
        }
        currentBlock_ = id;
        blockBegin_ = head.handle;
    }

    // Files without a BLOCK_RECORD table (R12) name blocks only in BLOCKS.
    AcDbObjectId newBlockRecord(const std::wstring& r12Name) {
        // R12 names the layout blocks $MODEL_SPACE and $PAPER_SPACE.
        const std::wstring name = equalsNoCase(r12Name, L"$MODEL_SPACE")   ? std::wstring(L"*Model_Space")
                                  : equalsNoCase(r12Name, L"$PAPER_SPACE") ? std::wstring(L"*Paper_Space")
                                                                           : r12Name;
        if (tableIds_.find(Root::BlockTable) == tableIds_.end()) {
            AcDbObjectId tableId;
            if (!add(new AcDbBlockTable, 0, AcDbObjectId(), tableId, rec_.line(0))) return AcDbObjectId();
            load_.loader().setRoot(Root::BlockTable, tableId);
            tableIds_[Root::BlockTable] = tableId;
        }
        const AcDbObjectId tableId = tableIds_[Root::BlockTable];
        auto* record = new AcDbBlockTableRecord;
        record->setName(name.c_str());
        AcDbObjectId id;
        if (!add(record, 0, tableId, id, rec_.line(0))) return AcDbObjectId();
        load_.loader().appendToTable(tableId, id);
        load_.addName(DxfSymbol::kBlock, name, id);
        spaceRoot(name, id);
        return id;
    }

    // --- ENTITIES

    void entities() {
        DxfTag tag;
        while (!load_.failed() && next(tag)) {
            if (tag.code != 0 || tag.value == "ENDSEC") return;
            if (!record(tag)) return;
            AcDbObjectId space = flag(67) ? paperSpaceOrNew() : modelSpaceOrNew();
            entity(space);
        }
    }

    AcDbObjectId modelSpaceOrNew() {
        if (modelSpace_.isNull()) newBlockRecord(L"*Model_Space");
        return modelSpace_;
    }
    AcDbObjectId paperSpaceOrNew() {
        if (paperSpace_.isNull()) newBlockRecord(L"*Paper_Space");
        return paperSpace_;
    }

    // Entities that own the records after them up to SEQEND (attributes,
    // vertices) keep them in their own groups when the host has no kind for them.
    bool ownsFollowers() const {
        const std::string_view type = rec_.type();
        return type == "POLYLINE" || (type == "INSERT" && flag(66));
    }

    // An integer group of the record that is not 0.
    bool flag(int code) const {
        for (size_t i = 1; i < rec_.size(); ++i) {
            long long value = 0;
            if (rec_.code(i) == code) return parseDxfInt(rec_.value(i), value) && value != 0;
        }
        return false;
    }

    void appendFollowers() {
        DxfTag tag;
        while (next(tag)) {
            rec_.add(tag);
            if (tag.code == 0 && tag.value == "SEQEND") break;
        }
        while (next(tag)) {
            if (tag.code == 0) {
                r_.pushBack();
                return;
            }
            rec_.add(tag);
        }
    }

    // POLYLINE names three classes and DIMENSION several kinds; their flags
    // tell which.
    const DxfKind* entityKind(const std::string& type) const {
        if (type != "POLYLINE" && type != "DIMENSION") return dxfKindNamed(type);
        long long flags = 0;
        for (size_t i = 1; i < rec_.size(); ++i)
            if (rec_.code(i) == 70) parseDxfInt(rec_.value(i), flags);
        return type == "POLYLINE" ? dxfPolylineKind(flags) : dxfDimensionKind(flags);
    }

    void entity(AcDbObjectId block) {
        const std::string type(rec_.type());
        const DxfKind* kind = entityKind(type);
        AcDbObject* object = kind ? kind->create() : createCustom(type);
        auto* entity = AcDbEntity::cast(object);
        if (object && !entity) {
            delete object;
            object = nullptr;
        }
        if (!object && ownsFollowers()) appendFollowers();
        DxfKeptEntity* kept = nullptr;
        if (!object) {
            kept = new DxfKeptEntity;
            keptInfo(type, true, kept->info);
            entity = kept;
            object = kept;
        }
        DxfIn in(load_, rec_);
        const DxfObjectHead head = readDxfObjectHead(in);
        const size_t start = in.index();
        readDxfGroups(dxfEntityGroups(), *entity, in, true);
        const bool markers = !in.atEnd() && in.code() == 100;
        if (!markers) in.seek(start);  // R12: the common groups are mixed with the others
        readFields(*object, kind, kept ? &kept->groups : nullptr, in, !markers);
        finishObject(*object, in, head);
        const bool followed = kind && kind->followerKind() && kind->followedWhen(flag(66));
        AcDbObjectId id;
        if (!add(object, head, block, id)) return;
        load_.loader().appendToBlock(block, id);
        if (load_.whenAdded()) {
            load_.whenAdded()(id);
            load_.whenAdded() = nullptr;
        }
        if (followed) followers(id, *kind);
    }

    // The records an entity owns after it, up to SEQEND: attributes of a block
    // reference, vertices of a polyline.
    void followers(AcDbObjectId ownerId, const DxfKind& ownerKind) {
        const DxfKind* kind = ownerKind.followerKind();
        const std::string_view childType = kind->dxfName();
        DxfTag tag;
        while (!load_.failed() && next(tag)) {
            if (tag.code != 0) continue;
            if (!record(tag)) return;
            DxfIn in(load_, rec_);
            const DxfObjectHead head = readDxfObjectHead(in);
            if (rec_.type() == "SEQEND") {
                rememberDxfBlockEnds(db_, ownerId, {0, head.handle});
                return;
            }
            if (rec_.type() != childType) {
                load_.fail(rec_.line(0), std::string(childType) + " or SEQEND expected");
                return;
            }
            AcDbObject* child = kind->create();
            readDxfGroups(dxfEntityGroups(), *AcDbEntity::cast(child), in, true);
            kind->read(*child, in);
            finishObject(*child, in, head);
            AcDbObjectId id;
            if (!add(child, head, ownerId, id)) return;
            if (load_.loader().appendSubEntity(ownerId, id) != Acad::eOk) {
                load_.fail(rec_.line(0), std::string(childType) + " could not be added");
                return;
            }
        }
    }

    void readFields(AcDbObject& object, const DxfKind* kind, DxfRawGroups* kept, DxfIn& in,
                    bool skipEntityGroups = false) {
        if (kind) {
            kind->read(object, in);
        } else if (kept) {
            for (; !in.atEnd() && in.code() < 1000; in.advance()) {
                if (skipEntityGroups && isEntityGroup(in.code())) continue;
                kept->add(in.code(), load_.decoder().toUtf8(in.rawValue()));
            }
        } else {
            DxfInFiler filer(in);
            object.dxfInFields(&filer);
            while (!in.atEnd() && in.code() < 1000) in.advance();
        }
    }

    // An object of a custom class registered with the host, or null.
    AcDbObject* createCustom(const std::string& type) {
        const auto it = classes_.find(type);
        const std::wstring name = utf8ToWide(type);
        AcRxClass* cls = rxClassByDxfName(name.c_str());
        if (!cls && it == classes_.end()) return nullptr;
        if (!cls) return nullptr;
        return AcDbObject::cast(cls->create());
    }

    void keptInfo(const std::string& type, bool isEntity, DxfClassInfo& info) {
        const auto it = classes_.find(type);
        if (it != classes_.end()) {
            info = it->second;
        } else {
            info.dxfName = type;  // a type of its own, not listed in CLASSES
        }
        info.isEntity = isEntity;
    }

    // --- OBJECTS

    void objects() {
        DxfTag tag;
        bool first = true;
        while (!load_.failed() && next(tag)) {
            if (tag.code != 0 || tag.value == "ENDSEC") return;
            if (!record(tag)) return;
            const AcDbObjectId id = object();
            if (first && !id.isNull()) load_.loader().setRoot(Root::NamedObjects, id);
            first = false;
        }
    }

    AcDbObjectId object() {
        const std::string type(rec_.type());
        const DxfKind* kind = dxfKindNamed(type);
        AcDbObject* object = kind ? kind->create() : createCustom(type);
        DxfKeptObject* kept = nullptr;
        if (!object) {
            kept = new DxfKeptObject;
            keptInfo(type, false, kept->info);
            object = kept;
        }
        load_.dictionaryEntries().clear();
        DxfIn in(load_, rec_);
        const DxfObjectHead head = readDxfObjectHead(in);
        readFields(*object, kind, kept ? &kept->groups : nullptr, in);
        finishObject(*object, in, head);
        AcDbObjectId id;
        if (!add(object, head, head.owner, id)) return AcDbObjectId();
        for (const DxfLoad::Entry& entry : load_.dictionaryEntries())
            load_.loader().setDictionaryEntry(id, entry.key.c_str(), entry.id);
        return id;
    }

    // --- the end

    bool finish() {
        for (const auto& [name, value] : namedVariables_) {
            const Root root = name == L"CLAYER" ? Root::Clayer : name == L"TEXTSTYLE" ? Root::Textstyle : Root::Celtype;
            const DxfSymbol table = root == Root::Clayer ? DxfSymbol::kLayer
                                    : root == Root::Textstyle ? DxfSymbol::kStyle
                                                              : DxfSymbol::kLinetype;
            const AcDbObjectId id = load_.findName(table, value);
            if (!id.isNull()) load_.loader().setRoot(root, id);
        }
        applyDxfWipeoutVariables(db_);
        AcArray<AcDbHandle> unresolved;
        const Acad::ErrorStatus es = load_.loader().finish(&unresolved);
        if (es != Acad::eOk && !unresolved.isEmpty()) {
            // The reference the reader met first is the one to name.
            unsigned long long handle = unresolved[0].value();
            long line = load_.referenceLine(handle);
            for (int i = 1; i < unresolved.length(); ++i) {
                const long at = load_.referenceLine(unresolved[i].value());
                if (at != 0 && (line == 0 || at < line)) {
                    handle = unresolved[i].value();
                    line = at;
                }
            }
            char text[24];
            std::snprintf(text, sizeof text, "%llX", handle);
            return load_.fail(line ? line : r_.lineCount(), std::string("handle ") + text + " refers to no object");
        }
        if (handseed_ > db_->handseed().value()) db_->setHandseed(AcDbHandle::fromValue(handseed_));
        DxfMemoBase::settleAll(db_);
        return true;
    }

    DxfTagReader& r_;
    AcDbDatabase* db_;
    DxfLoad load_;
    DxfRecord rec_;
    unsigned long long nextHandle_;
    unsigned long long handseed_ = 0;
    std::map<std::wstring, std::wstring> namedVariables_;
    std::map<std::string, DxfClassInfo> classes_;
    std::map<Root, AcDbObjectId> tableIds_;
    AcDbObjectId modelSpace_;
    AcDbObjectId paperSpace_;
    AcDbObjectId currentBlock_;
    unsigned long long blockBegin_ = 0;
};

}  // namespace

bool readDxfDatabase(DxfTagReader& reader, AcDbDatabase* db, unsigned long long maxHandle, std::string& error,
                     std::vector<std::string>& warnings) {
    Reader r(reader, db, maxHandle);
    const bool ok = r.run();
    error = r.error();
    warnings = r.warnings();
    return ok;
}

}  // namespace cadhost
