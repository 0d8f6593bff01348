// Entities: points, multi-line texts, solids, wipeouts, viewports and dimensions.

#include "DxfDimensionBlocks.h"
#include "DxfGroupCodes.h"
#include "DxfKeptValues.h"
#include "DxfKinds.h"
#include "DxfMemo.h"

#include "AcDbDimension.h"
#include "AcDbLoader.h"
#include "AcDbPoint.h"
#include "AcDbSolid.h"
#include "AcDbText.h"
#include "AcDbViewport.h"
#include "AcDbWipeout.h"
#include "AcGeMatrix3d.h"
#include "AdsResBuf.h"
#include "GeOcs.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace cadhost {

namespace {

// Values longer than this go out as (3 chunk) groups before the (1 rest).
constexpr size_t kTextChunk = 250;

const DxfKind* pointKind() {
    using T = AcDbPoint;
    return new DxfKindOf<T>("POINT", {{"AcDbPoint",
                                       {dxfPoint<T>(10, DXF_ACCESS(position, setPosition)), dxfThickness<T>(),
                                        dxfNormal<T>()}}});
}

// The contents arrive in pieces, chunks (3) first, then the rest (1): they
// are gathered in one pass over the record, apart from the other groups.
class MTextKind : public DxfKindOf<AcDbMText> {
public:
    using DxfKindOf::DxfKindOf;

    void read(AcDbObject& object, DxfIn& in) const override {
        const size_t start = in.index();
        DxfKindOf::read(object, in);
        const size_t end = in.index();
        // The pieces are joined before the text is decoded: a writer that
        // cuts it at fixed lengths may cut an escape (\U+212 | 6) or a
        // character's bytes in two. A text of many megabytes grows once, not
        // by doubling: each growth of a block that large is a fresh mapping
        // the system must fault in.
        size_t bytes = 0;
        long line = 0;
        for (in.seek(start); in.index() < end; in.advance()) {
            if (in.code() != 3 && in.code() != 1) continue;
            bytes += in.rawValue().size();
            if (!line) line = in.line() + 1;
        }
        if (line) {
            std::string pieces;
            pieces.reserve(bytes);
            for (in.seek(start); in.index() < end; in.advance()) {
                if (in.code() != 3 && in.code() != 1) continue;
                in.take();
                pieces += in.rawValue();
            }
            std::wstring contents = in.load().decoder().toWide(pieces);
            in.load().tellUndecodable(line);
            // A null character (^@) would end the text there.
            std::erase(contents, L'\0');
            contents.shrink_to_fit();  // kept by the text: nothing when every character was one byte
            static_cast<AcDbMText&>(object).setContents(std::move(contents));
        }
        readEmbeddedObject(in);
    }

    // The columns of the text (R2018), after a (101 Embedded Object) group:
    // kept as read, and written back while the text is unchanged, last.
    void write(const AcDbObject& object, DxfOut& out) const override {
        DxfKindOf::write(object, out);
        if (const auto groups = embeddedObjects().find(out.database(), object.objectId())) groups->writeTo(out.writer());
    }

