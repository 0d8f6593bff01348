#include "DxfCommon.h"

#include "DxfGroupCodes.h"

#include "AcDbDatabase.h"
#include "AcDbObject.h"
#include "AdsCodes.h"
#include "AdsResBuf.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace cadhost {

void writeDxfObjectHead(const AcDbObject& object, const char* type, DxfOut& out, int handleCode) {
    DxfTagWriter& w = out.writer();
    w.raw(0, type);  // type names are plain ASCII, written as read
    w.handle(handleCode, object.handle().value());
    writeDxfObjectLinks(object, out);
    out.handle(330, object.ownerId());
}

void writeDxfObjectLinks(const AcDbObject& object, DxfOut& out) {
    DxfTagWriter& w = out.writer();
    const AcDbObjectIdArray reactors = object.persistentReactorIds();
    if (std::any_of(reactors.begin(), reactors.end(), [&out](AcDbObjectId id) { return out.isWritten(id); })) {
        w.text(102, "{ACAD_REACTORS");
        for (int i = 0; i < reactors.length(); ++i)
            out.reference(330, reactors[i]);
        w.text(102, "}");
    }
    const AcDbObjectId xdict = object.extensionDictionary();
    if (out.isWritten(xdict)) {
        w.text(102, "{ACAD_XDICTIONARY");
        out.reference(360, xdict);
        w.text(102, "}");
    }
}

namespace {

// A group of an application, from its (102 {NAME) on; in stays on its last
// group. The reactors and the extension dictionary are the host's: each ends
// at its (102 }), or where the file gives what it does not hold (the brace
// lost). Another application's is skipped up to its end, with a warning that
// names where it starts; a 102 that opens no group is skipped alone.
void readApplicationGroup(DxfIn& in, DxfObjectHead& head) {
    const std::string_view name = in.rawValue();
    const int member = name == "{ACAD_REACTORS" ? 330 : name == "{ACAD_XDICTIONARY" ? 360 : 0;
    if (member) {
        in.take();
        for (in.advance(); !in.atEnd() && in.code() == member; in.advance()) {
            const AcDbObjectId id = in.id();
            if (member == 360) head.extensionDictionary = id;
            else if (!id.isNull()) head.reactors.push_back(id);
        }
        if (!in.atEnd() && in.code() == 102 && in.rawValue() == "}") in.take();
        else in.seek(in.index() - 1);
        return;
    }
    if (name.empty() || name.front() != '{') {
        in.skip("it opens no group of an application");
        return;
    }
    in.skip("the host keeps no such group of an application");
    for (in.advance(); !in.atEnd() && !(in.code() == 102 && in.rawValue() == "}"); in.advance())
        in.take();  // said with the group's start
    if (!in.atEnd()) in.take();
}

}  // namespace

DxfObjectHead readDxfObjectHead(DxfIn& in) {
    DxfObjectHead head;
    bool ownerRead = false;
    for (; !in.atEnd(); in.advance()) {
        const int code = in.code();
        if (code == 5 && in.record().type() == "DIMSTYLE") {
            // Group 5 of an R12 dimension style is its arrow block, not a handle.
            unsigned long long handle = 0;
            if (parseDxfHandle(in.rawValue(), handle)) head.handle = handle;
        } else if (code == 5 || code == 105) {
            head.handle = in.handle();
        } else if (code == 102) {
            readApplicationGroup(in, head);
        } else if (code == 330 && !ownerRead) {
            head.owner = in.id();
            ownerRead = true;
        } else if (code == 2 && in.record().type() == "TABLE") {
            // A table's name, which writers give before its handle or after.
        } else {
            break;
        }
    }
    return head;
}

void applyDxfObjectHead(AcDbObject& object, const DxfObjectHead& head) {
    for (const AcDbObjectId& reactor : head.reactors) object.addPersistentReactor(reactor);
}

std::vector<AcDbObjectId> dxfObjectsOfClass(AcDbDatabase* db, const AcRxClass* cls) {
    AcDbObjectIdArray ids;
    db->getObjectIds(ids);
    std::vector<AcDbObjectId> found;
    for (const AcDbObjectId& id : ids)
        if (id.stub()->object->isKindOf(cls)) found.push_back(id);
    return found;
}

