// The drawing engine: the registrations of a drawing call, the builders'
// rules (table lines, ground runs, cell positions), the duct-bank
// elevations completed before the first drawing, and a profile drawn,
// stored and redrawn; the sheet that frames and places it.

#include "DmDraw.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "CommandLineOutput.h"
#include "DataStorage.h"
#include "DmCalc.h"
#include "DmCtDimEntManager.h"
#include "DmTable.h"
#include "Draw.h"
#include "DrawnProfileFixture.h"
#include "ProfilePipeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const double none = kDmNoValue;

// Natural ground rising from 20 at chainage 0 to 23 at 300, nothing else;
// a table head of two 10 mm rows, 30 mm wide, without a head drawing.
class DmDrawTest : public DrawnProfileTest {
protected:
    DmDrawTest() {
        p.data.setNature.vecLines = {{{0, 20}, {300, 23}}};
        p.data.vecNatureCalc = {{0, 20}, {300, 23}};
    }
    double Down(int gx, int node) { return p.data.vecGx[gx].vecJd[node].pEnt->GetDownbg(); }
    double Up(int gx, int node) { return p.data.vecGx[gx].vecJd[node].pEnt->GetUpbg(); }

    // A trench from 0 to 100 and a duct bank with its elevations on to 300.
    void AddPipeline() { p.data.vecGx = {MakePipeline({0, 100, 300}, {{false}, {true, 18.0, 19.0, L"", 400}})}; }

    TwoRowTableHeadScope twoRowHead;
};

TEST_F(DmDrawTest, DuctBanksWithoutElevationsFollowTheGroundAndOthersAreRaised) {
    // Two duct banks without elevations, a trench, a duct bank with both.
    p.data.vecGx = {MakePipeline({0, 100, 200, 250, 300},
                                 {{true}, {true}, {false}, {true, 10.0, 11.0, L"", 400}})};
    p.Register();
    ASSERT_TRUE(CompletePgElevs(&p.data));
    // Ground less 0.18 curb less 0.5 at 0 and 200, the line between.
    EXPECT_DOUBLE_EQ(Down(0, 0), 19.32);
    EXPECT_DOUBLE_EQ(Up(0, 1), 20.32);
    EXPECT_DOUBLE_EQ(Down(0, 1), 20.32);
    EXPECT_DOUBLE_EQ(Up(0, 2), 21.32);
    EXPECT_EQ(Down(0, 2), none);  // the trench keeps what it had
    EXPECT_DOUBLE_EQ(Down(0, 3), 10.4);
    EXPECT_DOUBLE_EQ(Up(0, 4), 11.4);
}

TEST_F(DmDrawTest, DuctBankRunsEndAtADuctBankWithElevationsAndUseTheCurbHeight) {
    p.pub.dCurbHeight = 0.3;
    p.data.vecGx = {MakePipeline({0, 100, 200, 300}, {{true}, {true, 5.0, 6.0}, {true, none, 7.0}})};
    p.Register();
    ASSERT_TRUE(CompletePgElevs(&p.data));
    EXPECT_DOUBLE_EQ(Down(0, 0), 19.2);
    EXPECT_DOUBLE_EQ(Up(0, 1), 20.2);
    EXPECT_DOUBLE_EQ(Down(0, 1), 5.0);  // raised by nothing
    // A single duct bank with one elevation is a run of its own.
    EXPECT_DOUBLE_EQ(Down(0, 2), 21.2);
    EXPECT_DOUBLE_EQ(Up(0, 3), 22.2);
}

TEST_F(DmDrawTest, DesignGroundComesBeforeNaturalGround) {
    p.data.vecDesignCalc = {{0, 30, none, none}, {300, 30, none, none}};
    p.data.vecGx = {MakePipeline({0, 300}, {{true}})};
    p.Register();
    ASSERT_TRUE(CompletePgElevs(&p.data));
    EXPECT_DOUBLE_EQ(Down(0, 0), 29.32);
    EXPECT_DOUBLE_EQ(Up(0, 1), 29.32);
}

