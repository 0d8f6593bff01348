/*
 * Compiles a selection filter chain of groups into a tree of nodes and tests entities against it.
 * compile parses the chain with readItems and keeps a copy, so that a later identical chain reuses
 * the tree and only clears its cached verdicts; it then moves extended-data tests after cheaper
 * ones inside AND and OR. matches resets the per-entity application list before evaluate walks the
 * tree. Name tests go through decide, which caches each pattern's verdict by layer, linetype,
 * block or class key. The scratch strings behind blockName, typeName and recordText hold a name
 * only until the next call of the same helper.
 */
#include "SelectionFilter.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbEntity.h"
#include "AcDbEntityList.h"
#include "AcRxObject.h"
#include "DxfRecordType.h"
#include "EdText.h"
#include "NoCase.h"
#include "TextEncoding.h"
#include "XDataApps.h"

namespace cadhost {

namespace {
// -4 carries operator strings, -3 opens an extended-data test whose 1001 groups follow it, and 2
// is the block name.
constexpr short kOperator = -4;
constexpr short kXDataStart = -3;
constexpr short kRegAppName = 1001;
constexpr short kBlockName = 2;

// A null string reads as empty, so patterns and comparisons never receive null.
const wchar_t* textOf(const resbuf* rb) { return rb->resval.rstring ? rb->resval.rstring : L""; }

// These operators do not form a node; they only set the test applied to the next group.
bool isComparison(std::wstring_view op) {
    for (const wchar_t* known : {L"=", L"*", L"!=", L"/=", L"<>", L"<", L"<=", L">", L">=", L"&", L"&="})
        if (op == known) return true;
    return false;
}

// Whether two chains hold the same groups with the same values.
bool sameChain(const resbuf* a, const resbuf* b) {
    // Walks both chains in step, comparing values by the kind their type code implies.
    for (; a && b; a = a->rbnext, b = b->rbnext) {
        if (a->restype != b->restype) return false;
        const resval& x = a->resval;
        const resval& y = b->resval;
        switch (valueKindOf(a->restype)) {
        case ValueKind::String:
            if (std::wcscmp(x.rstring ? x.rstring : L"", y.rstring ? y.rstring : L"") != 0) return false;
            break;
        case ValueKind::Real:
            if (x.rreal != y.rreal) return false;
            break;
        case ValueKind::Point:
            if (!std::equal(std::begin(x.rpoint), std::end(x.rpoint), std::begin(y.rpoint))) return false;
            break;
        case ValueKind::Int16:
            if (x.rint != y.rint) return false;
            break;
        case ValueKind::Int32:
            if (x.rlong != y.rlong) return false;
            break;
        case ValueKind::Int64:
            if (x.mnInt64 != y.mnInt64) return false;
            break;
        case ValueKind::Name:
            if (x.rlname[0] != y.rlname[0] || x.rlname[1] != y.rlname[1]) return false;
            break;
        case ValueKind::Binary:
            if (x.rbinary.clen != y.rbinary.clen ||
                (x.rbinary.clen > 0 && std::memcmp(x.rbinary.buf, y.rbinary.buf, x.rbinary.clen) != 0))
                return false;
            break;
        case ValueKind::None: break;
        }
    }
    // Equal only when both chains end together, so a chain that merely starts like the other
    // differs; two null chains are the same.
    return !a && !b;
}

// value is the entity's, wanted the filter's: "&" with 5 and 4 is true, "&=" with 5 and 6 is false
// since 5&6 is 4.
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
    // A comparison holds for the next group only and is reset to "=" after each group is read.
    std::wstring comparison = L"=";
    while (rb) {
        const resbuf* item = rb;
        rb = rb->rbnext;
        Node node;
        switch (item->restype) {
        case kOperator: {
            std::wstring op = upperCase(trimBlanks(textOf(item)));
            // rb is already past this operator, so the caller carries on after the group's closer.
            if (!closing.empty() && op == closing) return true;
            if (isComparison(op)) {
                comparison = op;
                continue;
            }
            // The closer is derived from the opener by dropping '<' and adding '>', so "<OR" must
            // end with "OR>".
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
            // NOT needs exactly one item and XOR exactly two; AND and OR take any number,
            // including none.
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
            node.pattern = Wildcard(textOf(item), Wildcard::kNoCase);
            break;
        case 8:
            node.kind = Node::Layer;
            node.pattern = Wildcard(textOf(item), Wildcard::kNoCase);
            break;
        case 6:
            node.kind = Node::Linetype;
            node.pattern = Wildcard(textOf(item), Wildcard::kNoCase);
            break;
        case kBlockName:
            node.kind = Node::BlockName;
            node.pattern = Wildcard(textOf(item), Wildcard::kNoCase);
            break;
        case 62:
            node.kind = Node::Color;
            node.color = item->resval.rint;
            node.compare = comparison;
            break;
        case kXDataStart:
            node.kind = Node::XData;
            // Takes every 1001 group directly after -3 as a pattern; appVerdicts gets one verdict
            // cache per pattern.
            while (rb && rb->restype == kRegAppName) {
                node.apps.emplace_back(textOf(rb), Wildcard::kNoCase);
                rb = rb->rbnext;
            }
            node.appVerdicts.resize(node.apps.size());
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
    // At the top level the chain's end is a normal finish; inside a group it means the closer
    // never came.
    if (closing.empty()) return true;
    error = L"missing \"" + std::wstring(closing) + L"\"";
    return false;
}

bool SelectionFilter::readsXData(const Node& node) {
    return node.kind == Node::XData ||
           std::any_of(node.children.begin(), node.children.end(), [](const Node& child) { return readsXData(child); });
}

SelectionFilter::~SelectionFilter() { acutRelRb(mSource); }

// Swapping with empties releases the scratch strings' and app list's storage, not just their
// contents.
void SelectionFilter::forget() noexcept {
    mCompiled = false;
    acutRelRb(mSource);
    mSource = nullptr;
    mRoot = Node();
    mAppsRead = false;
    std::vector<std::string_view>().swap(mApps);
    std::wstring().swap(mBlockName);
    std::wstring().swap(mTypeName);
    std::wstring().swap(mGroupText);
}

// Recursively clears cached verdicts so that answers kept from an earlier search are not reused.
void SelectionFilter::forgetDecisions(Node& node) {
    node.decisions = Decisions();
    for (Node& child : node.children) forgetDecisions(child);
}

bool SelectionFilter::compile(const resbuf* filter, std::wstring& error) {
    // An identical chain keeps the compiled tree; only its cached verdicts are dropped.
    if (mCompiled && sameChain(filter, mSource)) {
        forgetDecisions(mRoot);
        return true;
    }
    // State is cleared before parsing, so a failed parse leaves mCompiled false and the next
    // compile parses afresh.
    mCompiled = false;
    acutRelRb(mSource);
    mSource = nullptr;
    mRoot = Node();
    const resbuf* rb = filter;
    if (!readItems(rb, mRoot.children, L"", error)) return false;
    mSource = acutDupRb(filter);
    // A null filter counts as compiled; a non-null filter whose copy failed does not, so the next
    // call parses again.
    mCompiled = !filter || mSource;
    // Cheap tests first, so that most entities never have their extended data read.
    auto cheapFirst = [](Node& node, auto& self) -> void {
        for (Node& child : node.children) self(child, self);
        // The partition is stable, so cheap tests and extended-data tests each keep their order;
        // AND and OR give the same answer in any order, so only they are reordered.
        if (node.kind == Node::And || node.kind == Node::Or)
            std::stable_partition(node.children.begin(), node.children.end(),
                                  [](const Node& child) { return !readsXData(child); });
    };
    cheapFirst(mRoot, cheapFirst);
    return true;
}

bool SelectionFilter::hasApps(Node& node, const AcDbEntity* entity) {
    // mAppsRead is cleared by matches, so the entity's application names are gathered by the first
    // extended-data test and reused by any later one.
    if (!mAppsRead) {
        mAppsRead = true;
        mApps.clear();
        forEachXDataApp(entity, [this](std::string_view app) {
            mApps.push_back(app);
            return true;
        });
    }
    // Every pattern must match at least one of the entity's applications; each pattern caches its
    // verdict per UTF-8 name, so a name is converted and matched once per pattern.
    for (std::size_t i = 0; i < node.apps.size(); ++i) {
        auto& verdicts = node.appVerdicts[i];
        bool found = false;
        for (std::string_view app : mApps) {
            auto it = verdicts.find(app);
            if (it == verdicts.end()) it = verdicts.emplace(std::string(app), node.apps[i].matches(utf8ToWide(app))).first;
            if ((found = it->second)) break;
        }
        // An entity without extended data fails here at the first pattern.
        if (!found) return false;
    }
    return true;
}

// Returns a pointer into mBlockName, empty when the record cannot be opened or named.
const ACHAR* SelectionFilter::blockName(const AcDbObjectId& block) {
    mBlockName.clear();
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) == Acad::eOk) {
        const ACHAR* name = nullptr;
        if (record->getName(name) == Acad::eOk && name) mBlockName = name;
        record->close();
    }
    return mBlockName.c_str();
}

const ACHAR* SelectionFilter::typeName(const AcDbEntity* entity) {
    mTypeName = utf8ToWide(dxfRecordType(*entity));
    return mTypeName.c_str();
}

// Reads the entity's groups through acdbEntGet and takes the text of the first group with this
// code; empty when the name or the group is not found.
const ACHAR* SelectionFilter::recordText(const AcDbEntity* entity, int code) {
    mGroupText.clear();
    ads_name name;
    if (acdbGetAdsName(name, entity->objectId()) != Acad::eOk) return mGroupText.c_str();
    resbuf* groups = acdbEntGet(name);
    for (const resbuf* rb = groups; rb; rb = rb->rbnext) {
        if (rb->restype != code) continue;
        mGroupText = textOf(rb);
        break;
    }
    acutRelRb(groups);
    return mGroupText.c_str();
}

template <class NameOf>
bool SelectionFilter::decide(Decisions& decisions, const void* key, const Wildcard& pattern, NameOf nameOf) {
    // Consecutive entities often share a key, so the last one is checked before the map; a null
    // key always goes through the map.
    if (key && key == decisions.lastKey) return decisions.lastVerdict;
    auto it = decisions.verdicts.find(key);
    if (it == decisions.verdicts.end()) {
        // nameOf runs only on a miss, so opening a block record or reading a type name happens
        // once per key.
        const ACHAR* name = nameOf();
        it = decisions.verdicts.emplace(key, pattern.matches(name ? name : L"")).first;
    }
    decisions.lastKey = key;
    decisions.lastVerdict = it->second;
    return it->second;
}

// AND and OR stop at the first deciding child, which, with cheap tests placed first, often skips
// reading extended data.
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
        // What is kept as read is filed under the type it was read with, each its own.
        const AcRxClass* cls = entity->isA();
        if (!dxfRecordTypeIsByClass(cls)) return node.pattern.matches(typeName(entity));
        return decide(node.decisions, cls, node.pattern, [this, entity] { return typeName(entity); });
    }
    case Node::Layer:
        return decide(node.decisions, entity->layerId().stub(), node.pattern, [entity] { return entity->layer(); });
    case Node::Linetype:
        return decide(node.decisions, entity->linetypeId().stub(), node.pattern, [entity] { return entity->linetype(); });
    case Node::BlockName: {
        const AcDbBlockReference* reference = AcDbBlockReference::cast(entity);
        // Entities that are not block references match against the group 2 text of their own
        // record.
        if (!reference) return node.pattern.matches(recordText(entity, kBlockName));
        const AcDbObjectId block = reference->blockTableRecord();
        return decide(node.decisions, block.stub(), node.pattern, [this, &block] { return blockName(block); });
    }
    // Uses the comparison that stood before the 62 group when it was compiled.
    case Node::Color: return compare(node.compare, entity->colorIndex(), node.color);
    case Node::XData: return hasApps(node, entity);
    }
    return false;
}

bool SelectionFilter::matches(const AcDbEntity* entity) {
    if (!entity) return false;
    // Reset per entity so extended-data tests read this entity's applications rather than the
    // previous one's.
    mAppsRead = false;
    return evaluate(mRoot, entity);
}

}  // namespace cadhost