void writeDxfChain(const resbuf* chain, DxfOut& out) {
    DxfTagWriter& w = out.writer();
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        const int code = rb->restype;
        switch (valueKindOf(code)) {
        case ValueKind::String:
            w.text(code, std::wstring_view(rb->resval.rstring ? rb->resval.rstring : L""));
            break;
        case ValueKind::Real:
            w.real(code, rb->resval.rreal);
            break;
        case ValueKind::Point:
            w.point(code, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
            break;
        case ValueKind::Int16:
            w.integer(code, rb->resval.rint);
            break;
        case ValueKind::Int32:
            w.integer(code, rb->resval.rlong);
            break;
        case ValueKind::Int64:
            w.integer(code, rb->resval.mnInt64);
            break;
        case ValueKind::Binary:
            w.binary(code, rb->resval.rbinary.buf, static_cast<size_t>(rb->resval.rbinary.clen));
            break;
        case ValueKind::Name: {
            AcDbObjectId id;
            acdbGetObjectId(id, rb->resval.rlname);
            out.reference(code, id);
            break;
        }
        case ValueKind::None:
            break;
        }
    }
}

namespace {

// Why a group of a code that holds no value of any kind is skipped.
constexpr std::string_view kNoSuchCode = "the format has no group of that code";

// A binary chunk's bytes from its hexadecimal digits; false (the load
// failed) on a bad chunk.
bool readDxfChunk(DxfIn& in, std::string& bytes) {
    in.take();
    const std::string_view hex = in.rawValue();
    if (hex.size() % 2 != 0 || hex.size() / 2 > 32767) {
        in.load().fail(in.line() + 1, "binary chunk of an even number of hexadecimal digits (at most 32767 bytes) expected");
        return false;
    }
    if (parseDxfChunk(hex, bytes)) return true;
    in.load().fail(in.line() + 1, "hexadecimal digits expected");
    return false;
}

}  // namespace

resbuf* readDxfGroup(DxfIn& in) {
    const int code = in.code();
    const ValueKind kind = valueKindOf(code);
    if (kind == ValueKind::None) {
        in.skip(kNoSuchCode);
        return nullptr;
    }
    resbuf* rb = acutNewRb(code);
    switch (kind) {
    case ValueKind::String:
        rb->resval.rstring = acutNewString(in.text().c_str());
        break;
    case ValueKind::Real:
        rb->resval.rreal = in.real();
        break;
    case ValueKind::Point: {
        const AcGePoint3d p = in.chainPoint();
        rb->resval.rpoint[0] = p.x;
        rb->resval.rpoint[1] = p.y;
        rb->resval.rpoint[2] = p.z;
        break;
    }
    case ValueKind::Int16:
        rb->resval.rint = static_cast<short>(in.integer());
        break;
    case ValueKind::Int32:
        rb->resval.rlong = static_cast<std::int32_t>(in.integer());
        break;
    case ValueKind::Int64:
        rb->resval.mnInt64 = in.integer();
        break;
    case ValueKind::Binary: {
        std::string bytes;
        if (!readDxfChunk(in, bytes)) break;
        rb->resval.rbinary.clen = static_cast<short>(bytes.size());
        rb->resval.rbinary.buf = new char[bytes.empty() ? 1 : bytes.size()];
        std::memcpy(rb->resval.rbinary.buf, bytes.data(), bytes.size());
        break;
    }
    case ValueKind::Name: {
        const AcDbObjectId id = in.id();
        acdbGetAdsName(rb->resval.rlname, id);
        break;
    }
    case ValueKind::None:
        break;
    }
    return rb;
}

resbuf* readDxfChain(DxfIn& in, int stopCode) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (; !in.atEnd() && in.code() != stopCode; in.advance()) {
        resbuf* rb = readDxfGroup(in);
        if (!rb) continue;
        (tail ? tail->rbnext : head) = rb;
        tail = rb;
    }
    return head;
}

