// Non-graphical objects: dictionaries, xrecords, layouts, groups and draw orders.

#include "DxfCommon.h"
#include "DxfGroupCodes.h"
#include "DxfKeptValues.h"
#include "DxfKinds.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbSymbolTable.h"
#include "AcDbFiler.h"
#include "AcDbGroup.h"
#include "AcDbLayout.h"
#include "AcDbSortentsTable.h"
#include "AdsResBuf.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cadhost {

namespace {

// The hard-owner flag, before the entries: as read while the dictionary is
// unchanged (a file may give 280 0), else given when it is set. A second 280
// is no flag: kept aside, after the entries; then the flag is given as 0 too,
// or the next read would take that second one for it.
void writeHardOwnerFlag(const AcDbDictionary& o, DxfOut& out, int c) {
    const std::vector<DxfSpareGroup>* spare = out.spareGroupsOf(o.objectId());
    const bool secondFlag =
        spare && std::any_of(spare->begin(), spare->end(), [c](const DxfSpareGroup& g) { return g.code == c; });
    if (o.isTreatElementsAsHard() || secondFlag) out.writer().integer(c, o.isTreatElementsAsHard() ? 1 : 0);
}
void readHardOwnerFlag(AcDbDictionary& o, DxfIn& in) { o.setTreatElementsAsHard(in.integer() != 0); }

// An entry's object given apart from its key, other groups between them:
// the object of the last key still waiting for one, said; else an entry
// without a key, which the reader says and skips.
void readEntryApart(AcDbDictionary&, DxfIn& in) {
    std::vector<DxfLoad::Entry>& entries = in.load().dictionaryEntries();
    const long line = in.line() + 1;
    const AcDbObjectId id = in.id();
    if (entries.empty() || !entries.back().waiting) {
        entries.push_back({std::wstring(), id, line});
        return;
    }
    DxfLoad::Entry& entry = entries.back();
    entry.waiting = false;
    entry.id = id;
    in.load().warn(line, "the object of dictionary key " + dxfQuoted(entry.key) + " (line " + std::to_string(entry.line) +
                             ") comes after other groups: taken as its entry");
}

const DxfKind* dictionaryKind() {
    using T = AcDbDictionary;
    return new DxfKindOf<T>(
        "DICTIONARY",
        {{"AcDbDictionary",
          {dxfKeptGroup<T, writeHardOwnerFlag, readHardOwnerFlag>(280),
           dxfKeptConstant<T, 1>(281),  // how a copy of the dictionary takes its entries
           {3,
            [](const T& o, DxfOut& out, int c) {
                // A hard owner names its entries as such (360), others softly (350).
                const int entryCode = o.isTreatElementsAsHard() ? 360 : 350;
                AcDbDictionaryIterator* it = o.newIterator();
                for (; it && !it->done(); it->next()) {
                    if (!out.isWritten(it->objectId())) continue;
                    out.writer().text(c, std::wstring_view(it->name()));
                    out.reference(entryCode, it->objectId());
                }
                delete it;
            },
            [](T&, DxfIn& in) {
                // A key is a name: a null byte in it would end it where the
                // key is written, after two keys were told apart by what follows.
                std::wstring key = in.text();
                std::erase(key, L'\0');
                const long line = in.line() + 1;
                AcDbObjectId id;
                const bool followed = in.nextCode() == 350 || in.nextCode() == 360;
                if (followed) {
                    in.advance();
                    id = in.id();
                }
                // Without its object right after it, it waits for one given apart (readEntryApart).
                in.load().dictionaryEntries().push_back({std::move(key), id, line, id.isNull() && !followed});
            }},
           {350, nullptr, readEntryApart},
           {360, nullptr, readEntryApart}}}});
}

// An xrecord's data: everything after the cloning flag. Files of R13 and R14
// give no flag: there the data starts right after the marker. A null
// reference as read is data all the same and keeps its place (a reader
// counts the items); one to an object the file does not hold is left out.
void writeXrecordData(const AcDbXrecord& o, DxfOut& out, int c) {
    writeKeptDxfConstant(out, o.objectId(), c, 1);
    o.forEachGroup([&](const XDataGroup& g) {
        if (g.kind == ValueKind::Name && g.integer == 0) out.writer().handle(g.code, 0);
        else writeDxfGroup(g, out);
    });
}

void readXrecordData(AcDbXrecord& o, DxfIn& in) {
    GroupPacker groups;
    readDxfGroups(in, groups, kDxfXDataStart);
    o.setFromGroups(groups);
}

class XrecordKind : public DxfKindOf<AcDbXrecord> {
public:
    using DxfKindOf::DxfKindOf;
    // In a file of R13 or R14 the data starts at the marker, unless a
    // cloning flag follows it as in later versions.
    void read(AcDbObject& object, DxfIn& in) const override {
        if (!in.load().isR13OrR14() || in.atEnd() || in.code() != 100 || in.nextCode() == 280) {
            DxfKindOf::read(object, in);
            return;
        }
        in.take();
        in.advance();
        readXrecordData(static_cast<AcDbXrecord&>(object), in);
    }
};

const DxfKind* xrecordKind() {
    using T = AcDbXrecord;
    return new XrecordKind("XRECORD", {{"AcDbXrecord",
                                        {{280, writeXrecordData,
                                          [](T& o, DxfIn& in) {
                                              keepDxfConstant(in, 1);
                                              in.advance();
                                              readXrecordData(o, in);
                                              in.seek(in.index() - 1);
                                          }}},
                                        true}});
}

// A layout's page setup (AcDbPlotSettings) and its sheet's limits, extents
// and UCS mean nothing to the host: they are kept as the file gives them, and
// a layout made here gets a plain A4 sheet, which other programs accept.
struct LayoutDefault {
    int code;
    double number;
    const char* text = nullptr;
};

const LayoutDefault kPlotSettings[] = {
    {1, 0, ""},   {2, 0, "none_device"}, {4, 0, "ISO_A4_(210.00_x_297.00_MM)"}, {6, 0, ""}, {40, 7.5}, {41, 7.5},
    {42, 7.5},    {43, 7.5},             {44, 210.0}, {45, 297.0}, {46, 0.0}, {47, 0.0}, {48, 0.0}, {49, 0.0},
    {140, 0.0},   {141, 0.0},            {142, 1.0},  {143, 1.0},  {70, 688}, {72, 1},   {73, 0},   {74, 5},
    {7, 0, ""},   {75, 16},              {76, 0},     {77, 2},     {78, 300}, {147, 1.0}, {148, 0.0}, {149, 0.0}};

// The sheet's groups, after the layout's flags (70, keyed apart from the page
// setup's 70) and tab order.
constexpr int kLayoutFlagsKey = -70;
constexpr int kSheetUcsTypeKey = -76;  // apart from the page setup's 76
const LayoutDefault kSheet[] = {
    {10, 0.0},   {20, 0.0},   {11, 420.0}, {21, 297.0}, {12, 0.0},  {22, 0.0},  {32, 0.0},  {14, 1e20}, {24, 1e20},
    {34, 1e20},  {15, -1e20}, {25, -1e20}, {35, -1e20}, {146, 0.0}, {13, 0.0},  {23, 0.0},  {33, 0.0},  {16, 1.0},
    {26, 0.0},   {36, 0.0},   {17, 0.0},   {27, 1.0},   {37, 0.0},  {76, 1}};

template <size_t N>
void writeDefault(const LayoutDefault (&table)[N], DxfOut& out, int code) {
    for (const LayoutDefault& d : table) {
        if (d.code != code) continue;
        if (d.text) out.writer().text(code, std::string_view(d.text));
        else if (dxfValueType(code) == DxfValueType::kReal) out.writer().real(code, d.number);
        else out.writer().integer(code, static_cast<long long>(d.number));
        return;
    }
}

void writePlotSetting(const AcDbLayout&, DxfOut& out, int code) { writeDefault(kPlotSettings, out, code); }
void writeSheetGroup(const AcDbLayout&, DxfOut& out, int code) { writeDefault(kSheet, out, code); }
void writeLayoutFlags(const AcDbLayout&, DxfOut& out, int code) { out.writer().integer(code, 1); }

const DxfKind* layoutKind() {
    using T = AcDbLayout;
    std::vector<DxfField<T>> plotSettings;
    for (const LayoutDefault& d : kPlotSettings) plotSettings.push_back(dxfKeptGroup<T, writePlotSetting>(d.code));
    std::vector<DxfField<T>> layout = {dxfText<T>(1, DXF_ACCESS(layoutName, setLayoutName)),
                                       dxfKeptGroup<T, writeLayoutFlags, readNothingMore<T>, kLayoutFlagsKey>(70),
                                       dxfInt<T>(71, DXF_ACCESS(getTabOrder, setTabOrder))};
    for (const LayoutDefault& d : kSheet) {
        if (d.code == 76) continue;
        layout.push_back(dxfKeptGroup<T, writeSheetGroup>(d.code));
        layout.back().point = false;
    }
    layout.push_back(dxfKeptGroup<T, writeSheetGroup, readNothingMore<T>, kSheetUcsTypeKey>(76));
    layout.push_back({330, [](const T& o, DxfOut& out, int c) { out.reference(c, dxfLayoutBlock(o, out)); },
                      [](T& o, DxfIn& in) {
                          const AcDbObjectId block = in.id();
                          if (!block.isNull() && o.setBlockTableRecordId(block) != Acad::eOk)
                              dxfRefused<DXF_GETTER(getBlockTableRecordId)>(o, in);
                      }});
    return new DxfKindOf<T>("LAYOUT", {{"AcDbPlotSettings", std::move(plotSettings)}, {"AcDbLayout", std::move(layout)}});
}

// The references in a run of groups of one code, from the current one on;
// in stays on the last of them.
std::vector<AcDbObjectId> readIdRun(DxfIn& in) {
    std::vector<AcDbObjectId> ids;
    const int code = in.code();
    for (;;) {
        const AcDbObjectId id = in.id();
        if (!id.isNull()) ids.push_back(id);
        if (in.nextCode() != code) return ids;
        in.advance();
    }
}

// Groups and draw orders have no setter for their lists: a new object takes
// them through its binary filing, as a copy would (no extended data yet, then
// the fields written by fill).
template <class T, class Fill>
void refile(T& object, Fill fill) {
    MemoryDwgFiler filer;
    filer.writeUInt32(0);
    fill(filer);
    filer.rewind();
    object.dwgInFields(&filer);
}

void writeIdList(AcDbDwgFiler& filer, const std::vector<AcDbObjectId>& ids) {
    filer.writeUInt32(static_cast<Adesk::UInt32>(ids.size()));
    for (const AcDbObjectId& id : ids) filer.writeSoftPointerId(id);
}

const DxfKind* groupKind() {
    using T = AcDbGroup;
    return new DxfKindOf<T>(
        "GROUP",
        {{"AcDbGroup",
          {dxfText<T>(300, DXF_ACCESS(description, setDescription)),
           {70, [](const T& o, DxfOut& out, int c) { out.writer().integer(c, o.isAnonymous() ? 1 : 0); },
            [](T& o, DxfIn& in) {
                if (in.integer() != 0) o.setAnonymous();
            }},
           {71, [](const T& o, DxfOut& out, int c) { out.writer().integer(c, o.isSelectable() ? 1 : 0); },
            [](T& o, DxfIn& in) { o.setSelectable(in.integer() != 0); }},
           {340,
            [](const T& o, DxfOut& out, int c) {
                AcDbObjectIdArray ids;
                o.allEntityIds(ids);
                for (const AcDbObjectId& id : ids)
                    out.reference(c, id);
            },
            [](T& o, DxfIn& in) {
                const std::vector<AcDbObjectId> members = readIdRun(in);
                refile(o, [&](AcDbDwgFiler& f) {
                    f.writeString(std::wstring(o.description()));
                    f.writeBool(o.isSelectable());
                    f.writeBool(o.isAnonymous());
                    writeIdList(f, members);
                });
            }}}}});
}

// The draw order a table gives its block: each entity sorts by the handle
// the table lists it with (its sort handle), one the table does not list by
// its own handle (a table from another program lists only the entities whose
// place was changed), entities of one sort handle in the block's order.
// listed: the table's entities with their sort handles, in its order.
std::vector<AcDbObjectId> drawOrderOf(AcDbObjectId blockId,
                                      const std::vector<std::pair<AcDbObjectId, unsigned long long>>& listed) {
    std::unordered_map<AcDbStub*, unsigned long long> sortHandles;
    for (const auto& [id, sortHandle] : listed) sortHandles.emplace(id.stub(), sortHandle);
    struct Place {
        unsigned long long sortHandle;
        size_t inBlock;
        AcDbObjectId id;
    };
    std::vector<Place> order;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) == Acad::eOk) {
        AcDbBlockTableRecordIterator* it = nullptr;
        block->newIterator(it);
        for (; it && !it->done(); it->step()) {
            AcDbObjectId id;
            it->getEntityId(id);
            const auto listing = sortHandles.find(id.stub());
            order.push_back({listing != sortHandles.end() ? listing->second : id.handle().value(), order.size(), id});
            if (listing != sortHandles.end()) sortHandles.erase(listing);
        }
        delete it;
        block->close();
    }
    // Listed entities of no block read (yet) keep their places too, after
    // those of the block that sort with them.
    for (const auto& [id, sortHandle] : listed) {
        const auto listing = sortHandles.find(id.stub());
        if (listing == sortHandles.end()) continue;
        order.push_back({listing->second, order.size(), id});
        sortHandles.erase(listing);
    }
    std::sort(order.begin(), order.end(), [](const Place& a, const Place& b) {
        return std::tie(a.sortHandle, a.inBlock) < std::tie(b.sortHandle, b.inBlock);
    });
    std::vector<AcDbObjectId> ids;
    ids.reserve(order.size());
    for (const Place& place : order) ids.push_back(place.id);
    return ids;
}

