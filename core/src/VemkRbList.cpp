/*
 * Copies resbuf nodes and chains, and appends to a chain. CopyNode copies one value between nodes
 * of the same value type, giving strings and binary chunks fresh storage so each node owns its
 * own. DuplicateNode wraps a new node around it, and copyRun links those copies, leaving out nodes
 * that cannot be copied.
 */
#include "VemkRbList.h"

#include <cstring>

#include "AdsResBuf.h"
#include "Vemk.h"

namespace {
// Group codes 310–319 and 1004 carry binary chunks, not a scalar or a string.
bool isBinaryChunk(int valueType) { return (valueType >= 310 && valueType <= 319) || valueType == 1004; }

// Copies of the nodes from first on, through last (or to the end).
resbuf* copyRun(const resbuf* first, const resbuf* last) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const resbuf* p = first; p; p = p->rbnext) {
        if (resbuf* node = CVemkRbList::DuplicateNode(p)) {
            if (tail) tail->rbnext = node;
            else head = node;
            tail = node;
        }
        // The test comes after the copy, so last itself is copied. When last is never met, copying
        // runs to the end of the chain.
        if (p == last) break;
    }
    return head;
}
}  // namespace

bool CVemkRbList::CopyNode(const resbuf* from, resbuf* to) {
    if (!from || !to) return false;
    // Both codes are mapped to value types before they are compared, so a DXF group code and a
    // node of the matching value type can copy into each other.
    const int type = Vemk::DXFToType(from->restype);
    if (type != Vemk::DXFToType(to->restype)) return false;
    if (isBinaryChunk(type)) {
        const short length = from->resval.rbinary.clen;
        char* copy = nullptr;
        // An empty or null source gives a null buffer with length 0.
        if (length > 0 && from->resval.rbinary.buf) {
            copy = new char[length];
            std::memcpy(copy, from->resval.rbinary.buf, length);
        }
        // The copy is made before the old buffer is freed, so from and to may be the same node.
        delete[] to->resval.rbinary.buf;
        to->resval.rbinary.buf = copy;
        to->resval.rbinary.clen = copy ? length : 0;
        return true;
    }
    switch (type) {
    case RTSHORT:
        to->resval.rint = from->resval.rint;
        return true;
    case RTREAL:
        to->resval.rreal = from->resval.rreal;
        return true;
    case RTPOINT:
    case RT3DPOINT:
        for (int i = 0; i < 3; ++i) to->resval.rpoint[i] = from->resval.rpoint[i];
        return true;
    case RTSTR:
    // A −4 node (a filter operator) holds a string and is copied like RTSTR.
    case -4: {
        ACHAR* copy = from->resval.rstring ? acutNewString(from->resval.rstring) : nullptr;
        acutDelString(to->resval.rstring);
        to->resval.rstring = copy;
        return true;
    }
    case RTENAME:
    case RTPICKS:
    case -1:
    case -2:
        to->resval.rlname[0] = from->resval.rlname[0];
        to->resval.rlname[1] = from->resval.rlname[1];
        return true;
    case RTLONG:
        to->resval.rlong = from->resval.rlong;
        return true;
    case RTLB:
    case RTLE:
    // List markers and −3 hold no value, so matching types is enough.
    case -3:
        return true;
    default:
        // Any other type refuses to copy, which makes DuplicateNode drop it and copyRun leave it
        // out.
        return false;
    }
}

resbuf* CVemkRbList::DuplicateNode(const resbuf* from) {
    if (!from) return nullptr;
    resbuf* node = acutNewRb(from->restype);
    if (!node) return nullptr;
    if (!CopyNode(from, node)) {
        acutRelRb(node);
        return nullptr;
    }
    return node;
}

resbuf* CVemkRbList::Duplicate(const resbuf* chain) { return copyRun(chain, nullptr); }

resbuf* CVemkRbList::Duplicate(const resbuf* first, const resbuf* last) {
    if (!first || !last) return nullptr;
    return copyRun(first, last);
}

resbuf* CVemkRbList::Append(resbuf*& head, resbuf* node) {
    if (!head) {
        head = node;
        return head;
    }
    resbuf* last = head;
    while (last->rbnext) last = last->rbnext;
    last->rbnext = node;
    return head;
}
