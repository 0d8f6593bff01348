// "bzlspg": its dialog, the drag along the road with its chainage window,
// single placements in a series, groups and placement without road, all
// answered from the editor's input as a user types.

#include "BzLsPgCommand.h"
#include "BzLsPgDlg.h"
#include "BzPgEnt.h"
#include "BzPgJig.h"
#include "CrossingFixture.h"
#include "CrossingResources.h"

#include "AcDbLine.h"
#include "AcEdJig.h"
#include "Editor.h"
#include "AfxWinApp.h"
#include "CommandLineOutput.h"
#include "HostDocuments.h"
#include "HostFaults.h"
#include "HostServices.h"
#include "PackagePluginFixture.h"
#include "PluginHost.h"
#include "QvAcadUiBase.h"
#include "RecordingWorldDraw.h"
#include "ScratchFiles.h"
#include "SpaceEntities.h"
#include "TextEncoding.h"
#include "UiIo.h"
#include "VemkStake.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::HasSubstr;

namespace {

// The road TESTROAD along the X axis and, 20 to its left, a trench of two
// curves from x = 20 to x = 179.7, the second drawn backwards; the duct-bank
// specifications of the shipped tables; dialogs answered from the editor.
class BzLsPgTest : public CrossingTest {
protected:
    BzLsPgTest() {
        cadhost::setProfileFolder(std::wstring(files.path("profile")));
        cadhost::answerDialogsFromEditor();
        std::wstring error;
        EXPECT_TRUE(cadhost::loadPlugin(cadhost::pluginPath(L"libVemkCore.so"), error));
        // Loading leaves no drawing current: this one is again.
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        cadhost::setCurrentDocument(db.get());
        BzPgJigData() = CBzPgJigData();
        first = addTrench({at(20, 20), at(90, 20)}, L"浅沟600×500");
        second = addTrench({at(179.7, 20), at(90, 20)}, L"浅沟600×500");
    }
    ~BzLsPgTest() override {
        BzPgJigData() = CBzPgJigData();
        cadhost::unloadAllPlugins();
        cadhost::setUiIo(nullptr);
        cadhost::setProfileFolder(L"");
    }

    std::string said() { return output.text(); }

    static stuBzPgParam param(double length = 30) {
        stuBzPgParam p;
        p.length = length;
        p.slope = 0.003;
        p.spec = L"2×3";
        return p;
    }

    // The temporary duct banks as (start, end) pairs, in creation order.
    static std::vector<std::pair<AcGePoint3d, AcGePoint3d>> crossings() {
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> all;
        for (const AcDbObjectId& id : temporaryDuctBanks()) all.emplace_back(startOf(id), endOf(id));
        return all;
    }
    static void expectCrossingsAt(std::initializer_list<double> xs, double towardsY = -10) {
        const auto made = crossings();
        ASSERT_EQ(made.size(), xs.size());
        size_t i = 0;
        for (double x : xs) {
            SCOPED_TRACE(x);
            EXPECT_TRUE(made[i].first.isEqualTo(at(x, 20), AcGeTol(1e-6, 1e-6)));
            EXPECT_TRUE(made[i].second.isEqualTo(at(x, towardsY), AcGeTol(1e-6, 1e-6)));
            ++i;
        }
    }