// The draw order goes out whole: each entity (331) with the handle whose
// place it takes (5), the handles of the block's entities handed out bottom
// first.
const DxfKind* sortentsKind() {
    using T = AcDbSortentsTable;
    return new DxfKindOf<T>(
        "SORTENTSTABLE",
        {{"AcDbSortentsTable",
          {dxfId<T>(330, DXF_ACCESS(blockId, setBlockId)),
           {331,
            [](const T& o, DxfOut& out, int c) {
                AcDbObjectIdArray full;
                o.getFullDrawOrder(full);
                std::vector<AcDbObjectId> order;
                std::vector<unsigned long long> places;
                for (const AcDbObjectId& id : full) {
                    if (!out.isWritten(id)) continue;
                    order.push_back(id);
                    places.push_back(id.handle().value());
                }
                std::sort(places.begin(), places.end());
                for (size_t i = 0; i < order.size(); ++i) {
                    out.reference(c, order[i]);
                    out.writer().handle(5, places[i]);
                }
            },
            [](T& o, DxfIn& in) {
                std::vector<std::pair<AcDbObjectId, unsigned long long>> listed;
                for (;;) {
                    const AcDbObjectId id = in.id();
                    unsigned long long sortHandle = id.isNull() ? 0 : id.handle().value();
                    if (in.nextCode() == 5) {
                        in.advance();
                        sortHandle = in.handle();
                    }
                    if (!id.isNull()) listed.emplace_back(id, sortHandle);
                    if (in.nextCode() != 331) break;
                    in.advance();
                }
                const std::vector<AcDbObjectId> order = drawOrderOf(o.blockId(), listed);
                refile(o, [&](AcDbDwgFiler& f) {
                    f.writeSoftPointerId(o.blockId());
                    writeIdList(f, order);
                });
            }}}}});
}

}  // namespace