TEST_F(DmDrawTest, DuctBanksWithoutGroundCannotBeCompleted) {
    p.data.vecNatureCalc.clear();
    p.data.vecGx = {MakePipeline({0, 100, 200}, {{false}, {true}})};
    p.Register();
    EXPECT_FALSE(CompletePgElevs(&p.data));
    // Trenches need nothing.
    p.data.vecGx = {MakePipeline({0, 100}, {{false}})};
    p.Register();
    EXPECT_TRUE(CompletePgElevs(&p.data));
}

TEST_F(DmDrawTest, TableLinesShareABandOverLowRows) {
    struct Case {
        const char* name;
        std::vector<double> heights;  // bottom row first
        std::vector<bool> drawn;      // under each row, then the top edge
    };
    const Case kCases[] = {
        {"low rows between high ones", {10, 4, 4, 4, 10}, {true, true, false, false, true, false}},
        {"a low top row over a high row", {10, 4}, {true, true, true}},
        {"high rows", {10, 5, 10}, {true, true, true, true}},
        {"a row without height counts as low", {10, none, 10}, {true, true, true, false}},
        {"a single row", {10}, {true, true}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        stuDmTableHead head;
        for (double height : c.heights) head.vecRows.push_back({1, L"", L"", height});
        EXPECT_EQ(GetTableLineBoundaries(head), c.drawn);
    }
}

TEST_F(DmDrawTest, TableLinesRunUnderEachPipelineInSelectedSections) {
    p.data.vecGx = {MakePipeline({0, 100, 200}, {{false}, {false}}), MakePipeline({220, 300}, {{true}})};
    p.data.vecGx[0].vecGd[0].dClipStartZh = 30;
    p.data.vecGx[1].vecGd[0].dClipEndZh = 280;
    stuDmDrawData drawn;
    drawn.dStartZh = 10;
    drawn.dEndZh = 290;
    using Ranges = std::vector<std::pair<double, double>>;
    EXPECT_EQ(GetTableLineRanges(p.data, p.pub, drawn), (Ranges{{30, 200}, {220, 280}}));
    p.pub.nSectionType = kDmCentreLine;
    EXPECT_EQ(GetTableLineRanges(p.data, p.pub, drawn), (Ranges{{10, 290}}));
}

TEST_F(DmDrawTest, PipeSegmentsAreDrawnWithTheirPositionCodes) {
    struct Case {
        std::size_t j, n;
        int code;
    };
    for (const Case& c : {Case{0, 1, 3}, Case{0, 3, 0}, Case{1, 3, 2}, Case{2, 3, 1}, Case{1, 2, 1}}) {
        SCOPED_TRACE(c.j * 10 + c.n);
        EXPECT_EQ(GetGdPositionCode(c.j, c.n), c.code);
    }
}

TEST_F(DmDrawTest, AGapInAGroundLineEndsItsPolyline) {
    p.data.setNature.vecLines = {{{0, 20}, {50, 21}, {100, none}, {150, 22}, {200, 22.5}, {300, 23}},
                                 {{0, 19}, {100, none}, {200, 19.5}}};  // runs of one sample draw nothing
    ASSERT_TRUE(p.Place());
    DrawNatureGround();
    const std::vector<AcDbObjectId> lines = polylineIds();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(AcDbObjectPointer<AcDbPolyline>(lines[0], AcDb::kForRead)->numVerts(), 2u);
    EXPECT_EQ(AcDbObjectPointer<AcDbPolyline>(lines[1], AcDb::kForRead)->numVerts(), 3u);
    EXPECT_GE(list.GetIds().size(), 2u);  // recorded
}

TEST_F(DmDrawTest, NoGridAndNoNodeLabelsWhenSwitchedOff) {
    AddPipeline();
    p.pub.bDrawGrid = 0;
    ASSERT_TRUE(p.Place());
    CDmDimStyle& style = *GetDmCtData()->GetDimStyle();
    const int labels = style.drawNodeLabels;
    style.drawNodeLabels = 0;
    EXPECT_EQ(DrawGrid(), 0);
    EXPECT_EQ(DrawJdLabels(), 0);
    style.drawNodeLabels = labels;
    EXPECT_TRUE(modelSpace().empty());
}

// Wells at road chainages 3, 41 and 95 (section type 0: profile chainage is
// road chainage), stakes every 20 m.
TEST_F(DmDrawTest, CellPositionsAreTheNodesThenTheStakesAwayFromThem) {
    p.pub.nSectionType = kDmCentreLine;
    p.data.vecGx = {MakePipeline({3, 41, 95}, {{false}, {false}})};
    for (CDmJd& jd : p.data.vecGx[0].vecJd) jd.pEnt->SetZh(jd.dZh);
    p.data.setNature.vecLines = {{{0, 20}, {120, 21}}};
    const AcDbObjectId stakeLine = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(120, 0, 0)));
    struct Case {
        const char* name;
        bool stakeLine;
        int withStakes, withNodes;
        std::vector<double> zhs;
    };
    const Case kCases[] = {
        // 40 lies within 2 m of the node at 41; the last well (95) is tried and is a node.
        {"nodes and stakes", true, 1, 1, {3, 41, 95, 20, 60, 80}},
        {"stakes only", true, 1, 0, {20, 40, 60, 80, 95}},
        {"no stake line", false, 1, 1, {3, 41, 95}},
        {"stakes off", true, 0, 1, {3, 41, 95}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        p.pub.idStakeLine = c.stakeLine ? stakeLine : AcDbObjectId();
        ASSERT_TRUE(p.Place());
        CDmDraw engine(&p.data, &p.pub, &p.ct);
        std::vector<stuDmCellPos> positions;
        EXPECT_EQ(engine.CollectCellPositions(positions, AcGePoint3d(0, 2000, 0), 10, c.withStakes, c.withNodes), 1);
        std::vector<double> zhs;
        for (const stuDmCellPos& pos : positions) zhs.push_back(pos.dZh);
        EXPECT_EQ(zhs, c.zhs);
        for (const stuDmCellPos& pos : positions) {
            EXPECT_EQ(pos.isStake, pos.pJd == nullptr || pos.dZh == 20 || pos.dZh == 40 || pos.dZh == 60 ||
                                       pos.dZh == 80 || (pos.dZh == 95 && c.withNodes == 0));
            EXPECT_DOUBLE_EQ(pos.ptText.y, 2005);
            EXPECT_NE(pos.pGd, nullptr);
        }
    }
    // The node positions: the start node of every segment and the end of the last.
    std::vector<stuDmCellPos> positions;
    CDmDraw(&p.data, &p.pub, &p.ct).CollectCellPositions(positions, AcGePoint3d(), 10, 0, 1);
    ASSERT_EQ(positions.size(), 3u);
    CDmGx& gx = p.data.vecGx[0];
    EXPECT_EQ(positions[0].pJd, &gx.vecJd[0]);
    EXPECT_EQ(positions[0].pGd, &gx.vecGd[0]);
    EXPECT_EQ(positions[0].pNextGd, &gx.vecGd[1]);
    EXPECT_EQ(positions[2].pJd, &gx.vecJd[2]);
    EXPECT_EQ(positions[2].pGd, &gx.vecGd[1]);
    EXPECT_EQ(positions[2].pNextGd, nullptr);
    EXPECT_EQ(positions[2].pGx, &gx);
}

