// Texts, attribute definitions, attributes and block references.

#include "DxfKeptValues.h"
#include "DxfKinds.h"

#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbText.h"

#include <optional>
#include <utility>

namespace cadhost {

namespace {

// The groups of the first AcDbText section, shared by texts and attributes.
template <class T>
std::vector<DxfField<T>> textGroups() {
    return {
        dxfThickness<T>(),
        dxfPoint<T>(10, DXF_ACCESS(ocsPosition, setOcsPosition)),
        dxfReal<T>(40, DXF_ACCESS(height, setHeight)),
        dxfText<T>(1, DXF_ACCESS(textString, setTextString)),
        dxfAngle<T>(50, DXF_ACCESS(rotation, setRotation)),
        dxfReal<T>(41, DXF_ACCESS(widthFactor, setWidthFactor)),
        dxfAngle<T>(51, DXF_ACCESS(oblique, setOblique)),
        dxfName<T, DxfSymbol::kStyle>(7, DXF_ACCESS(textStyle, setTextStyle)),
        {71,
         [](const T& o, DxfOut& out, int c) {
             const int flags = (o.isMirroredInX() ? 2 : 0) | (o.isMirroredInY() ? 4 : 0);
             if (flags) out.writer().integer(c, flags);
         },
         [](T& o, DxfIn& in) {
             const long long flags = in.integer();
             o.mirrorInX((flags & 2) != 0);
             o.mirrorInY((flags & 4) != 0);
         }},
        {72, [](const T& o, DxfOut& out, int c) { out.writer().integer(c, o.horizontalMode()); },
         [](T& o, DxfIn& in) {
             AcDb::TextHorzMode mode;
             if (in.enumeration(AcDb::kTextLeft, AcDb::kTextFit, mode)) o.setHorizontalMode(mode);
             else dxfRefused<DXF_GETTER(horizontalMode)>(o, in);
         }},
        {11,
         [](const T& o, DxfOut& out, int c) {
             // A text at the left of its baseline has no use for the point,
             // but one the file gave it is the text's all the same: the next
             // read would take 0 where this one took the file's.
             const AcGePoint3d p = o.ocsAlignmentPoint();
             if (o.isDefaultAlignment() && dxfIsExactlyZero(p)) return;
             out.writer().point(c, p.x, p.y, p.z);
         },
         [](T& o, DxfIn& in) { o.setOcsAlignmentPoint(in.point()); }},
        dxfNormal<T>(),
    };
}

template <class T>
DxfField<T> verticalMode(int code) {
    return {code, [](const T& o, DxfOut& out, int c) { out.writer().integer(c, o.verticalMode()); },
            [](T& o, DxfIn& in) {
                AcDb::TextVertMode mode;
                if (in.enumeration(AcDb::kTextBase, AcDb::kTextTop, mode)) o.setVerticalMode(mode);
                else dxfRefused<DXF_GETTER(verticalMode)>(o, in);
            }};
}

template <class T>
DxfField<T> attributeFlags() {
    return {70,
            [](const T& o, DxfOut& out, int c) {
                out.writer().integer(c, (o.isInvisible() ? 1 : 0) | (o.isConstant() ? 2 : 0) |
                                            (o.isVerifiable() ? 4 : 0) | (o.isPreset() ? 8 : 0));
            },
            [](T& o, DxfIn& in) {
                const long long flags = in.integer();
                o.setInvisible((flags & 1) != 0);
                o.setConstant((flags & 2) != 0);
                // An attribute keeps the verify and preset flags of its definition only.
                if constexpr (requires { o.setPreset(true); }) {
                    o.setVerifiable((flags & 4) != 0);
                    o.setPreset((flags & 8) != 0);
                }
            }};
}

const DxfKind* textKind() {
    using T = AcDbText;
    return new DxfKindOf<T>("TEXT", {{"AcDbText", textGroups<T>()}, {"AcDbText", {verticalMode<T>(73)}}});
}

// The attribute's version (280), written 0, opens its section (R2010 on). A
// 280 after the section's other groups is the lock of the attribute's
// position, kept as read: R2007 gives it without a version before it.
template <class T>
DxfField<T> attributeVersion() {
    return {280, [](const T&, DxfOut& out, int c) { out.writer().integer(c, 0); },
            [](T&, DxfIn& in) {
                if (!in.opensItsSection()) in.keepAsSpare();
                else if (in.integer() == 0) in.take();
                else in.skip("the version of an attribute is 0");
            }};
}

const DxfKind* attributeDefinitionKind() {
    using T = AcDbAttributeDefinition;
    return new DxfKindOf<T>("ATTDEF", {{"AcDbText", textGroups<T>()},
                                       {"AcDbAttributeDefinition",
                                        {attributeVersion<T>(),
                                         dxfText<T>(3, DXF_ACCESS(prompt, setPrompt)),
                                         dxfText<T>(2, DXF_ACCESS(tag, setTag)),
                                         attributeFlags<T>(),
                                         dxfInt<T>(73, DXF_ACCESS(fieldLength, setFieldLength)),
                                         verticalMode<T>(74)}}});
}

const DxfKind* attributeKind() {
    using T = AcDbAttribute;
    return new DxfKindOf<T>("ATTRIB", {{"AcDbText", textGroups<T>()},
                                       {"AcDbAttribute",
                                        {attributeVersion<T>(),
                                         dxfText<T>(2, DXF_ACCESS(tag, setTag)),
                                         attributeFlags<T>(),
                                         dxfInt<T>(73, DXF_ACCESS(fieldLength, setFieldLength)),
                                         verticalMode<T>(74)}}});
}

bool hasAttributes(const AcDbBlockReference& reference) {
    AcDbObjectIterator* it = reference.attributeIterator();
    const bool any = it && !it->done();
    delete it;
    return any;
}

// The scales along x (41), y (42) and z (43). A scale of 0, which an
// insertion cannot take (its block would have no size along that axis; a
// flat z is what some writers give), is kept as the file gave it and written
// back while the insertion is unchanged: the insertion takes 1 there.
void writeScales(const AcDbBlockReference& o, DxfOut& out, int) {
    const AcGeScale3d s = o.scaleFactors();
    const std::optional<DxfRawGroups> kept = keptDxfValues(out, o.objectId());
    for (const auto& [code, scale] : {std::pair(41, s.sx), std::pair(42, s.sy), std::pair(43, s.sz)}) {
        if (const auto given = kept ? keptDxfValue(*kept, code) : std::nullopt) out.writer().raw(code, *given);
        else if (scale != 1.0) out.writer().real(code, scale);
    }
}

template <double AcGeScale3d::*Axis>
void readScale(AcDbBlockReference& o, DxfIn& in) {
    AcGeScale3d s = o.scaleFactors();
    s.*Axis = in.real();
    if (o.setScaleFactors(s) == Acad::eOk) return;
    // The 1 it takes, not a scale given before on the axis: the value kept
    // is the one the save gives.
    in.load().keptValues().add(in.code(), in.keptValue());
    s.*Axis = 1.0;
    o.setScaleFactors(s);
}

// An array's columns (70) and rows (71), then their spacings (44, 45),
// written as the file gave them while the reference is unchanged, else where
// they are not those of a single reference. A count below 1, which no array
// has, is kept so while the reference is unchanged: the reference takes 1.
void writeArray(const AcDbBlockReference& o, DxfOut& out, int) {
    const std::optional<DxfRawGroups> kept = keptDxfValues(out, o.objectId());
    const auto given = [&kept](int code) { return kept ? keptDxfValue(*kept, code) : std::nullopt; };
    for (const auto& [code, count] : {std::pair(70, o.columns()), std::pair(71, o.rows())}) {
        if (const auto value = given(code)) out.writer().raw(code, *value);
        else if (count != 1) out.writer().integer(code, count);
    }
    for (const auto& [code, spacing] : {std::pair(44, o.columnSpacing()), std::pair(45, o.rowSpacing())}) {
        if (const auto value = given(code)) out.writer().raw(code, *value);
        else if (spacing != 0.0) out.writer().real(code, spacing);
    }
}

template <Acad::ErrorStatus (AcDbBlockReference::*Set)(Adesk::UInt16)>
void readCount(AcDbBlockReference& o, DxfIn& in) {
    in.load().keptValues().add(in.code(), in.keptValue());
    const long long count = in.integer();
    if (count >= 1 && count <= 0x7FFF) (o.*Set)(static_cast<Adesk::UInt16>(count));
}

template <Acad::ErrorStatus (AcDbBlockReference::*Set)(double)>
void readSpacing(AcDbBlockReference& o, DxfIn& in) {
    in.load().keptValues().add(in.code(), in.keptValue());
    (o.*Set)(in.real());
}

const DxfKind* blockReferenceKind() {
    using T = AcDbBlockReference;
    return new DxfOwnerKindOf<T, AcDbAttribute>(
        "INSERT",
        {{"AcDbBlockReference",
          {{66, [](const T& o, DxfOut& out, int c) { if (hasAttributes(o)) out.writer().integer(c, 1); }, dxfTakeGroup<T>},
           dxfName<T, DxfSymbol::kBlock>(2, DXF_ACCESS(blockTableRecord, setBlockTableRecord)),
           dxfPoint<T>(10, DXF_ACCESS(ocsPosition, setOcsPosition)),
           {41, writeScales, readScale<&AcGeScale3d::sx>, false, true},
           {42, nullptr, readScale<&AcGeScale3d::sy>, false, true},
           {43, nullptr, readScale<&AcGeScale3d::sz>, false, true},
           dxfAngleUnlessZero<T>(50, DXF_ACCESS(rotation, setRotation)),
           {70, writeArray, readCount<&T::setColumns>, false, true},
           {71, nullptr, readCount<&T::setRows>, false, true},
           {44, nullptr, readSpacing<&T::setColumnSpacing>, false, true},
           {45, nullptr, readSpacing<&T::setRowSpacing>, false, true},
           dxfNormal<T>()}}},
        &T::attributeIterator, false);
}

}  // namespace

void addDxfTextKinds(std::vector<const DxfKind*>& kinds) {
    kinds.insert(kinds.end(), {textKind(), attributeDefinitionKind(), attributeKind(), blockReferenceKind()});
}

}  // namespace cadhost
