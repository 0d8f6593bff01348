#include "ResultBuffers.h"

#include <climits>

#include "NoCase.h"


namespace cadhost {

namespace {
resbuf* append(resbuf**& tail, int type) {
    *tail = acutNewRb(type);
    resbuf* rb = *tail;
    tail = &rb->rbnext;
    return rb;
}

bool isPointList(const LispValue& value) {
    const auto& items = value.items();
    if (value.kind() != LispValue::Kind::List || items.size() < 2 || items.size() > 3) return false;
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
    case Kind::NoValue: return;
    case Kind::Int:
        if (value.asInt() >= SHRT_MIN && value.asInt() <= SHRT_MAX) {
            append(tail, RTSHORT)->resval.rint = static_cast<short>(value.asInt());
        } else {
            append(tail, RTLONG)->resval.rlong = static_cast<std::int32_t>(value.asInt());
        }
        return;
    case Kind::Real: append(tail, RTREAL)->resval.rreal = value.asReal(); return;
    case Kind::String: append(tail, RTSTR)->resval.rstring = acutNewString(value.text().c_str()); return;
    case Kind::Symbol: append(tail, RTSTR)->resval.rstring = acutNewString(upperCase(value.text()).c_str()); return;
    case Kind::EntityName: append(tail, RTENAME)->resval.rlname[0] = static_cast<long>(value.stub()); return;
    case Kind::Point: {
        resbuf* rb = append(tail, value.dimension() == 3 ? RT3DPOINT : RTPOINT);
        for (int i = 0; i < value.dimension(); ++i) rb->resval.rpoint[i] = value.coords()[i];
        return;
    }
    case Kind::List:
        if (isPointList(value)) {
            const auto& items = value.items();
            resbuf* rb = append(tail, items.size() == 3 ? RT3DPOINT : RTPOINT);
            for (std::size_t i = 0; i < items.size(); ++i) rb->resval.rpoint[i] = items[i].asReal();
            return;
        }
        append(tail, RTLB);
        for (const auto& item : value.items()) appendLispArg(item, tail);
        append(tail, RTLE);
        return;
    }
}

namespace {
// Reads values from rb until the chain ends or an RTLE closes the level.
bool readLevel(const resbuf*& rb, std::vector<LispValue>& items, bool nested) {
    while (rb) {
        const resbuf* node = rb;
        rb = rb->rbnext;
        switch (node->restype) {
        case RTLE:
        case RTDOTE:
            if (!nested) return false;
            if (node->restype == RTLE) return true;
            continue;
        case RTLB: {
            std::vector<LispValue> sub;
            if (!readLevel(rb, sub, true)) return false;
            items.push_back(LispValue::list(std::move(sub)));
            continue;
        }
        case RTNIL: items.push_back(LispValue::nil()); continue;
        case RTT: items.push_back(LispValue::t()); continue;
        case RTSHORT: items.push_back(LispValue::integer(node->resval.rint)); continue;
        case RTLONG: items.push_back(LispValue::integer(node->resval.rlong)); continue;
        case RTREAL:
        case RTANG:
        case RTORINT: items.push_back(LispValue::real(node->resval.rreal)); continue;
        case RTSTR: items.push_back(LispValue::string(node->resval.rstring ? node->resval.rstring : L"")); continue;
        case RTPOINT:
            items.push_back(LispValue::point(node->resval.rpoint[0], node->resval.rpoint[1]));
            continue;
        case RT3DPOINT:
            items.push_back(LispValue::point(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]));
            continue;
        case RTENAME: items.push_back(entityNameValue(node->resval.rlname)); continue;
        case RTVOID: continue;
        default: return false;
        }
    }
    return !nested;
}
}  // namespace

bool lispValueOf(const resbuf* chain, bool asList, LispValue& value) {
    std::vector<LispValue> items;
    if (!readLevel(chain, items, false)) return false;
    if (items.size() == 1 && !asList) {
        value = std::move(items.front());
    } else {
        value = LispValue::list(std::move(items));
    }
    return true;
}

}  // namespace cadhost
