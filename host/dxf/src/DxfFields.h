#pragma once
// Declarative group tables: each kind of object declares its groups once, as a
// list of subclass sections of (group code, how to write it, how to read it),
// and both the reader and the writer work from that declaration.
//
//   dxfReal<AcDbCircle>(40, DXF_ACCESS(radius, setRadius))
//
// A field may write several groups (a point writes 10, 20, 30; a polyline's
// vertex field writes every vertex) and may read the groups that follow its
// own (a point consumes its 20 and 30). A value the object's setter refuses
// (a radius of 0) leaves the object's own, with a warning naming the line.

#include "DxfGroupCodes.h"
#include "DxfLoad.h"
#include "DxfOut.h"

#include "AcCmColor.h"
#include "AcDbObjectId.h"
#include "AcGePoint2d.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "AcadErrorStatus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace cadhost {

template <class T>
struct DxfField {
    int code;
    void (*out)(const T&, DxfOut&, int code);  // null: written by another field
    void (*in)(T&, DxfIn&);                    // null: read by another field
    // For a point's x (10-18, 110-112, 210): whether its y and z are read
    // with it (by this field or another); not for a layout's sheet, whose
    // groups are kept one by one.
    bool point = true;
    // A point or value the object has one of (not a vertex of a list):
    // given twice, the first is said. A field whose reader keeps what it
    // read beside the object (see DxfKeptValues.h) is one, so that the
    // later group takes the place of all the earlier one left.
    bool single = false;
    // A group a file may leave out for the format's default, which readers
    // take differently (see dxfLeftOutKept).
    bool leftOutKept = false;
};

template <class T>
struct DxfSubclass {
    const char* marker;  // the (100 marker) group opening the section, or null
    std::vector<DxfField<T>> fields;
    // The groups kept aside are written before the fields, not after them:
    // for a section whose field reads the rest of the record (an xrecord's
    // data), which would take them for its own on the next read.
    bool spareFirst = false;
};

// The sections of a kind, with what finds a group's field at once (a drawing
// has millions of groups).
template <class T>
class DxfGroupTable {
public:
    DxfGroupTable(std::initializer_list<DxfSubclass<T>> sections);

    auto begin() const { return sections_.begin(); }
    auto end() const { return sections_.end(); }
    const DxfSubclass<T>& operator[](size_t i) const { return sections_[i]; }

    // The section a (100 marker) group opens after the current one: the next
    // of that marker (a text has two "AcDbText" sections), else the first;
    // -1 for a marker of none.
    int section(std::string_view marker, int current) const;
    // The field of a group: the last of its code in the current section,
    // else in another section of the same marker (writers differ on which of
    // a text's sections holds what); with no current section, the first of
    // the first section that has the code. Null for none: the group is none
    // of the kind's.
    const DxfField<T>* field(int current, int code) const;
    // In a file without markers, a code that several sections have (a
    // layout's 1, 70 and 76: its page setup's, then its own) goes to them in
    // their order: its first group to the first of them, each later one to
    // the next, the last taking any more. Taken holds, by code, the section
    // the record's last group of it went to.
    using Taken = std::vector<std::pair<std::uint8_t, std::uint8_t>>;
    const DxfField<T>* fieldInOrder(int code, Taken& taken) const;
    // Whether a group with no field of its own is a coordinate (y or z) of a
    // point field of the current section, or (without markers) of any: the
    // point reads it.
    bool isCoordinate(int current, int code) const;
    // For a group no field of the current section takes: the first field of
    // its code in a section whose marker the record lacks, which takes it
    // wherever it stands (a save gives that section, under its marker, and
    // the group in it); null for none. With its coordinate too: whether the
    // group is a y or z of such a point field.
    const DxfField<T>* fieldOfAbsentSection(int code, const DxfRecord& record) const;
    bool isCoordinateOfAbsentSection(int code, const DxfRecord& record) const;
    // The marker of the first section with a field that reads a group of
    // the code (a point's y or z with its x); null for none.
    const char* markerOf(int code) const;
    // The last section (where the groups of a file without markers go that
    // no field takes).
    int lastSection() const { return static_cast<int>(sections_.size()) - 1; }
    // The codes of the fields that a file may leave out (see dxfLeftOutKept).
    const std::vector<int>& leftOutKept() const { return leftOutKept_; }

private:
    static constexpr int kIndexed = 1072;  // codes 0-1071: every group code there is
    static constexpr std::uint8_t kNone = 0xFF;
    std::vector<DxfSubclass<T>> sections_;
    std::vector<std::string_view> markers_;
    // By code, the place of its fields' places: 0 for a code no field has.
    std::vector<std::uint8_t> slotOf_;
    // By place and section, the field of the code in that section (kNone).
    std::vector<std::uint8_t> inSection_;
    // By place, the first section and field of the code.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> first_;
    // By place, whether more than one section has the code.
    std::vector<bool> inSeveral_;
    std::vector<int> leftOutKept_;
};