    ScratchFiles files;
    cadhost::CapturedOutput output;
    AcDbObjectId first, second;
};

TEST_F(BzLsPgTest, TheDialogKeepsItsValuesAndAsksForASpecification) {
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt(L"VemkBzLsPg", L"PgGg", 99);  // beyond the list
    answer({L"Length=25", L"Slope=0.01", L"OK", L"Spec=2×3", L"OK"});
    CBzLsPgDlg single(acedGetAcadFrame(), crossing::crossingResources());
    ASSERT_EQ(single.DoModal(), IDOK);
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"请选择排管规格!")));
    EXPECT_EQ(single.GetParam().spec, CString(L"2×3"));
    EXPECT_DOUBLE_EQ(single.GetParam().length, 25);
    EXPECT_DOUBLE_EQ(single.GetParam().slope, 0.01);
    EXPECT_DOUBLE_EQ(single.GetParam().cover, 0.7);
    EXPECT_DOUBLE_EQ(single.GetParam().spacing, 0);
    EXPECT_FALSE(single.GetParam().group);
    EXPECT_EQ(app->GetProfileString(L"VemkBzLsPg", L"PgCd", L"?"), CString(L"25.00000"));
    EXPECT_EQ(app->GetProfileString(L"VemkBzLsPg", L"PgPd", L"?"), CString(L"0.01000"));
    EXPECT_EQ(app->GetProfileString(L"VemkBzLsPg", L"BzJj", L"?"), CString(L"?"));  // grouping off
    EXPECT_EQ(app->GetProfileInt(L"VemkBzLsPg", L"Czb", -1), 0);
    const int chosen = app->GetProfileInt(L"VemkBzLsPg", L"PgGg", -1);
    EXPECT_GE(chosen, 0);
    EXPECT_NE(chosen, 99);

    // Offered again; grouping keeps its spacing.
    answer({L"Group=1", L"Spacing=40", L"OK"});
    CBzLsPgDlg grouped(acedGetAcadFrame(), crossing::crossingResources());
    ASSERT_EQ(grouped.DoModal(), IDOK);
    expectAllRead();
    EXPECT_EQ(grouped.GetParam().spec, CString(L"2×3"));
    EXPECT_DOUBLE_EQ(grouped.GetParam().length, 25);
    EXPECT_TRUE(grouped.GetParam().group);
    EXPECT_DOUBLE_EQ(grouped.GetParam().spacing, 40);
    EXPECT_EQ(app->GetProfileString(L"VemkBzLsPg", L"BzJj", L"?"), CString(L"40.00000"));
    EXPECT_EQ(app->GetProfileInt(L"VemkBzLsPg", L"Czb", -1), 1);
}

// Remembered numbers no crossing can have are said with the profile and
// the key, and the dialog offers its first values; typed, they are refused.
TEST_F(BzLsPgTest, NumbersOutOfRangeAreNeitherOfferedNorTaken) {
    struct Case {
        const wchar_t* key;
        const wchar_t* stored;
        double stuBzPgParam::*field;
        double offered;
    };
    const Case kCases[] = {
        {L"PgCd", L"nan", &stuBzPgParam::length, 30},
        {L"PgCd", L"1e308", &stuBzPgParam::length, 30},
        {L"PgPd", L"inf", &stuBzPgParam::slope, 0.003},
        {L"PgPd", L"1.5", &stuBzPgParam::slope, 0.003},
        {L"ZxFt", L"-1", &stuBzPgParam::cover, 0.7},
        {L"ZxFt", L"deep", &stuBzPgParam::cover, 0.7},
    };
    CWinApp* app = AfxGetApp();
    for (const Case& c : kCases) {
        SCOPED_TRACE(utf8((std::wstring(c.key) + L"=" + c.stored).c_str()));
        output.clear();
        app->WriteProfileString(L"VemkBzLsPg", c.key, c.stored);
        answer({L"Spec=2×3", L"OK"});
        CBzLsPgDlg dlg(acedGetAcadFrame(), crossing::crossingResources());
        ASSERT_EQ(dlg.DoModal(), IDOK);
        expectAllRead();
        EXPECT_DOUBLE_EQ(dlg.GetParam().*c.field, c.offered);
        EXPECT_THAT(said(), HasSubstr(utf8((std::wstring(L"中[VemkBzLsPg] ") + c.key + L"=" + c.stored + L"不可用").c_str())));
    }
    answer({L"Slope=1e308", L"", L"Slope=1", L"OK"});
    CBzLsPgDlg typed(acedGetAcadFrame(), crossing::crossingResources());
    ASSERT_EQ(typed.DoModal(), IDOK);
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"排管坡度应在 0 到 1 之间, 请重新输入。")));
    EXPECT_DOUBLE_EQ(typed.GetParam().slope, 1);
}

