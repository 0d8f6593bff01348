#include "DxfReader.h"

#include "DxfBlockCycles.h"
#include "DxfBlockEnds.h"
#include "DxfCommon.h"
#include "DxfMemo.h"
#include "DxfEntityCommon.h"
#include "DxfFiler.h"
#include "DxfGroupCodes.h"
#include "DxfHeaderVariables.h"
#include "DxfKept.h"
#include "DxfKeptValues.h"
#include "DxfLaterForms.h"
#include "DxfKinds.h"
#include "DxfRecordType.h"
#include "DxfSections.h"
#include "DxfSpareGroups.h"
#include "DxfText.h"
#include "DxfWipeoutVariables.h"

#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbGroup.h"
#include "AcDbSymbolTable.h"
#include "AdsCodes.h"
#include "AdsResBuf.h"
#include "NoCase.h"
#include "TextEncoding.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <optional>
#include <unordered_map>
#include <unordered_set>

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

// Record types that structure the file, or that belong to the entity before
// them: never an entity or an object of their own, in whatever case (classes
// are found by name without regard to case, so "Vertex" would make one).
bool isStructural(std::string_view type) {
    static constexpr std::string_view kTypes[] = {"SECTION", "ENDSEC", "TABLE",  "ENDTAB", "BLOCK", "ENDBLK",
                                                  "CLASS",   "EOF",    "SEQEND", "VERTEX", "ATTRIB"};
    const auto sameLetter = [](char a, char b) { return toUpperAscii(static_cast<unsigned char>(a)) == b; };
    for (const std::string_view t : kTypes)
        if (std::equal(type.begin(), type.end(), t.begin(), t.end(), sameLetter)) return true;
    return false;
}

// What can name a kind of record: printable ASCII, no blank, no caret (which
// would escape what follows when written again).
bool isTypeName(std::string_view type) {
    if (type.empty()) return false;
    for (const char c : type)
        if (c <= ' ' || c > '~' || c == '^') return false;
    return true;
}

const TableInfo* tableNamed(std::string_view name) {
    for (const TableInfo& t : kTables)
        if (name == t.name) return &t;
    return nullptr;
}

const TableInfo& tableOf(DxfSymbol symbol) {
    for (const TableInfo& t : kTables)
        if (t.symbol == symbol) return t;
    return kTables[0];
}

// The line types every drawing has, which entities are drawn in by layer
// or by block: their records, whatever case a file spells them in (R12 gives
// BYLAYER), are named as later versions spell them. Null for another name.
const wchar_t* standardRecordName(DxfSymbol table, const std::wstring& name) {
    if (table != DxfSymbol::kLinetype) return nullptr;
    for (const wchar_t* standard : {L"ByBlock", L"ByLayer"})
        if (equalsNoCase(name, standard)) return standard;
    return nullptr;
}

// What a person calls a record of the table, in messages.
std::string recordWord(const TableInfo& info) {
    return info.symbol == DxfSymbol::kCount ? std::string(info.name) + " record" : dxfRecordWord(info.symbol);
}

class Reader {
public:
    Reader(DxfTagReader& r, AcDbDatabase* db, std::vector<std::string>* unaccounted, DrawingRead how)
        : r_(r), db_(db), load_(db), rec_(r), asWritten_(how == DrawingRead::kAsWritten) {
        if (!unaccounted) return;
        accounts_.emplace(*unaccounted);
        rec_.account(&*accounts_);
        load_.account(&*accounts_);
    }

    bool run() {
        forgetDxfBlockEnds(db_);
        DxfMemoBase::forgetAll(db_);
        bool outOfMemory = false;
        try {
            sections();
            rec_.clear();  // the last record is done
            check_.finish(r_);
            if (r_.failed()) load_.fail(0, r_.error());
            if (!sawEof_ && !load_.failed()) load_.warn(r_.lineCount(), "the file ends without EOF: read as far as it goes");
            if (!load_.failed()) finish();
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        } catch (const std::exception& e) {
            load_.fail(r_.lineCount(), std::string("the drawing could not be read (") + e.what() + ")");
        }
        if (!outOfMemory && !load_.failed()) return true;
        // A bad file leaves nothing behind.
        forgetDxfBlockEnds(db_);
        DxfMemoBase::forgetAll(db_);
        load_.loader().abandon();
        // Said once what the reading held is given back: the message too
        // takes memory, which was short a moment ago.
        if (outOfMemory) load_.fail(r_.lineCount(), "not enough memory to read the drawing");
        return false;
    }

    const std::string& error() const { return load_.error(); }
    const std::vector<std::string>& warnings() const { return load_.warnings(); }

private:
    void sections() {
        DxfTag tag;
        bool sawSection = false;
        while (!load_.failed() && next(tag)) {
            if (tag.code == 0 && tag.value == "EOF") {
                sawEof_ = true;
                return;
            }
            if (tag.code != 0 || tag.value != "SECTION") {
                // Before the first section the file is no drawing; between
                // sections what a writer left there is recovered or skipped.
                if (!sawSection) {
                    load_.fail(tag.line, tag.code != 0 ? "group 0 expected" : "SECTION expected");
                    return;
                }
                betweenSections(tag);
                continue;
            }
            if (!next(tag) || tag.code != 2) {
                load_.fail(tag.line, "section name expected");
                return;
            }
            sawSection = true;
            const std::string name(tag.value);
            rec_.clear();  // the last section's last record is not kept in the reader's window
            static constexpr std::pair<std::string_view, void (Reader::*)()> kSections[] = {
                {"HEADER", &Reader::header}, {"CLASSES", &Reader::classes},   {"TABLES", &Reader::tables},
                {"BLOCKS", &Reader::blocks}, {"ENTITIES", &Reader::entities}, {"OBJECTS", &Reader::objects}};
            const auto known = std::find_if(std::begin(kSections), std::end(kSections),
                                            [&name](const auto& section) { return section.first == name; });
            if (known == std::end(kSections)) {
                keepSection(load_.decoder().toUtf8(name));
                load_.tellUndecodable(tag.line + 1);
                continue;
            }
            (this->*known->second)();
            lastKnownSection_ = name;
        }
    }

    // Groups between two sections, from first on: a header variable given
    // after the header's end is kept; anything else is skipped up to the next
    // section, the end of file or a header variable. Each with a warning.
    void betweenSections(const DxfTag& first) {
        if (first.code == 9) {
            const long line = first.line;
            headerVariable(first);
            if (!rec_.empty() && isHeaderVariableName(rec_.type()))
                load_.warn(line, "header variable " + std::string(rec_.type()) + " outside the HEADER section: kept");
            rec_.clear();
            return;
        }
        load_.warn(first.line, "groups outside a section skipped");
        DxfTag tag;
        while (next(tag)) {
            if (tag.code == 9 || (tag.code == 0 && (tag.value == "SECTION" || tag.value == "EOF"))) {
                r_.pushBack();
                return;
            }
        }
    }

    // A section the host does not know: its groups are kept as read, up to
    // its ENDSEC (or the end of the file), whatever they are.
    void keepSection(std::string name) {
        DxfTag tag;
        while (next(tag)) {
            if (tag.code == 0 && (tag.value == "ENDSEC" || tag.value == "EOF")) {
                if (tag.value == "EOF") r_.pushBack();
                break;
            }
            rec_.add(tag, check_.number());
        }
        if (load_.failed()) return;
        DxfKeptSection kept{lastKnownSection_, std::move(name), DxfRawGroups()};
        for (DxfIn in(load_, rec_, 0); !in.atEnd(); in.advance()) {
            kept.groups.add(in.code(), in.keptValue());
            // Its records' own handles stay theirs: no object made later takes one.
            if (const DxfNumber* own = rec_.number(in.index(), DxfNumber::kHandle); own && (in.code() == 5 || in.code() == 105))
                handseed_ = std::max(handseed_, own->handle + 1);
        }
        rec_.clear();
        keepDxfSection(db_, std::move(kept));
    }

    // The next tag, skipping comments; each is checked the first time it is read.
    bool next(DxfTag& tag) {
        while (r_.next(tag)) {
            if (!r_.repeated() && !check_.take(r_, tag)) return false;
            if (tag.code != 999) return true;
        }
        return false;
    }

    // A group of the record being read, with the number the check read from
    // it. A real that is not finite (nan, inf), which no save could write
    // back, is read as 0, with a warning.
    // Every group of the file passes here: the rare case is kept apart, so
    // that the common one stays small enough to be inlined.
    void addGroup(const DxfTag& tag) {
        const DxfNumber& number = check_.number();
        if (number.kind == DxfNumber::kReal && !std::isfinite(number.real)) [[unlikely]]
            addNotFinite(tag);
        else
            rec_.add(tag, number);
    }
    void addNotFinite(const DxfTag& tag) {
        if (asWritten_) {
            load_.fail(tag.line + 1, load_.groupText(rec_.type(), tag.code, tag.value) + " is not finite");
            return;
        }
        DxfNumber number = check_.number();
        number.real = 0;
        number.notFinite = true;
        load_.warn(tag.line + 1, load_.groupText(rec_.type(), tag.code, tag.value) + " is not finite: read as 0");
        rec_.add(tag, number);
    }

    // The record that starts with the current (0 TYPE) tag.
    bool record(const DxfTag& first) {
        rec_.clear();
        rec_.add(first, check_.number());
        DxfTag tag;
        bool handleElsewhere = false;
        while (next(tag)) {
            if (tag.code == 0) {
                r_.pushBack();
                if (handleElsewhere) handleFirst();
                return true;
            }
            if (tag.code == 5 && rec_.size() > 1) handleElsewhere = true;
            addGroup(tag);
        }
        if (handleElsewhere) handleFirst();
        return !r_.failed();  // a file cut short ends with its last record
    }

    // Some writers give the handle after the layer, the colour or the line
    // type: before the subclass data it is the record's handle all the same,
    // read where the head is read. A second one there is no handle the record
    // can have (it would be written again beside the first). Within the
    // subclass data a 5 is the subclass's (a sort table's), and a dimension
    // style's 5 of an early file names its arrow block.
    void handleFirst() {
        if (rec_.type() == "DIMSTYLE") return;
        size_t first = 0;
        for (size_t i = 1; i < rec_.size() && rec_.code(i) != kDxfXDataStart;) {
            if (rec_.code(i) == 100 && !isDxfEntityGroup(100, rec_.value(i))) break;
            if (rec_.code(i) != 5) {
                ++i;
            } else if (first == 0) {
                first = i++;
            } else {
                load_.warn(rec_.line(i), "a second handle in one record skipped");
                rec_.remove(i);
            }
        }
        if (first > 1) rec_.moveToFront(first);
    }

