// Packed group chains: per group a 16-bit code and its value; strings as
// UTF-8 (wideToBytes) and binary chunks as their bytes, each after its
// length (7 bits a byte, low bits first: one byte below 128), entity names as
// the stub address. Reading trusts what packChain wrote.

#include <algorithm>
#include <cstring>

#include "AdsResBuf.h"
#include "DbInternal.h"
#include "TextEncoding.h"

namespace cadhost {

namespace {
template <typename T>
void put(std::string& out, const T& v) {
    // Writes the raw bytes of v in the machine's byte order, so get only reads them back on the
    // same layout.
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

template <typename T>
T get(const char*& p) {
    T v;
    // memcpy reads values that the packed bytes leave unaligned. p then moves past the value.
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

void putLength(std::string& out, std::uint32_t n) {
    // Example: 300 (0x12C) is written as 0xAC (low seven bits plus the continuation bit) and then
    // 0x02. 127 is a single byte.
    while (n >= 0x80) {
        out += static_cast<char>(0x80 | (n & 0x7F));
        n >>= 7;
    }
    out += static_cast<char>(n);
}

std::uint32_t getLength(const char*& p) {
    std::uint32_t n = 0;
    // Reads seven bits at a time until a byte without the high bit. Example: bytes AC 02 give 0x2C
    // | (2 << 7) = 300. Nothing bounds how many bytes it reads.
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        n |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return n;
    }
}
}  // namespace

namespace {
// A string up to its first null, as a chain's string ends there. What stands
// for bytes of a file's name (bytesToWide) is packed as those bytes, so the
// name comes back whole.
void appendText(std::string& out, std::wstring_view text) {
    text = text.substr(0, text.find(L'\0'));
    // Plain ASCII, the most of extended data, goes straight into the buffer.
    if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return static_cast<std::uint32_t>(c) < 0x80; })) {
        putLength(out, static_cast<std::uint32_t>(text.size()));
        // Each character is narrowed to one byte, which for ASCII are the same bytes UTF-8 would
        // give.
        out.append(text.begin(), text.end());
        return;
    }
    const std::string bytes = wideToBytes(text);
    // Here the length counts the encoded bytes, not the characters.
    putLength(out, static_cast<std::uint32_t>(bytes.size()));
    out += bytes;
}
}  // namespace

void packText(std::string& out, short code, std::wstring_view text) {
    // The layout is the same as a String group from packGroup: the code, then the length and the
    // bytes.
    put(out, code);
    appendText(out, text);
}

void packGroup(const resbuf* rb, std::string& out) {
    put(out, rb->restype);
    switch (valueKindOf(rb->restype)) {
    case ValueKind::String:
        // A null string packs as a zero length with no bytes.
        appendText(out, rb->resval.rstring ? std::wstring_view(rb->resval.rstring) : std::wstring_view());
        break;
    case ValueKind::Real: put(out, rb->resval.rreal); break;
    case ValueKind::Point: out.append(reinterpret_cast<const char*>(rb->resval.rpoint), sizeof rb->resval.rpoint); break;
    case ValueKind::Int16: put(out, rb->resval.rint); break;
    case ValueKind::Int32: put(out, rb->resval.rlong); break;
    case ValueKind::Int64: put(out, rb->resval.mnInt64); break;
    // Only the first element of the name is packed.
    case ValueKind::Name: put(out, rb->resval.rlname[0]); break;
    case ValueKind::Binary: {
        // A null buffer or a length of zero or less packs as an empty chunk.
        const std::uint32_t n = rb->resval.rbinary.buf && rb->resval.rbinary.clen > 0 ? static_cast<std::uint32_t>(rb->resval.rbinary.clen) : 0;
        putLength(out, n);
        if (n) out.append(rb->resval.rbinary.buf, n);
        break;
    }
    case ValueKind::None: break;
    }
}

void packChain(const resbuf* chain, std::string& out) {
    // The buffer is cleared first; an empty chain leaves it empty.
    out.clear();
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) packGroup(rb, out);
}

// Returns the group's code and its total packed size; for strings and chunks, text views the bytes
// inside p's buffer and is valid only as long as that buffer. Example with a 2-byte short: the
// code, a length byte 3 and "abc" give a size of 2 + 1 + 3 = 6.
PackedGroup readPacked(const char* p) {
    PackedGroup g;
    std::memcpy(&g.code, p, sizeof g.code);
    std::size_t size = sizeof g.code;
    switch (valueKindOf(g.code)) {
    case ValueKind::String:
    case ValueKind::Binary: {
        const char* at = p + size;
        const std::uint32_t n = getLength(at);
        g.text = std::string_view(at, n);
        size = static_cast<std::size_t>(at - p) + n;
        break;
    }
    case ValueKind::Real: size += sizeof(double); break;
    case ValueKind::Point: size += 3 * sizeof(double); break;
    case ValueKind::Int16: size += sizeof(short); break;
    case ValueKind::Int32: size += sizeof(std::int32_t); break;
    case ValueKind::Int64: size += sizeof(std::int64_t); break;
    case ValueKind::Name: size += sizeof(long); break;
    case ValueKind::None: break;
    }
    g.size = size;
    return g;
}