    static DxfMemo<DxfRawGroups>& embeddedObjects() {
        static DxfMemo<DxfRawGroups> memo;
        return memo;
    }

private:
    static void readEmbeddedObject(DxfIn& in) {
        if (in.atEnd() || in.code() != 101) return;
        DxfRawGroups groups;
        for (; !in.atEnd() && in.code() != kDxfXDataStart; in.advance())
            groups.add(in.code(), in.keptValue());
        AcDbDatabase* db = in.load().database();
        in.load().whenAdded() = [db, groups](AcDbObjectId id) { embeddedObjects().remember(db, id, groups); };
    }
};

// The text's direction: a rotation (50, degrees), or as a file may give it
// instead or as well, a direction vector (11, 21, 31), which is then written
// back as given, with the rotation if that was given too, while the text is
// unchanged.
void writeMTextDirection(const AcDbMText& o, DxfOut& out, int) {
    if (const std::optional<DxfRawGroups> kept = keptDxfValues(out, o.objectId()); kept && keptDxfValue(*kept, 11)) {
        for (const int code : {50, 11, 21, 31})
            if (const auto value = keptDxfValue(*kept, code)) out.writer().raw(code, *value);
        return;
    }
    out.writer().real(50, dxfDegrees(o.rotation()));
}

// Where the text's own groups end: its columns (101) and extended data give
// groups of the same codes (a column's 11 is its place) that are none of them.
size_t mtextFieldsEnd(const DxfRecord& record) {
    return std::min(record.nextOf(kDxfXDataStart, 0), record.nextOf(101, 0));
}

void readMTextDirection(AcDbMText& o, DxfIn& in) {
    const size_t x = in.index();
    const size_t end = mtextFieldsEnd(in.record());
    // Given again later, the later one is the text's (this one is said when
    // it is met, its coordinates go with it): kept as well, this one would be
    // the one saved.
    if (in.record().nextOf(11, x) < end) {
        in.point();
        return;
    }
    DxfRawGroups& kept = in.load().keptValues();
    kept.add(11, in.keptValue());
    for (const int code : {21, 31})
        if (const size_t at = in.coordinateAt(x, code)) kept.add(code, in.keptValueAt(at));
    for (size_t i = 1; i < end; ++i)
        if (in.record().code(i) == 50) kept.add(50, in.keptValueAt(i));
    // A world direction, taken into the plane of the normal, which the record
    // may give after it (the last it gives that is one, as the text takes
    // it): else the rotation would be another plane's, and a save, which
    // gives the normal first, would read another.
    AcGeVector3d normal = o.normal();
    for (size_t n = in.record().nextOf(210, x); n < end; n = in.record().nextOf(210, n)) {
        in.seek(n);
        const AcGeVector3d given = in.point().asVector();
        if (!given.isZeroLength()) normal = given.normal();
    }
    in.seek(x);
    const AcGePoint3d d = in.point();
    if (d.x != 0.0 || d.y != 0.0) o.setRotation(Ocs(normal).angleOf(d.asVector()));
}

// A rotation, which a direction vector given as well (the last, which is
// the text's) overrides wherever it comes: as it does when the save, which
// writes the vector after, is read.
void readMTextRotation(AcDbMText& o, DxfIn& in) {
    const double rotation = dxfRadians(in.real());
    const size_t here = in.index();
    if (const size_t last = in.record().previousOf(11, mtextFieldsEnd(in.record()))) {
        in.seek(last);
        const AcGePoint3d d = in.point();
        in.seek(here);
        if (d.x != 0.0 || d.y != 0.0) return;
    }
    o.setRotation(rotation);
}

// A reference width written while it is not 0, or as the file gave it (0)
// while the text is unchanged.
void writeMTextWidth(const AcDbMText& o, DxfOut& out, int c) {
    if (o.width() != 0.0) out.writer().real(c, o.width());
    else if (const auto given = keptDxfValue(out, o.objectId(), c)) out.writer().raw(c, *given);
}
void readMTextWidth(AcDbMText& o, DxfIn& in) {
    o.setWidth(in.real());
    if (o.width() == 0.0) in.load().keptValues().add(in.code(), in.keptValue());
}

const DxfKind* mtextKind() {
    using T = AcDbMText;
    // What the host has no use for (the defined height, the flow direction,
    // the line spacing) is kept with the text as read (see DxfSpareGroups.h).
    return new MTextKind(
        "MTEXT",
        {{"AcDbMText",
          {dxfPoint<T>(10, DXF_ACCESS(location, setLocation)),
           dxfReal<T>(40, DXF_ACCESS(textHeight, setTextHeight)),
           {41, writeMTextWidth, readMTextWidth, false, true},
           {71, [](const T& o, DxfOut& out, int c) { out.writer().integer(c, o.attachment()); },
            [](T& o, DxfIn& in) {
                T::AttachmentPoint at;
                if (in.enumeration(T::kTopLeft, T::kBottomRight, at)) o.setAttachment(at);
                else dxfRefused<DXF_GETTER(attachment)>(o, in);
            }},
           {3,
            [](const T& o, DxfOut& out, int) {
                std::wstring_view rest(o.contents());
                for (; rest.size() > kTextChunk; rest.remove_prefix(kTextChunk))
                    out.writer().text(3, rest.substr(0, kTextChunk));
                out.writer().text(1, rest);
            },
            nullptr},
           {1, nullptr, nullptr},  // with the chunks (3)
           dxfName<T, DxfSymbol::kStyle>(7, DXF_ACCESS(textStyle, setTextStyle)),
           dxfNormal<T>(),
           {50, writeMTextDirection, readMTextRotation},
           {11, nullptr, readMTextDirection, true, true}}}});
}

const DxfKind* solidKind() {
    using T = AcDbSolid;
    std::vector<DxfField<T>> fields = {dxfThickness<T>()};
    // Corners 10 to 13, in the host's order, in the normal's coordinate system.
    const auto corner = [](auto index) {
        constexpr Adesk::UInt16 i = decltype(index)::value;
        return DxfField<T>{10 + i,
                           [](const T& o, DxfOut& out, int c) {
                               AcGePoint3d p;
                               o.ocsPointAt(i, p);
                               out.writer().point(c, p.x, p.y, p.z);
                           },
                           [](T& o, DxfIn& in) { o.setOcsPointAt(i, in.point()); }};
    };
    fields.push_back(corner(std::integral_constant<Adesk::UInt16, 0>()));
    fields.push_back(corner(std::integral_constant<Adesk::UInt16, 1>()));
    fields.push_back(corner(std::integral_constant<Adesk::UInt16, 2>()));
    fields.push_back(corner(std::integral_constant<Adesk::UInt16, 3>()));
    fields.push_back(dxfNormal<T>());
    return new DxfKindOf<T>("SOLID", {{"AcDbTrace", std::move(fields)}});
}

// A wipeout is filed as an image of one pixel: its frame is given in the
// pixel's coordinates (-0.5 to 0.5, y down) over the frame's bounding box,
// spanned by the u and v vectors from the insertion point.
struct WipeoutFrame {
    AcGePoint3d insert;
    AcGeVector3d u, v;
    long long boundaryType = 2;  // 1: a rectangle by two corners, 2: a polygon
    std::vector<AcGePoint2d> boundary;
};

// The frame as read: written again while the wipeout is unchanged, since
// going through the database's points can move the last digit.
DxfMemo<WipeoutFrame>& wipeoutFrames() {
    static DxfMemo<WipeoutFrame> memo;
    return memo;
}

bool isZAxis(const AcGeVector3d& n) { return n.x == 0.0 && n.y == 0.0 && n.z > 0.0; }

WipeoutFrame wipeoutFrame(const AcDbWipeout& o) {
    AcGePoint3dArray vertices;
    o.getVertices(vertices);
    const bool flat = isZAxis(o.normal());
    const AcGeMatrix3d toPlane = flat ? AcGeMatrix3d() : AcGeMatrix3d::worldToPlane(o.normal());
    std::vector<AcGePoint3d> points;
    for (const AcGePoint3d& p : vertices) points.push_back(toPlane * p);
    WipeoutFrame frame;
    if (points.empty()) return frame;
    double xmin = points[0].x, xmax = xmin, ymin = points[0].y, ymax = ymin;
    for (const AcGePoint3d& p : points) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    const double width = xmax > xmin ? xmax - xmin : 1.0;
    const double height = ymax > ymin ? ymax - ymin : 1.0;
    const AcGeMatrix3d toWorld = flat ? AcGeMatrix3d() : AcGeMatrix3d::planeToWorld(o.normal());
    frame.insert = toWorld * AcGePoint3d(xmin, ymin, points[0].z);
    frame.u = toWorld * AcGeVector3d(width, 0, 0);
    frame.v = toWorld * AcGeVector3d(0, height, 0);
    for (const AcGePoint3d& p : points) frame.boundary.emplace_back((p.x - xmin) / width - 0.5, 0.5 - (p.y - ymin) / height);
    return frame;
}

// What the image of a wipeout holds that a wipeout has no use for: its class
// version (90), size in pixels (13, 23), display flags (70), clipping (280),
// brightness, contrast and fade (281 to 283). Written as a wipeout has them,
// or as the file gave them while the wipeout is unchanged.
constexpr std::pair<int, double> kWipeoutConstants[] = {{90, 0},  {13, 1},   {23, 1},   {70, 7},
                                                        {280, 1}, {281, 50}, {282, 50}, {283, 0}};

const double* wipeoutConstant(int code) {
    for (const auto& [c, value] : kWipeoutConstants)
        if (c == code) return &value;
    return nullptr;
}

void writeWipeout(const AcDbWipeout& o, DxfOut& out) {
    DxfTagWriter& w = out.writer();
    const std::optional<WipeoutFrame> asRead = wipeoutFrames().find(out.database(), o.objectId());
    const WipeoutFrame frame = asRead ? *asRead : wipeoutFrame(o);
    const auto constant = [&](int code) { writeKeptDxfConstant(out, o.objectId(), code, *wipeoutConstant(code)); };
    constant(90);
    w.point(10, frame.insert.x, frame.insert.y, frame.insert.z);
    w.point(11, frame.u.x, frame.u.y, frame.u.z);
    w.point(12, frame.v.x, frame.v.y, frame.v.z);
    // A wipeout names no image definition (340) nor its reactor (360).
    for (const int code : {13, 23, 70, 280, 281, 282, 283}) constant(code);
    w.integer(71, frame.boundaryType);
    w.integer(91, static_cast<long long>(frame.boundary.size()));
    for (const AcGePoint2d& p : frame.boundary) w.point2d(14, p.x, p.y);
}

// The groups of an image that writeWipeout gives itself (from the frame, or
// always the same), but for the y and z of its points, and the image
// definition and its reactor, which a wipeout has none of. The first of them
// in the section, wherever it comes, reads the frame from there on.
constexpr int kWipeoutCodes[] = {90, 10, 11, 12, 13, 14, 70, 71, 91, 280, 281, 282, 283, 340, 360};

// Any other group the wipeout keeps aside: written back at the end of its
// section, where it is read again.
bool isWipeoutGroup(int code) {
    if (code == 100 || (code >= 20 && code <= 34 && code % 10 <= 4)) return true;  // markers; y and z of 10-14
    return std::find(std::begin(kWipeoutCodes), std::end(kWipeoutCodes), code) != std::end(kWipeoutCodes);
}

// Reads the groups the wipeout needs, from the first of its groups on.
void readWipeout(AcDbWipeout& o, DxfIn& in) {
    const size_t start = in.index();
    WipeoutFrame frame;
    frame.u = AcGeVector3d(1, 0, 0);
    frame.v = AcGeVector3d(0, 1, 0);
    for (; !in.atEnd() && in.code() != kDxfXDataStart; in.advance()) {
        const int code = in.code();
        if (code == 10) {
            frame.insert = in.point();
        } else if (code == 11 || code == 12) {
            const AcGePoint3d p = in.point();
            (code == 11 ? frame.u : frame.v) = AcGeVector3d(p.x, p.y, p.z);
        } else if (code == 71) {
            frame.boundaryType = in.integer();
        } else if (code == 14) {
            const AcGePoint3d p = in.point();
            frame.boundary.emplace_back(p.x, p.y);
        } else if (!isWipeoutGroup(code)) {
            in.keepAsSpare();
        } else if (code == 100 || code == 91) {
            in.take();  // a marker; the count of the frame's points, written from them
        } else if (const double* constant = wipeoutConstant(code)) {
            keepDxfConstant(in, *constant);
        } else if (code == 340 || code == 360) {
            in.takeAsWritten(0);
        } else if (const size_t x = code == 33 ? 0 : in.pointOf(); x == 0) {  // 13, the size of the image, has no z
            in.skip("a coordinate without its point");
        } else if (x < start && !dxfKeepBesideItsPoint(in, x)) {
            // An x before the frame's first group was kept aside, not read
            // into the frame: its coordinates are kept with it.
            in.skip("a coordinate without its point");
        }
    }
    in.seek(in.index() - 1);
    std::vector<AcGePoint2d> corners = frame.boundary;
    if (frame.boundaryType == 1 && corners.size() == 2) {
        const AcGePoint2d a = corners[0], b = corners[1];
        corners = {a, AcGePoint2d(b.x, a.y), b, AcGePoint2d(a.x, b.y)};
    }
    AcGePoint3dArray points;
    for (const AcGePoint2d& p : corners) points.append(frame.insert + frame.u * (p.x + 0.5) + frame.v * (0.5 - p.y));
    const AcGeVector3d normal = frame.u.crossProduct(frame.v);
    if (o.setFrom(points, normal.isZeroLength() ? AcGeVector3d::kZAxis : normal) != Acad::eOk) return;
    AcDbDatabase* db = in.load().database();
    in.load().whenAdded() = [db, frame](AcDbObjectId id) { wipeoutFrames().remember(db, id, frame); };
}

// A wipeout is its frame: one the file gives no frame of three points is
// skipped, since it could be neither drawn nor saved.
class WipeoutKind : public DxfKindOf<AcDbWipeout> {
public:
    using DxfKindOf::DxfKindOf;

