// The steps of "DmHz" on a small plan: three wells on two trenches beside
// the road R1 (a straight centre line from (0,-10) to (200,-10), chainage 0
// at its start), answered line by line as a user would.

#include "DmHz.h"

#include "AcDbLine.h"
#include "AcDbPolyline.h"
#include "AfxWinApp.h"
#include "CableNetworkFixture.h"
#include "CommandFaults.h"
#include "CommandLineOutput.h"
#include "DUDIR.h"
#include "DmCtData.h"
#include "DataStorage.h"
#include "Editor.h"
#include "HostDocuments.h"
#include "HostFaults.h"
#include "HostServices.h"
#include "PackagePluginFixture.h"
#include "PluginHost.h"
#include "RoadFixture.h"
#include "ScratchFiles.h"
#include "SpaceEntities.h"
#include "TableHeadSettings.h"
#include "UiIo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class DmHzTest : public RoadTestOn<CableNetworkTest> {
protected:
    DmHzTest() {
        road = addPiece(new AcDbLine(AcGePoint3d(0, -10, 0), AcGePoint3d(200, -10, 0)), L"R1", 0, true);
        w1 = addWell(AcGePoint3d(0, 0, 0));
        w2 = addWell(AcGePoint3d(50, 0, 0));
        w3 = addWell(AcGePoint3d(100, 0, 0));
        t1 = addTrench({AcGePoint3d(0, 0, 0), AcGePoint3d(50, 0, 0)});
        t2 = addTrench({AcGePoint3d(50, 0, 0), AcGePoint3d(100, 0, 0)});
        t3 = addTrench({AcGePoint3d(100, 0, 0), AcGePoint3d(150, 0, 0)});  // no well at its far end
    }
    ~DmHzTest() override {
        Vemk::ClearFlag();  // the picks' flags go with the drawing, as "DmHz" clears them
        GetDmCtData()->SetPubParam(kept);
        GetDmCtData()->SetCtParam(keptCt);
    }

    static std::wstring pick(const AcDbObjectId& id) {
        ACHAR handle[32] = {};
        id.handle().getIntoAsciiBuffer(handle);
        return std::wstring(L"#") + handle;
    }

    // Runs the step on the answers; what it printed. Every answer is read.
    template <class Step>
    std::string run(std::vector<std::wstring> answers, Step step) {
        cadhost::CapturedOutput output;
        cadhost::editorInput().setScript(std::move(answers));
        step();
        EXPECT_FALSE(cadhost::editorInput().hasPending()) << output.text();
        return output.text();
    }

    CDmGx pipeline(std::initializer_list<AcDbObjectId> wells, std::initializer_list<AcDbObjectId> routes) {
        AcDbObjectIdArray w, r;
        for (const AcDbObjectId& id : wells) w.append(id);
        for (const AcDbObjectId& id : routes) r.append(id);
        CDmGx gx;
        EXPECT_EQ(gx.CreateFromPlan(w, r), 1);
        return gx;
    }

    // The wells given natural and design elevations, and the parameters of a
    // profile along R1 from them, 40 m a sheet (cut-sheet parameters stored).
    stuDmPubParam profileOfTheWells(std::vector<CDmGx>& pipelines) {
        const double kNatural[] = {10.2, 10.8, 11.4};
        const AcDbObjectId wells[] = {w1, w2, w3};
        for (int i = 0; i < 3; ++i) {
            CVemkWell well;
            EXPECT_TRUE(well.Open(wells[i], AcDb::kForWrite));
            well.writeZrbg(kNatural[i]);
            well.writeSjbg(kNatural[i] + 0.5);
        }
        stuDmPubParam pub;
        pub.nSectionType = kDmSelected;
        pub.nNatureMethod = 2;  // the wells' own elevations
        pub.nDesignMethod = 2;
        pub.dHorzScale = 1000;
        pub.dVertScale = 100;
        pub.idStakeLine = road;
        stuDmCtParam ct;
        EXPECT_EQ(PrepareStakeLine(pub, ct, pipelines), 1);
        ct.dSheetZhLength = 40;
        GetDmCtData()->SetCtParam(ct);
        return pub;
    }

    // The ruler outlines holding a stored profile, in drawing order.
    std::vector<AcDbObjectId> storedProfiles() {
        std::vector<AcDbObjectId> out;
        for (const AcDbObjectId& id : EntitiesIn<AcDbPolyline>(db->modelSpaceId())) {
            AcDbObjectId dictionary;
            {
                AcDbObjectPointer<AcDbPolyline> outline(id, AcDb::kForRead);
                dictionary = outline->extensionDictionary();
            }
            stuDmData stored;
            if (!dictionary.isNull() && DataStorage(id).LoadDmData(stored)) out.push_back(id);
        }
        return out;
    }

    const stuDmPubParam kept = *GetDmCtData()->GetPubParam();
    const stuDmCtParam keptCt = *GetDmCtData()->GetCtParam();
    AcDbObjectId road, w1, w2, w3, t1, t2, t3;
};

