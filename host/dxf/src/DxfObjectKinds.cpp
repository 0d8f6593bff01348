// Non-graphical objects: dictionaries and xrecords.

#include "DxfCommon.h"
#include "DxfKinds.h"

#include "AcDbDictionary.h"
#include "AcDbLayout.h"
#include "AdsResBuf.h"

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
                resbuf* chain = readDxfChain(in, 1000);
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

}  // namespace

void addDxfObjectKinds(std::vector<const DxfKind*>& kinds) {
    kinds.insert(kinds.end(), {dictionaryKind(), xrecordKind(), layoutKind()});
}

}  // namespace cadhost