TEST_F(DmDrawTest, TheExtentHoldsHeadRulerGapAndCaptionBand) {
    AddPipeline();
    GetDmCtData()->SetPubParam(p.pub);
    CDmDraw engine(&p.data, &p.pub, &p.ct);
    double width, height, planOffset, headWidth, rulerGap;
    ASSERT_EQ(engine.GetDrawExtent(width, height, planOffset, headWidth, rulerGap), 1);
    stuDmDrawData block;
    ASSERT_TRUE(CDmCalc::CalcDrawExtent(p.data, p.pub, p.ct, *GetDmCtData()->GetTableHead(), block));
    EXPECT_DOUBLE_EQ(headWidth, 30);
    EXPECT_DOUBLE_EQ(rulerGap, block.dStepDrawn);
    EXPECT_DOUBLE_EQ(width, 30 + 300 + rulerGap);  // 1:1000 over 300 m
    EXPECT_DOUBLE_EQ(height, 20 + (block.dTopElev - block.dBaseElev) * 10 + rulerGap + 25.2);
    EXPECT_EQ(planOffset, 0);

    stuDmData empty;
    CDmDraw nothing(&empty, &p.pub, &p.ct);
    EXPECT_EQ(nothing.GetDrawExtent(width, height, planOffset, headWidth, rulerGap), 0);
    EXPECT_EQ(width, 0);
}