    void read(AcDbObject& object, DxfIn& in) const override {
        DxfKindOf::read(object, in);
        AcGePoint3dArray vertices;
        static_cast<const AcDbWipeout&>(object).getVertices(vertices);
        if (vertices.length() < 3) in.load().skipEntity(in.record().line(0), "wipeout without a frame of three points skipped");
    }
};

const DxfKind* wipeoutKind() {
    using T = AcDbWipeout;
    std::vector<DxfField<T>> fields;
    for (const int code : kWipeoutCodes) fields.push_back({code, nullptr, readWipeout});
    fields.front().out = [](const T& o, DxfOut& out, int) { writeWipeout(o, out); };
    return new WipeoutKind("WIPEOUT", {{"AcDbWipeout", std::move(fields)}});
}

// The viewport's flags (90) that the host keeps; the others (grid, snap, UCS
// icon ...) stay as read whatever is done to the viewport, as do its number
// (69: other programs take 1 for the sheet's own viewport) and its stacking
// order (68) while it is on. A viewport the file did not give is number 2,
// stacked 2 when on.
constexpr long long kViewportLocked = 0x4000;
constexpr long long kViewportOff = 0x20000;

void writeViewportStatus(const AcDbViewport& o, const std::optional<std::string>& asRead, DxfOut& out, int c) {
    long long status = 0;
    if (asRead && parseDxfInt(*asRead, status) && (status != 0) == o.isOn()) out.writer().raw(c, *asRead);
    else out.writer().integer(c, o.isOn() ? 2 : 0);
}
void readViewportStatus(AcDbViewport& o, DxfIn& in) {
    if (in.integer() != 0) o.setOn();
    else o.setOff();
}
void writeViewportNumber(const AcDbViewport&, const std::optional<std::string>& asRead, DxfOut& out, int c) {
    if (asRead) out.writer().raw(c, *asRead);
    else out.writer().integer(c, 2);
}
void writeViewportFlags(const AcDbViewport& o, const std::optional<std::string>& asRead, DxfOut& out, int c) {
    long long flags = 0;
    if (asRead && parseDxfInt(*asRead, flags)) flags &= ~(kViewportLocked | kViewportOff);
    out.writer().integer(c, flags | (o.isLocked() ? kViewportLocked : 0) | (o.isOn() ? 0 : kViewportOff));
}
void readViewportFlags(AcDbViewport& o, DxfIn& in) {
    if (in.integer() & kViewportLocked) o.setLocked();
    else o.setUnlocked();
}

// Before R2000 a viewport's view lives in the extended data of the format's
// own application: the list MVIEW, its items in a fixed order (a point item
// is its 1010, 1020 and 1030 groups). The reader carries it into the groups
// later versions give it, as if the file had given them, and drops the list.
enum MviewItem {
    kMviewVersion, kMviewTarget, kMviewDirection, kMviewTwist, kMviewHeight, kMviewCenterX, kMviewCenterY,
    kMviewLens, kMviewFrontClip, kMviewBackClip, kMviewViewMode, kMviewCircleZoom, kMviewFastZoom, kMviewUcsIcon,
    kMviewSnap, kMviewGrid, kMviewSnapStyle, kMviewSnapIsopair, kMviewSnapAngle, kMviewSnapBaseX, kMviewSnapBaseY,
    kMviewSnapSpacingX, kMviewSnapSpacingY, kMviewGridSpacingX, kMviewGridSpacingY, kMviewHiddenInPlot,
    kMviewItems
};

// Items kept as the groups of the later form, raw: (item, group code).
constexpr std::pair<MviewItem, int> kMviewGroups[] = {
    {kMviewLens, 42},        {kMviewFrontClip, 43},    {kMviewBackClip, 44},      {kMviewSnapBaseX, 13},
    {kMviewSnapBaseY, 23},   {kMviewSnapSpacingX, 14}, {kMviewSnapSpacingY, 24},  {kMviewGridSpacingX, 15},
    {kMviewGridSpacingY, 25}, {kMviewSnapAngle, 50},   {kMviewCircleZoom, 72}};

// Items that are a bit of the viewport's flags (90) when not 0; the view
// mode gives its five bits as they are, the UCS icon two and the snap
// isopair (0 left, 1 top, 2 right) two.
constexpr std::pair<MviewItem, long long> kMviewFlags[] = {
    {kMviewFastZoom, 0x80}, {kMviewSnap, 0x100}, {kMviewGrid, 0x200}, {kMviewSnapStyle, 0x400},
    {kMviewHiddenInPlot, 0x800}};

struct MviewList {
    std::vector<std::string_view> items[kMviewItems];  // each item's values, as read
    bool frozenLayers = false;
};

// The MVIEW list of the record's extended data; false when it has none, or
// one too short to hold the view.
bool findMview(const DxfRecord& record, MviewList& list) {
    size_t i = 1;
    while (i + 2 < record.size() &&
           !(record.code(i) == kDxfXDataStart && record.value(i) == "ACAD" && record.code(i + 1) == 1000 &&
             record.value(i + 1) == "MVIEW" && record.code(i + 2) == 1002))
        ++i;
    size_t item = 0;
    for (i += 3; i < record.size() && record.code(i) != kDxfXDataStart; ++i) {
        const int code = record.code(i);
        if (code == 1002) break;  // the frozen layers' list, after every item
        if (item >= kMviewItems) return false;
        if (code == 1020 || code == 1030) {
            if (item > 0) list.items[item - 1].push_back(record.value(i));
            continue;
        }
        list.items[item++].push_back(record.value(i));
    }
    for (; i < record.size() && record.code(i) != kDxfXDataStart; ++i) list.frozenLayers |= record.code(i) == 1003;
    return item == kMviewItems;
}

double mviewReal(const MviewList& list, MviewItem item, size_t at = 0) {
    double value = 0.0;
    return at < list.items[item].size() && parseDxfDouble(list.items[item][at], value) ? value : 0.0;
}

// Whether an item's value is of its later group's kind: any other (a hand-
// edited or damaged list) is left out, or the saved file would not read.
bool fitsGroup(std::string_view value, int code) {
    double real = 0.0;
    long long integer = 0;
    return dxfValueType(code) == DxfValueType::kReal ? parseDxfDouble(value, real) : parseDxfInt(value, integer);
}

long long mviewInt(const MviewList& list, MviewItem item) {
    long long value = 0;
    return !list.items[item].empty() && parseDxfInt(list.items[item][0], value) ? value : 0;
}

class ViewportKind : public DxfKindOf<AcDbViewport> {
public:
    using DxfKindOf::DxfKindOf;