    // The next record of a section into rec_. False at the section's ENDSEC,
    // and at an EOF or a stray group, which are left for sections().
    bool nextRecord() {
        DxfTag tag;
        if (load_.failed() || !next(tag)) return false;
        if (tag.code == 0 && tag.value == "ENDSEC") return false;
        if (tag.code != 0 || tag.value == "EOF") {
            r_.pushBack();
            return false;
        }
        return record(tag);
    }

    // --- HEADER

    void header() {
        DxfTag tag;
        while (next(tag)) {
            if (tag.code == 0) {
                if (tag.value != "ENDSEC") r_.pushBack();
                return;
            }
            if (tag.code == 9) headerVariable(tag);
            rec_.clear();  // what is skipped is not kept in the reader's window
        }
    }

    static bool isHeaderVariableName(std::string_view name) { return name.size() >= 2 && name.front() == '$'; }

    // The variable that starts with the current (9 $NAME) tag: its groups run
    // up to the next variable. They stay in rec_.
    void headerVariable(const DxfTag& first) {
        rec_.clear();
        rec_.add(first, check_.number());
        DxfTag tag;
        while (next(tag)) {
            if (tag.code == 0 || tag.code == 9) {
                r_.pushBack();
                break;
            }
            addGroup(tag);
        }
        const std::string_view dollarName = rec_.type();
        if (!isHeaderVariableName(dollarName)) {
            load_.warn(rec_.line(0), "header variable without a $name skipped");
            return;
        }
        DxfIn in(load_, rec_);
        if (in.atEnd()) {
            load_.warn(rec_.line(0) + 1, "header variable " + std::string(dollarName) + " without a value skipped");
            return;
        }
        const bool point = headerVariable(std::string(dollarName), in);
        skipBeyondValue(in, point);
    }

    // The groups of a header variable after its value (a point's coordinates
    // are its value, when it was read as one), which no variable has.
    void skipBeyondValue(DxfIn& in, bool point) {
        const int first = in.record().code(1);
        for (in.seek(2); !in.atEnd(); in.advance()) {
            const int code = in.code();
            // Of the value's point, not of a second one after it.
            const bool coordinate = point && (code == first + 10 || code == first + 20) &&
                                    in.coordinateAt(1, code) == in.index();
            if (!coordinate) in.skip("a header variable has one value");
        }
    }

