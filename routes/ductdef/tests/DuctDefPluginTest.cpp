// "vemk_dypg" as the host calls it: the dialog and what it keeps, the mode
// prompt and the free selection.

#include "CurveDefPluginFixture.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

class DuctDefPlugin : public CurveDefPluginTest {
protected:
    DuctDefPlugin() : CurveDefPluginTest(L"libVemkDuctDef.so") {}

    static std::string dypg(std::vector<std::wstring> answers) { return call(L"(vemk_dypg)", std::move(answers)); }
};

TEST_F(DuctDefPlugin, TheChoicesAreKeptTheCoverWithSixDecimals) {
    dypg({L"Spec=3×3", L"Cover=0.8", L"Existing=1", L"OK", L"^C"});
    EXPECT_EQ(profileInt(L"VemkDypg", L"Gg"), 2);
    EXPECT_EQ(profileString(L"VemkDypg", L"Ft"), CString(L"0.800000"));
    EXPECT_TRUE(routes().empty());
}

TEST_F(DuctDefPlugin, AStoredPositionPastTheListSelectsNothingAndOkAsksForOne) {
    AfxGetApp()->WriteProfileInt(L"VemkDypg", L"Gg", 99);
    const std::string out = dypg({L"OK", L"CANCEL"});
    EXPECT_THAT(out, HasSubstr("请选择排管规格！"));
    EXPECT_EQ(profileInt(L"VemkDypg", L"Gg"), 99);
}

TEST_F(DuctDefPlugin, ACoverStoredAsNoNumberIsOfferedAsNought) {
    AfxGetApp()->WriteProfileString(L"VemkDypg", L"Ft", L"deep");
    addLine(at(0, 0), at(30, 0));
    dypg({L"OK", L"", L"C -1,-1 31,1", L""});
    ASSERT_EQ(routes().size(), 1u);
    EXPECT_EQ(routes()[0].cover, 0);
    EXPECT_EQ(profileString(L"VemkDypg", L"Ft"), CString(L"0.000000"));
}

TEST_F(DuctDefPlugin, FreeSelectionDefinesRoutesThenLinesAndPolylinesThenArcs) {
    const AcDbObjectId arc = addArc(at(0, 100), 10, 0, 90);
    const AcDbObjectId polyline = addPolyline({at(0, 50), at(20, 50)});
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(20, 0)}, kNone, kNone);
    dypg({L"Spec=2×2", L"OK", L"", L"C -1,-1 21,111", L""});
    EXPECT_TRUE(isErased(arc));
    EXPECT_TRUE(isErased(polyline));
    // The duct bank kept its id and took the specification; the new ones follow in definition order.
    const std::vector<RouteState> all = routes();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(routeIds()[0], bank);
    EXPECT_EQ(all[1].start, at(0, 50));
    EXPECT_EQ(all[2].start, at(10, 100));
    for (const RouteState& r : all) EXPECT_EQ(r.gg, L"2×2");
}

TEST_F(DuctDefPlugin, EnterThenNothingSelectedOrEscAtTheModePromptChangeNothing) {
    const AcDbObjectId line = addLine(at(0, 0), at(30, 0));
    dypg({L"OK", L"", L""});
    dypg({L"OK", L"^C"});
    dypg({L"CANCEL"});
    EXPECT_FALSE(isErased(line));
    EXPECT_TRUE(routes().empty());
}

}  // namespace