    void read(AcDbObject& object, DxfIn& in) const override {
        DxfKindOf::read(object, in);
        MviewList list;
        for (size_t i = 1; i < in.record().size(); ++i)
            if (in.record().code(i) == 45) return;  // the later form gives the view itself
        if (!findMview(in.record(), list)) return;
        auto& o = static_cast<AcDbViewport&>(object);
        const auto point = [&](MviewItem item) {
            return AcGePoint3d(mviewReal(list, item, 0), mviewReal(list, item, 1), mviewReal(list, item, 2));
        };
        o.setViewTarget(point(kMviewTarget));
        o.setViewDirection(point(kMviewDirection).asVector());
        o.setTwistAngle(dxfRadians(mviewReal(list, kMviewTwist)));
        o.setViewHeight(mviewReal(list, kMviewHeight));
        o.setViewCenter(AcGePoint2d(mviewReal(list, kMviewCenterX), mviewReal(list, kMviewCenterY)));
        DxfLoad& load = in.load();
        // Trimmed as a number read from its own group is, or the next save
        // would write it otherwise.
        for (const auto& [item, code] : kMviewGroups)
            if (!list.items[item].empty() && fitsGroup(list.items[item][0], code))
                load.spareGroups().push_back({&table(), 0, code, std::string(trimDxfBlanks(list.items[item][0]))});
        long long flags = (mviewInt(list, kMviewViewMode) & 0x1F) | (mviewInt(list, kMviewUcsIcon) & 3) << 5;
        for (const auto& [item, bit] : kMviewFlags)
            if (mviewInt(list, item) != 0) flags |= bit;
        const long long isopair = mviewInt(list, kMviewSnapIsopair);
        if (isopair == 1 || isopair == 2) flags |= isopair << 12;
        load.keptValues().add(90, std::to_string(flags));
        // The frozen layers stay in the list, which later versions give by handle.
        if (list.frozenLayers) return;
        load.whenAdded() = [&load](AcDbObjectId id) {
            load.loader().amend(id, [](AcDbObject& added) {
                resbuf app{};
                app.restype = AcDb::kDxfRegAppName;
                app.resval.rstring = const_cast<ACHAR*>(L"ACAD");
                added.setXData(&app);
            });
        };
    }
};

const DxfKind* viewportKind() {
    using T = AcDbViewport;
    return new ViewportKind(
        "VIEWPORT",
        {{"AcDbViewport",
          {dxfPoint<T>(10, DXF_ACCESS(centerPoint, setCenterPoint)),
           dxfReal<T>(40, DXF_ACCESS(width, setWidth)),
           dxfReal<T>(41, DXF_ACCESS(height, setHeight)),
           dxfLastingGroup<T, writeViewportStatus, readViewportStatus>(68),
           dxfLastingGroup<T, writeViewportNumber>(69),
           dxfPoint2d<T>(12, DXF_ACCESS(viewCenter, setViewCenter)),
           dxfVector<T>(16, DXF_ACCESS(viewDirection, setViewDirection)),
           dxfPoint<T>(17, DXF_ACCESS(viewTarget, setViewTarget)),
           dxfReal<T>(45, DXF_ACCESS(viewHeight, setViewHeight)),
           dxfAngle<T>(51, DXF_ACCESS(twistAngle, setTwistAngle)),
           dxfLastingGroup<T, writeViewportFlags, readViewportFlags>(90)}}});
}

// Dimension type 1 (aligned), drawn by a block of its own (32), with the
// text where the dimension puts it (128).
constexpr long long kAlignedDimensionType = 1 | 32 | 128;

void writeAlignedDimensionType(const AcDbAlignedDimension&, DxfOut& out, int code) {
    out.writer().integer(code, kAlignedDimensionType);
}

void writeMeasurement(const AcDbAlignedDimension& o, DxfOut& out, int code) {
    double value = 0.0;
    if (o.measurement(value) == Acad::eOk) out.writer().real(code, value);
}

const DxfKind* alignedDimensionKind() {
    using T = AcDbAlignedDimension;
    return new DxfKindOf<T>(
        "DIMENSION",
        {{"AcDbDimension",
          {dxfKeptConstant<T, 0>(280),  // the version of the dimension's fields
           {2,
            // A save draws the block first; a dimension drawn since the drawing
            // was read or saved has none yet to name (in LISP's view of it).
            [](const T& o, DxfOut& out, int c) {
                const AcDbObjectId block = dxfDimensionBlock(out.database(), o.objectId());
                if (!block.isNull()) out.name(c, DxfSymbol::kBlock, block);
            },
            // A block the file lacks is drawn again when the dimension is saved.
            [](T&, DxfIn& in) {
                const AcDbObjectId block = in.load().findName(DxfSymbol::kBlock, in.text());
                AcDbDatabase* db = in.load().database();
                if (!block.isNull())
                    in.load().whenAdded() = [db, block](AcDbObjectId id) { rememberDxfDimensionBlock(db, id, block); };
            }},
           dxfPoint<T>(10, DXF_ACCESS(dimLinePoint, setDimLinePoint)),
           dxfPoint<T>(11, DXF_ACCESS(ocsTextPosition, setOcsTextPosition)),
           // As read while the dimension is unchanged: whether another program
           // centres its text (128) is the file's to say.
           dxfKeptGroup<T, writeAlignedDimensionType>(70),
           dxfKeptConstant<T, 5>(71),  // the text's attachment: its middle
           // The measurement as the program that drew the dimension gave it.
           dxfKeptGroup<T, writeMeasurement>(42),
           {1,
            [](const T& o, DxfOut& out, int c) {
                if (*o.dimensionText()) out.writer().text(c, std::wstring_view(o.dimensionText()));
            },
            [](T& o, DxfIn& in) { o.setDimensionText(in.bufferedCText().c_str()); }},
           dxfAngleUnlessZero<T>(53, DXF_ACCESS(textRotation, setTextRotation)),
           dxfAngleUnlessZero<T>(51, DXF_ACCESS(horizontalRotation, setHorizontalRotation)),
           dxfName<T, DxfSymbol::kDimStyle>(3, DXF_ACCESS(dimensionStyle, setDimensionStyle)),
           dxfNormal<T>()}},
         {"AcDbAlignedDimension",
          {dxfPoint<T>(13, DXF_ACCESS(xLine1Point, setXLine1Point)),
           dxfPoint<T>(14, DXF_ACCESS(xLine2Point, setXLine2Point)),
           dxfAngleUnlessZero<T>(52, DXF_ACCESS(oblique, setOblique))}}});
}

}  // namespace

const DxfKind* dxfDimensionKind(long long flags) {
    return (flags & 7) == (kAlignedDimensionType & 7) ? dxfKindOf(AcDbAlignedDimension::desc()) : nullptr;
}

void addDxfEntityKinds(std::vector<const DxfKind*>& kinds) {
    kinds.insert(kinds.end(),
                 {pointKind(), mtextKind(), solidKind(), wipeoutKind(), viewportKind(), alignedDimensionKind()});
}

}  // namespace cadhost
