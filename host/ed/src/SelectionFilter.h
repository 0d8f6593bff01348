#pragma once
// A selection filter compiled once per selection: type names (0), layer (8),
// line type (6), colour (62, with -4 comparisons), applications of the
// extended data (-3 then 1001 names; every name of a group and every group is
// required) and the -4 groupings <AND <OR <NOT <XOR, nested. Names compare
// as wildcards without regard to case; what depends only on a class, a layer
// or an application name is decided once per distinct one.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "AdsResBuf.h"
#include "Wildcard.h"

class AcDbEntity;
class AcRxClass;

namespace cadhost {

class SelectionFilter {
public:
    // An empty (null) filter takes everything. False, with a message, for a
    // chain the filter cannot read.
    bool compile(const resbuf* filter, std::wstring& error);
    bool matches(const AcDbEntity* entity);

private:
    struct Node {
        enum Kind { And, Or, Not, Xor, Type, Layer, Linetype, Color, XData } kind = And;
        std::vector<Node> children;
        Wildcard pattern;                 // Type, Layer, Linetype
        std::vector<Wildcard> apps;       // XData: each must be present
        int color = 0;
        std::wstring compare = L"=";      // Color
        std::unordered_map<const void*, bool> decided;  // per class, layer or line type
    };
    // Reads items until `closing` (an "AND>"-style operator; empty at the top).
    static bool readItems(const resbuf*& rb, std::vector<Node>& items, std::wstring_view closing,
                          std::wstring& error);
    bool evaluate(Node& node, const AcDbEntity* entity);
    bool hasApps(Node& node, const AcDbEntity* entity);

    Node mRoot;
    // The applications of the entity being tested, read once for all XData nodes.
    const AcDbEntity* mAppsOf = nullptr;
    std::vector<std::wstring> mApps;
    // Whether each application name matches each pattern, decided once per name.
    std::unordered_map<const Wildcard*, std::unordered_map<std::wstring, bool>> mAppMatches;
};

}  // namespace cadhost
