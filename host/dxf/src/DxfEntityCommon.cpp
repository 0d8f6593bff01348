#include "DxfEntityCommon.h"

#include "DxfKeptValues.h"

#include "AcDbEntity.h"

namespace cadhost {

const DxfGroupTable<AcDbEntity>& dxfEntityGroups() {
    using T = AcDbEntity;
    static const DxfGroupTable<T> table = {
        {"AcDbEntity",
         {dxfName<T, DxfSymbol::kLayer>(8, DXF_ACCESS(layerId, setLayer)),
          {6,
           [](const T& o, DxfOut& out, int c) {
               // A line type the file does not hold leaves the entity by layer.
               if (o.linetypeId() != out.byLayerLinetype() && out.isWritten(o.linetypeId()))
                   out.name(c, DxfSymbol::kLinetype, o.linetypeId());
           },
           [](T& o, DxfIn& in) {
               const AcDbObjectId id = in.named(DxfSymbol::kLinetype, [](AcDbObject& user, AcDbObjectId record) {
                   static_cast<T&>(user).setLinetype(record);
               });
               if (!id.isNull()) o.setLinetype(id);
           }},
          {62,
           [](const T& o, DxfOut& out, int c) {
               if (o.color().isByLayer()) return;
               // A true colour has an index beside it only where the file gave
               // one: a reader that takes no true colour shows the index, and
               // one no one chose (white) is not the user's colour.
               if (!writeKeptDxfIndexBesideTrueColor(out, c, o.objectId(), o.color()))
                   writeDxfColor(out, o.color().isByColor() ? -1 : c, o.color());
           },
           [](T& o, DxfIn& in) {
               const long long index = in.integer();
               if (!isDxfColorIndex(index)) dxfRefused<DXF_GETTER(colorIndex)>(o, in);
               else o.setColor(dxfIndexColor(index));
           }},
          {420, nullptr,
           [](T& o, DxfIn& in) {
               o.setColor(dxfTrueColor(in.integer()));
               keepDxfIndexBesideTrueColor(in);
           }},
          {370,
           [](const T& o, DxfOut& out, int c) {
               if (o.lineWeight() != AcDb::kLnWtByLayer) out.writer().integer(c, o.lineWeight());
           },
           [](T& o, DxfIn& in) {
               AcDb::LineWeight weight;
               if (in.enumeration(AcDb::kLnWtByLwDefault, AcDb::kLnWt211, weight)) o.setLineWeight(weight);
               else dxfRefused<DXF_GETTER(lineWeight)>(o, in);
           }},
          {48,
           [](const T& o, DxfOut& out, int c) {
               if (o.linetypeScale() != 1.0) out.writer().real(c, o.linetypeScale());
           },
           [](T& o, DxfIn& in) {
               if (o.setLinetypeScale(in.real()) != Acad::eOk) dxfRefused<DXF_GETTER(linetypeScale)>(o, in);
           }},
          {60,
           [](const T& o, DxfOut& out, int c) {
               if (o.visibility() == AcDb::kInvisible) out.writer().integer(c, 1);
           },
           [](T& o, DxfIn& in) { o.setVisibility(in.integer() ? AcDb::kInvisible : AcDb::kVisible); }},
          // Paper space: where the entity is, as its block tells.
          {67, nullptr, dxfTakeGroup<T>}}}};
    return table;
}

bool isDxfEntityGroup(int code, std::string_view value) {
    switch (code) {
    case 6: case 8: case 48: case 60: case 62: case 67: case 370: case 420: return true;
    case 100: return value == "AcDbEntity";
    default: return false;
    }
}

}  // namespace cadhost