// Writes the sections of a table in order.
template <class T>
void writeDxfGroups(const DxfGroupTable<T>& table, const T& object, DxfOut& out);

// Reads the groups of a record from in's position on: each group goes to the
// field of its code in the current subclass section (or, for files without
// subclass markers, in any section). Groups no field takes are kept aside
// (see DxfIn::keepAsSpare); a coordinate whose point the record does not
// give is skipped, with a warning. With stopAtOtherSubclass it stops at a
// (100 marker) the table does not know; otherwise at the extended data.
template <class T>
void readDxfGroups(const DxfGroupTable<T>& table, T& object, DxfIn& in, bool stopAtOtherSubclass = false);

// Reads a group that the object gives itself when written, whatever the
// file says: a count of what it holds, a flag of what follows it, where it
// is. Taken as read.
template <class T>
void dxfTakeGroup(T&, DxfIn& in) {
    in.take();
}

#define DXF_ACCESS(get, set) \
    [](const auto& o) { return o.get(); }, [](auto& o, const auto& v) { return o.set(v); }

// The type of a getter, for a warning that names what the object keeps.
#define DXF_GETTER(get) decltype([](const auto& o) { return o.get(); })

// Whether the setter took the value: one that gives no status takes any.
template <class Set, class T, class V>
bool dxfSet(T& o, const V& v) {
    using Status = decltype(Set{}(o, v));
    if constexpr (std::is_void_v<Status>) {
        Set{}(o, v);
        return true;
    } else {
        return Set{}(o, v) == Acad::eOk;
    }
}

// A value as a warning gives it: a number as short as it reads back, a
// point's coordinates, a text in quotes, a reference's handle (none).
std::string dxfValueText(double value);
std::string dxfValueText(const AcGePoint3d& point);
std::string dxfValueText(const AcGePoint2d& point);
std::string dxfValueText(const AcGeVector3d& vector);
std::string dxfValueText(const ACHAR* text);
std::string dxfValueText(AcDbObjectId id);
template <class I>
    requires std::is_integral_v<I> || std::is_enum_v<I>
std::string dxfValueText(I value) {
    return std::to_string(static_cast<long long>(value));
}

// A value the object's setter refused: the object keeps what it had
// (Get's), which the warning names with the line of the group (of a point,
// of its x at index).
template <class Get, class T>
void dxfRefused(const T& o, DxfIn& in, size_t index = 0) {
    const size_t here = in.index();
    if (index) in.seek(index);
    in.refuse(dxfValueText(Get{}(o)));
    in.seek(here);
}

template <class A, class B>
bool dxfSame(const A& a, const B& b) {
    return a == b;
}
inline bool dxfSame(const ACHAR* a, const ACHAR* b) { return std::wstring_view(a ? a : L"") == (b ? b : L""); }