TEST_F(DmHzTest, PickingThePipeline) {
    struct Case {
        const char* what;
        std::vector<std::wstring> answers;
        int wells;  // 0: no pipeline
        AcDbObjectId first;
        std::vector<const char*> messages;
    };
    const Case kCases[] = {
        {"start and end well", {pick(w1), pick(w3)}, 3, w1, {}},
        {"Enter at the end well asks again", {pick(w3), L"", pick(w2)}, 2, w3, {"\n 没有选中节点，请重选"}},
        {"the same well twice, then Enter", {pick(w1), pick(w1), L""}, 0, {}, {"选择的无效.."}},
        {"Enter at the start well", {L""}, 0, {}, {}},
        {"Esc at the end well", {pick(w1), L"^C"}, 0, {}, {}},
        {"a ring", {L"C", pick(t2), pick(t1), L"", L"0,0"}, 3, w1, {}},
        {"a ring whose end has no well, then Esc",
         {L"C", pick(t1), pick(t2), pick(t3), L"", L"0,0", L"^C"},
         0,
         {},
         {"圆形标志处没有发现节点", "选择的无效.."}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<CDmGx> pipelines(2);
        bool picked = false;
        bool result = true;
        const std::string out = run(c.answers, [&] { result = PickProfilePipeline(pipelines, picked); });
        EXPECT_TRUE(picked);
        EXPECT_EQ(result, c.wells > 0);
        ASSERT_EQ(pipelines.size(), c.wells > 0 ? 1u : 0u);
        if (c.wells > 0) {
            EXPECT_EQ(pipelines[0].vecJd.size(), static_cast<size_t>(c.wells));
            EXPECT_EQ(pipelines[0].vecJd.front().pEnt->GetId(), c.first);
        }
        for (const char* message : c.messages) EXPECT_THAT(out, HasSubstr(message));
        if (c.messages.empty()) {
            EXPECT_THAT(out, Not(HasSubstr("选择的无效")));
        }
    }
}

// A pipeline through a three-way and a four-way well, branches at both, is
// taken by its end wells and as a ring.
TEST_F(DmHzTest, PickingThePipelineThroughJunctionWells) {
    const AcDbObjectId wells[] = {addWell(AcGePoint3d(0, 40, 0)), addWell(AcGePoint3d(50, 40, 0), L"SanTongWell"),
                                  addWell(AcGePoint3d(100, 40, 0), L"SiTongWell"), addWell(AcGePoint3d(150, 40, 0))};
    const AcDbObjectId routes[] = {addTrench({AcGePoint3d(0, 40, 0), AcGePoint3d(50, 40, 0)}),
                                   addTrench({AcGePoint3d(50, 40, 0), AcGePoint3d(100, 40, 0)}),
                                   addTrench({AcGePoint3d(100, 40, 0), AcGePoint3d(150, 40, 0)})};
    addTrench({AcGePoint3d(50, 40, 0), AcGePoint3d(50, 80, 0)});
    addTrench({AcGePoint3d(100, 40, 0), AcGePoint3d(100, 80, 0)});
    addTrench({AcGePoint3d(100, 40, 0), AcGePoint3d(100, 20, 0)});
    struct Case {
        const char* what;
        std::vector<std::wstring> answers;
    };
    const Case kCases[] = {
        {"end wells", {pick(wells[0]), pick(wells[3])}},
        {"a ring", {L"C", pick(routes[0]), pick(routes[1]), pick(routes[2]), L"", L"0,40"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<CDmGx> pipelines;
        bool picked = false;
        bool result = false;
        const std::string out = run(c.answers, [&] { result = PickProfilePipeline(pipelines, picked); });
        EXPECT_TRUE(result) << out;
        ASSERT_EQ(pipelines.size(), 1u);
        ASSERT_EQ(pipelines[0].vecJd.size(), std::size(wells));
        for (size_t i = 0; i < std::size(wells); ++i) EXPECT_EQ(pipelines[0].vecJd[i].pEnt->GetId(), wells[i]) << i;
        EXPECT_THAT(out, Not(HasSubstr("终点井与起点井不连通")));
    }
}

// A pipeline too long for a profile ends the command at once: no settings,
// no samples, never all the memory there is.
TEST_F(DmHzTest, APipelineTooLongForAProfileEndsTheCommandAtOnce) {
    struct Case {
        const char* what;
        AcGePoint3d far;
        double bulge;
    };
    const Case kCases[] = {
        {"a vertex at (1e7, -1e7)", AcGePoint3d(1e7, -1e7, 0), 0},
        {"a first arc of bulge 1e6", AcGePoint3d(400, 0, 0), 1e6},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const AcDbObjectId start = addWell(AcGePoint3d(300, 0, 0));
        const AcDbObjectId end = addWell(c.far);
        const AcDbObjectId route = addTrench({AcGePoint3d(300, 0, 0), c.far});
        {
            AcDbObjectPointer<AcDbPolyline> polyline(route, AcDb::kForWrite);
            ASSERT_EQ(polyline->setBulgeAt(0, c.bulge), Acad::eOk);
        }
        int result = 0;
        EXPECT_THAT(run({pick(start), pick(end)}, [&] { result = LispDmHz(); }),
                    HasSubstr("\n管线长度超过20000米，不能绘制纵断面!"));
        EXPECT_EQ(result, RTNORM);
        EXPECT_TRUE(storedProfiles().empty());
        for (const AcDbObjectId& id : {start, end, route}) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            entity->erase();
        }
    }
    // As long as a profile may be: the settings are asked for.
    std::vector<CDmGx> longest{pipeline({w1, w2, w3}, {t1, t2})};
    EXPECT_TRUE(CheckDmPlanLength(longest));
}

TEST_F(DmHzTest, RoadNameBySectionType) {
    const AcDbObjectId firstRoute = t1;
    struct Case {
        int type, mode;
        AcDbObjectId stakeLine;
        const wchar_t* name;
    };
    const Case kCases[] = {
        {kDmCentreLine, 0, road, L"R1"}, {kDmPipeMileage, 0, road, L""},  {kDmSelected, 0, road, L"R1"},
        {kDmSelected, 1, road, L""},     {kDmFromData, 0, road, L""},     {kDmPlanProfile, 0, AcDbObjectId(), L""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type * 10 + c.mode);
        stuDmPubParam pub;
        pub.nSectionType = c.type;
        pub.bNoStakeLine = c.mode;
        pub.idStakeLine = c.stakeLine;
        EXPECT_EQ(GetProfileRoadName(firstRoute, pub), CString(c.name));
    }
}

TEST_F(DmHzTest, StakeLineAndTheWellsAgainstTheRoad) {
    stuDmCtParam ct;
    stuDmPubParam pub;
    pub.bNoStakeLine = 0;
    std::vector<CDmGx> pipelines{pipeline({w1, w2, w3}, {t1, t2})};
    EXPECT_EQ(PrepareStakeLine(pub, ct, pipelines), 1);  // the drawing's only road
    EXPECT_EQ(pub.idStakeLine, road);
    EXPECT_EQ(pub.ptRef, AcGePoint3d(0, -10, 0));
    EXPECT_EQ(pub.ptRef2, AcGePoint3d(200, -10, 0));
    ASSERT_EQ(pub.arrStakeLineIds.length(), 1);
    EXPECT_EQ(pub.arrStakeLineIds[0], road);

    stuDmPubParam own;
    own.bNoStakeLine = 1;
    own.nNatureMethod = 1;
    own.nSectionType = kDmPipeMileage;
    EXPECT_THAT(run({}, [&] { EXPECT_EQ(PrepareStakeLine(own, ct, pipelines), 0); }),
                HasSubstr("管线没有定义桩号, 无法采用标高文件方式确定地面标高"));
    own.nNatureMethod = 2;
    EXPECT_EQ(run({}, [&] { EXPECT_EQ(PrepareStakeLine(own, ct, pipelines), 0); }), "");  // type 1: silent

    // With a second road the user picks one; Esc ends.
    addPiece(new AcDbLine(AcGePoint3d(0, 300, 0), AcGePoint3d(200, 300, 0)), L"R2", 0, true);
    stuDmPubParam asked;
    EXPECT_THAT(run({L"^C"}, [&] { EXPECT_EQ(PrepareStakeLine(asked, ct, pipelines), 0); }),
                HasSubstr("\n 选择桩号线取消"));

    // The end wells, on the road for plan-and-profile sheets.
    pub.nSectionType = kDmPlanProfile;
    EXPECT_EQ(CheckPipelineChainage(pub, pipelines), 1);
    EXPECT_EQ(pub.ptRef3, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(pub.ptRef4, AcGePoint3d(100, 0, 0));
    // A pipeline from a well before the road's start.
    const AcDbObjectId before = addWell(AcGePoint3d(-20, 0, 0));
    std::vector<CDmGx> beyond{pipeline({before, w1}, {addTrench({AcGePoint3d(-20, 0, 0), AcGePoint3d(0, 0, 0)})})};
    EXPECT_THAT(run({}, [&] { EXPECT_EQ(CheckPipelineChainage(pub, beyond), 0); }),
                HasSubstr("管线超出道路桩号线范围,命令退出"));
    pub.idStakeLine = t1;
    EXPECT_THAT(run({}, [&] { EXPECT_EQ(CheckPipelineChainage(pub, pipelines), 0); }),
                HasSubstr("参照桩号线没有定义桩号"));
}

TEST_F(DmHzTest, ExtractedThenOneSheetOrDivided) {
    std::vector<CDmGx> pipelines{pipeline({w1, w2, w3}, {t1, t2})};
    stuDmPubParam pub = profileOfTheWells(pipelines);
    struct Case {
        int single;
        size_t sheets;
    };
    for (const Case& c : {Case{1, 1}, Case{0, 3}}) {
        SCOPED_TRACE(c.single);
        pub.bNoDivide = c.single;
        GetDmCtData()->SetPubParam(pub);
        std::vector<stuDmData> sheets;
        run({}, [&] { EXPECT_TRUE(ExtractAndDivide(pipelines, AcGePoint3dArray(), sheets, 500)); });
        ASSERT_EQ(sheets.size(), c.sheets);
        EXPECT_EQ(sheets.front().vecGx.front().vecJd.front().pEnt->GetId(), w1);
        EXPECT_EQ(sheets.front().setNature.GetSize(), 1);
    }
    std::vector<stuDmData> none;
    EXPECT_FALSE(ExtractAndDivide({}, AcGePoint3dArray(), none, 500));
    EXPECT_TRUE(none.empty());
}

TEST_F(DmHzTest, SheetsPlacedSideBySide) {
    stuDmPubParam* pub = GetDmCtData()->GetPubParam();
    pub->dDrawScale = 1000;  // 200 paper mm are 200 units
    GetDmCtData()->GetCtParam()->nFirstSheetNo = 3;
    struct Drawn {
        int no, last;
        AcGePoint3d corner;
        bool isLast;
        double osmode;
    };
    struct Case {
        const char* what;
        std::vector<std::wstring> answers;
        std::vector<int> outcome;  // per sheet: width drawn, 0 failed, -1 failed with stop
        bool result;
        std::vector<double> corners;  // x of every sheet tried
        const char* message;
    };
    const Case kCases[] = {
        {"three sheets, Enter first", {L"", L"10,20"}, {100, 50, 70}, true, {10, 310, 560}, ""},
        {"the failed sheet is skipped", {L"10,20"}, {100, 0, 70}, true, {10, 310, 310}, ""},
        {"a stop ends the output", {L"10,20"}, {100, -1, 70}, false, {10, 310}, ""},
        {"Esc at the insertion point", {L"^C"}, {100}, false, {}, "\n 绘断面图取消"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QV::SetCADVar(L"OSMODE", 37));
        std::vector<stuDmData> sheets(c.outcome.size());
        std::vector<Drawn> drawn;
        bool result = !c.result;
        const std::string out = run(c.answers, [&] {
            result = PlaceSheets(sheets, [&](stuDmData&, int no, int last, AcGePoint3d& corner, bool isLast,
                                             double& width, double& height, int& stop) {
                Drawn d{no, last, corner, isLast, -1};
                QV::GetCADVar(L"OSMODE", d.osmode);
                drawn.push_back(d);
                const int outcome = c.outcome[drawn.size() - 1];
                width = outcome;
                height = 40;
                stop = outcome < 0;
                return outcome > 0;
            });
        });
        EXPECT_EQ(result, c.result);
        EXPECT_THAT(out, HasSubstr(c.message));
        ASSERT_EQ(drawn.size(), c.corners.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].corner, AcGePoint3d(c.corners[i], 20, 0));
            EXPECT_EQ(drawn[i].no, 3 + static_cast<int>(i));
            EXPECT_EQ(drawn[i].last, 3 + static_cast<int>(c.outcome.size()) - 1);
            EXPECT_EQ(drawn[i].isLast, i + 1 == c.outcome.size());
            EXPECT_EQ(drawn[i].osmode, 0);
        }
        double osmode = 0;
        ASSERT_TRUE(QV::GetCADVar(L"OSMODE", osmode));
        EXPECT_EQ(osmode, 37);
    }
}

// "(DmHz)" as the manual starts it, the plug-ins loaded as the host loads
// them, on profile_plan.dxf: failing at any object it reaches (memory running
// out there), it leaves the drawing as it was and the script stops at its line.
class ProfilePlugin : public PackagePluginTest {
protected:
    // The profile's parameter files go to the working folder: a scratch one,
    // never the folder the tests run in.
    ProfilePlugin() : PackagePluginTest(L"libVemkProfile.so") {
        std::filesystem::current_path(std::filesystem::path(static_cast<LPCTSTR>(files.path(""))));
    }
    ~ProfilePlugin() override { std::filesystem::current_path(previousFolder_); }

private:
    std::filesystem::path previousFolder_ = std::filesystem::current_path();
};

TEST_F(ProfilePlugin, AFailureAnywhereCancelsTheWholeCommand) {
    expectFailuresCancelTheLine(
        [] {
            Vemk::ClearFlag();  // the picks' flags name objects of the drawing that closes
            return reopenFixtureDrawing(L"profile_plan.dxf");
        },
        {L"(DmHz)", L"#3F", L"#48", L"OK", L"0,-200", L"(setq after 1)"},
        L"out of memory: DMHZ cancelled and what it changed undone",
        cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf"))));
}

// Failures the command answers in its own words ("表头图块…不能使用",
// "读取表头数据失败"; "未知原因，绘纵断失败!") are failures all the same: memory
// running out as the table head's drawing is read or as the sheets are
// drawn, and no handle left for what it draws, cancel it whole, however it
// was started.
TEST_F(ProfilePlugin, FailuresItSaysInItsOwnWordsCancelTheWholeCommand) {
    const std::string saved = cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf")));
    const std::vector<std::wstring> answers{L"#3F", L"#48", L"OK", L"0,-200"};
    const auto plan = [] {
        Vemk::ClearFlag();
        return reopenFixtureDrawing(L"profile_plan.dxf");
    };
    {
        SCOPED_TRACE("memory running out as the table head is read");
        expectHostFaultsCancelTheCommand(plan, L"DmHz", answers, L"out of memory", failingDrawingRead(L"DMTT"), saved);
    }
    {
        // The host's pools taking memory for the sheets' lines and texts
        // (a vertex list growing, a new slab) are refused as the heap is.
        SCOPED_TRACE("memory running out as the sheets are drawn");
        expectHostFaultsCancelTheCommand(plan, L"DmHz",
                                         {L"#3F", L"#46", L"256=起终点内差法", L"257=起终点内差法",
                                          L"TAB 裁图参数设置", L"213=50", L"OK", L"0,-200"},
                                         L"out of memory", failingAllocationOnceDrawing(AcDbPolyline::desc()), saved,
                                         L"1");
    }
    {
        SCOPED_TRACE("no handle left");
        expectHostFaultsCancelTheCommand(
            [&] {
                AcDbDatabase* db = plan();
                leaveHandles(db, 0);
                return db;
            },
            L"DmHz", answers, L"no handle left for a new object", inTheDrawing(), saved);
    }
}

// "DmEdit" queues its next run when an edit is done. A run that fails, for
// memory (a folder listed as a file is looked for) or for want of a handle
// (its redraw), whatever it made of the failure ("保存断面数据失败"), is
// cancelled with the run it queued, in its first run or a later one.
TEST_F(ProfilePlugin, AFailedEditRunsNoEditItQueued) {
    // The profile "DmHz" draws, saved once and read again for each run.
    const std::string profiled = cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("profiled.dxf")));
    Vemk::ClearFlag();
    reopenFixtureDrawing(L"profile_plan.dxf");
    cadhost::editorInput().clear();
    cadhost::editorInput().setScript(
        {L"(DmHz)", L"#3F", L"#48", L"256=起终点内差法", L"257=起终点内差法", L"OK", L"0,-200"});
    {
        cadhost::CapturedOutput output;
        ASSERT_TRUE(cadhost::runCommandLoop().ok) << output.text();
    }
    ASSERT_EQ(cadhost::writeDxfFile(acdbCurDwg(), profiled), Acad::eOk) << cadhost::lastDxfError();
    const auto profile = [&] {
        Vemk::ClearFlag();
        return reopenDrawing(cadhost::utf8ToWide(profiled));
    };
    // The duct bank's middle dragged up, then picked again and its elevation typed.
    const std::vector<std::vector<std::wstring>> runs{{L"95,-119.3", L">95,-117.3", L"95,-116.8"},
                                                      {L"95,-116.8", L"A", L"@101=10.5", L"@ENTER"}};
    const std::uint64_t firstRun = fewestHandlesForAFirstRun(profile, L"DmEdit", runs[0]);
    constexpr std::uint64_t kAll = ~std::uint64_t(0);
    const struct {
        const char* what;
        std::uint64_t handles;  // left, or kAll
        std::size_t failingRun;
        const wchar_t* why;
        ArmHostFault arm;
    } kCases[] = {
        {"memory, its first run", kAll, 1, L"out of memory", failingFolderListing()},
        {"memory, its second run", kAll, 2, L"out of memory", failingFolderListing()},
        {"no handle, its first run", 0, 1, L"no handle left for a new object", inTheDrawing()},
        {"no handle, its second run", firstRun, 2, L"no handle left for a new object", inTheDrawing()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        expectAFailedRunQueuesNothing(
            [&] {
                AcDbDatabase* db = profile();
                if (c.handles != kAll) leaveHandles(db, c.handles);
                return db;
            },
            L"DmEdit", runs, c.failingRun, std::wstring(c.why) + L": DmEdit cancelled and what it changed undone", c.arm);
    }
}

// A drawing saved under some memory is saved under the same memory after
// "(DmHz)" drew its sheets, or "DmEdit" moved a duct bank of them, and was
// cancelled for want of it, whatever the allocator does with what it gave back.
TEST_F(ProfilePlugin, ASaveMadeBeforeACancelledCommandIsMadeAfterItWhateverTheHeap) {
    const std::vector<std::wstring> drawsTheProfile{L"(DmHz)", L"#3F", L"#48", L"256=起终点内差法",
                                                    L"257=起终点内差法", L"OK", L"0,-200"};
    const auto plan = [] {
        Vemk::ClearFlag();
        return reopenFixtureDrawing(L"profile_plan.dxf");
    };
    const struct {
        const char* what;
        std::function<AcDbDatabase*()> fresh;
        std::vector<std::wstring> script;
        const wchar_t* named;
        std::vector<cadhost::test::Heap> heaps;
    } kCases[] = {
        {"DmHz", plan, drawsTheProfile, L"DMHZ", {cadhost::test::Heap::kCounted, cadhost::test::Heap::kPageByPage}},
        {"DmEdit",
         [&] {
             AcDbDatabase* db = plan();
             cadhost::editorInput().clear();
             cadhost::editorInput().setScript(drawsTheProfile);
             EXPECT_TRUE(cadhost::runCommandLoop().ok);
             return db;
         },
         {L"DmEdit", L"95,-119.3", L">95,-117.3", L"95,-116.8", L"^C"}, L"DmEdit",
         // What a cancelled DmEdit's line makes as it fails and is
         // cancelled (the failure's record, then its reason and line and the
         // undo's list of steps made again) is placed in the room the
         // command gives back, and splits a heap grown a page at a time.
         {cadhost::test::Heap::kCounted}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        expectASaveMadeBeforeACancelIsMadeAfterIt(c.fresh, c.script, c.named,
                                                  cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf"))),
                                                  c.heaps);
    }
}

}  // namespace

TEST_F(DmHzTest, SheetsDrawnSideBySideAndStoredOnTheirRulers) {
    std::vector<CDmGx> pipelines{pipeline({w1, w2, w3}, {t1, t2})};
    stuDmPubParam pub = profileOfTheWells(pipelines);
    pub.bNoDivide = 0;
    GetDmCtData()->SetPubParam(pub);
    std::vector<stuDmData> sheets;
    ASSERT_TRUE(LoadTableHeadSettings());
    run({}, [&] { ASSERT_TRUE(ExtractAndDivide(pipelines, AcGePoint3dArray(), sheets, 500)); });
    ASSERT_EQ(sheets.size(), 3u);
    sheets.insert(sheets.begin() + 1, stuDmData());  // no extent: skipped, the next takes its place

    std::vector<stuDmData> none;
    EXPECT_FALSE(DrawSheets(none));
    bool drawn = false;
    const std::string out = run({L"", L"0,-100"}, [&] { drawn = DrawSheets(sheets); });
    EXPECT_TRUE(drawn) << out;
    std::vector<double> rulers;  // the left end of every stored profile's outline
    for (const AcDbObjectId& id : storedProfiles()) {
        AcDbObjectPointer<AcDbPolyline> outline(id, AcDb::kForRead);
        AcGePoint3d corner;
        outline->getPointAt(0, corner);
        rulers.push_back(corner.x);
    }
    ASSERT_EQ(rulers.size(), 3u);
    EXPECT_LT(rulers[0], rulers[1]);
    EXPECT_LT(rulers[1], rulers[2]);
    // 200 paper mm at 1:500 between one sheet and the next, at least.
    EXPECT_GT(rulers[1] - rulers[0], 100);
}

TEST_F(DmHzTest, ElevationFilesLinkedToTheRoadAskNothing) {
    ASSERT_TRUE(Vemk::GLBgFile(Vemk::kQvZrBgFile, L"/data/R1.bgz", road));
    ASSERT_TRUE(Vemk::GLBgFile(Vemk::kQvSjBgFile, L"/data/R1.bgs", road));
    std::vector<CDmGx> pipelines{pipeline({w1, w2, w3}, {t1, t2})};
    stuDmPubParam pub;
    pub.bNoStakeLine = 0;
    pub.idStakeLine = road;
    pub.nNatureMethod = 1;
    pub.nDesignMethod = 1;
    EXPECT_EQ(run({}, [&] {
                  EXPECT_EQ(SelectNatureSourceFile(pub, pipelines), 1);
                  EXPECT_EQ(SelectDesignSourceFile(pub, pipelines), 1);
              }),
              "");
    EXPECT_EQ(pub.GetNeFile(), CString(L"/data/R1.bgz"));
    EXPECT_EQ(pub.GetDeFile(), CString(L"/data/R1.bgs"));

    // Without a link the user is asked; no file ends the command.
    stuDmPubParam unlinked = pub;
    unlinked.SetNeFile(L"");
    unlinked.idStakeLine = t1;
    EXPECT_THAT(run({}, [&] { EXPECT_EQ(SelectNatureSourceFile(unlinked, pipelines), 0); }),
                HasSubstr("没有选择自然标高文件, 命令退出"));
}

// The command as LISP runs it, its dialog answered from the script, in a
// scratch work directory and application profile.
TEST_F(DmHzTest, TheCommandKeepsTheTextStyleAndLeavesNoFlags) {
    const AcDbObjectId profileStyle = addTextStyle(L"VaDadizezo");
    std::vector<CDmGx> unused{pipeline({w1, w2, w3}, {t1, t2})};
    profileOfTheWells(unused);  // the wells' elevations
    ScratchFiles work;
    struct Restored {  // the working folder, profile and dialog answers, however the test ends
        std::filesystem::path folder = std::filesystem::current_path();
        ~Restored() {
            cadhost::setUiIo(nullptr);
            cadhost::setProfileFolder(L"");
            std::filesystem::current_path(folder);
        }
    } restored;
    std::filesystem::current_path(std::filesystem::path(static_cast<LPCTSTR>(work.path(""))));
    cadhost::setProfileFolder(static_cast<LPCTSTR>(work.path("profile")));
    cadhost::answerDialogsFromEditor();

    struct Case {
        const char* what;
        std::vector<std::wstring> answers;
        size_t rulers;  // stored profiles in the drawing afterwards
        const char* message;
    };
    const Case kCases[] = {
        {"completed",
         {pick(w1), pick(w3), L"256=起终点内差法", L"257=起终点内差法", L"OK", L"0,-100"},
         1,
         "断面绘制结束"},
        {"cancelled", {pick(w1), pick(w3), L"CANCEL"}, 1, ""},
        {"failed", {pick(w1), pick(w3), L"256=自然标高文件计算", L"OK", L"^C"}, 1, "没有选择自然标高文件, 命令退出"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QV::SetCADVar(L"TEXTSTYLE", L"Standard"));
        int result = 0;
        EXPECT_THAT(run(c.answers, [&] { result = LispDmHz(); }), HasSubstr(c.message));
        EXPECT_EQ(result, RTNORM);
        EXPECT_EQ(QV::GetCADStrVar(L"TEXTSTYLE"), CString(L"Standard"));
        for (const AcDbObjectId& id : EntitiesIn(db->modelSpaceId())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            EXPECT_NE(std::wstring(entity->layer()), L"jcjc");
        }
        EXPECT_EQ(storedProfiles().size(), c.rulers);
    }
    // The profile was drawn with the command's text style.
    EXPECT_EQ(GetDmCtData()->GetPubParam()->idTextStyle, profileStyle);
}