TEST_F(BzLsPgTest, ASeriesPlacesOneCrossingPerCallUntilEsc) {
    addRoad();
    answer({L"Length=30", L"Spec=2×3", L"OK", L"50,20", L">60,5", L"60,5"});
    BzLsPg();
    expectAllRead();
    expectCrossingsAt({60});
    EXPECT_FALSE(BzPgJigData().m_bDlgNext);
    EXPECT_TRUE(BzPgJigData().m_ptLast.isEqualTo(at(60, 20)));

    // The next call goes on without dialog; a chainage typed in the window
    // places the crossing there, after the refusals of what it cannot take.
    answer({L"A", L"@108=abc", L"@ENTER", L"@108=195", L"@ENTER", L"@108=120", L"@ENTER"});
    BzLsPg();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"请输入一个数字!")));
    EXPECT_THAT(said(), HasSubstr(utf8(L"输入的桩号不在范围内!")));
    expectCrossingsAt({60, 120});
    EXPECT_TRUE(BzPgJigData().m_ptLast.isEqualTo(at(120, 20)));

    // Esc ends the series; the next call shows the dialog.
    answer({L"^C"});
    BzLsPg();
    EXPECT_TRUE(BzPgJigData().m_bDlgNext);
    answer({L"CANCEL"});
    BzLsPg();
    expectAllRead();
    expectCrossingsAt({60, 120});
}

// "(bzlspg)" typed as the designer types it, the calls it queues run by the
// host: one U takes back the whole series, crossings and splits, and the
// next U what came before it.
TEST_F(BzLsPgTest, OneUTakesBackTheSeriesTheDesignerRan) {
    struct Case {
        const char* what;
        std::vector<std::wstring> placements;
    } const kCases[] = {
        {"one crossing", {L">60,5", L"60,5"}},
        {"two crossings", {L">60,5", L"60,5", L">120,5", L"120,5"}},
        {"none", {}},
    };
    // A document of the host's, to which a call queues the next one.
    cadhost::newDocument();
    struct Documents {
        ~Documents() { cadhost::closeAllDocuments(); }
    } const closed;
    std::wstring error;
    ASSERT_TRUE(cadhost::loadPlugin(cadhost::pluginPath(L"libVemkCrossing.so"), error)) << cadhost::wideToUtf8(error);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    cadhost::setCurrentDocument(db.get());
    // Its LISP functions for this drawing, as for a drawing the host opens.
    cadhost::sendToAllPlugins(AcRx::kLoadDwgMsg);
    addRoad();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::wstring> lines = {L"LINE", L"0,-50", L"10,-50", L"", L"(bzlspg)", L"Length=30",
                                           L"Spec=2×3", L"OK", L"50,20"};
        lines.insert(lines.end(), c.placements.begin(), c.placements.end());
        lines.insert(lines.end(), {L"^C", L"U"});
        answer(lines);
        EXPECT_TRUE(cadhost::runCommandLoop().ok) << said();
        expectAllRead();
        EXPECT_TRUE(crossings().empty());
        EXPECT_FALSE(isErased(first));
        EXPECT_FALSE(isErased(second));
        EXPECT_EQ(allRoutes().length(), 2);
        EXPECT_EQ(EntitiesIn<AcDbLine>(db->modelSpaceId()).size(), 1u);
        answer({L"U"});
        EXPECT_TRUE(cadhost::runCommandLoop().ok);
        EXPECT_TRUE(EntitiesIn<AcDbLine>(db->modelSpaceId()).empty());
    }
}

TEST_F(BzLsPgTest, ACallFromAnotherDrawingStartsOverWithTheDialog) {
    addRoad();
    AcDbDatabase other;
    CBzPgJigData& data = BzPgJigData();
    data.m_bDlgNext = false;
    data.m_pDrawing = &other;
    data.m_road = first;  // an id of "that" drawing: never acted on
    answer({L"CANCEL"});
    BzLsPg();
    expectAllRead();
    EXPECT_TRUE(data.m_bDlgNext);
    EXPECT_TRUE(crossings().empty());
}