// Whether a point or vector is zero to the bit (either sign): what decides
// whether a value is saved or taken, where the geometry's tolerance would
// leave out one within it of zero, and the save read back as zero.
template <class P>
bool dxfIsExactlyZero(const P& p) {
    if constexpr (requires { p.z; }) return p.x == 0.0 && p.y == 0.0 && p.z == 0.0;
    else return p.x == 0.0 && p.y == 0.0;
}

// Sets a value read from the current group (for a point, from its x at
// index): one the setter refuses leaves the object as it was, which a
// warning names, unless the object holds that value all the same.
template <class Get, class Set, class T, class V>
void dxfSetRead(T& o, DxfIn& in, const V& value, size_t index = 0) {
    if (!dxfSet<Set>(o, value) && !dxfSame(Get{}(o), value)) dxfRefused<Get>(o, in, index);
}

// Angles are radians in the database and degrees in the file; the degrees are
// kept to 12 significant digits so that reading and writing again gives the
// same text.
double dxfDegrees(double radians);
double dxfRadians(double degrees);

template <class T, class Get, class Set>
DxfField<T> dxfReal(int code, Get, Set) {
    return {code, [](const T& o, DxfOut& out, int c) { out.writer().real(c, Get{}(o)); },
            [](T& o, DxfIn& in) { dxfSetRead<Get, Set>(o, in, in.real()); }};
}

// The angle as the file gives it (degrees), for a warning.
template <class Get>
struct DxfDegrees {
    template <class T>
    double operator()(const T& o) const {
        return dxfDegrees(Get{}(o));
    }
};

// An angle read in degrees; one the setter refuses is said in degrees.
template <class T, class Get, class Set>
void readDxfAngle(T& o, DxfIn& in) {
    const double degrees = in.real();
    if (!dxfSet<Set>(o, dxfRadians(degrees)) && dxfDegrees(Get{}(o)) != degrees) dxfRefused<DxfDegrees<Get>>(o, in);
}

template <class T, class Get, class Set>
DxfField<T> dxfAngle(int code, Get, Set) {
    return {code, [](const T& o, DxfOut& out, int c) { out.writer().real(c, dxfDegrees(Get{}(o))); },
            readDxfAngle<T, Get, Set>};
}

// The angles of a pair that runs counter-clockwise from its start to its
// end (an arc's), whose span a reader takes from the two. Ends that are one
// direction (a full turn: the host holds it so) are written as the start and
// a turn more, where the start twice would be no span to other readers;
// other ends with the digits that keep them apart (see dxfEndDegrees). Read,
// ends one direction to within what a file's digits leave of two angles a
// whole turn apart are made one, whichever comes first.
bool dxfOneDirection(double a, double b);
double dxfEndDegrees(double start, double end);

template <class T, class Get, class Set, class GetOther>
void readDxfAngleOfPair(T& o, DxfIn& in) {
    readDxfAngle<T, Get, Set>(o, in);
    const double own = Get{}(o), other = GetOther{}(o);
    if (own != other && dxfOneDirection(own, other)) Set{}(o, other);
}

template <class T, class GetEnd, class Get, class Set>
DxfField<T> dxfPairStart(int code, Get, Set) {
    return {code, [](const T& o, DxfOut& out, int c) { out.writer().real(c, dxfDegrees(Get{}(o))); },
            readDxfAngleOfPair<T, Get, Set, GetEnd>};
}

template <class T, class GetStart, class Get, class Set>
DxfField<T> dxfPairEnd(int code, Get, Set) {
    return {code, [](const T& o, DxfOut& out, int c) { out.writer().real(c, dxfEndDegrees(GetStart{}(o), Get{}(o))); },
            readDxfAngleOfPair<T, Get, Set, GetStart>};
}

// An angle left out while it is 0.
template <class T, class Get, class Set>
DxfField<T> dxfAngleUnlessZero(int code, Get, Set) {
    return {code,
            [](const T& o, DxfOut& out, int c) {
                if (Get{}(o) != 0.0) out.writer().real(c, dxfDegrees(Get{}(o)));
            },
            readDxfAngle<T, Get, Set>};
}

