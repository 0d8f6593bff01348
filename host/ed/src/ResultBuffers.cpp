/*
 * Converts between LispValue trees and resbuf chains. appendLispArg writes a value at a tail
 * pointer it moves along, so successive calls build one chain: lists become RTLB … RTLE with
 * RTDOTE before a dotted tail, and proper lists of two or three numbers become one point node.
 * lispValueOf reads a chain back through readLevel, which calls itself at each RTLB and returns at
 * the matching RTLE; it refuses any chain that is unbalanced, has a misplaced dot or an unknown
 * type, or nests too deep.
 */
#include "ResultBuffers.h"

#include <climits>
#include <optional>

#include "NoCase.h"


namespace cadhost {

namespace {
// Links a new node where tail points and moves tail to that node's rbnext; a caller starts with
// tail at the head's address.
resbuf* append(resbuf**& tail, int type) {
    *tail = acutNewRb(type);
    resbuf* rb = *tail;
    tail = &rb->rbnext;
    return rb;
}

bool isPointList(const LispValue& value) {
    const auto& items = value.items();
    // A point list is proper, with two or three items that are all numbers; (1 2) goes as one
    // RTPOINT, with its integers as reals.
    if (value.kind() != LispValue::Kind::List || value.isDotted() || items.size() < 2 || items.size() > 3) return false;
    for (const auto& item : items)
        if (!item.isNumber()) return false;
    return true;
}
}  // namespace

void appendLispArg(const LispValue& value, resbuf**& tail) {
    using Kind = LispValue::Kind;
    switch (value.kind()) {
    case Kind::Nil: append(tail, RTNIL); return;
    case Kind::T: append(tail, RTT); return;
    // NoValue adds no node.
    case Kind::NoValue: return;
    case Kind::Int:
        // Values that fit a short go as RTSHORT: 100 is RTSHORT, 40000 is RTLONG.
        if (value.asInt() >= SHRT_MIN && value.asInt() <= SHRT_MAX) {
            append(tail, RTSHORT)->resval.rint = static_cast<short>(value.asInt());
        } else {
            append(tail, RTLONG)->resval.rlong = static_cast<std::int32_t>(value.asInt());
        }
        return;
    case Kind::Real: append(tail, RTREAL)->resval.rreal = value.asReal(); return;
    case Kind::String: append(tail, RTSTR)->resval.rstring = acutNewString(value.text().c_str()); return;
    // A symbol goes as its upper-case name in a string, so it reads back as a string.
    case Kind::Symbol: append(tail, RTSTR)->resval.rstring = acutNewString(upperCase(value.text()).c_str()); return;
    case Kind::EntityName: append(tail, RTENAME)->resval.rlname[0] = static_cast<long>(value.stub()); return;
    case Kind::SelectionSet: append(tail, RTPICKS)->resval.rlname[0] = static_cast<long>(value.stub()); return;
    case Kind::List:
        if (isPointList(value)) {
            const auto& items = value.items();
            resbuf* rb = append(tail, items.size() == 3 ? RT3DPOINT : RTPOINT);
            for (std::size_t i = 0; i < items.size(); ++i) rb->resval.rpoint[i] = items[i].asReal();
            return;
        }
        append(tail, RTLB);
        for (std::size_t i = 0; i < value.items().size(); ++i) {
            // (1 . 2) becomes RTLB, RTSHORT 1, RTDOTE, RTSHORT 2, RTLE.
            if (value.isDotted() && i + 1 == value.items().size()) append(tail, RTDOTE);
            appendLispArg(value.items()[i], tail);
        }
        append(tail, RTLE);
        return;
    }
}

namespace {
// Reads values from rb until the chain ends or an RTLE closes the level; an
// RTDOTE inside a level makes the value after it the list's tail. depth: the
// lists around this level (a chain nested deeper than a LISP value may be is refused).
bool readLevel(const resbuf*& rb, LispValue& level, int depth) {
    // Depth 0 is the chain itself, outside any RTLB: RTLE and RTDOTE are refused there, and only
    // there may the chain end.
    const bool nested = depth > 0;
    std::vector<LispValue> items;
    std::optional<LispValue> tail;
    bool dot = false;
    while (rb) {
        const resbuf* node = rb;
        rb = rb->rbnext;
        LispValue item;
        switch (node->restype) {
        case RTLE:
            // An RTLE straight after RTDOTE leaves the dot without a tail.
            if (!nested || dot) return false;
            level = tail ? LispValue::dottedList(std::move(items), std::move(*tail)) : LispValue::list(std::move(items));
            return true;
        case RTDOTE:
            // A dot needs an item before it and may come only once per level.
            if (!nested || dot || tail || items.empty()) return false;
            dot = true;
            continue;
        case RTLB:
            // Room for the level itself, a point in it and the list around the chain.
            if (depth + 3 > kLispMaxDepth || !readLevel(rb, item, depth + 1)) return false;
            break;
        case RTNIL: break;
        case RTT: item = LispValue::t(); break;
        case RTSHORT: item = LispValue::integer(node->resval.rint); break;
        case RTLONG: item = LispValue::integer(node->resval.rlong); break;
        case RTREAL:
        case RTANG:
        case RTORINT: item = LispValue::real(node->resval.rreal); break;
        case RTSTR: item = LispValue::string(node->resval.rstring ? node->resval.rstring : L""); break;
        case RTPOINT: item = LispValue::point(node->resval.rpoint[0], node->resval.rpoint[1]); break;
        case RT3DPOINT:
            item = LispValue::point(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]);
            break;
        case RTENAME: item = entityNameValue(node->resval.rlname); break;
        case RTPICKS: item = LispValue::selectionSet(node->resval.rlname[0]); break;
        // RTVOID adds nothing.
        case RTVOID: continue;
        default: return false;
        }
        if (tail) return false;  // a second value after the dot
        if (dot) {
            tail = std::move(item);
            dot = false;
        } else {
            items.push_back(std::move(item));
        }
    }
    // The chain ended inside a list that no RTLE closed.
    if (nested) return false;
    level = LispValue::list(std::move(items));
    return true;
}
}  // namespace

bool lispValueOf(const resbuf* chain, bool asList, LispValue& value) {
    LispValue all;
    if (!readLevel(chain, all, 0)) return false;
    // A lone value is given as itself unless asList is set: RTSHORT 5 gives 5, or (5) with asList;
    // an empty chain gives an empty list.
    if (all.items().size() == 1 && !asList) {
        value = all.items().front();
    } else {
        value = std::move(all);
    }
    return true;
}

}  // namespace cadhost
