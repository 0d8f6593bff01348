#include "SelectionFilter.h"

#include "AcDbEntity.h"
#include "AcRxObject.h"
#include "EdText.h"

namespace cadhost {

namespace {
constexpr short kOperator = -4;
constexpr short kXDataStart = -3;
constexpr short kRegAppName = 1001;

const wchar_t* textOf(const resbuf* rb) { return rb->resval.rstring ? rb->resval.rstring : L""; }

bool isComparison(std::wstring_view op) {
    for (const wchar_t* known : {L"=", L"*", L"!=", L"/=", L"<>", L"<", L"<=", L">", L">=", L"&", L"&="})
        if (op == known) return true;
    return false;
}

bool compare(const std::wstring& op, int value, int wanted) {
    if (op == L"*") return true;
    if (op == L"=") return value == wanted;
    if (op == L"!=" || op == L"/=" || op == L"<>") return value != wanted;
    if (op == L"<") return value < wanted;
    if (op == L"<=") return value <= wanted;
    if (op == L">") return value > wanted;
    if (op == L">=") return value >= wanted;
    if (op == L"&") return (value & wanted) != 0;
    return (value & wanted) == wanted;  // "&="
}
}  // namespace

bool SelectionFilter::readItems(const resbuf*& rb, std::vector<Node>& items, std::wstring_view closing,
                                std::wstring& error) {
    std::wstring comparison = L"=";
    while (rb) {
        const resbuf* item = rb;
        rb = rb->rbnext;
        Node node;
        switch (item->restype) {
        case kOperator: {
            std::wstring op = upperCase(trimBlanks(textOf(item)));
            if (!closing.empty() && op == closing) return true;
            if (isComparison(op)) {
                comparison = op;
                continue;
            }
            static const std::pair<const wchar_t*, Node::Kind> groups[] = {
                {L"<AND", Node::And}, {L"<OR", Node::Or}, {L"<NOT", Node::Not}, {L"<XOR", Node::Xor}};
            const std::pair<const wchar_t*, Node::Kind>* group = nullptr;
            for (const auto& g : groups)
                if (op == g.first) group = &g;
            if (!group) {
                error = L"unknown filter operator \"" + op + L"\"";
                return false;
            }
            node.kind = group->second;
            std::wstring close = std::wstring(group->first + 1) + L">";
            if (!readItems(rb, node.children, close, error)) return false;
            if ((node.kind == Node::Not && node.children.size() != 1) ||
                (node.kind == Node::Xor && node.children.size() != 2)) {
                error = L"\"" + op + L"\" takes " + (node.kind == Node::Not ? L"one item" : L"two items");
                return false;
            }
            break;
        }
        case 0:
        case RTDXF0:
            node.kind = Node::Type;
            node.pattern = Wildcard(textOf(item));
            break;
        case 8:
            node.kind = Node::Layer;
            node.pattern = Wildcard(textOf(item));
            break;
        case 6:
            node.kind = Node::Linetype;
            node.pattern = Wildcard(textOf(item));
            break;
        case 62:
            node.kind = Node::Color;
            node.color = item->resval.rint;
            node.compare = comparison;
            break;
        case kXDataStart:
            node.kind = Node::XData;
            while (rb && rb->restype == kRegAppName) {
                node.apps.emplace_back(textOf(rb));
                rb = rb->rbnext;
            }
            if (node.apps.empty()) {
                error = L"-3 without application names (1001)";
                return false;
            }
            break;
        default:
            error = L"filter group " + std::to_wstring(item->restype) + L" is not supported";
            return false;
        }
        comparison = L"=";
        items.push_back(std::move(node));
    }
    if (closing.empty()) return true;
    error = L"missing \"" + std::wstring(closing) + L"\"";
    return false;
}

bool SelectionFilter::compile(const resbuf* filter, std::wstring& error) {
    mRoot = Node();
    mAppMatches.clear();
    mAppsOf = nullptr;
    const resbuf* rb = filter;
    return readItems(rb, mRoot.children, L"", error);
}

bool SelectionFilter::hasApps(Node& node, const AcDbEntity* entity) {
    if (mAppsOf != entity) {
        mAppsOf = entity;
        mApps.clear();
        resbuf* xdata = entity->xData();
        for (const resbuf* rb = xdata; rb; rb = rb->rbnext)
            if (rb->restype == kRegAppName) mApps.emplace_back(textOf(rb));
        acutRelRb(xdata);
    }
    for (const Wildcard& pattern : node.apps) {
        auto& decided = mAppMatches[&pattern];
        bool found = false;
        for (const auto& app : mApps) {
            auto it = decided.find(app);
            if (it == decided.end()) it = decided.emplace(app, pattern.matches(app)).first;
            if ((found = it->second)) break;
        }
        if (!found) return false;
    }
    return true;
}

bool SelectionFilter::evaluate(Node& node, const AcDbEntity* entity) {
    switch (node.kind) {
    case Node::And:
        for (auto& child : node.children)
            if (!evaluate(child, entity)) return false;
        return true;
    case Node::Or:
        for (auto& child : node.children)
            if (evaluate(child, entity)) return true;
        return false;
    case Node::Not: return !evaluate(node.children[0], entity);
    case Node::Xor: return evaluate(node.children[0], entity) != evaluate(node.children[1], entity);
    case Node::Type: {
        const AcRxClass* cls = entity->isA();
        auto it = node.decided.find(cls);
        if (it == node.decided.end()) {
            const ACHAR* name = cls->dxfName() ? cls->dxfName() : cls->name();
            it = node.decided.emplace(cls, node.pattern.matches(name)).first;
        }
        return it->second;
    }
    case Node::Layer:
    case Node::Linetype: {
        bool layer = node.kind == Node::Layer;
        const void* key = layer ? entity->layerId().stub() : entity->linetypeId().stub();
        auto it = node.decided.find(key);
        if (it == node.decided.end()) {
            const ACHAR* name = layer ? entity->layer() : entity->linetype();
            it = node.decided.emplace(key, node.pattern.matches(name ? name : L"")).first;
        }
        return it->second;
    }
    case Node::Color: return compare(node.compare, entity->colorIndex(), node.color);
    case Node::XData: return hasApps(node, entity);
    }
    return false;
}

bool SelectionFilter::matches(const AcDbEntity* entity) {
    if (!entity) return false;
    return evaluate(mRoot, entity);
}

}  // namespace cadhost
