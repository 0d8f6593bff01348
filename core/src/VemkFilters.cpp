#include "Vemk.h"

#include "AdsResBuf.h"
#include "VemkTypeNames.h"

#include <initializer_list>

namespace {

// The xdata application that marks a temporary duct bank.
constexpr const wchar_t* kTempPgApp = L"VemkTempPg";

// One item of a filter chain: a group code and its text (null for the xdata
// marker -3, which carries no value).
struct Item {
    int code;
    CString text;
};

resbuf* buildChain(std::initializer_list<Item> items) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const Item& item : items) {
        resbuf* node = acutNewRb(item.code);
        if (!node) {
            acutRelRb(head);
            return nullptr;
        }
        if (item.code != -3) node->resval.rstring = acutNewString(item.text);
        (tail ? tail->rbnext : head) = node;
        tail = node;
    }
    return head;
}

// The application-name pattern of a cable-object class: its type name with
// an asterisk on either side.
CString pattern(const wchar_t* typeName) {
    CString text;
    text.Format(L"*%s*", typeName);
    return text;
}

CString trenchPattern() { return pattern(vemk::kQgTypeName); }
CString ductBankPattern() { return pattern(vemk::kPgTypeName); }

}  // namespace

resbuf* Vemk::BulidQgSelFilter() { return buildChain({{0, L"*POLYLINE"}, {-3, L""}, {1001, trenchPattern()}}); }

resbuf* Vemk::BulidPgSelFilter() { return buildChain({{0, L"*POLYLINE"}, {-3, L""}, {1001, ductBankPattern()}}); }

resbuf* Vemk::BulidWellSelFilter() {
    return buildChain({{0, L"INSERT"}, {-3, L""}, {1001, pattern(vemk::kWellTypeName)}});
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
