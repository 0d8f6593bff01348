#include "DxfEntityCommon.h"

#include "AcDbDatabase.h"
#include "AcDbEntity.h"

#include <cstdlib>

namespace cadhost {

const DxfGroupTable<AcDbEntity>& dxfEntityGroups() {
    using T = AcDbEntity;
    static const DxfGroupTable<T> table = {
        {"AcDbEntity",
         {dxfName<T, DxfSymbol::kLayer>(8, DXF_ACCESS(layerId, setLayer)),
          {6,
           [](const T& o, DxfOut& out, int c) {
               const AcDbDatabase* db = out.database();
               if (o.linetypeId() != db->byLayerLinetype() && !o.linetypeId().isNull())
                   out.writer().text(c, std::wstring_view(out.nameOf(o.linetypeId())));
           },
           [](T& o, DxfIn& in) {
               const AcDbObjectId id = in.named(DxfSymbol::kLinetype);
               if (!id.isNull()) o.setLinetype(id);
           }},
          {62,
           [](const T& o, DxfOut& out, int c) {
               const AcCmColor color = o.color();
               if (color.isByLayer()) return;
               out.writer().integer(c, color.colorIndex());
               if (color.isByColor())
                   out.writer().integer(420, (color.red() << 16) | (color.green() << 8) | color.blue());
           },
           [](T& o, DxfIn& in) { o.setColorIndex(static_cast<Adesk::UInt16>(std::abs(in.integer()))); }},
          {420, nullptr,
           [](T& o, DxfIn& in) {
               const long long rgb = in.integer();
               AcCmColor color;
               color.setRGB(static_cast<Adesk::UInt8>(rgb >> 16), static_cast<Adesk::UInt8>(rgb >> 8),
                            static_cast<Adesk::UInt8>(rgb));
               o.setColor(color);
           }},
          {370,
           [](const T& o, DxfOut& out, int c) {
               if (o.lineWeight() != AcDb::kLnWtByLayer) out.writer().integer(c, o.lineWeight());
           },
           [](T& o, DxfIn& in) { o.setLineWeight(static_cast<AcDb::LineWeight>(in.integer())); }},
          {48,
           [](const T& o, DxfOut& out, int c) {
               if (o.linetypeScale() != 1.0) out.writer().real(c, o.linetypeScale());
           },
           [](T& o, DxfIn& in) { o.setLinetypeScale(in.real()); }},
          {60,
           [](const T& o, DxfOut& out, int c) {
               if (o.visibility() == AcDb::kInvisible) out.writer().integer(c, 1);
           },
           [](T& o, DxfIn& in) { o.setVisibility(in.integer() ? AcDb::kInvisible : AcDb::kVisible); }}}}};
    return table;
}

}  // namespace cadhost