template <class T, class Get, class Set>
DxfField<T> dxfInt(int code, Get, Set) {
    return {code, [](const T& o, DxfOut& out, int c) { out.writer().integer(c, static_cast<long long>(Get{}(o))); },
            [](T& o, DxfIn& in) { dxfSetRead<Get, Set>(o, in, static_cast<decltype(Get{}(o))>(in.integer())); }};
}

template <class T, class Get, class Set>
DxfField<T> dxfText(int code, Get, Set) {
    return {code, [](const T& o, DxfOut& out, int c) { out.writer().text(c, std::wstring_view(Get{}(o))); },
            [](T& o, DxfIn& in) { dxfSetRead<Get, Set>(o, in, in.bufferedCText().c_str()); }};
}

template <class T, class Get, class Set>
DxfField<T> dxfPoint(int code, Get, Set) {
    return {code,
            [](const T& o, DxfOut& out, int c) {
                const AcGePoint3d p = Get{}(o);
                out.writer().point(c, p.x, p.y, p.z);
            },
            [](T& o, DxfIn& in) {
                const size_t x = in.index();
                dxfSetRead<Get, Set>(o, in, in.point(), x);
            },
            true, true};
}

template <class T, class Get, class Set>
DxfField<T> dxfPoint2d(int code, Get, Set) {
    return {code,
            [](const T& o, DxfOut& out, int c) {
                const AcGePoint2d p = Get{}(o);
                out.writer().point2d(c, p.x, p.y);
            },
            [](T& o, DxfIn& in) {
                const size_t x = in.index();
                const AcGePoint3d p = in.point();
                dxfSetRead<Get, Set>(o, in, AcGePoint2d(p.x, p.y), x);
            },
            true, true};
}

template <class T, class Get, class Set>
DxfField<T> dxfVector(int code, Get, Set) {
    return {code,
            [](const T& o, DxfOut& out, int c) {
                const AcGeVector3d v = Get{}(o);
                out.writer().point(c, v.x, v.y, v.z);
            },
            [](T& o, DxfIn& in) {
                const size_t x = in.index();
                const AcGePoint3d p = in.point();
                dxfSetRead<Get, Set>(o, in, AcGeVector3d(p.x, p.y, p.z), x);
            },
            true, true};
}

// A reference written as the handle of the object (330-369, 390); none
// when the file does not hold it.
template <class T, class Get, class Set>
DxfField<T> dxfId(int code, Get, Set) {
    return {code, [](const T& o, DxfOut& out, int c) { out.reference(c, Get{}(o)); },
            [](T& o, DxfIn& in) { dxfSetRead<Get, Set>(o, in, in.id()); }};
}

// A reference written as the name of a symbol table record (layer 8, style 7, block 2).
template <class T, DxfSymbol Table, class Get, class Set>
DxfField<T> dxfName(int code, Get, Set) {
    return {code, [](const T& o, DxfOut& out, int c) { out.name(c, Table, Get{}(o)); },
            [](T& o, DxfIn& in) {
                const AcDbObjectId id =
                    in.named(Table, [](AcDbObject& user, AcDbObjectId record) { Set{}(static_cast<T&>(user), record); });
                if (!id.isNull()) Set{}(o, id);
            }};
}

// Thickness (39), written when not 0.
template <class T>
DxfField<T> dxfThickness() {
    return {39,
            [](const T& o, DxfOut& out, int c) {
                if (o.thickness() != 0.0) out.writer().real(c, o.thickness());
            },
            [](T& o, DxfIn& in) { o.setThickness(in.real()); }};
}

struct DxfNormalOf {
    template <class T>
    AcGeVector3d operator()(const T& o) const {
        return o.normal();
    }
};

