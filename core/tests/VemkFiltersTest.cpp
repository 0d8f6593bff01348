#include "Vemk.h"

#include "AdsResBuf.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::wstring kQg = L"*CVemkEnt_CVemkXL_CVemkQg*";
const std::wstring kPg = L"*CVemkEnt_CVemkXL_CVemkPg*";
const std::wstring kWell = L"*CVemkEnt_CVemkWell*";

// A chain as text: "(code value)" items, the xdata marker as "(-3)".
std::wstring describe(resbuf* chain) {
    std::wstring text;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        text += L"(" + std::to_wstring(rb->restype);
        if (rb->restype != -3) text += L" " + std::wstring(rb->resval.rstring);
        text += L")";
    }
    acutRelRb(chain);
    return text;
}

TEST(VemkFilters, ChainsItemByItem) {
    const std::wstring routes = L"(-4 <OR)(-4 <AND)(0 *POLYLINE)(-3)(1001 " + kPg + L")(-4 AND>)(-4 <AND)(0 *POLYLINE)(-3)(1001 " +
                                kQg + L")(-4 AND>)(-4 OR>)";
    struct Case { const char* name; resbuf* chain; std::wstring expected; };
    const Case cases[] = {
        {"trench", Vemk::BulidQgSelFilter(), L"(0 *POLYLINE)(-3)(1001 " + kQg + L")"},
        {"duct bank", Vemk::BulidPgSelFilter(), L"(0 *POLYLINE)(-3)(1001 " + kPg + L")"},
        {"well", Vemk::BulidWellSelFilter(), L"(0 INSERT)(-3)(1001 " + kWell + L")"},
        {"routes", Vemk::BulidXlSelFilter(), routes},
        {"temporary", Vemk::BulidTempPgFilter(), L"(0 *POLYLINE)(-3)(1001 VemkTempPg)(-3)(1001 " + kPg + L")"},
        {"main routes", Vemk::BulidMainXlFilter(),
         L"(-4 <AND)" + routes + L"(-4 <NOT)(-3)(1001 VemkTempPg)(-4 NOT>)(-4 AND>)"},
        {"main duct banks", Vemk::BulidMainPgFilter(),
         L"(-4 <AND)(-4 <AND)(0 *POLYLINE)(-3)(1001 " + kPg +
             L")(-4 AND>)(-4 <NOT)(-3)(1001 VemkTempPg)(-4 NOT>)(-4 AND>)"},
        {"centre line by layer", Vemk::GetRoadCenterLineFilter(true), L"(0 LINE,ARC,POLYLINE,LWPOLYLINE)(8 AXIS)"},
        {"centre line by xdata", Vemk::GetRoadCenterLineFilter(false),
         L"(0 LINE,ARC,POLYLINE,LWPOLYLINE)(-3)(1001 DLZH_*)"},
    };
    for (const Case& c : cases) EXPECT_EQ(cadhost::wideToUtf8(describe(c.chain)), cadhost::wideToUtf8(c.expected)) << c.name;
}

}  // namespace
