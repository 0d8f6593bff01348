/*
 * Manages result buffer chains by classifying each group or result code by the kind of value it
 * carries; that kind decides how nodes are filled, deep-copied and freed. Nodes come zeroed from
 * acutNewRb and own their string and binary payloads. acutRelRb releases these payloads along the
 * whole chain, and acutDupRb duplicates them. acutBuildList reads a variadic list of type and
 * value pairs, and the name functions convert between two-long names and object ids.
 */
#include <array>
#include <cstdarg>
#include <cstring>
#include <cwchar>

#include "AcDbObjectId.h"
#include "AdsResBuf.h"

namespace cadhost {

namespace {

ValueKind kindOfCode(int code) {
    // Result codes are matched first, so they win over the numeric ranges below.
    switch (code) {
    case RTREAL:
    case RTANG:
    case RTORINT: return ValueKind::Real;
    case RTPOINT:
    case RT3DPOINT: return ValueKind::Point;
    case RTSHORT: return ValueKind::Int16;
    case RTLONG: return ValueKind::Int32;
    case RTINT64:
    case RTLONG_PTR: return ValueKind::Int64;
    case RTSTR:
    case RTDXF0: return ValueKind::String;
    case RTENAME:
    case RTPICKS: return ValueKind::Name;
    default: break;
    }
    // Ranges are tested in ascending order, so each test only sets an upper bound; e.g. 62 fails
    // <= 59, passes <= 79 and is Int16, and 330 falls through to <= 369 and is Name.
    if (code >= 5000) return ValueKind::None;
    if (code == -3) return ValueKind::None;
    if (code == -4) return ValueKind::String;
    if (code < 0) return code >= -6 ? ValueKind::Name : ValueKind::None;
    if (code <= 9) return ValueKind::String;
    if (code <= 18) return ValueKind::Point;
    if (code <= 59) return ValueKind::Real;
    if (code <= 79) return ValueKind::Int16;
    if (code <= 89) return ValueKind::None;
    if (code <= 99) return ValueKind::Int32;
    if (code <= 109) return ValueKind::String;
    if (code <= 119) return ValueKind::Point;
    if (code <= 149) return ValueKind::Real;
    if (code <= 159) return ValueKind::None;
    if (code <= 169) return ValueKind::Int64;
    if (code <= 179) return ValueKind::Int16;
    if (code <= 209) return ValueKind::None;
    if (code <= 219) return ValueKind::Point;
    if (code <= 239) return ValueKind::Real;
    if (code <= 269) return ValueKind::None;
    if (code <= 299) return ValueKind::Int16;
    if (code <= 309) return ValueKind::String;
    if (code <= 319) return ValueKind::Binary;
    if (code <= 329) return ValueKind::String;
    if (code <= 369) return ValueKind::Name;
    if (code <= 389) return ValueKind::Int16;
    if (code <= 399) return ValueKind::Name;
    if (code <= 409) return ValueKind::Int16;
    if (code <= 419) return ValueKind::String;
    if (code <= 429) return ValueKind::Int32;
    if (code <= 439) return ValueKind::String;
    if (code <= 459) return ValueKind::Int32;
    if (code <= 469) return ValueKind::Real;
    if (code <= 479) return ValueKind::String;
    if (code <= 481) return ValueKind::Name;
    // Within 482 to 999 only 999 carries a value, a string.
    if (code == 999) return ValueKind::String;
    if (code < 1000) return ValueKind::None;
    // 1004 is tested before the 1000 to 1009 string range because it carries binary data.
    if (code == 1004) return ValueKind::Binary;
    if (code <= 1009) return ValueKind::String;
    if (code <= 1019) return ValueKind::Point;
    if (code <= 1059) return ValueKind::Real;
    if (code <= 1070) return ValueKind::Int16;
    if (code == 1071) return ValueKind::Int32;
    return ValueKind::None;
}

}  // namespace

// Asked for every group of every object's extended data: the group codes of
// a drawing come from a table.
ValueKind valueKindOf(int code) {
    constexpr int kGroupCodes = 1072;
    // The table is built once, on the first call, from kindOfCode for codes 0 to 1071; negative
    // codes and codes from 1072 up are classified afresh on each call.
    static const std::array<ValueKind, kGroupCodes> byGroupCode = [] {
        std::array<ValueKind, kGroupCodes> kinds{};
        for (int c = 0; c < kGroupCodes; ++c) kinds[static_cast<size_t>(c)] = kindOfCode(c);
        return kinds;
    }();
    return code >= 0 && code < kGroupCodes ? byGroupCode[static_cast<size_t>(code)] : kindOfCode(code);
}

resbuf* lastRb(resbuf* rb) {
    while (rb && rb->rbnext) rb = rb->rbnext;
    return rb;
}

}  // namespace cadhost

using cadhost::ValueKind;

resbuf* acutNewRb(int type) {
    resbuf* rb = new resbuf;
    // Zeroing leaves rbnext and any payload pointer null, which the release and copy code rely on.
    std::memset(rb, 0, sizeof(resbuf));
    rb->restype = static_cast<short>(type);
    return rb;
}

int acutRelRb(resbuf* rb) {
    while (rb) {
        resbuf* next = rb->rbnext;
        // The payload is freed by the kind of the node's own restype, so a node must hold a string
        // or buffer only under a code of that kind.
        switch (cadhost::valueKindOf(rb->restype)) {
        case ValueKind::String: delete[] rb->resval.rstring; break;
        case ValueKind::Binary: delete[] rb->resval.rbinary.buf; break;
        default: break;
        }
        delete rb;
        rb = next;
    }
    return RTNORM;
}