// The extrusion direction (210), written when it is not the Z axis. One of
// no length is refused (the Z axis kept), with a warning.
template <class T>
DxfField<T> dxfNormal() {
    return {210,
            [](const T& o, DxfOut& out, int c) {
                const AcGeVector3d n = o.normal();
                if (n.x != 0.0 || n.y != 0.0 || n.z != 1.0) out.writer().point(c, n.x, n.y, n.z);
            },
            [](T& o, DxfIn& in) {
                const size_t x = in.index();
                const AcGePoint3d p = in.point();
                if (o.setNormal(AcGeVector3d(p.x, p.y, p.z)) != Acad::eOk) dxfRefused<DxfNormalOf>(o, in, x);
            },
            true, true};
}

// A colour as its index (negated for an off layer; none for a code below 0),
// and 420 for a true colour.
void writeDxfColor(DxfOut& out, int code, const AcCmColor& color, bool negative = false);
AcCmColor dxfIndexColor(long long index);
// Whether a colour index (an off layer's negative) names a colour: 0 (by
// block) to 256 (by layer).
inline bool isDxfColorIndex(long long index) { return index >= -256 && index <= 256; }
AcCmColor dxfTrueColor(long long rgb);

template <class T>
DxfGroupTable<T>::DxfGroupTable(std::initializer_list<DxfSubclass<T>> sections)
    : sections_(sections), slotOf_(kIndexed, 0), inSection_(sections_.size(), kNone), first_(1) {
    if (sections_.size() >= kNone) throw std::logic_error("too many subclass sections");
    for (const DxfSubclass<T>& section : sections_)
        markers_.push_back(section.marker ? std::string_view(section.marker) : std::string_view());
    const size_t n = sections_.size();
    for (size_t s = 0; s < n; ++s) {
        const auto& fields = sections_[s].fields;
        if (fields.size() >= kNone) throw std::logic_error("too many fields in a subclass section");
        for (size_t f = 0; f < fields.size(); ++f) {
            const int code = fields[f].code;
            if (code < 0 || code >= kIndexed) throw std::logic_error("no such group code");
            std::uint8_t& slot = slotOf_[static_cast<size_t>(code)];
            if (slot == 0) {
                if (first_.size() > kNone) throw std::logic_error("too many group codes");
                slot = static_cast<std::uint8_t>(first_.size());
                first_.emplace_back(static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(f));
                inSection_.resize(inSection_.size() + n, kNone);
            } else if (first_[slot].first != s) {
                inSeveral_.resize(first_.size(), false);
                inSeveral_[slot] = true;
            }
            inSection_[slot * n + s] = static_cast<std::uint8_t>(f);
            if (fields[f].leftOutKept) leftOutKept_.push_back(code);
        }
    }
}

template <class T>
int DxfGroupTable<T>::section(std::string_view marker, int current) const {
    int first = -1;
    for (size_t s = 0; s < markers_.size(); ++s) {
        if (!sections_[s].marker || marker != markers_[s]) continue;
        if (static_cast<int>(s) > current) return static_cast<int>(s);
        if (first < 0) first = static_cast<int>(s);
    }
    return first;
}

template <class T>
const DxfField<T>* DxfGroupTable<T>::field(int current, int code) const {
    if (code < 0 || code >= kIndexed) return nullptr;
    const size_t slot = slotOf_[static_cast<size_t>(code)];
    if (slot == 0) return nullptr;
    if (current < 0) {
        const auto [s, f] = first_[slot];
        return &sections_[s].fields[f];
    }
    const size_t n = sections_.size();
    const std::uint8_t f = inSection_[slot * n + static_cast<size_t>(current)];
    if (f != kNone) return &sections_[static_cast<size_t>(current)].fields[f];
    for (size_t s = 0; s < n; ++s) {
        const std::uint8_t other = inSection_[slot * n + s];
        if (other != kNone && markers_[s] == markers_[static_cast<size_t>(current)]) return &sections_[s].fields[other];
    }
    return nullptr;
}

