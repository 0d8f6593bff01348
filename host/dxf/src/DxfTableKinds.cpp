// The records of the symbol tables.

#include "DxfKeptValues.h"
#include "DxfKinds.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbSymbolTable.h"
#include "TextEncoding.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace cadhost {

namespace {

// A name no record may hold (a converter's "A:B") is taken with its invalid
// characters made "_", so that the record stays, and what names it finds it.
template <class T>
DxfField<T> recordName() {
    return {2, [](const T& o, DxfOut& out, int c) { out.writer().text(c, std::wstring_view(o.name())); },
            [](T& o, DxfIn& in) {
                const std::wstring name = in.text();
                const std::wstring valid = validSymbolName(name);
                if (valid != name) {
                    // Appended one by one: "literal" + std::string&& makes GCC 12 see an
                    // overlapping copy that is not there (-Wrestrict).
                    std::string message = "\"";
                    message += wideToUtf8(name);
                    message += "\" is no record name: taken as \"";
                    message += wideToUtf8(valid);
                    message += '"';
                    in.load().warn(in.line() + 1, message);
                }
                o.setName(valid.c_str());
            }};
}

// Flags no host record keeps: written as 0, or as the file gave them (the
// bits of the CAD host's own: referenced, dependent on an external
// reference) while the record is unchanged. A second group 70 is no flags
// (a dimension style's fill colour): kept as read.
template <class T>
DxfField<T> noFlags() {
    return dxfKeptConstant<T, 0>(70);
}

const DxfKind* layerKind() {
    using T = AcDbLayerTableRecord;
    return new DxfKindOf<T>(
        "LAYER",
        {{"AcDbSymbolTableRecord", {}},
         {"AcDbLayerTableRecord",
          {recordName<T>(),
           // Flags the host has no use for (frozen in new viewports, those
           // of an external reference) are written back as the file gave
           // them while the layer is unchanged.
           {70,
            [](const T& o, DxfOut& out, int c) {
                if (const auto given = keptDxfValue(out, o.objectId(), c)) out.writer().raw(c, *given);
                else out.writer().integer(c, (o.isFrozen() ? 1 : 0) | (o.isLocked() ? 4 : 0));
            },
            [](T& o, DxfIn& in) {
                const long long flags = in.integer();
                o.setIsFrozen((flags & 1) != 0);
                o.setIsLocked((flags & 4) != 0);
                if (flags & ~5LL) in.load().keptValues().add(in.code(), in.keptValue());
            },
            false, true},
           // An off layer stores its colour negative.
           {62,
            [](const T& o, DxfOut& out, int c) {
                if (!writeKeptDxfIndexBesideTrueColor(out, c, o.objectId(), o.color(), o.isOff()))
                    writeDxfColor(out, c, o.color(), o.isOff());
            },
            [](T& o, DxfIn& in) {
                const long long index = in.integer();
                if (!isDxfColorIndex(index)) {
                    dxfRefused<DXF_GETTER(color().colorIndex)>(o, in);
                    return;
                }
                o.setColor(dxfIndexColor(index));
                o.setIsOff(index < 0);
            }},
           {420, nullptr,
            [](T& o, DxfIn& in) {
                o.setColor(dxfTrueColor(in.integer()));
                keepDxfIndexBesideTrueColor(in);
            }},
           dxfName<T, DxfSymbol::kLinetype>(6, DXF_ACCESS(linetypeObjectId, setLinetypeObjectId)),
           {290, [](const T& o, DxfOut& out, int c) { if (!o.isPlottable()) out.writer().integer(c, 0); },
            [](T& o, DxfIn& in) { o.setIsPlottable(in.integer() != 0); }},
           {370, [](const T& o, DxfOut& out, int c) { out.writer().integer(c, o.lineWeight()); },
            [](T& o, DxfIn& in) {
                AcDb::LineWeight weight;
                if (in.enumeration(AcDb::kLnWtByLwDefault, AcDb::kLnWt211, weight)) o.setLineWeight(weight);
            }}}}});
}

int lastDash(const AcDbLinetypeTableRecord& o) { return o.numDashes() - 1; }

// A dash's length, then what it draws: flags 1 (rotation from the UCS, not
// the line), 2 (a text), 4 (a shape), 8 (upright), and for a text or shape
// its shape number, style, scale, rotation, offset and text.
void writeDash(const AcDbLinetypeTableRecord& o, int i, DxfOut& out) {
    DxfTagWriter& w = out.writer();
    w.real(49, o.dashLengthAt(i));
    const ACHAR* text = nullptr;
    o.textAt(i, text);
    const bool isText = text && *text;
    // A style the file does not hold (a reference to nothing, dropped as it
    // was read) makes no shape: the next read would find none.
    const bool isShape = !isText && (o.shapeNumberAt(i) != 0 || out.isWritten(o.shapeStyleAt(i)));
    w.integer(74, (o.shapeIsUcsOrientedAt(i) ? 1 : 0) | (isText ? 2 : 0) | (isShape ? 4 : 0) |
                      (o.shapeIsUprightAt(i) ? 8 : 0));
    // A dash that draws nothing may hold what a text or shape would be drawn
    // with (its flags said a text, and the file gave none): written all the
    // same, as the reader takes them whatever the flags say, else the save
    // would read back without them.
    const bool drawsWithValues = o.shapeScaleAt(i) != 1.0 || o.shapeRotationAt(i) != 0.0 ||
                                 !dxfIsExactlyZero(o.shapeOffsetAt(i));
    if (!isText && !isShape && !drawsWithValues) return;
    w.integer(75, o.shapeNumberAt(i));
    out.reference(340, o.shapeStyleAt(i));
    w.real(46, o.shapeScaleAt(i));
    w.real(50, dxfDegrees(o.shapeRotationAt(i)));
    w.real(44, o.shapeOffsetAt(i).x);
    w.real(45, o.shapeOffsetAt(i).y);
    if (isText) w.text(9, std::wstring_view(text));
}

const DxfKind* linetypeKind() {
    using T = AcDbLinetypeTableRecord;
    return new DxfKindOf<T>(
        "LTYPE",
        {{"AcDbSymbolTableRecord", {}},
         {"AcDbLinetypeTableRecord",
          {recordName<T>(),
           noFlags<T>(),
           dxfText<T>(3, DXF_ACCESS(comments, setComments)),
           dxfKeptConstant<T, 65>(72),  // the alignment of the pattern: 'A', the only one
           {73, [](const T& o, DxfOut& out, int c) { out.writer().integer(c, o.numDashes()); },
            [](T& o, DxfIn& in) {
                in.take();  // the dashes that follow are counted as they come
                o.setNumDashes(0);
            }},
           {40,
            [](const T& o, DxfOut& out, int c) {
                out.writer().real(c, o.patternLength());
                for (int i = 0; i < o.numDashes(); ++i) writeDash(o, i, out);
            },
            [](T& o, DxfIn& in) { o.setPatternLength(in.real()); }},
           {49, nullptr, [](T& o, DxfIn& in) {
                const int index = o.numDashes();
                o.setNumDashes(index + 1);
                o.setDashLengthAt(index, in.real());
            }},
           // What the dash read last draws (before any, nothing takes them).
           {74, nullptr,
            [](T& o, DxfIn& in) {
                const long long flags = in.integer();
                o.setShapeIsUcsOrientedAt(lastDash(o), (flags & 1) != 0);
                o.setShapeIsUprightAt(lastDash(o), (flags & 8) != 0);
            }},
           {75, nullptr, [](T& o, DxfIn& in) { o.setShapeNumberAt(lastDash(o), static_cast<int>(in.integer())); }},
           {340, nullptr,
            [](T& o, DxfIn& in) {
                const int dash = lastDash(o);
                o.setShapeStyleAt(dash, in.id([dash](AcDbObject& user, AcDbObjectId style) {
                    static_cast<T&>(user).setShapeStyleAt(dash, style);
                }));
            }},
           {46, nullptr, [](T& o, DxfIn& in) { o.setShapeScaleAt(lastDash(o), in.real()); }},
           {50, nullptr, [](T& o, DxfIn& in) { o.setShapeRotationAt(lastDash(o), dxfRadians(in.real())); }},
           {44, nullptr,
            [](T& o, DxfIn& in) {
                o.setShapeOffsetAt(lastDash(o), AcGeVector2d(in.real(), o.shapeOffsetAt(lastDash(o)).y));
            }},
           {45, nullptr,
            [](T& o, DxfIn& in) {
                o.setShapeOffsetAt(lastDash(o), AcGeVector2d(o.shapeOffsetAt(lastDash(o)).x, in.real()));
            }},
           {9, nullptr, [](T& o, DxfIn& in) { o.setTextAt(lastDash(o), in.bufferedCText().c_str()); }}}}});
}

const DxfKind* textStyleKind() {
    using T = AcDbTextStyleTableRecord;
    return new DxfKindOf<T>(
        "STYLE",
        {{"AcDbSymbolTableRecord", {}},
         {"AcDbTextStyleTableRecord",
          {recordName<T>(),
           {70,
            [](const T& o, DxfOut& out, int c) { out.writer().integer(c, (o.isShapeFile() ? 1 : 0) | (o.isVertical() ? 4 : 0)); },
            [](T& o, DxfIn& in) {
                const long long flags = in.integer();
                o.setIsShapeFile((flags & 1) != 0);
                o.setIsVertical((flags & 4) != 0);
            }},
           dxfLeftOutKept(dxfReal<T>(40, DXF_ACCESS(textSize, setTextSize))),
           dxfLeftOutKept(dxfReal<T>(41, DXF_ACCESS(xScale, setXScale))),
           dxfLeftOutKept(dxfAngle<T>(50, DXF_ACCESS(obliquingAngle, setObliquingAngle))),
           dxfLeftOutKept(dxfInt<T>(71, DXF_ACCESS(flagBits, setFlagBits))),
           dxfLeftOutKept(dxfReal<T>(42, DXF_ACCESS(priorSize, setPriorSize))),
           {3,
            [](const T& o, DxfOut& out, int c) {
                const ACHAR* name = nullptr;
                o.fileName(name);
                out.writer().text(c, std::wstring_view(name ? name : L""));
            },
            [](T& o, DxfIn& in) { o.setFileName(in.bufferedCText().c_str()); }},
           {4,
            [](const T& o, DxfOut& out, int c) {
                const ACHAR* name = nullptr;
                o.bigFontFileName(name);
                out.writer().text(c, std::wstring_view(name ? name : L""));
            },
            [](T& o, DxfIn& in) { o.setBigFontFileName(in.bufferedCText().c_str()); }}}}});
}

const DxfKind* regAppKind() {
    using T = AcDbRegAppTableRecord;
    return new DxfKindOf<T>("APPID", {{"AcDbSymbolTableRecord", {}},
                                      {"AcDbRegAppTableRecord", {recordName<T>(), noFlags<T>()}}});
}

// A colour of a dimension style's lines or text, by its index.
template <class T, class Get, class Set>
DxfField<T> dimensionColor(int code, Get, Set) {
    return {code, [](const T& o, DxfOut& out, int c) { out.writer().integer(c, Get{}(o).colorIndex()); },
            [](T& o, DxfIn& in) {
                const long long index = in.integer();
                if (!isDxfColorIndex(index) || !dxfSet<Set>(o, dxfIndexColor(index)))
                    in.refuse(dxfValueText(Get{}(o).colorIndex()));
            }};
}

const DxfKind* dimStyleKind() {
    using T = AcDbDimStyleTableRecord;
    return new DxfKindOf<T>(
        "DIMSTYLE",
        {{"AcDbSymbolTableRecord", {}},
         {"AcDbDimStyleTableRecord",
          {recordName<T>(),
           noFlags<T>(),
           dxfLeftOutKept(dxfReal<T>(40, DXF_ACCESS(dimscale, setDimscale))),
           dxfLeftOutKept(dxfReal<T>(41, DXF_ACCESS(dimasz, setDimasz))),
           dxfLeftOutKept(dxfReal<T>(42, DXF_ACCESS(dimexo, setDimexo))),
           dxfLeftOutKept(dxfReal<T>(43, DXF_ACCESS(dimdli, setDimdli))),
           dxfLeftOutKept(dxfReal<T>(44, DXF_ACCESS(dimexe, setDimexe))),
           dxfLeftOutKept(dxfInt<T>(73, DXF_ACCESS(dimtih, setDimtih))),
           dxfLeftOutKept(dxfInt<T>(74, DXF_ACCESS(dimtoh, setDimtoh))),
           dxfLeftOutKept(dxfInt<T>(77, DXF_ACCESS(dimtad, setDimtad))),
           dxfLeftOutKept(dxfReal<T>(140, DXF_ACCESS(dimtxt, setDimtxt))),
           dxfLeftOutKept(dxfReal<T>(147, DXF_ACCESS(dimgap, setDimgap))),
           dxfLeftOutKept(dxfInt<T>(172, DXF_ACCESS(dimtofl, setDimtofl))),
           dxfLeftOutKept(dxfInt<T>(174, DXF_ACCESS(dimtix, setDimtix))),
           dxfLeftOutKept(dimensionColor<T>(176, DXF_ACCESS(dimclrd, setDimclrd))),
           dxfLeftOutKept(dimensionColor<T>(177, DXF_ACCESS(dimclre, setDimclre))),
           dxfLeftOutKept(dimensionColor<T>(178, DXF_ACCESS(dimclrt, setDimclrt))),
           dxfLeftOutKept(dxfInt<T>(271, DXF_ACCESS(dimdec, setDimdec))),
           dxfLeftOutKept(dxfInt<T>(272, DXF_ACCESS(dimtdec, setDimtdec))),
           {340, [](const T& o, DxfOut& out, int c) { out.reference(c, o.dimtxsty()); },
            [](T& o, DxfIn& in) {
                o.setDimtxsty(in.id([](AcDbObject& user, AcDbObjectId style) { static_cast<T&>(user).setDimtxsty(style); }));
            }},
           // Left out for the closed filled arrow, which has no block.
           {342, [](const T& o, DxfOut& out, int c) { out.reference(c, o.dimblk()); },
            [](T& o, DxfIn& in) {
                o.setDimblk(in.id([](AcDbObject& user, AcDbObjectId block) { static_cast<T&>(user).setDimblk(block); }));
            }}}}});
}

// A viewport's lower left (10) and upper right (11) corners on the screen, 0,
// 0 and 1, 1 but in a configuration of several viewports: kept as the file
// gives them, written back while the viewport is unchanged.
void writeViewportCorners(const AcDbViewportTableRecord& o, DxfOut& out, int) {
    const std::optional<DxfRawGroups> kept = keptDxfValues(out, o.objectId());
    for (const auto& [x, plain] : {std::pair(10, 0.0), std::pair(11, 1.0)}) {
        const auto givenX = kept ? keptDxfValue(*kept, x) : std::nullopt;
        const auto givenY = kept ? keptDxfValue(*kept, x + 10) : std::nullopt;
        if (givenX && givenY) {
            out.writer().raw(x, *givenX);
            out.writer().raw(x + 10, *givenY);
        } else {
            out.writer().point2d(x, plain, plain);
        }
    }
}
void readViewportCorner(AcDbViewportTableRecord&, DxfIn& in) {
    const int x = in.code();
    const size_t at = in.index();
    const size_t y = in.coordinateAt(at, x + 10);
    const double plain = x == 10 ? 0.0 : 1.0;
    const AcGePoint3d corner = in.point();
    if (corner.x == plain && corner.y == plain) return;
    in.load().keptValues().add(x, in.keptValueAt(at));
    in.load().keptValues().add(x + 10, y ? in.keptValueAt(y) : std::string("0"));
}

// The width is given as a ratio to the height (41), of the height the record
// ends with, which it may give after the ratio or give again, in any section
// (else the ratio would be of the default height, and the save, which gives
// the height first, would read another width). The ratio is held in the
// width while the record is read, not a number until one is read, and made
// the width once the height is known. A view of no height has no ratio,
// written as 1, and one read for it leaves the width as it is (made 0, it
// would differ from the width the save reads).
class ViewportKind : public DxfKindOf<AcDbViewportTableRecord> {
public:
    using DxfKindOf::DxfKindOf;