ACHAR* acutNewString(const ACHAR* text) {
    if (!text) return nullptr;
    const std::size_t n = std::wcslen(text);
    ACHAR* copy = new ACHAR[n + 1];
    std::wmemcpy(copy, text, n + 1);
    return copy;
}

void acutDelString(ACHAR*& text) {
    delete[] text;
    text = nullptr;
}

namespace {
void copyValue(resbuf* to, const resbuf* from) {
    switch (cadhost::valueKindOf(from->restype)) {
    // Strings and binary chunks get their own copies so that the two chains can be freed
    // independently; other kinds copy the union by value.
    case ValueKind::String: to->resval.rstring = acutNewString(from->resval.rstring); break;
    case ValueKind::Binary: {
        const short n = from->resval.rbinary.clen;
        to->resval.rbinary.clen = n;
        to->resval.rbinary.buf = nullptr;
        // A non-positive length or a null buffer yields an empty chunk, with length 0 and a null
        // buffer.
        if (n > 0 && from->resval.rbinary.buf) {
            to->resval.rbinary.buf = new char[static_cast<std::size_t>(n)];
            std::memcpy(to->resval.rbinary.buf, from->resval.rbinary.buf, static_cast<std::size_t>(n));
        } else {
            to->resval.rbinary.clen = 0;
        }
        break;
    }
    default: to->resval = from->resval; break;
    }
}
}  // namespace

resbuf* acutDupRb(const resbuf* rb) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    try {
        for (; rb; rb = rb->rbnext) {
            // In the chain before its value is copied: memory refused for the
            // value takes the copy so far back.
            resbuf* node = acutNewRb(rb->restype);
            (tail ? tail->rbnext : head) = node;
            tail = node;
            copyValue(node, rb);
        }
    } catch (...) {
        // The partial copy is released and the exception rethrown, so the caller sees the
        // allocation failure and nothing leaks.
        acutRelRb(head);
        throw;
    }
    return head;
}

resbuf* acutBuildList(int type, ...) {
    std::va_list args;
    va_start(args, type);
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    bool failed = false;
    // Either ends the list; reading on past RTNONE would take whatever the
    // stack holds for further items.
    while (type != 0 && type != RTNONE) {
        resbuf* node = acutNewRb(type);
        // The kind decides what the next argument is: a string pointer, a double, a pointer to the
        // point's coordinates, an integer, a pointer to a two-long name, or a pointer to an
        // ads_binary.
        switch (cadhost::valueKindOf(type)) {
        case ValueKind::String: node->resval.rstring = acutNewString(va_arg(args, const ACHAR*)); break;
        case ValueKind::Real: node->resval.rreal = va_arg(args, double); break;
        case ValueKind::Point: {
            const double* p = va_arg(args, const double*);
            // A null pointer leaves the zeroed point, as a null name does below.
            if (p) std::memcpy(node->resval.rpoint, p, sizeof(node->resval.rpoint));
            break;
        }
        // Values narrower than int are promoted to int when passed through the ellipsis, so they
        // must be read as int.
        case ValueKind::Int16: node->resval.rint = static_cast<short>(va_arg(args, int)); break;
        case ValueKind::Int32: node->resval.rlong = static_cast<std::int32_t>(va_arg(args, int)); break;
        case ValueKind::Int64: node->resval.mnInt64 = va_arg(args, std::int64_t); break;
        case ValueKind::Name: {
            const long* name = va_arg(args, const long*);
            if (name) {
                node->resval.rlname[0] = name[0];
                node->resval.rlname[1] = name[1];
            }
            break;
        }
        case ValueKind::Binary: {
            const ads_binary* chunk = va_arg(args, const ads_binary*);
            resbuf from{};
            from.restype = node->restype;
            if (chunk) from.resval.rbinary = *chunk;
            // This goes through copyValue so the node owns its own copy of the caller's bytes.
            copyValue(node, &from);
            break;
        }
        case ValueKind::None:
            // These codes take no value argument; any other code with no value kind means the
            // remaining arguments cannot be read.
            if (type != RTLB && type != RTLE && type != RTDOTE && type != RTNIL && type != RTT && type != RTVOID &&
                type != -3) {
                failed = true;
            }
            break;
        }
        (tail ? tail->rbnext : head) = node;
        tail = node;
        if (failed) break;
        type = va_arg(args, int);
    }
    va_end(args);
    if (failed) {
        acutRelRb(head);
        return nullptr;
    }
    return head;
}

int acdbNameClear(ads_name name) {
    name[0] = name[1] = 0;
    return RTNORM;
}

int acdbNameSet(const ads_name from, ads_name to) {
    to[0] = from[0];
    to[1] = from[1];
    return RTNORM;
}

bool acdbNameNil(const ads_name name) { return name[0] == 0 && name[1] == 0; }

bool acdbNameEqual(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
    // Only the first element carries the id; the second is ignored.
    id.setFromOldId(static_cast<std::intptr_t>(name[0]));
    return Acad::eOk;
}

Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id) {
    // The name is written even for a null id, and in that case eNullObjectId is returned.
    name[0] = static_cast<long>(id.asOldId());
    name[1] = 0;
    return id.isNull() ? Acad::eNullObjectId : Acad::eOk;
}