TEST_F(BzLsPgTest, TheDragSnapsToWholeChainagesWithinTheChainsRange) {
    const AcDbObjectId road = addRoad();
    CVemkStake stake(road);
    CXlChain chain(first, at(21, 20));
    ASSERT_TRUE(chain.IsOk());
    CBzPgEnt preview(&stake, &chain, at(21, 20), true, 30);
    CBzPgJig jig(&preview);
    EXPECT_NEAR(jig.m_dMinZh, 20, 1e-9);
    EXPECT_NEAR(jig.m_dMaxZh, 179.7, 1e-9);

    struct Case {
        std::vector<std::wstring> lines;
        double zh;
    };
    const Case kCases[] = {
        {{L">100.2,5", L"100.4,5"}, 100},
        {{L">130.7,5", L"131.2,5"}, 131},
        {{L">150,5", L"195,5"}, 150},    // beyond the range: no change
        {{L">150,5", L"179.6,5"}, 179},  // 180 is past 179.7: one metre back
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.zh);
        answer(c.lines);
        ASSERT_TRUE(jig.DoIt());
        EXPECT_NEAR(preview.m_dZh, c.zh, 1e-9);
    }
    AcGePoint3d point;
    AcGeVector3d direction;
    AcDbObjectId curve;
    ASSERT_TRUE(preview.GetResult(point, direction, curve));
    EXPECT_TRUE(point.isEqualTo(at(179, 20)));
    EXPECT_TRUE(direction.isEqualTo(AcGeVector3d(0, -1, 0)));
    EXPECT_EQ(curve, second);
}

TEST_F(BzLsPgTest, ATrenchRunningPastTheRoadsEndsReachesItsWholeRange) {
    const AcDbObjectId road = addRoad();
    CVemkStake stake(road);
    const AcDbObjectId longer = addTrench({at(-30, -40), at(230, -40)}, L"浅沟600×500");
    CXlChain chain(longer, at(230, -40));
    ASSERT_TRUE(chain.IsOk());
    CBzPgEnt preview(&stake, &chain, at(230, -40), false, 30);
    EXPECT_NEAR(preview.m_dZh, 200, 1e-9);  // picked past the end: the end
    CBzPgJig jig(&preview);
    EXPECT_NEAR(jig.m_dMinZh, 0, 1e-9);
    EXPECT_NEAR(jig.m_dMaxZh, 200, 1e-9);
}

TEST_F(BzLsPgTest, TicksThatMissTheTrenchAreLeftOut) {
    const AcDbObjectId road = addRoad();
    CVemkStake stake(road);
    CXlChain chain(first, at(21, 20));
    CBzPgEnt preview(&stake, &chain, at(50, 20), false, 30);
    CBzPgJig jig(&preview);
    answer({L">25,5", L"^C"});
    EXPECT_FALSE(jig.DoIt());
    // Ticks at 15, 17 and 19 find no trench: eight ticks and the arrow's three lines.
    const auto& drawn = cadhost::dragPreview().primitives();
    ASSERT_EQ(drawn.size(), 11u);
    std::vector<double> lengths;
    for (const cadhost::DrawnPrimitive& p : drawn) {
        EXPECT_EQ(p.color, 3);
        lengths.push_back(p.points.front().distanceTo(p.points.back()));
    }
    const std::vector<double> ticks(lengths.begin(), lengths.begin() + 8);
    EXPECT_THAT(ticks, ::testing::Pointwise(::testing::DoubleNear(1e-9),
                                            std::vector<double>{1, 2, 30, 2, 1, 2, 1, 2}));
    EXPECT_TRUE(drawn[2].points.front().isEqualTo(at(25, 20)));
    EXPECT_TRUE(drawn[2].points.back().isEqualTo(at(25, -10)));
    EXPECT_NEAR(lengths[8], 14, 1e-9);
    EXPECT_NEAR(lengths[9], 14.0 / 3, 1e-9);
}

TEST_F(BzLsPgTest, AGroupAlongTheRoadStopsBeforeADuctBankOfTheChain) {
    const AcDbObjectId road = addRoad();
    addDuctBank({at(179.7, 20), at(199, 20)}, 10, 11);
    CVemkStake stake(road);
    CXlChain chain(first, at(21, 20));
    ASSERT_TRUE(chain.IsOk());
    stuBzPgParam p = param();
    p.group = true;
    p.spacing = 50;
    ASSERT_TRUE(PlaceGroup(chain, true, at(30, 20), AcGeVector3d(0, -1, 0), p, &stake));
    expectCrossingsAt({30, 80, 130});  // 180 lies on the duct bank
}