    void read(AcDbObject& object, DxfIn& in) const override {
        auto& o = static_cast<AcDbViewportTableRecord&>(object);
        const double width = o.width();
        o.setWidth(std::numeric_limits<double>::quiet_NaN());
        DxfKindOf::read(object, in);
        const double ratio = o.width();  // a number read is finite (see DxfIn::real)
        o.setWidth(!std::isnan(ratio) && o.height() > 0 ? o.height() * ratio : width);
    }
};

// Views and viewports share the abstract view's fields under different codes.
const DxfKind* viewportKind() {
    using T = AcDbViewportTableRecord;
    return new ViewportKind(
        "VPORT",
        {{"AcDbSymbolTableRecord", {}},
         {"AcDbViewportTableRecord",
          {recordName<T>(),
           noFlags<T>(),
           {10, writeViewportCorners, readViewportCorner, true, true},
           {11, nullptr, readViewportCorner, true, true},
           dxfLeftOutKept(dxfPoint2d<T>(12, DXF_ACCESS(centerPoint, setCenterPoint))),
           dxfLeftOutKept(dxfVector<T>(16, DXF_ACCESS(viewDirection, setViewDirection))),
           dxfLeftOutKept(dxfPoint<T>(17, DXF_ACCESS(target, setTarget))),
           dxfLeftOutKept(dxfReal<T>(40, DXF_ACCESS(height, setHeight))),
           dxfLeftOutKept<T>(
               {41,
                [](const T& o, DxfOut& out, int c) { out.writer().real(c, o.height() > 0 ? o.width() / o.height() : 1.0); },
                [](T& o, DxfIn& in) { o.setWidth(in.real()); }}),
           dxfLeftOutKept(dxfAngle<T>(51, DXF_ACCESS(viewTwist, setViewTwist)))}}});
}

const DxfKind* viewKind() {
    using T = AcDbViewTableRecord;
    return new DxfKindOf<T>("VIEW", {{"AcDbSymbolTableRecord", {}},
                                     {"AcDbViewTableRecord",
                                      {recordName<T>(), noFlags<T>(),
                                       dxfLeftOutKept(dxfReal<T>(40, DXF_ACCESS(height, setHeight))),
                                       dxfLeftOutKept(dxfPoint2d<T>(10, DXF_ACCESS(centerPoint, setCenterPoint))),
                                       dxfLeftOutKept(dxfReal<T>(41, DXF_ACCESS(width, setWidth))),
                                       dxfLeftOutKept(dxfVector<T>(11, DXF_ACCESS(viewDirection, setViewDirection))),
                                       dxfLeftOutKept(dxfPoint<T>(12, DXF_ACCESS(target, setTarget))),
                                       dxfLeftOutKept(dxfAngle<T>(50, DXF_ACCESS(viewTwist, setViewTwist)))}}});
}

const DxfKind* ucsKind() {
    using T = AcDbUCSTableRecord;
    return new DxfKindOf<T>("UCS", {{"AcDbSymbolTableRecord", {}},
                                    {"AcDbUCSTableRecord",
                                     {recordName<T>(), noFlags<T>(),
                                      dxfLeftOutKept(dxfPoint<T>(10, DXF_ACCESS(origin, setOrigin))),
                                      dxfLeftOutKept(dxfVector<T>(11, DXF_ACCESS(xAxis, setXAxis))),
                                      dxfLeftOutKept(dxfVector<T>(12, DXF_ACCESS(yAxis, setYAxis)))}}});
}

const DxfKind* blockRecordKind() {
    using T = AcDbBlockTableRecord;
    return new DxfKindOf<T>("BLOCK_RECORD", {{"AcDbSymbolTableRecord", {}},
                                             {"AcDbBlockTableRecord",
                                              {recordName<T>(), dxfId<T>(340, DXF_ACCESS(getLayoutId, setLayoutId))}}});
}

}  // namespace

void addDxfTableKinds(std::vector<const DxfKind*>& kinds) {
    kinds.insert(kinds.end(), {viewportKind(), linetypeKind(), layerKind(), textStyleKind(), viewKind(), ucsKind(),
                               regAppKind(), dimStyleKind(), blockRecordKind()});
}

}  // namespace cadhost
