// Non-graphical objects: dictionaries, xrecords, layouts, groups and draw orders.

#include "DxfCommon.h"
#include "DxfGroupCodes.h"
#include "DxfKinds.h"

#include "AcDbDictionary.h"
#include "AcDbFiler.h"
#include "AcDbGroup.h"
#include "AcDbLayout.h"
#include "AcDbSortentsTable.h"
#include "AdsResBuf.h"

#include <algorithm>
#include <utility>

namespace cadhost {

namespace {

const DxfKind* dictionaryKind() {
    using T = AcDbDictionary;
    return new DxfKindOf<T>(
        "DICTIONARY",
        {{"AcDbDictionary",
          {{281, [](const T&, DxfOut& out, int c) { out.writer().integer(c, 1); }, nullptr},
           {3,
            [](const T& o, DxfOut& out, int c) {
                AcDbDictionaryIterator* it = o.newIterator();
                for (; it && !it->done(); it->next()) {
                    if (!out.isWritten(it->objectId())) continue;
                    out.writer().text(c, std::wstring_view(it->name()));
                    out.handle(350, it->objectId());
                }
                delete it;
            },
            [](T&, DxfIn& in) {
                std::wstring key = in.text();
                if (in.nextCode() == 350 || in.nextCode() == 360) {
                    in.advance();
                    in.load().dictionaryEntries().push_back({std::move(key), in.id()});
                }
            }}}}});
}

const DxfKind* xrecordKind() {
    using T = AcDbXrecord;
    return new DxfKindOf<T>(
        "XRECORD",
        {{"AcDbXrecord",
          {{280,
            [](const T& o, DxfOut& out, int c) {
                out.writer().integer(c, 1);
                resbuf* chain = nullptr;
                o.rbChain(&chain);
                writeDxfChain(chain, out);
                acutRelRb(chain);
            },
            [](T& o, DxfIn& in) {
                // Everything after the cloning flag is the record's data.
                in.advance();
                resbuf* chain = readDxfChain(in, kDxfXDataStart);
                o.setFromRbChain(chain);
                acutRelRb(chain);
                in.seek(in.index() - 1);
            }}}}});
}

// The plot settings of a layout are not kept: they are written as a plain A4
// sheet so that other programs accept the layout.
void writePlotSettings(DxfOut& out) {
    DxfTagWriter& w = out.writer();
    w.text(1, "");
    w.text(2, "none_device");
    w.text(4, "ISO_A4_(210.00_x_297.00_MM)");
    w.text(6, "");
    for (int code : {40, 41, 42, 43}) w.real(code, 7.5);
    w.real(44, 210.0);
    w.real(45, 297.0);
    for (int code : {46, 47, 48, 49}) w.real(code, 0.0);
    w.real(140, 0.0);
    w.real(141, 0.0);
    w.real(142, 1.0);
    w.real(143, 1.0);
    w.integer(70, 688);
    w.integer(72, 1);
    w.integer(73, 0);
    w.integer(74, 5);
    w.text(7, "");
    w.integer(75, 16);
    w.integer(76, 0);
    w.integer(77, 2);
    w.integer(78, 300);
    w.real(147, 1.0);
    w.real(148, 0.0);
    w.real(149, 0.0);
}

const DxfKind* layoutKind() {
    using T = AcDbLayout;
    return new DxfKindOf<T>(
        "LAYOUT",
        {{"AcDbPlotSettings", {{1, [](const T&, DxfOut& out, int) { writePlotSettings(out); }, nullptr}}},
         {"AcDbLayout",
          {dxfText<T>(1, DXF_ACCESS(layoutName, setLayoutName)),
           {70,
            [](const T&, DxfOut& out, int c) {
                DxfTagWriter& w = out.writer();
                w.integer(c, 1);
            },
            nullptr},
           dxfInt<T>(71, DXF_ACCESS(getTabOrder, setTabOrder)),
           {10,
            [](const T&, DxfOut& out, int) {
                DxfTagWriter& w = out.writer();
                w.point2d(10, 0.0, 0.0);
                w.point2d(11, 420.0, 297.0);
                w.point(12, 0.0, 0.0, 0.0);
                w.point(14, 1e20, 1e20, 1e20);
                w.point(15, -1e20, -1e20, -1e20);
                w.real(146, 0.0);
                w.point(13, 0.0, 0.0, 0.0);
                w.point(16, 1.0, 0.0, 0.0);
                w.point(17, 0.0, 1.0, 0.0);
                w.integer(76, 1);
            },
            nullptr},
           dxfId<T>(330, DXF_ACCESS(getBlockTableRecordId, setBlockTableRecordId))}}});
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
                    if (out.isWritten(id)) out.handle(c, id);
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
                    out.handle(c, order[i]);
                    out.writer().handle(5, places[i]);
                }
            },
            [](T& o, DxfIn& in) {
                std::vector<std::pair<unsigned long long, AcDbObjectId>> placed;
                for (;;) {
                    const AcDbObjectId id = in.id();
                    unsigned long long place = id.isNull() ? 0 : id.handle().value();
                    if (in.nextCode() == 5) {
                        in.advance();
                        place = in.handle();
                    }
                    if (!id.isNull()) placed.emplace_back(place, id);
                    if (in.nextCode() != 331) break;
                    in.advance();
                }
                std::stable_sort(placed.begin(), placed.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                std::vector<AcDbObjectId> order;
                for (const auto& entry : placed) order.push_back(entry.second);
                refile(o, [&](AcDbDwgFiler& f) {
                    f.writeSoftPointerId(o.blockId());
                    writeIdList(f, order);
                });
            }}}}});
}

}  // namespace

void addDxfObjectKinds(std::vector<const DxfKind*>& kinds) {
    kinds.insert(kinds.end(), {dictionaryKind(), xrecordKind(), layoutKind(), groupKind(), sortentsKind()});
}

}  // namespace cadhost