AcDbObjectId dxfLayoutNamedBlock(const AcDbLayout& layout, const DxfOut& out) {
    const AcDbObjectId named = layout.getBlockTableRecordId();
    const bool isRecord = !named.isNull() && AcDbBlockTableRecord::cast(named.stub()->object);
    return isRecord && out.isWritten(named) ? named : AcDbObjectId();
}

AcDbObjectId dxfLayoutBlock(const AcDbLayout& layout, const DxfOut& out,
                            const std::function<bool(AcDbObjectId)>& saved) {
    if (const AcDbObjectId named = dxfLayoutNamedBlock(layout, out); !named.isNull()) return named;
    AcDbBlockTable* table = nullptr;
    if (acdbOpenObject(table, out.database()->blockTableId(), AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId found;
    AcDbBlockTableIterator* it = nullptr;
    table->newIterator(it);
    for (; it && !it->done() && found.isNull(); it->step()) {
        AcDbObjectId id;
        it->getRecordId(id);
        const auto* record = AcDbBlockTableRecord::cast(id.isNull() ? nullptr : id.stub()->object);
        if (record && record->getLayoutId() == layout.objectId() && out.isWritten(id)) found = id;
    }
    delete it;
    table->close();
    if (!found.isNull()) return found;
    // Else the paper space's, while no other layout has it.
    const AcDbObjectId paper = out.database()->paperSpaceId();
    const auto* record = AcDbBlockTableRecord::cast(paper.isNull() ? nullptr : paper.stub()->object);
    if (!record || !out.isWritten(paper)) return AcDbObjectId();
    const AcDbObjectId ownId = record->getLayoutId();
    const auto* own = AcDbLayout::cast(ownId.isNull() ? nullptr : ownId.stub()->object);
    const bool taken = own && own != &layout && !own->isErased() && own->getBlockTableRecordId() == paper &&
                       (saved ? saved(ownId) : out.isWritten(ownId));
    return taken ? AcDbObjectId() : paper;
}

bool dxfIsPaperSpaceBlock(AcDbObjectId block, const DxfOut& out) {
    AcDbDatabase* db = out.database();
    if (block == db->paperSpaceId()) return true;
    const auto* record = AcDbBlockTableRecord::cast(block.isNull() ? nullptr : block.stub()->object);
    return record && block != db->modelSpaceId() && out.isWritten(record->getLayoutId());
}

void addDxfObjectKinds(std::vector<const DxfKind*>& kinds) {
    kinds.insert(kinds.end(), {dictionaryKind(), xrecordKind(), layoutKind(), groupKind(), sortentsKind()});
}

}  // namespace cadhost