    // Whether the value was read as a point.
    bool headerVariable(const std::string& dollarName, DxfIn& in) {
        const std::wstring name = load_.decoder().toWide(std::string_view(dollarName).substr(1));
        load_.tellUndecodable(rec_.line(0) + 1);
        bool point = false;
        // The file's version: a save writes its own.
        if (name == L"ACADVER" || name == L"ACADMAINTVER") in.take();
        if (name == L"ACADVER") {
            load_.decoder().setAcadVersion(in.rawValue());
            load_.setAcadVersion(in.rawValue());
            forgetSpellings();
        } else if (name == L"DWGCODEPAGE") {
            in.take();
            load_.decoder().setCodePage(in.rawValue());
            forgetSpellings();
            if (!trimDxfBlanks(in.rawValue()).empty()) keepDxfCodePage(db_, in.keptValue());
        } else if (name == L"HANDSEED") {
            handseed_ = std::max(handseed_, in.handle());
        } else if (name == L"CLAYER" || name == L"TEXTSTYLE" || name == L"CELTYPE") {
            namedVariables_[name] = {in.text(), in.line() + 1};
        } else if (name != L"ACADMAINTVER") {
            const int code = in.code();
            resbuf value{};
            value.restype = dxfHeaderValueType(code, in.record().size() > 3 || isPointIn3d(name));
            // A variable the drawing holds as an angle takes any number as
            // its degrees, as a save writes it: taken as radians, it would be
            // written as degrees no number holds.
            if (value.restype == RTREAL && heldAsAngle(name)) value.restype = RTANG;
            std::wstring text;
            switch (value.restype) {
            case RTPOINT:
            case RT3DPOINT: {
                point = true;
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
                // A number's digits without the blanks writers pad them with.
                text = dxfValueType(code) == DxfValueType::kInt64 ? std::to_wstring(in.integer())
                       : dxfValueType(code) == DxfValueType::kString
                           ? in.text()
                           : load_.decoder().toWide(trimDxfBlanks(in.rawValue()));
                value.resval.rstring = text.data();
                break;
            }
            const size_t at = in.index();
            in.seek(1);
            if (db_->setHeaderVar(name.c_str(), value) == Acad::eOk) {
                keepDxfHeaderCode(db_, name, code);
                in.take();
            } else {
                in.skip("no value header variable " + dollarName + " may hold");
            }
            in.seek(at);
        }
        return point;
    }

    // Early files give the drawing's extents in x and y only: they lie in
    // the plane z = 0, not where a point given in 2D leaves a 3D variable's z
    // (at "no extents").
    bool isPointIn3d(const std::wstring& name) const { return heldType(name) == RT3DPOINT; }
    bool heldAsAngle(const std::wstring& name) const { return heldType(name) == RTANG; }

    // The type of value the drawing holds a variable as; 0 for none.
    short heldType(const std::wstring& name) const {
        resbuf known{};
        if (db_->getHeaderVar(name.c_str(), known) != Acad::eOk) return 0;
        if (known.restype == RTSTR) acutDelString(known.resval.rstring);
        return known.restype;
    }

    // --- CLASSES

    void classes() {
        while (nextRecord()) {
            DxfClassInfo info;
            for (DxfIn in(load_, rec_); !in.atEnd(); in.advance()) {
                switch (in.code()) {
                case 1: info.dxfName = in.keptValue(); break;
                case 2: info.cppName = in.keptValue(); break;
                case 3: info.appName = in.keptValue(); break;
                case 90: info.proxyFlags = in.integer(); break;
                case 91: in.take(); break;  // how many records are of the class: counted again when saved
                case 280: in.takeAsWritten(0); break;  // "was a proxy", which no class the host keeps was
                case 281: info.isEntity = in.integer() != 0; break;
                default: in.skip("no class has it"); break;
                }
            }
            if (!isTypeName(info.dxfName)) {
                load_.warn(rec_.line(0), "a class that names no record type skipped");
                continue;
            }
            load_.take(0);
            classes_[info.dxfName] = info;
        }
    }

    // --- TABLES

    void tables() {
        std::string strayType;  // of the records given outside a table just before
        while (nextRecord()) {
            if (rec_.type() == "TABLE") {
                strayType.clear();
                table();
            } else if (!strayType.empty() && rec_.type() == "ENDTAB") {
                takeRecord();  // the end of the table their head was left out of
                strayType.clear();
            } else {
                strayRecord(strayType);
            }
        }
    }

    // Some writers leave out the head of a table and give its records after
    // the table before: they go into their table (made when the file has
    // none yet), said once for the run of them. What is no table's record
    // is skipped; the rest of the drawing is read as usual.
    void strayRecord(std::string& strayType) {
        const std::string type(rec_.type());
        const long line = rec_.line(0);
        const TableInfo* info = tableNamed(type);
        if (!info) {
            load_.warn(line, type + " where a TABLE was expected: skipped");
            return;
        }
        if (type != strayType)
            load_.warn(line, type + " record outside a table: taken into the " + info->name + " table");
        strayType = type;
        tableRecord(*info, tableFor(*info, line));
    }

    // A table's head: its name and the head every object has (handle,
    // reactors, extension dictionary, owner).
    void table() {
        DxfIn in(load_, rec_);
        std::string name;
        DxfObjectHead head = readDxfObjectHead(in);
        const size_t afterHead = in.index();
        std::vector<size_t> read;  // the names and a handle given after the head
        for (in.seek(1); !in.atEnd(); in.advance()) {
            if (in.code() == 2) {
                if (name.empty()) {
                    in.take();
                    name.assign(in.rawValue());
                } else {
                    in.skip("a table has one name");
                }
                read.push_back(in.index());
            }
            if (in.code() == 5 && head.handle == 0 && in.index() >= afterHead) {
                head.handle = in.handle();
                read.push_back(in.index());
            }
        }
        const long line = rec_.line(0);
        const TableInfo* info = tableNamed(name);
        AcDbObjectId tableId;
        if (!info) {
            load_.warn(line, "table \"" + name + "\" skipped with its records: it is none the host keeps");
        } else if (tableIds_.count(info->root)) {
            load_.warn(line, "a second " + name + " table: its records go into the first");
            tableId = tableIds_[info->root];
        } else {
            std::unique_ptr<AcDbSymbolTable> table(info->create());
            tableHeadRest(in, afterHead, read, std::string_view(info->name) == "DIMSTYLE");
            in.seek(1);
            resbuf* xdata = readDxfXData(in);
            table->setXData(xdata);
            acutRelRb(xdata);
            applyDxfObjectHead(*table, head);
            tableId = addTable(*info, std::move(table), head.handle, line);
            if (!tableId.isNull()) linkHead(tableId, head, line);
        }
        DxfTag tag;
        while (!load_.failed() && next(tag)) {
            if (tag.code != 0) {
                rec_.clear();  // what is skipped is not kept in the reader's window
                continue;
            }
            if (tag.value == "ENDTAB") break;
            if (tag.value == "TABLE" || tag.value == "ENDSEC" || tag.value == "EOF") {
                load_.warn(tag.line, name + " table without ENDTAB");
                r_.pushBack();
                break;
            }
            if (!record(tag)) break;
            if (!tableId.isNull()) tableRecord(*info, tableId);
            else takeRecord();  // said with the table's head
        }
        tellListedStyles(tableId);
    }

    // A dimension style table's head lists its records (340): a save lists
    // none, the table holding them. One that names no record of the table
    // goes nowhere: said once the table is read.
    void tellListedStyles(AcDbObjectId tableId) {
        for (const auto& [handle, line] : listedStyles_) {
            AcDbObjectId id;
            const AcDbObject* record = db_->getAcDbObjectId(id, false, AcDbHandle::fromValue(handle)) == Acad::eOk
                                           ? id.stub()->object
                                           : nullptr;
            if (!tableId.isNull() && AcDbDimStyleTableRecord::cast(record) && record->ownerId() == tableId) continue;
            load_.warn(line, "group 340 (\"" + dxfHandleText(handle) +
                                 "\") of the TABLE names no dimension style of the table: not saved");
        }
        listedStyles_.clear();
    }

    // Every group of the record, which a warning on another line names.
    void takeRecord() {
        for (DxfIn in(load_, rec_, 0); !in.atEnd(); in.advance()) in.take();
    }

    // The groups of a table's head after its own head (handle, links, owner)
    // up to its extended data, but for those read: its markers and the count
    // of its records (a dimension style table's list of them too), which a
    // save writes from what it holds, and what no table has.
    void tableHeadRest(DxfIn& in, size_t afterHead, const std::vector<size_t>& read, bool dimensionStyles) {
        for (in.seek(afterHead); !in.atEnd() && in.code() != kDxfXDataStart; in.advance()) {
            const int code = in.code();
            if (std::find(read.begin(), read.end(), in.index()) != read.end()) continue;
            if (code == 100 || code == 70 || (dimensionStyles && code == 71)) {
                in.take();
            } else if (dimensionStyles && code == 340) {
                const long line = in.line() + 1;
                if (const unsigned long long handle = in.handle()) listedStyles_.emplace_back(handle, line);
            } else {
                in.skip("no table keeps it");
            }
        }
    }

    AcDbObjectId addTable(const TableInfo& info, std::unique_ptr<AcDbSymbolTable> table, unsigned long long handle,
                          long line) {
        AcDbObjectId id;
        if (!add(std::move(table), handle, AcDbObjectId(), id, line)) return id;
        load_.loader().setRoot(info.root, id);
        tableIds_[info.root] = id;
        return id;
    }

    // The table of the file, or a new one when the file has none.
    AcDbObjectId tableFor(const TableInfo& info, long line) {
        const auto it = tableIds_.find(info.root);
        return it != tableIds_.end() ? it->second
                                     : addTable(info, std::unique_ptr<AcDbSymbolTable>(info.create()), 0, line);
    }

    void tableRecord(const TableInfo& info, AcDbObjectId tableId) {
        const long line = rec_.line(0);
        if (rec_.type() != info.name) {
            load_.warn(line, "record " + std::string(rec_.type()) + " in the " + info.name + " table skipped");
            return;
        }
        std::unique_ptr<AcDbObject> object(dxfKindNamed(info.name)->create());
        DxfIn in(load_, rec_);
        const DxfObjectHead head = readDxfObjectHead(in);
        load_.spareGroups().clear();
        dxfKindNamed(info.name)->read(*object, in);
        skipEmbeddedObject(in);
        finishObject(*object, in, head);
        auto* record = static_cast<AcDbSymbolTableRecord*>(object.get());
        if (const wchar_t* standard = standardRecordName(info.symbol, record->name())) record->setName(standard);
        const std::wstring name = record->name();
        // Viewport configurations share their name, and the shape files that
        // line types draw their shapes from have none; other records are found by it.
        const bool shapeFile = name.empty() && isShapeFile(object.get());
        const bool named = info.symbol != DxfSymbol::kCount && !shapeFile;
        if ((name.empty() && !shapeFile) || (named && !load_.findName(info.symbol, name).isNull())) {
            load_.warn(line, name.empty() ? "the " + std::string(info.name) + " table: a record without a name skipped"
                                          : "a second " + recordWord(info) + " named " + dxfQuoted(name) + " skipped");
            discard(std::move(object));
            return;
        }
        AcDbObjectId id;
        if (!add(std::move(object), head, tableId, id)) return;
        load_.loader().appendToTable(tableId, id);
        if (named) load_.addName(info.symbol, name, id);
        if (info.root == Root::BlockTable) spaceRoot(name, id);
    }

    static bool isShapeFile(const AcDbObject* record) {
        const auto* style = AcDbTextStyleTableRecord::cast(record);
        return style && style->isShapeFile();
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
        readDxfXData(in, xdata_, applicationNamer_);
        if (xdata_.applyTo(&object) != Acad::eOk) load_.warn(rec_.line(0), "extended data not kept");
        applyDxfObjectHead(object, head);
    }

    // The name extended data keeps for an application. Applications the file
    // does not register are registered at its end, under a name a record may
    // hold: the data names that one. One the file registers stays so, so its
    // name is worked out once.
    std::string_view keptApplication(std::string_view raw) {
        if (const auto it = registeredApps_.find(raw); it != registeredApps_.end()) return it->second;
        const std::wstring app = load_.decoder().toWide(raw);
        const bool registered = !app.empty() && !load_.findName(DxfSymbol::kRegApp, app).isNull();
        if (!app.empty() && !registered) load_.deferName(DxfSymbol::kRegApp, app, rec_.line(0), nullptr);
        std::wstring kept = validSymbolName(app);
        kept.resize(std::min(kept.size(), kept.find(L'\0')));  // as a chain's text ends at its first null
        std::string utf8 = wideToUtf8(kept);
        if (registered) return registeredApps_.emplace(raw, std::move(utf8)).first->second;
        unregisteredApp_ = std::move(utf8);
        return unregisteredApp_;
    }

    // The current group as a group kept as read holds it; an extended data's
    // application by the name the data keeps (see keptApplication), escaped
    // as every kept text is (a caret it holds written "^ ").
    std::string keptGroupValue(DxfIn& in) {
        if (in.code() != kDxfXDataStart) return in.keptValue();
        in.take();
        std::string stored;
        appendDxfText(stored, keptApplication(in.rawValue()));
        return stored;
    }

    // What was worked out from texts as the file spells them (the file's
    // encoding was learnt).
    void forgetSpellings() {
        load_.forgetFoundNames();
        registeredApps_.clear();
    }

    // An object read but not kept.
    void discard(std::unique_ptr<AcDbObject> object) {
        object.reset();
        load_.dropUnboundNames();
        load_.whenAdded() = nullptr;
        load_.keptValues() = DxfRawGroups();
        load_.spareGroups().clear();
    }

    // Adds an object read with its head, and links its extension dictionary.
    bool add(std::unique_ptr<AcDbObject> object, const DxfObjectHead& head, AcDbObjectId owner, AcDbObjectId& id) {
        const bool group = AcDbGroup::cast(object.get()) != nullptr;
        if (!add(std::move(object), head.handle, owner, id, rec_.line(0))) return false;
        keepDxfValues(load_, id);
        keepDxfSpareGroups(load_, id, rec_.type());
        linkHead(id, head, rec_.line(0));
        if (group) groups_.push_back(id);
        return true;
    }

    // What the head of an object added says about others: its extension
    // dictionary and the objects it names among its reactors, linked once
    // every object is read.
    void linkHead(AcDbObjectId id, const DxfObjectHead& head, long line) {
        if (!head.extensionDictionary.isNull()) extensionDictionaries_.push_back({id, head.extensionDictionary, line});
        if (!head.reactors.empty()) reactorHolders_.emplace_back(id, line);
    }

    // Adds the object under its handle. One without a handle (R12) gets a
    // stand-in, replaced at the end by one above every handle of the file.
    // The object is the reader's until the drawing takes it: memory may run
    // out at any step before, and a refused one goes.
    bool add(std::unique_ptr<AcDbObject> object, unsigned long long handle, AcDbObjectId owner, AcDbObjectId& id,
             long line) {
        load_.take(0);  // the record's type: what it makes
        const bool given = handle != 0;
        if (!given) handle = nextStandIn_++;
        Acad::ErrorStatus es = load_.loader().add(object.get(), AcDbHandle::fromValue(handle), owner, id);
        if (es == Acad::eHandleInUse) {
            // As RECOVER does: the later object gets a handle of its own.
            load_.warn(line, "handle " + dxfHandleText(handle) + " used twice: this object gets handle ");
            es = load_.loader().add(object.get(), AcDbHandle::fromValue(nextStandIn_++), owner, id);
            if (es == Acad::eOk) {
                object.release();
                standIns_.push_back({id, load_.lastWarning()});
            }
        } else if (es == Acad::eOk) {
            object.release();
            if (!given) standIns_.push_back({id, DxfLoad::kNoWarning});
        }
        if (es == Acad::eOk) {
            load_.bindDeferredNames(id);
            return true;
        }
        discard(std::move(object));
        if (es == Acad::eHandleInUse) return load_.fail(line, "handle " + dxfHandleText(handle) + " used twice");
        return load_.fail(line, "object with handle " + dxfHandleText(handle) + " could not be added");
    }

    // --- BLOCKS

    void blocks() {
        while (nextRecord()) {
            if (rec_.type() == "BLOCK") {
                block();
            } else if (rec_.type() == "ENDBLK") {
                DxfIn in(load_, rec_);
                const DxfObjectHead head = readDxfObjectHead(in);
                takeEndGroups(in);
                if (!currentBlock_.isNull()) keepEnds(currentBlock_, {blockBegin_, head.handle}, blockBeginLine_, false);
                currentBlock_ = AcDbObjectId();
                skippingBlock_ = false;
            } else if (!currentBlock_.isNull()) {
                entity(currentBlock_);
            } else if (!skippingBlock_) {
                load_.warn(rec_.line(0), "entity outside a block skipped");
            } else {
                takeRecord();  // said with the block skipped
            }
        }
    }

    // A block's BLOCK record: its name and origin go into the block's
    // record; the groups the writer writes of its own (layer, flags, second
    // name, path) are kept as read where the file's value is another than it
    // would write (an external reference's flags and path), and whatever else
    // the record gives (a description, extended data) after them.
    void block() {
        DxfIn in(load_, rec_);
        const DxfObjectHead head = readDxfObjectHead(in);
        std::wstring name;
        AcGePoint3d origin;
        std::vector<DxfSpareGroup> spare;
        size_t secondName = 0;
        const auto keepInPlace = [&] { spare.push_back(in.spareGroup(dxfBlockBeginGroups(), kDxfBlockBeginInPlace)); };
        for (; !in.atEnd() && in.code() != kDxfXDataStart; in.advance()) {
            const int code = in.code();
            // A second group of one of the record's own codes is none of its
            // own, in whichever section the first stood (a save gives the
            // layer before the block's marker and what is kept after it).
            const bool own = code == 2 || code == 3 || code == 10 || code == 70 || code == 1 || code == 8;
            if (own && rec_.indexOf(code) < in.index()) {
                spare.push_back(in.spareGroup(dxfBlockBeginGroups(), kDxfBlockBeginAfter));
                continue;
            }
            switch (code) {
            case 2: name = in.text(); break;
            case 3: secondName = in.index(); break;
            case 10: origin = in.point(); break;
            case 70: if (in.integer() & ~kDxfBlockFlagsWorkedOut) keepInPlace(); break;
            case 1: if (!in.rawValue().empty()) keepInPlace(); else in.take(); break;
            case 8: if (in.rawValue() != "0") keepInPlace(); else in.take(); break;
            case 20: case 30:
                if (in.readWithItsPoint()) in.take();
                else in.skip("a coordinate without its point");
                break;
            // Where the block's layout is; subclasses.
            case 67: case 100: in.take(); break;
            default: spare.push_back(in.spareGroup(dxfBlockBeginGroups(), kDxfBlockBeginAfter)); break;
            }
        }
        const size_t xdata = in.index();
        if (secondName) {
            in.seek(secondName);
            if (in.text() != name) keepInPlace();
            in.seek(xdata);
        }
        for (; !in.atEnd(); in.advance())
            spare.push_back({dxfBlockBeginGroups(), kDxfBlockBeginAfter, in.code(), keptGroupValue(in)});
        currentBlock_ = AcDbObjectId();
        skippingBlock_ = true;
        if (name.empty()) {
            load_.warn(rec_.line(0), "a block without a name skipped");
            return;
        }
        AcDbObjectId id = load_.findName(DxfSymbol::kBlock, name);
        if (id.isNull() && equalsNoCase(name, L"$MODEL_SPACE")) id = modelSpace_;
        if (id.isNull() && equalsNoCase(name, L"$PAPER_SPACE")) id = paperSpace_;
        if (id.isNull()) id = newBlockRecord(name);
        if (id.isNull()) return;
        if (!definedBlocks_.insert(id.stub()).second) {
            load_.warn(rec_.line(0), "a second definition of block " + dxfQuoted(name) + " skipped");
            return;
        }
        AcDbBlockTableRecord* record = nullptr;
        if (!dxfIsExactlyZero(origin) && acdbOpenObject(record, id, AcDb::kForWrite) == Acad::eOk) {
            record->setOrigin(origin);
            record->close();
        }
        currentBlock_ = id;
        skippingBlock_ = false;
        blockBegin_ = head.handle;
        blockBeginLine_ = rec_.line(0);
        load_.spareGroups() = std::move(spare);
        keepDxfSpareGroups(load_, id, rec_.type());
    }

    // The groups of an ENDBLK or SEQEND record after its head, which a save
    // gives it again from what it ends: its markers, owner, paper-space flag
    // and the common groups of an entity (nothing is drawn of it: a block's
    // end is written on layer 0, a SEQEND on its owner's). It keeps nothing else.
    void takeEndGroups(DxfIn& in) {
        load_.take(0);  // an end, which the save gives again
        for (; !in.atEnd(); in.advance()) {
            // Its line type scale and visibility, which nothing drawn uses,
            // are saved as a plain entity's.
            if (in.code() == 48) in.takeAsWritten(1.0);
            else if (in.code() == 60) in.takeAsWritten(0.0);
            else if (in.code() == 100 || in.code() == 330 || isDxfEntityGroup(in.code(), in.rawValue())) in.take();
            else in.skip("the end of a block or of a sequence keeps nothing of it");
        }
    }

    // Files without a BLOCK_RECORD table (R12) name blocks only in BLOCKS.
    AcDbObjectId newBlockRecord(const std::wstring& r12Name) {
        // R12 names the layout blocks $MODEL_SPACE and $PAPER_SPACE.
        const std::wstring name = equalsNoCase(r12Name, L"$MODEL_SPACE")   ? std::wstring(L"*Model_Space")
                                  : equalsNoCase(r12Name, L"$PAPER_SPACE") ? std::wstring(L"*Paper_Space")
                                                                           : r12Name;
        const std::wstring valid = validSymbolName(name);
        if (valid != name) load_.warn(rec_.line(0), dxfQuoted(name) + " is no block name: taken as " + dxfQuoted(valid));
        auto record = std::make_unique<AcDbBlockTableRecord>();
        record->setName(valid.c_str());
        return addRecord(tableOf(DxfSymbol::kBlock), std::move(record), rec_.line(0));
    }

    // A record the reader makes (the file has none), added to its table.
    AcDbObjectId addRecord(const TableInfo& info, std::unique_ptr<AcDbSymbolTableRecord> record, long line) {
        const std::wstring name = record->name();
        const AcDbObjectId tableId = tableFor(info, line);
        AcDbObjectId id;
        if (tableId.isNull() || !add(std::move(record), 0, tableId, id, line)) return AcDbObjectId();
        load_.loader().appendToTable(tableId, id);
        load_.addName(info.symbol, name, id);
        if (info.root == Root::BlockTable) spaceRoot(name, id);
        return id;
    }

    // --- ENTITIES

    void entities() {
        while (nextRecord()) {
            AcDbObjectId space = inPaperSpace() ? paperSpaceOrNew() : modelSpaceOrNew();
            entity(space);
        }
    }

    // Whether the entity's own groups put it in paper space: its 67 before
    // the marker of another subclass, as readEntityFields reads it. A 67 there
    // belongs to that subclass, and is written back there wherever the entity is.
    bool inPaperSpace() const {
        for (size_t i = 1; i < rec_.size(); ++i) {
            if (rec_.code(i) == 100 && !isDxfEntityGroup(100, rec_.value(i))) return false;
            long long value = 0;
            if (rec_.code(i) == 67) return parseDxfInt(rec_.value(i), value) && value != 0;
        }
        return false;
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

    // False when the section, block or file ended them instead of a SEQEND.
    bool appendFollowers() {
        DxfTag tag;
        bool ended = false;
        while (!ended && next(tag)) {
            if (tag.code == 0 && (tag.value == "ENDSEC" || tag.value == "EOF" || tag.value == "ENDBLK")) {
                load_.warn(tag.line, "SEQEND missing before " + std::string(tag.value));
                r_.pushBack();
                return false;
            }
            addGroup(tag);
            ended = tag.code == 0 && tag.value == "SEQEND";
        }
        while (next(tag)) {
            if (tag.code == 0) {
                r_.pushBack();
                break;
            }
            addGroup(tag);
        }
        return ended;
    }

    // POLYLINE names three classes and DIMENSION several kinds; their flags
    // tell which.
    static bool isPolyline(std::string_view type) { return type == "POLYLINE"; }
    static bool isDimension(std::string_view type) { return type == "DIMENSION"; }

    const DxfKind* entityKind(const std::string& type) const {
        if (!isPolyline(type) && !isDimension(type)) {
            if (const DxfKind* kind = dxfKindNamed(type)) return kind;
            // Classes are found by name without regard to case: a type of the
            // host's own in another case is read as the host reads its own
            // (its class alone would make it without what its kind checks).
            const AcRxClass* cls = rxClassByDxfName(utf8ToWide(type).c_str());
            const std::string name = cls ? wideToUtf8(cls->dxfName()) : type;
            return name != type ? entityKind(name) : nullptr;
        }
        // The record's own flags are its first 70 before its extended data: a
        // later one is a stray group (a vertex's, its 0 lost), which the
        // object keeps aside.
        long long flags = 0;
        for (size_t i = 1; i < rec_.size() && rec_.code(i) != kDxfXDataStart; ++i)
            if (rec_.code(i) == 70) {
                parseDxfInt(rec_.value(i), flags);
                break;
            }
        return isPolyline(type) ? dxfPolylineKind(flags) : dxfDimensionKind(flags);
    }

    // A record in a section or block of entities that is none: skipped.
    bool notAnEntity(const std::string& type, const DxfKind* kind) {
        std::string why;
        if (!isTypeName(type)) why = "a record without a type name";
        else if (isStructural(type)) why = type + " out of place";
        else if (kind && !kind->rxClass()->isDerivedFrom(AcDbEntity::desc())) why = type + ", which is no entity,";
        else if (const DxfClassInfo* listed = kind ? nullptr : listedClass(type); listed && !listed->isEntity)
            why = type + ", which is no entity,";
        if (why.empty()) return false;
        load_.warn(rec_.line(0), why + " skipped");
        return true;
    }

    void entity(AcDbObjectId block) {
        const std::string type(rec_.type());
        const DxfKind* kind = entityKind(type);
        if (notAnEntity(type, kind)) return;
        // Meshes and dimensions of kinds the host has no class for are kept
        // as read, whatever class their type names.
        const bool keptKind = isPolyline(type) || isDimension(type);
        std::unique_ptr<AcDbObject> object(kind ? kind->create() : keptKind ? nullptr : createCustom(type));
        auto* entity = AcDbEntity::cast(object.get());
        if (object && !entity) {
            load_.warn(rec_.line(0), type + ", which is no entity, skipped");
            return;
        }
        const bool unended = !object && ownsFollowers() && !appendFollowers();
        DxfKeptEntity* kept = nullptr;
        const auto keepAsRead = [&] {
            object = std::make_unique<DxfKeptEntity>();
            kept = static_cast<DxfKeptEntity*>(object.get());
            keptInfo(type, true, kept->info);
            entity = kept;
        };
        if (!object) keepAsRead();
        DxfIn in(load_, rec_);
        const DxfObjectHead head = readDxfObjectHead(in);
        const size_t start = in.index();
        auto readEntity = [&] {
            in.seek(start);
            return readEntityFields(*entity, kind, kept ? &kept->groups : nullptr, in);
        };
        if (readEntity() == Acad::eMakeMeProxy) {
            // Filed by a newer version of its class: kept as it was read.
            load_.dropUnboundNames();  // the names the failed read deferred
            keepAsRead();
            readEntity();
        }
        if (load_.takeSkipEntity()) {
            discard(std::move(object));
            return;
        }
        // Saved without one, the next read would take the records after it as its followers.
        if (unended) kept->groups.add(0, "SEQEND");
        finishObject(*object, in, head);
        const bool followed = kind && kind->followerKind() && kind->followedWhen(flag(66));
        AcDbObjectId id;
        AcDbObject* added = object.get();
        if (!add(std::move(object), head, block, id)) return;
        load_.loader().appendToBlock(block, id);
        if (kept) noteHeldObjects(id);
        noteBlockReference(block, *added);
        if (load_.whenAdded()) {
            load_.whenAdded()(id);
            load_.whenAdded() = nullptr;
        }
        if (followed) followers(id, *kind);
    }

    // A block can be part of a cycle of references only if it holds a block
    // reference and one names it: nearly every drawing has no such block and
    // needs no walk over its entities for cycles.
    void noteBlockReference(AcDbObjectId block, const AcDbObject& object) {
        const auto* reference = AcDbBlockReference::cast(&object);
        if (!reference) return;
        blocksReferring_.insert(block.stub());
        const AcDbObjectId target = reference->blockTableRecord();
        if (target.isNull()) blockNamedLater_ = true;  // a name the end of the file may give
        else blocksReferred_.insert(target.stub());
    }

    bool mayHaveBlockCycles() const {
        if (blockNamedLater_) return true;
        for (AcDbStub* block : blocksReferring_)
            if (blocksReferred_.count(block)) return true;
        return false;
    }

    // The records an entity owns after it, up to SEQEND: attributes of a block
    // reference, vertices of a polyline.
    void followers(AcDbObjectId ownerId, const DxfKind& ownerKind) {
        const DxfKind* kind = ownerKind.followerKind();
        const std::string_view childType = kind->dxfName();
        DxfTag tag;
        while (!load_.failed() && next(tag)) {
            if (tag.code != 0) {
                rec_.clear();  // what is skipped is not kept in the reader's window
                continue;
            }
            if (tag.value == "ENDSEC" || tag.value == "EOF" || tag.value == "ENDBLK") {
                load_.warn(tag.line, "SEQEND missing before " + std::string(tag.value));
                sequenceWithoutEnd_ = true;
                r_.pushBack();
                return;
            }
            if (!record(tag)) return;
            DxfIn in(load_, rec_);
            const DxfObjectHead head = readDxfObjectHead(in);
            if (rec_.type() == "SEQEND") {
                takeEndGroups(in);
                keepEnds(ownerId, {0, head.handle}, 0, true);
                return;
            }
            if (rec_.type() != childType) {
                load_.fail(rec_.line(0), std::string(childType) + " or SEQEND expected");
                return;
            }
            std::unique_ptr<AcDbObject> child(kind->create());
            readEntityFields(*AcDbEntity::cast(child.get()), kind, nullptr, in);
            finishObject(*child, in, head);
            AcDbObjectId id;
            if (!add(std::move(child), head, ownerId, id)) return;
            if (load_.loader().appendSubEntity(ownerId, id) != Acad::eOk) {
                load_.fail(rec_.line(0), std::string(childType) + " could not be added");
                return;
            }
        }
    }

    // The common groups into the entity, then its own through its kind. R12
    // files mix the two, without subclass markers. eMakeMeProxy when a custom
    // class cannot read what a newer version of it filed (the caller keeps the
    // record instead, so nothing may refer to this entity).
    Acad::ErrorStatus readEntityFields(AcDbEntity& entity, const DxfKind* kind, DxfRawGroups* kept, DxfIn& in) {
        const size_t start = in.index();
        if (kind) ownGroupsAfterTheirMarker(*kind, start);
        std::vector<DxfSpareGroup>& spare = load_.spareGroups();
        spare.clear();
        readDxfGroups(dxfEntityGroups(), entity, in, true);
        const size_t commonEnd = in.index();
        const bool markers = !in.atEnd() && in.code() == 100;
        if (!markers) {
            in.seek(start);
            spare.clear();  // every group of the record passed the entity's own groups: the kind's pass sorts them
        }
        // After the kind's marker, a group of the entity's common data is the
        // entity's all the same: some writers give them all there.
        if (markers) load_.readingEntity(&entity);
        const Acad::ErrorStatus read = readFields(entity, kind, kept, in, markers ? 0 : commonEnd);
        load_.readingEntity(nullptr);
        if (read == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
        // Without markers, the kind's pass meets the entity's own groups again, read above.
        const void* common = &dxfEntityGroups();
        spare.erase(std::remove_if(spare.begin(), spare.end(),
                                   [common](const DxfSpareGroup& g) {
                                       return g.table != common && isDxfEntityGroup(g.code, g.value);
                                   }),
                    spare.end());
        // Converters leave the layer out of entities on layer 0.
        if (entity.layerId().isNull() && !namesLayer())
            load_.deferName(DxfSymbol::kLayer, L"0", rec_.line(0),
                            [](AcDbObject& user, AcDbObjectId layer) { static_cast<AcDbEntity&>(user).setLayer(layer); });
        return Acad::eOk;
    }

    // Some writers give a kind's own groups before its subclass marker (a
    // CIRCLE's centre and radius before AcDbCircle, a TEXT's string and
    // height). Every group of a code the kind reads is moved after the marker
    // of the section that reads it, keeping its order among those moved, so
    // the kind takes it; one given again after the marker is then given
    // twice, the later the value. Kept aside, a kind's group stood beside
    // the field the save writes, and whether the save read it back as the
    // kind's hung on whether that field was written (a normal or thickness
    // at its default is not): the saved file read otherwise than the file.
    // In a record without that marker, it goes after the first marker after
    // the entity's, from where the kind reads it (as its own, in order,
    // after a marker it does not know; as a group of a section the record
    // lacks after one it knows): kept aside, the save, which gives the
    // section's marker, read it as the kind's (an LWPOLYLINE's width before
    // its first vertex, an ATTDEF's alignment point before
    // AcDbAttributeDefinition without AcDbText).
    void ownGroupsAfterTheirMarker(const DxfKind& kind, size_t start) {
        size_t marker = start;
        bool own = false;  // a group before the marker that is none of the entity's
        for (; marker < rec_.size(); ++marker) {
            const int code = rec_.code(marker);
            if (code == kDxfXDataStart || code == 101) return;
            if (!isDxfEntityGroup(code, rec_.value(marker))) {
                if (code == 100) break;
                own = true;
            }
        }
        if (!own || marker == rec_.size()) return;
        std::vector<std::pair<size_t, const char*>> moved;
        for (size_t i = start; i < marker; ++i) {
            const int code = rec_.code(i);
            if (code == 5 || code == 102 || code == 330 || code == 360 || isDxfEntityGroup(code, rec_.value(i)))
                continue;
            if (const char* section = kind.markerOf(code)) moved.emplace_back(i, section);
        }
        // The last first: each goes right after its marker, before those moved
        // after it. Each one moved from before the first marker moves that up one.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            size_t to = it->first;
            while (to < rec_.size() && !(rec_.code(to) == 100 && rec_.value(to) == it->second)) ++to;
            rec_.moveAfter(it->first, to < rec_.size() ? to : marker);
            --marker;
        }
    }

    bool namesLayer() const {
        for (size_t i = 1; i < rec_.size(); ++i)
            if (rec_.code(i) == 8 && !rec_.value(i).empty()) return true;
        return false;
    }

    // eMakeMeProxy when a custom class cannot read what a newer version of
    // it filed (the caller keeps the record instead); the groups before the
    // extended data that it does not read are said. A record kept as read
    // leaves out the entity's own groups before entityGroupsEnd, which the
    // entity took.
    Acad::ErrorStatus readFields(AcDbObject& object, const DxfKind* kind, DxfRawGroups* kept, DxfIn& in,
                                 size_t entityGroupsEnd = 0) {
        if (kind) {
            kind->read(object, in);
            skipEmbeddedObject(in);
        } else if (kept) {
            // The records that follow (a mesh's vertices) keep their own common
            // groups and extended data; the entity's own extended data, before
            // them, is read as any object's is.
            bool own = true;
            size_t ownXData = 0;
            bool applicationOpen = false;
            for (; !in.atEnd(); in.advance()) {
                own = own && in.code() != 0;
                if (own && (ownXData || in.code() == kDxfXDataStart)) {
                    if (!ownXData) ownXData = in.index();
                    continue;
                }
                if (in.index() < entityGroupsEnd && own && isDxfEntityGroup(in.code(), in.rawValue())) continue;
                // A 102 that neither opens a group of an application nor ends
                // the open one is skipped, as among the common groups: kept,
                // it would come first in the save where a reference before it
                // is left out, and be skipped only there.
                if (own && in.code() == 102) {
                    const bool opens = in.rawValue().starts_with('{');
                    if (!opens && !(applicationOpen && in.rawValue() == "}")) {
                        in.skip("it opens no group of an application");
                        continue;
                    }
                    applicationOpen = opens;
                }
                kept->add(in.code(), keptGroupValue(in));
            }
            if (ownXData) in.seek(ownXData);
        } else {
            DxfInFiler filer(in);
            if (object.dxfInFields(&filer) == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
            // Where its class stopped, having read all it could (or given up).
            for (; !in.atEnd() && in.code() != kDxfXDataStart; in.advance()) in.skip("its class does not read it");
        }
        return Acad::eOk;
    }

    // An embedded object (101) the kind did not take: said where it starts,
    // with what it holds.
    void skipEmbeddedObject(DxfIn& in) {
        if (in.atEnd() || in.code() != 101) return;
        in.skip("the host keeps no embedded object of a " + std::string(rec_.type()));
        for (in.advance(); !in.atEnd() && in.code() != kDxfXDataStart && in.code() != 0; in.advance()) in.take();
    }

    // An object of a custom class registered with the host, or null.
    AcDbObject* createCustom(const std::string& type) {
        const std::wstring name = utf8ToWide(type);
        AcRxClass* cls = rxClassByDxfName(name.c_str());
        return cls ? AcDbObject::cast(cls->create()) : nullptr;
    }

    // What CLASSES says of a type: the host's word for the classes it
    // describes itself (the wipeout variables it files as an object, whatever
    // a file says), else the file's.
    const DxfClassInfo* listedClass(const std::string& type) const {
        if (const DxfClassInfo* host = dxfHostClass(type)) return host;
        const auto it = classes_.find(type);
        return it == classes_.end() ? nullptr : &it->second;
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

    // The named-object dictionary is the section's first record; a file that
    // starts it otherwise gets the first dictionary.
    void objects() {
        bool first = true;
        while (nextRecord()) {
            const AcDbObjectId id = object();
            if (namedObjects_.isNull() && AcDbDictionary::cast(id.isNull() ? nullptr : id.stub()->object)) {
                if (!first) load_.warn(rec_.line(0), "the first object is no dictionary: this one is the drawing's root");
                namedObjects_ = id;
                load_.loader().setRoot(Root::NamedObjects, id);
            }
            first = false;
        }
    }

    AcDbObjectId object() {
        const std::string type(rec_.type());
        const DxfKind* kind = dxfKindNamed(type);
        if (!isTypeName(type) || isStructural(type)) {
            load_.warn(rec_.line(0), (isTypeName(type) ? type + " out of place" : std::string("a record without a type name")) +
                                         " skipped");
            return AcDbObjectId();
        }
        std::unique_ptr<AcDbObject> object(kind ? kind->create() : createCustom(type));
        if (AcDbEntity::cast(object.get()) || AcDbSymbolTable::cast(object.get()) ||
            AcDbSymbolTableRecord::cast(object.get())) {
            load_.warn(rec_.line(0), type + " among the objects skipped");
            return AcDbObjectId();
        }
        DxfKeptObject* kept = nullptr;
        const auto keepAsRead = [&] {
            object = std::make_unique<DxfKeptObject>();
            kept = static_cast<DxfKeptObject*>(object.get());
            keptInfo(type, false, kept->info);
        };
        if (!object) keepAsRead();
        load_.dictionaryEntries().clear();
        load_.spareGroups().clear();
        DxfIn in(load_, rec_);
        const DxfObjectHead head = readDxfObjectHead(in);
        const size_t start = in.index();
        if (readFields(*object, kind, kept ? &kept->groups : nullptr, in) == Acad::eMakeMeProxy) {
            load_.dropUnboundNames();
            keepAsRead();
            load_.dictionaryEntries().clear();
            load_.spareGroups().clear();
            in.seek(start);
            readFields(*object, kind, &kept->groups, in);
        }
        finishObject(*object, in, head);
        AcDbObjectId id;
        if (!add(std::move(object), head, head.owner, id)) return AcDbObjectId();
        addDictionaryEntries(id);
        if (kept) noteHeldObjects(id);
        else if (const auto* xrecord = AcDbXrecord::cast(id.stub()->object)) noteXrecordReferences(id, *xrecord);
        return id;
    }

    // A record the host keeps as read holds objects all the same: a
    // dictionary of such a kind (one with a default, ACDBDICTIONARYWDFLT) its
    // (3 key) and (350 or 360 handle) pairs after its AcDbDictionary marker,
    // any record the objects it names by a 360 (a layer index its id
    // buffers). Their objects are looked up once the whole file is read (see
    // ownHeldObjects): a handle that names none stays in the kept groups, as
    // read. The 360 of an extension dictionary (in a 102 group) is linked as
    // such.
    void noteHeldObjects(AcDbObjectId holder) {
        bool inDictionary = false;
        bool inApplicationGroup = false;
        for (size_t i = 1; i < rec_.size() && rec_.code(i) != kDxfXDataStart && rec_.code(i) != 0; ++i) {
            const int code = rec_.code(i);
            if (code == 100) inDictionary = rec_.value(i) == "AcDbDictionary";
            if (code == 102) inApplicationGroup = !rec_.value(i).empty() && rec_.value(i)[0] == '{';
            const bool entry = inDictionary && code == 350 && rec_.code(i - 1) == 3;
            unsigned long long handle = 0;
            if ((entry || (code == 360 && !inApplicationGroup)) && parseDxfHandle(rec_.value(i), handle) && handle != 0)
                heldObjects_.push_back({holder, AcDbObjectId(), handle});
        }
    }

    // An xrecord's references are looked at once the whole file is read (see
    // xrecordReferencesToWhatIsNotSavedLeftOut); an object it names by a 360
    // is held by it, as one a kept record names so.
    void noteXrecordReferences(AcDbObjectId id, const AcDbXrecord& xrecord) {
        bool any = false;
        xrecord.forEachGroup([&](const XDataGroup& g) {
            const AcDbObjectId named = dxfGroupId(g);
            if (g.kind != ValueKind::Name || named.isNull()) return;
            any = true;
            if (g.code == 360) heldObjects_.push_back({id, named, 0});
        });
        if (any) xrecordsWithReferences_.push_back(id);
    }

    // A key given twice keeps its last entry, as setting it twice would.
    void addDictionaryEntries(AcDbObjectId dictionaryId) {
        std::vector<DxfLoad::Entry>& entries = load_.dictionaryEntries();
        std::unordered_set<std::wstring> keys;
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (entry->waiting) {
                load_.warn(entry->line, "dictionary key " + dxfQuoted(entry->key) + " without its object skipped");
            } else if (entry->key.empty() || entry->id.isNull()) {
                load_.warn(entry->line ? entry->line : rec_.line(0), "a dictionary entry without a key or an object skipped");
            } else if (keys.insert(upperCase(entry->key)).second) {
                continue;
            }
            entry->key.clear();
        }
        for (const DxfLoad::Entry& entry : entries) {
            if (entry.key.empty()) continue;
            load_.loader().appendDictionaryEntry(dictionaryId, entry.key.c_str(), entry.id);
            heldObjects_.push_back({dictionaryId, entry.id, 0});
        }
    }

    // An object a dictionary of any kind holds, or a record names by a 360
    // (see noteHeldObjects), belongs to it when its own chain of owners
    // reaches nothing the drawing keeps (it names no owner, or an owner the
    // file lacks or that belongs to nothing), as the audit would have it: else
    // saving would leave it out, and the holder's reference would name nothing
    // the file holds. Not the drawing's root, nor a table (they belong to no
    // object). An object is given to its holder only once that holder belongs to the drawing,
    // so no loop of owners can arise, and what it owns is kept with it. Each
    // object's chain is walked once: the repair stays linear in the file
    // however long the chains are.
    void ownHeldObjects() {
        std::unordered_map<AcDbStub*, std::vector<AcDbStub*>> waiting;  // holder -> objects it holds
        for (auto [holder, entry, handle] : heldObjects_) {
            if (entry.isNull() && db_->getAcDbObjectId(entry, false, AcDbHandle::fromValue(handle)) != Acad::eOk)
                continue;
            const AcDbObject* object = entry.stub()->object;
            if (!object || entry == namedObjects_ || entry == holder || AcDbSymbolTable::cast(object) ||
                AcDbSymbolTableRecord::cast(object) || AcDbEntity::cast(object) || object->ownerId() == holder ||
                !belongsToNothing(entry.stub()))
                continue;
            if (belongsToNothing(holder.stub())) waiting[holder.stub()].push_back(entry.stub());
            else giveToHolder(entry.stub(), holder.stub(), waiting);
        }
        heldObjects_.clear();
        belongs_.clear();
        ownedBy_.clear();
    }

    // Gives object to its holder, which belongs to the drawing; then so does
    // every object owned through it, and the objects that waited for one of
    // them are given in turn.
    void giveToHolder(AcDbStub* object, AcDbStub* holderOfObject,
                      std::unordered_map<AcDbStub*, std::vector<AcDbStub*>>& waiting) {
        std::vector<std::pair<AcDbStub*, AcDbStub*>> gifts{{object, holderOfObject}};
        std::vector<AcDbStub*> kept;
        while (!gifts.empty()) {
            const auto [entry, holder] = gifts.back();
            gifts.pop_back();
            if (belongs_[entry] != Belongs::kNothing) continue;  // kept meanwhile through another
            const AcDbObjectId owner = entry->object->ownerId();
            const std::string named = owner.isNull() ? std::string(" names no owner")
                                                     : " names owner " + dxfHandleText(owner.handle().value()) +
                                                           ", which belongs to nothing";
            const AcDbObjectId holderId(holder);
            load_.loader().amend(AcDbObjectId(entry), [holderId](AcDbObject& o) { o.setOwnerId(holderId); });
            std::string holderKind = dxfRecordType(*holder->object);
            if (holderKind.find("DICTIONARY") != std::string::npos) holderKind = "dictionary";  // one with a default too
            load_.warn("object " + dxfHandleText(AcDbObjectId(entry).handle().value()) + named + ": owned by " +
                       holderKind + " " + dxfHandleText(holderId.handle().value()) + ", which holds it");
            belongs_[entry] = Belongs::kSomething;
            kept.assign(1, entry);
            while (!kept.empty()) {
                AcDbStub* at = kept.back();
                kept.pop_back();
                for (AcDbStub* owned : ownedBy_[at]) {
                    if (belongs_[owned] != Belongs::kNothing) continue;
                    belongs_[owned] = Belongs::kSomething;
                    kept.push_back(owned);
                }
                if (const auto w = waiting.find(at); w != waiting.end()) {
                    for (AcDbStub* next : w->second) gifts.emplace_back(next, at);
                    waiting.erase(w);
                }
            }
        }
    }

    // Whether an object's chain of owners ends short of the root and of every
    // entity, table and record (at no owner, an owner the file lacks, or a
    // loop): saving would keep nothing of it. The answer is kept for every
    // object of the chain, and who owns whom among those that belong to
    // nothing, for giveToHolder.
    bool belongsToNothing(AcDbStub* start) {
        std::vector<AcDbStub*> chain;
        Belongs answer = Belongs::kNothing;
        for (AcDbStub* at = start; at && at->object; at = at->object->ownerId().stub()) {
            const auto [known, fresh] = belongs_.try_emplace(at, Belongs::kWalking);
            if (!fresh) {
                if (known->second != Belongs::kWalking) answer = known->second;  // else a loop
                break;
            }
            chain.push_back(at);
            const AcDbObject* o = at->object;
            if (at == namedObjects_.stub() || AcDbEntity::cast(o) || AcDbSymbolTable::cast(o) ||
                AcDbSymbolTableRecord::cast(o)) {
                answer = Belongs::kSomething;
                break;
            }
        }
        for (AcDbStub* at : chain) {
            belongs_[at] = answer;
            AcDbStub* owner = at->object->ownerId().stub();
            if (answer == Belongs::kNothing && owner && owner->object) ownedBy_[owner].push_back(at);
        }
        return belongs_[start] != Belongs::kSomething;
    }

    // --- the end

    bool finish() {
        load_.tellUndecodable(r_.lineCount());  // bytes decoded where no line was at hand
        resolveDeferredNames();
        for (const auto& [name, value] : namedVariables_) {
            const Root root = name == L"CLAYER" ? Root::Clayer : name == L"TEXTSTYLE" ? Root::Textstyle : Root::Celtype;
            const DxfSymbol table = root == Root::Clayer ? DxfSymbol::kLayer
                                    : root == Root::Textstyle ? DxfSymbol::kStyle
                                                              : DxfSymbol::kLinetype;
            // A record the file lacks is made, as for an entity that names it.
            AcDbObjectId id = load_.findName(table, value.first);
            if (id.isNull() && !value.first.empty()) id = makeRecord(table, value.first, value.second);
            if (!id.isNull()) load_.loader().setRoot(root, id);
            else load_.warn(value.second, "$" + wideToUtf8(name) + " names no " + dxfRecordWord(table) +
                                              ": the drawing's default kept");
        }
        // Every object is in by now: the repairs below name their handles. A
        // handle referred to that no object has is none of the drawing's.
        AcArray<AcDbHandle> unresolved;
        load_.loader().setAsideUnresolved(unresolved);
        giveHandles();
        resolvePointers();
        // What the host adds from here on (the defaults a drawing has) takes
        // handles none of the file's.
        if (const unsigned long long first = firstFreeHandle(); first > db_->handseed().value())
            db_->setHandseed(AcDbHandle::fromValue(first));
        giveEndsTheirOwnHandles();
        ownHeldObjects();
        linkExtensionDictionaries();
        linkGroupMembers();
        if (mayHaveBlockCycles()) breakDxfBlockCycles(load_);
        applyDxfWipeoutVariables(db_);
        if (load_.loader().finish(&unresolved) == Acad::eOutOfRange)
            return load_.fail(r_.lineCount(), "the file's handles reach FFFFFFFFFFFFFFFF, the last there is, and leave "
                                              "none for the tables and records every drawing has that it lacks");
        dropDanglingReferences(unresolved);
        if (!unresolved.isEmpty()) plainDashesOfStylesNotHeld();
        if (!xrecordsWithReferences_.empty()) xrecordReferencesToWhatIsNotSavedLeftOut();
        if (handseed_ > db_->handseed().value()) db_->setHandseed(AcDbHandle::fromValue(handseed_));
        // Ends the file gave no handles get them now, once, as a save would
        // ask: later saves, whatever was erased or given back by then, give
        // each block and sequence the same.
        if (endsWithoutHandles()) takeDxfEndHandles(db_);
        DxfMemoBase::settleAll(db_);
        return true;
    }

    // Whether a block or sequence end has no handle from the file, which a
    // save would give it: an end the file gives without one (an R12 file
    // without handles), the ends of a block it gives no BLOCK and ENDBLK
    // records (the model and paper space the host adds to a file without
    // them), of a sequence it ends without SEQEND.
    bool endsWithoutHandles() const {
        if (sequenceWithoutEnd_) return true;
        std::unordered_set<AcDbStub*> blocksWithEnds;
        for (const KeptEnds& kept : keptEnds_) {
            if (!kept.ends.end || (!kept.sequence && !kept.ends.begin)) return true;
            if (!kept.sequence) blocksWithEnds.insert(kept.owner.stub());
        }
        AcDbBlockTable* table = nullptr;
        if (db_->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
        AcDbBlockTableIterator* it = nullptr;
        table->newIterator(it);
        bool without = false;
        for (AcDbObjectId id; it && !it->done() && !without; it->step())
            without = it->getRecordId(id) == Acad::eOk && !blocksWithEnds.count(id.stub());
        delete it;
        table->close();
        return without;
    }

    // The records that begin and end a block or a sequence are no objects of
    // the database, which gives their handles at a save while they are free:
    // kept as the file gives them, checked once every object is in.
    void keepEnds(AcDbObjectId owner, DxfBlockEnds ends, long beginLine, bool sequence) {
        rememberDxfBlockEnds(db_, owner, ends);
        keptEnds_.push_back({owner, ends, beginLine, rec_.line(0), sequence});
    }

    // The first handle the host may give: after every handle the file gives
    // an object or refers to (the records that begin and end blocks and
    // sequences, which are no objects here, among them) and after its
    // $HANDSEED. Handles so high that no more fit after them leave it 0. A
    // handle only referred to, so high that it would leave none, names no
    // object (that would give it): the reference to it is dropped, and it is
    // no handle of the drawing.
    unsigned long long firstFreeHandle(size_t room = 0) const {
        const DxfStreamCheck& check = check_.result();
        const bool referredFits = check.maxReferred + 1 != 0 && check.maxReferred + 1 + room < kStandIn;
        const unsigned long long after = std::max(check.maxHandle, referredFits ? check.maxReferred : 0) + 1;
        if (after == 0 || after + room >= kStandIn) return 0;
        return handseed_ > after && handseed_ + room < kStandIn ? handseed_ : after;
    }

    // A block's or a sequence's end that has the handle of an object, or of
    // another such record, gets one of its own, as an object does (the next
    // save would otherwise give it one without a word).
    void giveEndsTheirOwnHandles() {
        std::unordered_set<unsigned long long> taken;
        for (KeptEnds& kept : keptEnds_) {
            bool changed = false;
            const auto own = [&](unsigned long long& handle, long line, const char* type) {
                if (handle == 0) return;
                AcDbObjectId id;
                const bool object = db_->getAcDbObjectId(id, false, AcDbHandle::fromValue(handle)) == Acad::eOk &&
                                    id.stub()->object;
                if (!object && taken.insert(handle).second) return;
                const unsigned long long given = db_->handseed().value();
                if (db_->setHandseed(AcDbHandle::fromValue(given + 1)) != Acad::eOk) return;
                load_.warn(line, "handle " + dxfHandleText(handle) + " used twice: this " + type + " gets handle " +
                                     dxfHandleText(given));
                handle = given;
                taken.insert(given);
                changed = true;
            };
            own(kept.ends.begin, kept.beginLine, "BLOCK");
            own(kept.ends.end, kept.endLine, kept.sequence ? "SEQEND" : "ENDBLK");
            if (changed) rememberDxfBlockEnds(db_, kept.owner, kept.ends);
        }
    }

    // Objects that came without a handle (or with one used before) get
    // handles above every handle the file uses and its $HANDSEED, in the
    // order they were read.
    void giveHandles() {
        if (standIns_.empty()) return;
        // Handles so high that the stand-ins reach them are left as they are.
        const unsigned long long first = firstFreeHandle(standIns_.size());
        std::vector<std::pair<AcDbObjectId, AcDbHandle>> moves;
        for (size_t i = 0; i < standIns_.size(); ++i)
            moves.emplace_back(standIns_[i].id, AcDbHandle::fromValue(first + i));
        if (first != 0 && load_.loader().rehandle(moves) != Acad::eOk) return;
        for (const StandIn& standIn : standIns_)
            if (standIn.warning != DxfLoad::kNoWarning)
                load_.completeWarning(standIn.warning, dxfHandleText(standIn.id.handle().value()));
    }

    // Names given after the objects that use them are set now; a name the
    // file never gives is made, with default properties, as other CAD
    // programs do.
    void resolveDeferredNames() {
        // Every drawing has layer 0, whether the file lists it or not.
        if (load_.findName(DxfSymbol::kLayer, L"0").isNull()) makeRecord(DxfSymbol::kLayer, L"0", 0, true);
        for (const DxfLoad::DeferredName& deferred : load_.deferredNames()) {
            if (!deferred.pointer.empty()) continue;  // see resolvePointers
            AcDbObjectId record = load_.findName(deferred.table, deferred.name);
            if (record.isNull()) record = makeRecord(deferred.table, deferred.name, deferred.line);
            if (record.isNull() || !deferred.set || deferred.user.isNull()) continue;
            load_.loader().amend(deferred.user, [&](AcDbObject& user) { deferred.set(user, record); });
        }
    }

    // Pointer groups that hold no handle: what each names by name is looked
    // up (once every object has its handle for good: a group kept as read
    // takes the handle of the record), never made.
    void resolvePointers() {
        std::vector<const DxfLoad::DeferredName*> pointers;
        for (const DxfLoad::DeferredName& deferred : load_.deferredNames())
            if (!deferred.pointer.empty() && !deferred.user.isNull()) pointers.push_back(&deferred);
        // Said in the order of the file (fields are taken as they are read,
        // the groups kept aside once their object is).
        std::stable_sort(pointers.begin(), pointers.end(), [](auto* a, auto* b) { return a->line < b->line; });
        for (const DxfLoad::DeferredName* at : pointers) {
            const DxfLoad::DeferredName& pointer = *at;
            const AcDbObjectId record = pointer.name.empty() || pointer.table == DxfSymbol::kCount
                                            ? AcDbObjectId()
                                            : load_.findName(pointer.table, pointer.name);
            load_.warn(pointer.line, DxfLoad::pointerOutcome(pointer, record));
            if (!record.isNull() && pointer.set)
                load_.loader().amend(pointer.user, [&](AcDbObject& user) { pointer.set(user, record); });
        }
    }

    AcDbObjectId makeRecord(DxfSymbol symbol, const std::wstring& name, long line, bool quietly = false) {
        const TableInfo& info = tableOf(symbol);
        // Made empty, the block would draw nothing where its maker drew something.
        if (asWritten_ && symbol == DxfSymbol::kBlock && !quietly) {
            load_.fail(line, "block " + dxfQuoted(name) + " is referred to, but the file does not define it");
            return AcDbObjectId();
        }
        std::unique_ptr<AcDbSymbolTableRecord> record(AcDbSymbolTableRecord::cast(dxfKindNamed(info.name)->create()));
        // A standard record is no repair: every drawing has it.
        const wchar_t* standard = standardRecordName(symbol, name);
        quietly = quietly || standard;
        const std::wstring valid = standard ? standard : validSymbolName(name);
        record->setName(valid.c_str());
        if (auto* layer = AcDbLayerTableRecord::cast(record.get())) {
            const std::wstring continuous = L"Continuous";
            AcDbObjectId linetype = load_.findName(DxfSymbol::kLinetype, continuous);
            // As a drawing without one would get anyway.
            if (linetype.isNull()) linetype = makeRecord(DxfSymbol::kLinetype, continuous, line, true);
            layer->setLinetypeObjectId(linetype);
        }
        if (!quietly)
            load_.warn(line, "the " + std::string(info.name) + " table has no " + recordWord(info) + " " + dxfQuoted(name) +
                                 ": made" + (valid == name ? std::string() : " as " + dxfQuoted(valid)) +
                                 " with default properties");
        return addRecord(info, std::move(record), line);
    }

    // Extension dictionaries are linked once every object is read; a
    // reference to something else is dropped.
    void linkExtensionDictionaries() {
        for (const ExtensionDictionary& link : extensionDictionaries_) {
            AcDbObject* target = link.dictionary.stub()->object;
            if (AcDbDictionary::cast(target)) {
                load_.loader().setExtensionDictionary(link.owner, link.dictionary);
            } else if (target) {
                load_.warn(link.line, "extension dictionary " + dxfHandleText(link.dictionary.handle().value()) +
                                          " is no dictionary: the reference is dropped");
            }
        }
    }

    // A group's own list makes its members: each member names the group
    // among its reactors (some programs write none, and members are members
    // all the same), and a link to a group that does not hold the entity is
    // dropped.
    void linkGroupMembers() {
        for (const auto& [holder, line] : reactorHolders_) {
            const AcDbObject* object = holder.stub()->object;
            if (!object) continue;
            for (const AcDbObjectId& reactor : object->persistentReactorIds()) {
                const auto* group = AcDbGroup::cast(reactor.stub()->object);
                if (!group || group->has(AcDbEntity::cast(object))) continue;
                load_.loader().amend(holder, [reactor](AcDbObject& o) { o.removePersistentReactor(reactor); });
                load_.warn(line, "object " + dxfHandleText(holder.handle().value()) + " names group " +
                                     dxfHandleText(reactor.handle().value()) + ", which does not hold it: the link is dropped");
            }
        }
        for (const AcDbObjectId& groupId : groups_) {
            const auto* group = AcDbGroup::cast(groupId.stub()->object);
            AcDbObjectIdArray members;
            if (group) group->allEntityIds(members);
            // Only an entity is a member that links back: a damaged list can
            // name the group itself or another object, kept as listed.
            for (const AcDbObjectId& member : members)
                if (AcDbEntity::cast(member.stub()->object) && !member.stub()->object->hasPersistentReactor(groupId))
                    load_.loader().amend(member, [groupId](AcDbObject& o) { o.addPersistentReactor(groupId); });
        }
    }

    // References to handles the file gives no object: they name nothing, as
    // references to erased objects do, and are not saved.
    void dropDanglingReferences(const AcArray<AcDbHandle>& unresolved) {
        std::vector<std::pair<long, unsigned long long>> dangling;
        for (int i = 0; i < unresolved.length(); ++i)
            dangling.emplace_back(load_.referenceLine(unresolved[i].value()), unresolved[i].value());
        std::sort(dangling.begin(), dangling.end());
        for (const auto& [line, handle] : dangling)
            load_.warn(line ? line : r_.lineCount(), "handle " + dxfHandleText(handle) + " refers to no object: the reference is dropped");
    }

    // An xrecord's reference is an item of its data, which the save leaves
    // out when it names an object the file does not hold (a reference to an
    // object not saved is no group): one to a handle the file gives no object
    // (said as such), or to an object that belongs to nothing or is of a kind
    // later versions do not have, which the save leaves out too. It is left
    // out as read, so that the data the file gives is the data its save gives
    // back; a null one (handle 0) keeps its place.
    void xrecordReferencesToWhatIsNotSavedLeftOut() {
        const auto notSaved = [this](AcDbObjectId id) {
            return !id.isNull() && (!id.stub()->object || belongsToNothing(id.stub()) ||
                                    isDxfEntityWithoutLaterForm(*id.stub()->object));
        };
        const auto leftOut = [&](int code, AcDbObjectId named) {
            return valueKindOf(code) == ValueKind::Name && notSaved(named);
        };
        for (const AcDbObjectId& id : xrecordsWithReferences_) {
            if (notSaved(id)) continue;  // nothing of it is saved
            bool any = false;
            static_cast<const AcDbXrecord*>(id.stub()->object)->forEachGroup([&](const XDataGroup& g) {
                const AcDbObjectId named = dxfGroupId(g);
                if (!leftOut(g.code, named)) return;
                any = true;
                if (const AcDbObject* object = named.stub()->object)
                    load_.warn("xrecord " + dxfHandleText(id.handle().value()) + " refers to object " +
                               dxfHandleText(named.handle().value()) +
                               (isDxfEntityWithoutLaterForm(*object) ? ", which the save leaves out"
                                                                     : ", which belongs to nothing") +
                               ": the reference is dropped");
            });
            if (!any) continue;
            load_.loader().amend(id, [&](AcDbObject& o) {
                auto& xrecord = static_cast<AcDbXrecord&>(o);
                resbuf* data = nullptr;
                xrecord.rbChain(&data);
                for (resbuf** at = &data; *at;) {
                    AcDbObjectId named;
                    if (valueKindOf((*at)->restype) == ValueKind::Name) acdbGetObjectId(named, (*at)->resval.rlname);
                    if (!leftOut((*at)->restype, named)) {
                        at = &(*at)->rbnext;
                        continue;
                    }
                    resbuf* gone = *at;
                    *at = gone->rbnext;
                    gone->rbnext = nullptr;
                    acutRelRb(gone);
                }
                xrecord.setFromRbChain(data);
                acutRelRb(data);
            });
        }
        belongs_.clear();
        ownedBy_.clear();
    }

    // A dash whose shape names a style the file does not hold, and no shape
    // number, draws nothing: it is a plain dash from the start (its shape's
    // scale, rotation and offset gone with the reference, which is said), as
    // the save writes it and the next read makes it.
    void plainDashesOfStylesNotHeld() {
        AcDbLinetypeTable* table = nullptr;
        if (db_->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk) return;
        std::vector<AcDbObjectId> records;
        AcDbLinetypeTableIterator* it = nullptr;
        table->newIterator(it);
        for (AcDbObjectId id; it && !it->done(); it->step())
            if (it->getRecordId(id) == Acad::eOk) records.push_back(id);
        delete it;
        table->close();
        AcDbLinetypeTableRecord fresh;
        fresh.setNumDashes(1);
        const auto drawsNothing = [](const AcDbLinetypeTableRecord& o, int i) {
            const ACHAR* text = nullptr;
            o.textAt(i, text);
            const AcDbObjectId style = o.shapeStyleAt(i);
            return (!text || !*text) && o.shapeNumberAt(i) == 0 && !style.isNull() && !style.stub()->object;
        };
        for (const AcDbObjectId& id : records) {
            const auto* record = AcDbLinetypeTableRecord::cast(id.stub()->object);
            if (!record) continue;
            bool plain = false;
            for (int i = 0; i < record->numDashes(); ++i) plain = plain || drawsNothing(*record, i);
            if (!plain) continue;
            load_.loader().amend(id, [&](AcDbObject& o) {
                auto& linetype = static_cast<AcDbLinetypeTableRecord&>(o);
                for (int i = 0; i < linetype.numDashes(); ++i) {
                    if (!drawsNothing(linetype, i)) continue;
                    linetype.setShapeStyleAt(i, AcDbObjectId());
                    linetype.setShapeScaleAt(i, fresh.shapeScaleAt(0));
                    linetype.setShapeRotationAt(i, fresh.shapeRotationAt(0));
                    linetype.setShapeOffsetAt(i, fresh.shapeOffsetAt(0));
                }
            });
        }
    }

    struct ExtensionDictionary {
        AcDbObjectId owner;
        AcDbObjectId dictionary;
        long line;
    };

    DxfTagReader& r_;
    AcDbDatabase* db_;
    std::optional<DxfGroupAccounts> accounts_;
    DxfLoad load_;
    DxfRecord rec_;
    const bool asWritten_;  // see DxfRead
    XDataBuilder xdata_;  // the object's extended data, reused from object to object
    const DxfApplicationNamer applicationNamer_{[this](std::string_view app) { return keptApplication(app); }};
    DxfRawMap<std::string> registeredApps_;  // see keptApplication, in UTF-8
    std::string unregisteredApp_;
    // Handles far above any a file gives, for objects that come without one.
    static constexpr unsigned long long kStandIn = 1ull << 62;
    struct StandIn {
        AcDbObjectId id;
        size_t warning;  // the warning that names its handle, if any
    };
    DxfStreamChecker check_;
    unsigned long long nextStandIn_ = kStandIn;
    std::vector<StandIn> standIns_;
    // The objects each holder holds: the entries of every dictionary read and
    // the objects a kept record or an xrecord names by a 360 (a kept record's
    // by handle; see noteHeldObjects, noteXrecordReferences).
    struct HeldEntry {
        AcDbObjectId dictionary;
        AcDbObjectId entry;
        unsigned long long handle;
    };
    std::vector<HeldEntry> heldObjects_;
    std::vector<AcDbObjectId> xrecordsWithReferences_;  // see noteXrecordReferences
    unsigned long long handseed_ = 0;
    std::map<std::wstring, std::pair<std::wstring, long>> namedVariables_;  // with the line of the name
    std::vector<std::pair<unsigned long long, long>> listedStyles_;        // see tellListedStyles
    std::map<std::string, DxfClassInfo> classes_;
    std::map<Root, AcDbObjectId> tableIds_;
    std::vector<ExtensionDictionary> extensionDictionaries_;
    std::vector<std::pair<AcDbObjectId, long>> reactorHolders_;  // objects read with reactors, and their lines
    std::vector<AcDbObjectId> groups_;
    std::unordered_set<AcDbStub*> definedBlocks_;
    std::unordered_set<AcDbStub*> blocksReferring_;  // see noteBlockReference
    std::unordered_set<AcDbStub*> blocksReferred_;
    bool blockNamedLater_ = false;
    AcDbObjectId modelSpace_;
    AcDbObjectId paperSpace_;
    AcDbObjectId namedObjects_;
    // What ownHeldObjects learns of the chains of owners.
    enum class Belongs : unsigned char { kWalking, kSomething, kNothing };
    std::unordered_map<AcDbStub*, Belongs> belongs_;
    std::unordered_map<AcDbStub*, std::vector<AcDbStub*>> ownedBy_;  // among those that belong to nothing
    std::string lastKnownSection_;
    AcDbObjectId currentBlock_;
    bool skippingBlock_ = false;
    bool sawEof_ = false;
    unsigned long long blockBegin_ = 0;
    long blockBeginLine_ = 0;
    // Whether the file ended a sequence of records an entity owns without its SEQEND.
    bool sequenceWithoutEnd_ = false;
    // The handles of the BLOCK and ENDBLK records of each block and of the
    // SEQEND after each sequence, with the lines of their records.
    struct KeptEnds {
        AcDbObjectId owner;
        DxfBlockEnds ends;
        long beginLine;
        long endLine;
        bool sequence;
    };
    std::vector<KeptEnds> keptEnds_;
};

}  // namespace

bool readDxfDatabase(DxfTagReader& reader, AcDbDatabase* db, std::string& error, std::vector<std::string>& warnings,
                     std::vector<std::string>* unaccounted, DrawingRead how) {
    Reader r(reader, db, unaccounted, how);
    const bool ok = r.run();
    error = r.error();
    warnings = r.warnings();
    return ok;
}

}  // namespace cadhost