TEST_F(DmDrawTest, DrawingRegistersItsObjectsForTheCallOnly) {
    AddPipeline();
    p.Register();  // as an edit would have registered its own
    IDataContext* context = GetDmCtData()->GetDataContext();
    ICalculate* calc = GetDmCtData()->GetCalculate();
    cadhost::CapturedOutput out;
    CDmDraw(&p.data, &p.pub, &p.ct).Draw(AcGePoint3d(0, 0, 0));
    EXPECT_EQ(GetDmCtData()->GetDataContext(), context);
    EXPECT_EQ(GetDmCtData()->GetCalculate(), calc);
    EXPECT_FALSE(GetDmCtData()->GetBiaoChiId().isNull());  // the ruler stays set
    // A failing drawing as well.
    p.data.vecNatureCalc.clear();
    p.data.vecGx = {MakePipeline({0, 100}, {{true}})};
    CDmDraw(&p.data, &p.pub, &p.ct).Draw(AcGePoint3d(0, 0, 0));
    EXPECT_EQ(GetDmCtData()->GetDataContext(), context);
    EXPECT_EQ(GetDmCtData()->GetCalculate(), calc);
}

TEST_F(DmDrawTest, DuctBanksWithoutGroundStopTheDrawingBeforeAnythingIsDrawn) {
    p.data.vecNatureCalc.clear();
    p.data.vecGx = {MakePipeline({0, 100}, {{true}})};
    GetDmCtData()->SetPubParam(p.pub);
    cadhost::CapturedOutput out;
    EXPECT_EQ(CDmDraw(&p.data, &p.pub, &p.ct).Draw(AcGePoint3d(0, 0, 0)), 0);
    const std::string message = "\n 排管没有定义标高，并且又没有地面标高，自动计算排管标高失败";
    EXPECT_TRUE(out.text().ends_with(message)) << out.text();  // after the ruler's note
    EXPECT_TRUE(modelSpace().empty());
    EXPECT_EQ(GetDmCtData()->GetDataContext(), nullptr);
    EXPECT_EQ(GetDmCtData()->GetCalculate(), nullptr);
}

TEST_F(DmDrawTest, AProfileIsStoredOnItsRulerAndRedrawnUnderIt) {
    AddPipeline();
    GetDmCtData()->SetPubParam(p.pub);
    cadhost::CapturedOutput out;
    CDmDraw engine(&p.data, &p.pub, &p.ct);
    engine.Draw(AcGePoint3d(100, 200, 0));
    const AcDbObjectId outline = GetDmCtData()->GetBiaoChiId();
    ASSERT_FALSE(outline.isNull());
    // The table's corner 25.2 mm above the point given.
    EXPECT_DOUBLE_EQ(GetDmCtData()->GetDrawData()->ptInsert.y, 225.2);

    DataStorage storage(outline);
    stuDmData stored;
    stuDmPubParam pub;
    stuDmCtParam ct;
    stuDmTableHead head;
    stuDmDrawData drawn;
    ASSERT_TRUE(storage.LoadDmData(stored));
    ASSERT_EQ(stored.vecGx.size(), 1u);
    // The duct bank was raised by its section height before it was stored.
    EXPECT_DOUBLE_EQ(stored.vecGx[0].vecJd[1].pEnt->GetDownbg(), 18.4);
    EXPECT_TRUE(storage.ReadPubParam(pub, L"J"));
    EXPECT_TRUE(storage.ReadCtParam(ct));
    ASSERT_TRUE(storage.ReadTableHead(head));
    EXPECT_EQ(head.vecRows.size(), 2u);
    ASSERT_TRUE(storage.ReadDrawData(drawn));
    CDmCtDimEntManager drawnList;
    ASSERT_TRUE(drawnList.Read(outline));
    for (const AcDbObjectId& id : drawnList.GetIds()) EXPECT_FALSE(id.isNull());

    // The edit erases what was recorded; the redraw draws exactly those kinds again.
    const std::size_t recorded = drawnList.GetIds().size();
    drawnList.EraseAll();
    const std::vector<AcDbObjectId> kept = modelSpace();
    EXPECT_EQ(engine.Redraw(head, drawn, outline), 1);
    EXPECT_EQ(engine.redrawMode, 0);
    const std::vector<AcDbObjectId> now = modelSpace();
    ASSERT_EQ(now.size(), kept.size() + recorded);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), now.begin()));
    ASSERT_TRUE(drawnList.Read(outline));
    EXPECT_EQ(drawnList.GetIds(), std::vector<AcDbObjectId>(now.begin() + kept.size(), now.end()));
    EXPECT_TRUE(DataStorage(outline).LoadDmData(stored));
    EXPECT_EQ(GetDmCtData()->GetDataContext(), nullptr);
}