template <class T>
const DxfField<T>* DxfGroupTable<T>::fieldInOrder(int code, Taken& taken) const {
    if (code < 0 || code >= kIndexed) return nullptr;
    const size_t slot = slotOf_[static_cast<size_t>(code)];
    if (slot == 0) return nullptr;
    auto [s, f] = first_[slot];
    if (slot < inSeveral_.size() && inSeveral_[slot]) {
        const auto last = std::find_if(taken.begin(), taken.end(), [slot](const auto& t) { return t.first == slot; });
        if (last == taken.end()) {
            taken.emplace_back(static_cast<std::uint8_t>(slot), s);
        } else {
            const size_t n = sections_.size();
            s = last->second;
            for (size_t next = s + 1u; next < n; ++next)
                if (inSection_[slot * n + next] != kNone) {
                    s = static_cast<std::uint8_t>(next);
                    break;
                }
            last->second = s;
            f = inSection_[slot * n + s];
        }
    }
    return &sections_[s].fields[f];
}

template <class T>
bool DxfGroupTable<T>::isCoordinate(int current, int code) const {
    for (const int x : {code - 10, code - 20})
        if (const DxfField<T>* f = isDxfPointCode(x) ? field(current, x) : nullptr; f && f->point) return true;
    return false;
}

template <class T>
const DxfField<T>* DxfGroupTable<T>::fieldOfAbsentSection(int code, const DxfRecord& record) const {
    if (code < 0 || code >= kIndexed) return nullptr;
    const size_t slot = slotOf_[static_cast<size_t>(code)];
    if (slot == 0) return nullptr;
    const size_t n = sections_.size();
    for (size_t s = 0; s < n; ++s) {
        const std::uint8_t f = inSection_[slot * n + s];
        if (f == kNone || !sections_[s].marker) continue;
        size_t i = record.nextOf(100, 0);
        while (i < record.size() && record.value(i) != markers_[s]) i = record.nextOf(100, i);
        if (i == record.size()) return &sections_[s].fields[f];
    }
    return nullptr;
}

template <class T>
bool DxfGroupTable<T>::isCoordinateOfAbsentSection(int code, const DxfRecord& record) const {
    for (const int x : {code - 10, code - 20})
        if (const DxfField<T>* f = isDxfPointCode(x) ? fieldOfAbsentSection(x, record) : nullptr; f && f->point)
            return true;
    return false;
}

template <class T>
const char* DxfGroupTable<T>::markerOf(int code) const {
    for (const DxfSubclass<T>& section : sections_)
        for (const DxfField<T>& f : section.fields)
            if (f.code == code || (f.point && isDxfPointCode(f.code) && (code == f.code + 10 || code == f.code + 20)))
                return section.marker;
    return nullptr;
}

// The spare groups (see DxfSpareGroups.h) of a section of the table, as read.
void writeDxfSpareGroups(const std::vector<DxfSpareGroup>& spare, const void* table, int section, DxfOut& out);

// A group a record may leave out, whose meaning then is the format's default
// (a dimension style's sizes and colours, a view's direction), about which
// readers differ: another program that leaves out the groups at their
// default takes an inch drawing's sizes, where others take a millimetre
// drawing's. The record takes what a new one has; a group its file left out
// is left out of its save while the record is unchanged, so that every
// reader takes for it what it took from the file.
template <class T>
DxfField<T> dxfLeftOutKept(DxfField<T> field) {
    field.leftOutKept = true;
    return field;
}
// Keeps, with the values of the record read (see keepDxfValues), which of
// the codes its groups from start to end do not give.
void keepDxfGroupsLeftOut(const std::vector<int>& codes, DxfIn& in, size_t start, size_t end);
// The codes of the object's fields whose groups its file left out, while the
// object is unchanged since it was read (" 41 176 ", a code between blanks);
// empty for none.
std::string dxfGroupsLeftOut(const DxfOut& out, AcDbObjectId id);

