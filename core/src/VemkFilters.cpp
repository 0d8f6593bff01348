#include "Vemk.h"
#include "VemkAttr.h"

#include "AdsResBuf.h"
#include "VemkTypeManage.h"
#include "VemkWell.h"
#include "VemkXL.h"

#include <initializer_list>

namespace {

using vemk::kTempPgApp;

// One item of a filter chain: a group code and its text (none for the xdata
// marker -3, which carries no value).
struct Item {
    int code;
    CString text;
};

// Null when an item cannot be made, an application pattern left empty
// (a class without type manager) included.
resbuf* buildChain(std::initializer_list<Item> items) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    try {
        for (const Item& item : items) {
            resbuf* node = item.code == 1001 && item.text.IsEmpty() ? nullptr : acutNewRb(item.code);
            if (!node) {
                acutRelRb(head);
                return nullptr;
            }
            // In the chain before its text is made: memory refused for the
            // text takes the chain so far back.
            (tail ? tail->rbnext : head) = node;
            tail = node;
            if (item.code != -3) node->resval.rstring = acutNewString(item.text);
        }
    } catch (...) {
        acutRelRb(head);
        throw;
    }
    return head;
}

// The application-name pattern of a cable-object class: the type name its
// type manager gives, with an asterisk on either side, so that tags of any
// extension match; empty when the class has no type manager. Worked out once
// per class: searches build their filters at every well of a network.
template <typename CableObject>
CString pattern() {
    static const CString text = [] {
        const CableObject sample;
        const CVemkTypeManage* manager = sample.GetTypeManager();
        const CString typeName = manager ? manager->GetTypeName() : CString();
        CString made;
        if (!typeName.IsEmpty()) made.Format(L"*%s*", typeName.GetString());
        return made;
    }();
    return text;
}

CString trenchPattern() { return pattern<CVemkQg>(); }
CString ductBankPattern() { return pattern<CVemkPg>(); }

}  // namespace

resbuf* Vemk::BulidQgSelFilter() { return buildChain({{0, L"*POLYLINE"}, {-3, L""}, {1001, trenchPattern()}}); }

resbuf* Vemk::BulidPgSelFilter() { return buildChain({{0, L"*POLYLINE"}, {-3, L""}, {1001, ductBankPattern()}}); }

resbuf* Vemk::BulidWellSelFilter() {
    return buildChain({{0, L"INSERT"}, {-3, L""}, {1001, pattern<CVemkWell>()}});
}

resbuf* Vemk::BulidXlSelFilter() {
    return buildChain({{-4, L"<OR"},
                       {-4, L"<AND"}, {0, L"*POLYLINE"}, {-3, L""}, {1001, ductBankPattern()}, {-4, L"AND>"},
                       {-4, L"<AND"}, {0, L"*POLYLINE"}, {-3, L""}, {1001, trenchPattern()}, {-4, L"AND>"},
                       {-4, L"OR>"}});
}

resbuf* Vemk::BulidTempPgFilter() {
    return buildChain({{0, L"*POLYLINE"}, {-3, L""}, {1001, kTempPgApp}, {-3, L""}, {1001, ductBankPattern()}});
}

resbuf* Vemk::BulidMainXlFilter() {
    resbuf* routes = BulidXlSelFilter();
    resbuf* head = buildChain({{-4, L"<AND"}});
    resbuf* notTemp = buildChain({{-4, L"<NOT"}, {-3, L""}, {1001, kTempPgApp}, {-4, L"NOT>"}, {-4, L"AND>"}});
    if (!routes || !head || !notTemp) {
        acutRelRb(routes);
        acutRelRb(head);
        acutRelRb(notTemp);
        return nullptr;
    }
    head->rbnext = routes;
    cadhost::lastRb(routes)->rbnext = notTemp;
    return head;
}

resbuf* Vemk::BulidMainPgFilter() {
    return buildChain({{-4, L"<AND"},
                       {-4, L"<AND"}, {0, L"*POLYLINE"}, {-3, L""}, {1001, ductBankPattern()}, {-4, L"AND>"},
                       {-4, L"<NOT"}, {-3, L""}, {1001, kTempPgApp}, {-4, L"NOT>"},
                       {-4, L"AND>"}});
}

resbuf* Vemk::GetRoadCenterLineFilter(bool byLayer) {
    if (byLayer) return buildChain({{0, L"LINE,ARC,POLYLINE,LWPOLYLINE"}, {8, L"AXIS"}});
    return buildChain({{0, L"LINE,ARC,POLYLINE,LWPOLYLINE"}, {-3, L""}, {1001, L"DLZH_*"}});
}