namespace {

// Extended data refuses entity names: the builder then fails as setXData
// fails on a chain holding one.
struct XDataSink {
    XDataBuilder& xdata;
    void text(short code, std::wstring_view text) { xdata.text(code, text); }
    void textUtf8(short code, std::string_view utf8) { xdata.textUtf8(code, utf8); }
    void real(short code, double value) { xdata.real(code, value); }
    void point(short code, double x, double y, double z) { xdata.point(code, x, y, z); }
    void integer(short code, long long value) { xdata.integer(code, value); }
    void binary(short code, const void* data, size_t size) { xdata.binary(code, data, size); }
    void id(short, AcDbObjectId) { xdata.invalid(); }
};

// The groups from in's position up to the end of the record (or the first
// group of stopCode) into groups (a GroupPacker or an XDataSink); the text of
// each group 1001 goes to onApplication when given, which gives the name kept.
// A bad binary chunk fails the load (and is left out).
template <class Groups>
void readGroupsInto(DxfIn& in, Groups& groups, std::optional<int> stopCode,
                    const DxfApplicationNamer* onApplication = nullptr, bool keepUnknown = false) {
    std::string bytes;
    for (; !in.atEnd() && in.code() != stopCode; in.advance()) {
        const ValueKind kind = valueKindOf(in.code());
        const auto code = static_cast<short>(in.code());
        switch (kind) {
        case ValueKind::String: {
            if (onApplication && code == kDxfXDataStart) {
                in.take();
                groups.textUtf8(code, (*onApplication)(in.rawValue()));
                in.load().tellUndecodable(in.line() + 1);
            } else if (const std::string_view raw = in.rawValue(); isPlainDxfText(raw)) {
                in.take();
                groups.textUtf8(code, raw);  // its UTF-8 as it stands: nothing to decode
            } else {
                groups.text(code, in.bufferedText());
            }
            break;
        }
        case ValueKind::Real: groups.real(code, in.real()); break;
        case ValueKind::Point: {
            const AcGePoint3d p = in.chainPoint();
            groups.point(code, p.x, p.y, p.z);
            break;
        }
        case ValueKind::Int16: groups.integer(code, static_cast<short>(in.integer())); break;
        case ValueKind::Int32: groups.integer(code, static_cast<std::int32_t>(in.integer())); break;
        case ValueKind::Int64: groups.integer(code, in.integer()); break;
        case ValueKind::Binary:
            if (readDxfChunk(in, bytes)) groups.binary(code, bytes.data(), bytes.size());
            break;
        case ValueKind::Name: groups.id(code, in.id()); break;  // referred to all the same, as a chain would
        case ValueKind::None:
            if (keepUnknown) in.keepAsSpare();
            else in.skip(kNoSuchCode);
            break;
        }
    }
}

}  // namespace

// A group of a code that holds no value of any kind stays with the object as
// read (kept aside, written before the data), so that the record reads back the same.
void readDxfGroups(DxfIn& in, GroupPacker& groups, int stopCode) {
    readGroupsInto(in, groups, stopCode, nullptr, true);
}

void writeDxfGroup(const XDataGroup& g, DxfOut& out) {
    DxfTagWriter& w = out.writer();
    switch (g.kind) {
    case ValueKind::String: w.text(g.code, g.bytes); break;
    case ValueKind::Real: w.real(g.code, g.real); break;
    case ValueKind::Point: w.point(g.code, g.point[0], g.point[1], g.point[2]); break;
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64: w.integer(g.code, g.integer); break;
    case ValueKind::Binary: w.binary(g.code, g.bytes.data(), g.bytes.size()); break;
    case ValueKind::Name: out.reference(g.code, dxfGroupId(g)); break;
    case ValueKind::None: break;
    }
}

AcDbObjectId dxfGroupId(const XDataGroup& group) {
    return AcDbObjectId().setFromOldId(static_cast<std::intptr_t>(group.integer));
}

void writeDxfXData(const AcDbObject& object, DxfOut& out) {
    forEachXDataGroup(&object, [&](const XDataGroup& g) { writeDxfGroup(g, out); });
}

resbuf* readDxfXData(DxfIn& in) {
    while (!in.atEnd() && in.code() != kDxfXDataStart) in.advance();
    return readDxfChain(in);
}

// Up to the records a kept entity holds after its own (a mesh's vertices).
void readDxfXData(DxfIn& in, XDataBuilder& xdata, const DxfApplicationNamer& onApplication) {
    xdata.clear();
    while (!in.atEnd() && in.code() != kDxfXDataStart) in.advance();
    XDataSink sink{xdata};
    readGroupsInto(in, sink, 0, &onApplication);
}

}  // namespace cadhost
