// "vemk_dypg" as the host calls it: the dialog and what it keeps, the mode
// prompt and the free selection.

#include "CurveDefPluginFixture.h"
#include "HostFaults.h"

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

// A remembered cover no duct bank can have is said, naming the profile and
// the key, and the first cover offered instead: nan went into the routes and
// no drawing could be saved; a text became a cover of 0.
TEST_F(DuctDefPlugin, ACoverStoredThatCannotBeUsedIsSaidAndTheFirstOneOffered) {
    double y = 0;
    for (const wchar_t* stored : {L"deep", L"nan", L"1e308", L"-1", L"100.5"}) {
        SCOPED_TRACE(cadhost::wideToUtf8(stored));
        AfxGetApp()->WriteProfileString(L"VemkDypg", L"Ft", stored);
        y += 10;
        addLine(at(0, y), at(30, y));
        CString window;
        window.Format(L"C -1,%g 31,%g", y - 1, y + 1);
        const std::string out = dypg({L"OK", L"", window.GetString(), L""});
        EXPECT_THAT(out, HasSubstr(cadhost::wideToUtf8(L"设置文件" + cadhost::profileFilePath() + L"中[VemkDypg] Ft=" +
                                                       stored + L"不可用，取默认值0.7!")));
        ASSERT_FALSE(routes().empty());
        EXPECT_EQ(routes().back().cover, 0.7);
        EXPECT_EQ(profileString(L"VemkDypg", L"Ft"), CString(L"0.700000"));
    }
}

// Typed, such a cover is refused and the dialog stays open.
TEST_F(DuctDefPlugin, ACoverTypedOutOfRangeKeepsTheDialogOpen) {
    const std::string out = dypg({L"Spec=3×3", L"Cover=1e308", L"", L"Cover=1.5", L"OK", L"^C"});
    EXPECT_THAT(out, HasSubstr("排管覆土应在 0 到 100 之间, 请重新输入。"));
    EXPECT_EQ(profileString(L"VemkDypg", L"Ft"), CString(L"1.500000"));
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

// A drawing saved under some memory is saved under the same memory after a
// "(vemk_dypg)" cancelled for want of it, whatever the allocator does with
// what it gave back.
TEST_F(DuctDefPlugin, ASaveMadeBeforeACancelledCommandIsMadeAfterItWhateverTheHeap) {
    expectASaveMadeBeforeACancelIsMadeAfterIt(
        [&] {
            const AcDbObjectIdArray drawn = selectAll(nullptr);
            for (int i = 0; i < drawn.length(); ++i) {
                AcDbObjectPointer<AcDbEntity> entity(drawn[i], AcDb::kForWrite);
                EXPECT_EQ(entity.openStatus(), Acad::eOk);
                if (entity.openStatus() == Acad::eOk) entity->erase();
            }
            // Enough curves that the command needs more memory than a save.
            for (int i = 0; i < 8; ++i) addLine(at(0, 9.2 + 0.2 * i), at(30, 9.2 + 0.2 * i));
            return db.get();
        },
        {L"(vemk_dypg)", L"OK", L"", L"C -1,9 31,11", L""}, L"VEMK_DYPG",
        cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf"))));
}

}  // namespace