PackedGroup readPackedValue(const char* p, XDataGroup& group) {
    const PackedGroup g = readPacked(p);
    // Reset for each group so that a value from the previous group never carries over. For
    // strings, bytes stays packed (UTF-8) and is not widened.
    group = XDataGroup();
    group.code = g.code;
    group.kind = valueKindOf(g.code);
    group.bytes = g.text;
    const char* value = p + sizeof g.code;
    switch (group.kind) {
    case ValueKind::Real: group.real = get<double>(value); break;
    case ValueKind::Point: std::memcpy(group.point, value, sizeof group.point); break;
    case ValueKind::Int16: group.integer = get<short>(value); break;
    case ValueKind::Int32: group.integer = get<std::int32_t>(value); break;
    case ValueKind::Int64: group.integer = get<std::int64_t>(value); break;
    case ValueKind::Name: group.integer = get<long>(value); break;
    default: break;
    }
    return g;
}

void forEachPackedGroup(const char* data, std::size_t length, const std::function<void(const XDataGroup&)>& visit) {
    XDataGroup group;
    // One group object is reused, so visit must copy anything it keeps. The sizes must add up to
    // exactly length, or the walk runs past the end.
    for (std::size_t at = 0; at < length;) {
        at += readPackedValue(data + at, group).size;
        visit(group);
    }
}

void packValue(std::string& out, short code, double real, const double* point, long long integer,
               std::string_view bytes) {
    // Writes the same layout as packGroup from separate values. integer is cast down to the width
    // of the kind, and bytes must already be encoded.
    put(out, code);
    switch (valueKindOf(code)) {
    case ValueKind::Real: put(out, real); break;
    case ValueKind::Point: out.append(reinterpret_cast<const char*>(point), 3 * sizeof(double)); break;
    case ValueKind::Int16: put(out, static_cast<short>(integer)); break;
    case ValueKind::Int32: put(out, static_cast<std::int32_t>(integer)); break;
    case ValueKind::Int64: put(out, static_cast<std::int64_t>(integer)); break;
    case ValueKind::Binary:
    case ValueKind::String:
        putLength(out, static_cast<std::uint32_t>(bytes.size()));
        out.append(bytes);
        break;
    case ValueKind::Name: put(out, static_cast<long>(integer)); break;
    case ValueKind::None: break;
    }
}

namespace {
// Type tests unpack every string of an entity's extended data: most are
// plain ASCII (application names, numbers), widened in place.
ACHAR* newWideString(std::string_view utf8) {
    // Only when every byte is ASCII and none is zero is the string copied straight across; any
    // other byte sends it through bytesToWide.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != 0; })) {
        auto* text = new ACHAR[utf8.size() + 1];
        std::copy(utf8.begin(), utf8.end(), text);
        text[utf8.size()] = 0;
        return text;
    }
    return acutNewString(bytesToWide(utf8).c_str());
}
}  // namespace

resbuf* unpackChain(const char* data, std::size_t length) {
    // The caller owns and frees the chain that is returned; an empty input returns null.
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    const char* p = data;
    const char* end = data + length;
    try {
        while (p < end) {
            // In the chain before its value is made: memory refused for the value
            // takes the chain so far back.
            resbuf* rb = acutNewRb(get<short>(p));
            (tail ? tail->rbnext : head) = rb;
            tail = rb;
            switch (valueKindOf(rb->restype)) {
            case ValueKind::String: {
                const auto n = getLength(p);
                rb->resval.rstring = newWideString(std::string_view(p, n));
                p += n;
                break;
            }
            case ValueKind::Real: rb->resval.rreal = get<double>(p); break;
            case ValueKind::Point:
                std::memcpy(rb->resval.rpoint, p, sizeof rb->resval.rpoint);
                p += sizeof rb->resval.rpoint;
                break;
            case ValueKind::Int16: rb->resval.rint = get<short>(p); break;
            case ValueKind::Int32: rb->resval.rlong = get<std::int32_t>(p); break;
            case ValueKind::Int64: rb->resval.mnInt64 = get<std::int64_t>(p); break;
            case ValueKind::Name: rb->resval.rlname[0] = get<long>(p); break;
            case ValueKind::Binary: {
                const auto n = getLength(p);
                // The length is stored as a short.
                rb->resval.rbinary.clen = static_cast<short>(n);
                // Even a zero length gets a one-byte buffer, so buf is never null.
                rb->resval.rbinary.buf = new char[n ? n : 1];
                if (n) std::memcpy(rb->resval.rbinary.buf, p, n);
                p += n;
                break;
            }
            case ValueKind::None: break;
            }
        }
    } catch (...) {
        // On any exception, the chain built so far is freed and the exception goes on to the
        // caller.
        acutRelRb(head);
        throw;
    }
    return head;
}

}  // namespace cadhost