// A sheet without frame: the profile's table stands right of the head and
// ruler gap, 25.2 mm above the sheet's corner; a plan-and-profile sheet puts
// it above the plan strip, its start over the strip's start chainage.
TEST_F(DmDrawTest, ASheetPlacesItsProfile) {
    AddPipeline();
    p.pub.bNoDivide = 1;
    GetDmCtData()->SetPubParam(p.pub);
    CDmDraw engine(&p.data, &p.pub, &p.ct);
    double w, h, po, hw, rg;
    ASSERT_EQ(engine.GetDrawExtent(w, h, po, hw, rg), 1);
    AcGePoint3d corner(1000, 0, 0);
    double width = 0, height = 0;
    int stop = 1;
    cadhost::CapturedOutput out;
    EXPECT_EQ(CDraw(&p.data, &p.pub, &p.ct, 1, 1, &corner).Run(&width, &height, &stop, 1), 1);
    EXPECT_EQ(stop, 0);
    EXPECT_DOUBLE_EQ(width, w);
    EXPECT_DOUBLE_EQ(height, h);
    EXPECT_DOUBLE_EQ(GetDmCtData()->GetDrawData()->ptInsert.x, 1000 + rg + hw);
    EXPECT_DOUBLE_EQ(GetDmCtData()->GetDrawData()->ptInsert.y, 25.2);

    // The plan strip starts 80 m before the profile: po = 80 > rg + hw.
    p.pub.nSectionType = kDmPlanProfile;
    p.data.dRefZh = -80;
    p.data.dViewWidth = 400;
    p.data.dViewHeight = 0.5;  // too low for a viewport; the profile is drawn all the same
    GetDmCtData()->SetPubParam(p.pub);
    GetDmCtData()->SetCtParam(p.ct);
    ASSERT_TRUE(CreateSheetLayout());
    ASSERT_EQ(engine.GetDrawExtent(w, h, po, hw, rg), 1);
    ASSERT_GT(po, rg + hw);
    EXPECT_EQ(CDraw(&p.data, &p.pub, &p.ct, 1, 1, &corner).Run(&width, &height, &stop, 1), 1);
    EXPECT_DOUBLE_EQ(width, 400);  // left is 0: the strip's width
    EXPECT_DOUBLE_EQ(height, 10 + h + 0.5);
    EXPECT_DOUBLE_EQ(GetDmCtData()->GetDrawData()->ptInsert.x, 1000 + po);
    EXPECT_DOUBLE_EQ(GetDmCtData()->GetDrawData()->ptInsert.y, 0.5 + rg + 25.2);
    GetDmCtData()->SetPlanSheetMode(0);
    GetDmCtData()->SetSheetLayoutId(AcDbObjectId());
}

}  // namespace