TEST_F(BzLsPgTest, AGroupWalksTowardsTheFartherEndAndStopsThere) {
    const AcDbObjectId road = addRoad();
    CVemkStake stake(road);
    CXlChain chain(first, at(21, 20));
    stuBzPgParam p = param();
    p.spacing = 50;
    // From 120 the end at 20 is the farther one: the last crossing at that end.
    ASSERT_TRUE(PlaceGroup(chain, true, at(120, 20), AcGeVector3d(0, -1, 0), p, &stake));
    expectCrossingsAt({120, 70, 20});
}

TEST_F(BzLsPgTest, WithoutRoadAPointOnTheTrenchAndADirection) {
    QvAcadUiBase::setSysVar(L"OSMODE", 16384 + 1);
    answer({L"Spec=2×3", L"Length=10", L"OK", L"50,20", L"5,5", L"50,20", L"50,30", L"70,20", L"70,0", L""});
    BzLsPg();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"选择位置无效!")));
    const auto made = crossings();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0].second.isEqualTo(at(50, 30)));  // towards the second pick
    EXPECT_TRUE(made[1].second.isEqualTo(at(70, 10)));
    int osmode = 0;
    QvAcadUiBase::getSysVar(L"OSMODE", osmode);
    EXPECT_EQ(osmode, 16384 + 1);
    EXPECT_TRUE(BzPgJigData().m_bDlgNext);

    // Grouped: the first accepted point places the group, and that is all.
    answer({L"Group=1", L"Spacing=60", L"OK", L"50,20", L"5,5", L"100,20", L"100,0"});
    BzLsPg();
    expectAllRead();
    EXPECT_EQ(crossings().size(), 2u + 2u);  // 100 and 40, towards the farther end
}

// "(bzlspg)" as the manual starts it, on the trench south of the road of
// crossing.dxf, in a drawing with three handles left: the crossing's duct
// bank, wells and split need more. None of it stays (a well without its
// number, a trench split with no crossing), however the command was started.
class CrossingPlugin : public PackagePluginTest {
protected:
    CrossingPlugin() : PackagePluginTest(L"libVemkCrossing.so") {}
};

TEST_F(CrossingPlugin, HandlesRunningOutCancelTheWholeCrossing) {
    expectHostFaultsCancelTheCommand(
        [] {
            BzPgJigData() = CBzPgJigData();
            AcDbDatabase* db = reopenFixtureDrawing(L"crossing.dxf");
            leaveHandles(db, 3);
            return db;
        },
        L"bzlspg", {L"Length=20", L"Spec=2×3", L"OK", L"100,-30", L">95,-5", L">90,-5", L"90,-5", L"^C"},
        L"no handle left for a new object", inTheDrawing(),
        cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf"))));
}

// "(bzlspg)" places one crossing per run along the trench and queues the
// next. A run that fails, for memory (a well's block read from its library
// drawing) or for want of a handle, whatever it made of the failure, is
// cancelled with the run it queued, in its first run or a later one.
TEST_F(CrossingPlugin, AFailedCrossingRunsNoPlacementItQueued) {
    const auto fresh = [] {
        BzPgJigData() = CBzPgJigData();
        return reopenFixtureDrawing(L"crossing.dxf");
    };
    const std::vector<std::vector<std::wstring>> runs{
        {L"Length=20", L"Spec=2×3", L"OK", L"100,-30", L">95,-5", L">90,-5", L"90,-5"}, {L">60,-5", L"60,-5"}};
    const std::uint64_t firstRun = fewestHandlesForAFirstRun(fresh, L"(bzlspg)", runs[0]);
    constexpr std::uint64_t kAll = ~std::uint64_t(0);
    const struct {
        const char* what;
        std::uint64_t handles;  // left, or kAll
        std::size_t failingRun;
        const wchar_t* why;
        ArmHostFault arm;
    } kCases[] = {
        {"memory, its first run", kAll, 1, L"out of memory", failingDrawingRead(L"dwg")},
        {"no handle, its first run", 0, 1, L"no handle left for a new object", inTheDrawing()},
        {"no handle, its second run", firstRun, 2, L"no handle left for a new object", inTheDrawing()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        expectAFailedRunQueuesNothing(
            [&] {
                AcDbDatabase* db = fresh();
                if (c.handles != kAll) leaveHandles(db, c.handles);
                return db;
            },
            L"(bzlspg)", runs, c.failingRun, std::wstring(c.why) + L": BZLSPG cancelled and what it changed undone", c.arm);
    }
}

}  // namespace
