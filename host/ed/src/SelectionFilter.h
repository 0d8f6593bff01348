#pragma once
// A selection filter compiled once per selection: type names (0, as a saved
// DXF file files the entity: every dimension a "DIMENSION"), layer (8), line
// type (6), name (2: a block reference's block, else the group 2 of the
// entity's record, a dimension's block), colour (62, with -4 comparisons), applications of the
// extended data (-3 then 1001 names; every name of a group and every group is
// required) and the -4 groupings <AND <OR <NOT <XOR, nested. Names compare
// as wildcards without regard to case; what depends only on a class, a layer
// a block or an application name is decided once per distinct one. Within each
// grouping the tests of extended data run last: they are the dearest, and
// the order of a grouping's items does not change its verdict.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "AcDbObjectId.h"
#include "AcutWildcard.h"
#include "AdsResBuf.h"

class AcDbEntity;
class AcRxClass;

namespace cadhost {

class SelectionFilter {
public:
    SelectionFilter() = default;
    SelectionFilter(const SelectionFilter&) = delete;
    SelectionFilter& operator=(const SelectionFilter&) = delete;

    ~SelectionFilter();

    // An empty (null) filter takes everything. False, with a message, for a
    // chain the filter cannot read. A chain equal to the one compiled last
    // is not read again (commands ask for the same filter at every well of a
    // network); the verdicts on layers, classes and blocks are forgotten all
    // the same, as their names may have changed since.
    bool compile(const resbuf* filter, std::wstring& error);
    // Reads the entity only for the span of the call.
    bool matches(const AcDbEntity* entity);
    // Gives back all it holds: the next compile reads its chain anew.
    void forget() noexcept;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    // The verdicts on the keys seen so far; entities in a row mostly share
    // their class and layer, so the last one is kept at hand.
    struct Decisions {
        const void* lastKey = nullptr;
        bool lastVerdict = false;
        std::unordered_map<const void*, bool> verdicts;
    };
    struct Node {
        enum Kind { And, Or, Not, Xor, Type, Layer, Linetype, BlockName, Color, XData } kind = And;
        std::vector<Node> children;
        Wildcard pattern;                 // Type, Layer, Linetype, BlockName
        std::vector<Wildcard> apps;       // XData: each must be present
        // XData: per pattern, the verdict on each application name (UTF-8) met.
        std::vector<std::unordered_map<std::string, bool, NameHash, std::equal_to<>>> appVerdicts;
        int color = 0;
        std::wstring compare = L"=";      // Color
        Decisions decisions;              // per class, layer, line type or block
    };
    // Reads items until `closing` (an "AND>"-style operator; empty at the top).
    static bool readItems(const resbuf*& rb, std::vector<Node>& items, std::wstring_view closing,
                          std::wstring& error);
    static bool readsXData(const Node& node);
    bool evaluate(Node& node, const AcDbEntity* entity);
    bool hasApps(Node& node, const AcDbEntity* entity);
    // The verdict for a key, the name asked for only when the key is new.
    template <class NameOf>
    bool decide(Decisions& decisions, const void* key, const Wildcard& pattern, NameOf nameOf);
    // The block's name, kept in mBlockName until the next call; empty when
    // the block does not open.
    const ACHAR* blockName(const AcDbObjectId& block);
    // The entity's type as its DXF record gives it, kept in mTypeName until the next call.
    const ACHAR* typeName(const AcDbEntity* entity);
    // The first group of the code in the entity's record (LISP's entget),
    // kept in mGroupText until the next call; empty when it has none.
    const ACHAR* recordText(const AcDbEntity* entity, int code);

    static void forgetDecisions(Node& node);

    Node mRoot;
    resbuf* mSource = nullptr;  // a copy of the chain compiled last
    bool mCompiled = false;
    // The applications of the entity being tested, read once for all XData
    // nodes: views of the names inside its extended data.
    bool mAppsRead = false;
    std::vector<std::string_view> mApps;
    std::wstring mBlockName;
    std::wstring mTypeName;
    std::wstring mGroupText;
};

// The filter the last search kept compiled (Selection.cpp), forgotten: a
// cancelled command gives back what its searches built.
void forgetKeptSelectionFilter() noexcept;

}  // namespace cadhost