// The groups of the table's sections; Skipping, but those of the fields
// whose file left them out (their codes in leftOut, see dxfGroupsLeftOut).
template <bool Skipping, class T>
void writeDxfGroupsBut(const DxfGroupTable<T>& table, const T& object, DxfOut& out, std::string_view leftOut) {
    const std::vector<DxfSpareGroup>* spare = out.spareGroupsOf(object.objectId());
    int s = 0;
    for (const DxfSubclass<T>& section : table) {
        // Markers are the module's own names: nothing in them to escape.
        if (section.marker) out.writer().raw(100, section.marker);
        if (spare && section.spareFirst) writeDxfSpareGroups(*spare, &table, s, out);
        for (const DxfField<T>& field : section.fields) {
            if (!field.out) continue;
            if constexpr (Skipping) {
                if (field.leftOutKept && leftOut.find(' ' + std::to_string(field.code) + ' ') != std::string_view::npos)
                    continue;
            }
            field.out(object, out, field.code);
        }
        if (spare && !section.spareFirst) writeDxfSpareGroups(*spare, &table, s, out);
        ++s;
    }
}

template <class T>
void writeDxfGroups(const DxfGroupTable<T>& table, const T& object, DxfOut& out) {
    // Most kinds have no field a file may leave out: nothing to look up.
    if (table.leftOutKept().empty()) [[likely]] {
        writeDxfGroupsBut<false>(table, object, out, {});
        return;
    }
    writeDxfGroupsBut<true>(table, object, out, dxfGroupsLeftOut(out, object.objectId()));
}

// A field of one point or value met again at in's group: the one it read
// before (its x, from base on in read) is said, as the later one replaces it,
// and with it what the earlier one kept as read (a refused scale, a
// direction given as a vector): written back beside the later value, that
// would be the value the save gives.
inline void dxfPointGivenAgain(const void* field, bool point, DxfIn& in,
                               std::vector<std::pair<const void*, size_t>>& read, size_t base) {
    const auto before = std::find_if(read.begin() + static_cast<std::ptrdiff_t>(base), read.end(),
                                     [field](const auto& r) { return r.first == field; });
    if (before == read.end()) {
        read.emplace_back(field, in.index());
        return;
    }
    const size_t here = in.index();
    in.seek(before->second);
    in.skip(std::string(point ? "the point" : "the value") + " is given again on line " +
            std::to_string(in.record().line(here) + 1) + ", which is taken");
    in.seek(here);
    before->second = here;
    DxfRawGroups& kept = in.load().keptValues();
    if (kept.empty()) [[likely]]
        return;
    const int code = in.code();
    kept.erase(code);
    if (point) {
        kept.erase(code + 10);
        kept.erase(code + 20);
    }
}

// A coordinate whose x was kept aside (by an earlier pass over the record:
// an entity's common groups, before a marker no kind knows; or in a section
// before the coordinate's own marker: a table record's x before the record's
// marker) is kept where the x is, so that the save gives them together; else,
// kept apart, it would be a coordinate without its point when the save is
// read. False, and nothing kept, when its x is not found kept.
bool dxfKeepBesideItsPoint(DxfIn& in, size_t x);

template <class T>
void readDxfGroups(const DxfGroupTable<T>& table, T& object, DxfIn& in, bool stopAtOtherSubclass) {
    int current = -1;
    int known = -1;  // the last section a known marker opened
    typename DxfGroupTable<T>::Taken inOrder;  // without markers
    // Spare groups are kept where they came: in their section; after a
    // marker the kind does not know, in the section before it; without
    // markers, in the last one.
    in.load().readingIn(&table, table.lastSection());
    // A coordinate goes with its x: nothing more when a point field took the
    // x, which read it; kept aside as the x was, else. One given before its x
    // (early writers) is settled once the x is. Kept as stacks, from base on:
    // a field may read a record of its own. The xs come in order, so a
    // polyline of many vertices is searched in log time.
    DxfLoad::PointStacks& stacks = in.load().pointStacks();
    std::vector<size_t>& pointsTaken = stacks.taken;
    std::vector<size_t>& beforeTheirPoint = stacks.beforeTheirPoint;
    std::vector<std::pair<const void*, size_t>>& singlesRead = stacks.singles;
    const size_t pointsBase = pointsTaken.size();
    const size_t beforeBase = beforeTheirPoint.size();
    const size_t singlesBase = singlesRead.size();
    const auto taken = [pointsBase, &pointsTaken](size_t x) {
        return std::binary_search(pointsTaken.begin() + static_cast<std::ptrdiff_t>(pointsBase), pointsTaken.end(), x);
    };
    const size_t start = in.index();
    for (; !in.atEnd(); in.advance()) {
        const int code = in.code();
        if (code == 100) {
            in.take();  // it says which section its groups are, or is a later version's
            current = table.section(in.rawValue(), known);
            if (current < 0 && stopAtOtherSubclass) break;
            if (current >= 0) known = current;
            in.load().readingIn(&table, known >= 0 ? known : table.lastSection());
            continue;
        }
        // The xdata, or an MTEXT's embedded object (its columns), which the
        // kind reads apart; or the records that follow an entity kept as read
        // (a mesh's vertices), which hold groups of their own.
        if (code == kDxfXDataStart || code == 101 || code == 0) break;
        // After a marker the kind does not know, a field of the section
        // before it comes first: that is where the groups no field takes
        // are kept, and where the saved file gives them, so a second read
        // takes them as the first did.
        const int section = current >= 0 ? current : known;
        const DxfField<T>* field = section >= 0 ? table.field(section, code) : nullptr;
        if (!field && current < 0) field = table.fieldInOrder(code, inOrder);
        if (!field && current >= 0) [[unlikely]]
            field = table.fieldOfAbsentSection(code, in.record());
        if (field) {
            if (field->point && isDxfPointCode(code)) pointsTaken.push_back(in.index());
            if (field->single) dxfPointGivenAgain(field, field->point && isDxfPointCode(code), in, singlesRead, singlesBase);
            if (field->in) field->in(object, in);
        } else if (!table.isCoordinate(current, code) &&
                   (current < 0 || !table.isCoordinateOfAbsentSection(code, in.record()))) {
            in.keepAsSpare();
        } else if (const size_t x = in.pointOf(); x == 0) {
            in.skip("a coordinate without its point");
        } else if (x > in.index()) {
            beforeTheirPoint.push_back(in.index());
        } else if (x < start) {
            if (!dxfKeepBesideItsPoint(in, x)) in.skip("a coordinate without its point");
        } else if (!taken(x) && !dxfKeepBesideItsPoint(in, x)) {
            in.keepAsSpare();
        }
    }
    const size_t end = in.index();
    if (!table.leftOutKept().empty()) [[unlikely]]
        keepDxfGroupsLeftOut(table.leftOutKept(), in, start, end);
    for (size_t i = beforeBase; i < beforeTheirPoint.size(); ++i) {
        in.seek(beforeTheirPoint[i]);
        if (!taken(in.pointOf())) in.skip("its point is not read as one");
    }
    in.seek(end);
    // Only ever shorter: erase, which needs no code to grow them, where
    // resize was a call at every record.
    pointsTaken.erase(pointsTaken.begin() + static_cast<std::ptrdiff_t>(pointsBase), pointsTaken.end());
    beforeTheirPoint.erase(beforeTheirPoint.begin() + static_cast<std::ptrdiff_t>(beforeBase), beforeTheirPoint.end());
    singlesRead.erase(singlesRead.begin() + static_cast<std::ptrdiff_t>(singlesBase), singlesRead.end());
}

}  // namespace cadhost
