// The pipeline taken from the plan (nodes, branches, segments, length
// samples) and the check of a whole profile.

#include "CommandLineOutput.h"
#include "DmCtData.h"
#include "DmGetData.h"
#include "DmZhStrategy.h"
#include "InputSource.h"
#include "ProfilePlanFixture.h"
#include "TextEncoding.h"
#include "VemkEntPointer.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The output holds the message (among progress lines).
bool shows(cadhost::CapturedOutput& out, const wchar_t* message) {
    // Compares against the UTF-8 form of the wide message, as the captured text is held as a byte
    // string; a plain substring search, so progress lines printed before or after it do not
    // matter.
    return out.text().find(cadhost::wideToUtf8(message)) != std::string::npos;
}

// The degrees turn counterclockwise from the +x axis; for example, Polar(P(200, 0), 45, 60) gives
// about (242.43, 42.43).
AcGePoint3d Polar(const AcGePoint3d& from, double degrees, double length) {
    const double r = degrees * kPi / 180;
    return P(from.x + length * std::cos(r), from.y + length * std::sin(r));
}

class GetDataTest : public ProfilePlanTest {
protected:
    // ctx() points at one shared parameter object, so it is reset both here and on teardown;
    // otherwise flags such as bNoStakeLine or bNoDivide set by one test would carry into the next.
    GetDataTest() { *ctx() = stuDmPubParam(); }
    ~GetDataTest() override {
        *ctx() = stuDmPubParam();
        // Drops any queued editor input, such as an unread "^C", so it cannot cancel the next
        // test's extraction.
        cadhost::editorInput().clear();
    }
    static stuDmPubParam* ctx() { return GetDmCtData()->GetPubParam(); }

    // The ASSERT inside this void helper returns only from the helper, and the calling test goes
    // on after the failure is recorded.
    void number(const AcDbObjectId& well, int bh) {
        CVemkEntPointer<CVemkWell> open(well, AcDb::kForWrite, false);
        ASSERT_TRUE(open.object() && open->isOpen());
        open->writeBh(bh);
    }
    void wellElevs(const AcDbObjectId& well, double natural) {
        CVemkEntPointer<CVemkWell> open(well, AcDb::kForWrite, false);
        ASSERT_TRUE(open.object() && open->isOpen());
        open->writeZrbg(natural);
    }
    void routeElevs(const AcDbObjectId& route, double start, double end) {
        CVemkEntPointer<CVemkXL> open(route, AcDb::kForWrite, false);
        ASSERT_TRUE(open.object() && open->isOpen());
        open->writeStartElev(start);
        open->writeEndElev(end);
    }

    // W1 (0,0) - W2 (100,0) - W3 (200,0), numbered 1 to 3, and a road at
    // y = 20 carrying chainage from x = 0.
    void buildLine(bool ductBanks = false) {
        // The numbers follow the wells' order, so segments are named "1-2" and "2-3".
        wells = ids({addWell(P(0, 0)), addWell(P(100, 0)), addWell(P(200, 0))});
        for (int i = 0; i < 3; ++i) number(wells[i], i + 1);
        routes = ductBanks ? ids({addDuctBank({P(0, 0), P(100, 0)}), addDuctBank({P(100, 0), P(200, 0)})})
                           : ids({addTrench({P(0, 0), P(100, 0)}), addTrench({P(100, 0), P(200, 0)})});
        // The road's chainage grows with x from 0, so a well's chainage equals its x: W2 at 100
        // and W3 at 200.
        const AcDbObjectId road = line(P(0, 20), P(300, 20));
        carryChainage(road);
        ctx()->idStakeLine = road;
        ctx()->arrStakeLineIds = ids({road});
        ctx()->ptRef = P(0, 20);
        // The fixture owns the strategy, and each CGetData gets only its raw pointer, so the
        // fixture must outlive every extraction.
        strategy = std::make_unique<CSelectZh>(wells, routes, road);
    }

    // The profile data of the pipeline; false when an extraction fails.
    bool extract(stuDmData& data) {
        CGetData get(routes, wells, strategy.get());
        std::vector<CDmJd> nodes;
        std::vector<CDmGd> segments;
        // Stops at the first failing step, so nodes come before segments and segments before
        // length samples.
        if (!get.GetJdData(nodes, 500) || !get.GetGdData(segments) || !get.GetGdLongData(data.vecGdLong))
            return false;
        data.vecGx.assign(1, CDmGx(segments, nodes));
        // An empty node list means the pipeline was not built from these vectors, as happens when
        // the counts of nodes and segments do not match.
        return !data.vecGx[0].vecJd.empty();
    }

    AcDbObjectIdArray wells;
    AcDbObjectIdArray routes;
    std::unique_ptr<CSelectZh> strategy;
};

TEST_F(GetDataTest, NodesSegmentsAndLengthsOfAPipeline) {
    buildLine();
    CGetData get(routes, wells, strategy.get());
    // Five prefilled entries show that GetJdData replaces the vector's contents; it comes back
    // with exactly three nodes.
    std::vector<CDmJd> nodes(5);
    cadhost::CapturedOutput out;
    ASSERT_EQ(get.GetJdData(nodes, 500), 1);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[1].pEnt->GetBh(), 2);
    EXPECT_EQ(nodes[1].pEnt->GetInstPoint(), P(100, 0));
    EXPECT_NEAR(nodes[2].dZh, 200, 1e-6);
    EXPECT_NEAR(nodes[1].pEnt->GetZh(), 100, 1e-6);  // road chainage
    // An angle of pi between the incoming and outgoing routes means W2 lies on a straight run.
    EXPECT_NEAR(nodes[1].dAngle, kPi, 1e-9);        // straight on
    EXPECT_EQ(nodes[0].dAngle, kDmNoValue);         // no extension
    EXPECT_EQ(nodes[0].nEndLink, 0);
    EXPECT_FALSE(nodes[0].strWellName.IsEmpty());

    std::vector<CDmGd> segments;
    ASSERT_EQ(get.GetGdData(segments), 1);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_NEAR(segments[1].pEnt->GetLong(), 100, 1e-9);
    EXPECT_EQ(segments[1].nXlType, Vemk::QgXl);
    EXPECT_FALSE(segments[1].vecZh.empty());

    std::vector<stuDmGdLong> lengths;
    ASSERT_EQ(get.GetGdLongData(lengths), 1);
    ASSERT_GE(lengths.size(), 3u);  // along each route from where the walk enters it
    EXPECT_NEAR(lengths.back().dZh, 200, 1e-6);
    EXPECT_NEAR(lengths.back().dLong, 100, 1e-6);

    // The queued "^C" makes the next extraction give 0 and leave the segments empty, although they
    // held two entries just before.
    cadhost::editorInput().sendString(L"^C");  // Esc pressed while it works
    EXPECT_EQ(get.GetGdData(segments), 0);
    EXPECT_TRUE(segments.empty());
}

TEST_F(GetDataTest, WithoutAStrategyEveryOperationFails) {
    buildLine();
    // With no strategy, each call returns 0 and also clears its output, as the size-1 vectors
    // show.
    CGetData get(routes, wells, nullptr);
    std::vector<CDmJd> nodes(1);
    std::vector<CDmGd> segments(1);
    std::vector<stuDmGdLong> lengths(1);
    EXPECT_EQ(get.GetJdData(nodes, 500), 0);
    EXPECT_EQ(get.GetGdData(segments), 0);
    EXPECT_EQ(get.GetGdLongData(lengths), 0);
    EXPECT_TRUE(nodes.empty() && segments.empty() && lengths.empty());
}

TEST_F(GetDataTest, ExtensionsAndBranchesAtTheEndWells) {
    buildLine();
    // At W3 one route runs on 20° off straight, another leaves 45° off.
    const AcDbObjectId extension = addTrench({P(200, 0), Polar(P(200, 0), 20, 60)});
    const AcDbObjectId branch = addTrench({P(200, 0), Polar(P(200, 0), 45, 60)});
    const AcDbObjectId far = addWell(Polar(P(200, 0), 45, 60));
    number(far, 7);
    CGetData get(routes, wells, strategy.get());
    std::vector<CDmJd> nodes;
    ASSERT_EQ(get.GetJdData(nodes, 500), 1);
    const CDmJd& last = nodes[2];
    EXPECT_EQ(last.nEndLink, 1);
    // The extension leaves at 20° and the route back to W2 at 180°, so the angle between them is
    // 180 - 20 = 160°.
    EXPECT_NEAR(last.dAngle, 160 * kPi / 180, 1e-6);  // from the extension to the last route
    ASSERT_EQ(last.vecSubGd.size(), 1u);
    const CDmSubGd& sub = last.vecSubGd[0];
    EXPECT_EQ(sub.pEnt->GetId(), branch);
    // The branch leaves at 45°, so the angle between it and the route back is 180 - 45 = 135°;
    // "3-7" joins W3's number with the far well's.
    EXPECT_NEAR(sub.dAngle, 135 * kPi / 180, 1e-6);
    EXPECT_FALSE(sub.bOtherSide);
    EXPECT_EQ(sub.strBh, L"3-7");
    EXPECT_EQ(sub.nSide, 0);  // leaves to the left of the road's direction
    // Keeps the extension's id in use; it is the route counted by nEndLink and is not a branch.
    EXPECT_NE(extension, branch);
}

TEST_F(GetDataTest, AngleFlagsAndSidesOfBranches) {
    struct Case {
        const char* what;
        int well;
        double direction;  // of the branch leaving the well, degrees
        double angle;      // from the branch to the reference route, degrees
        bool flag;
        int side;
    };
    // The angle is the counterclockwise turn from the branch to the reference route, which runs
    // toward W2 (0°) at the first node and back toward W1 (180°) at the inner node; for example,
    // at the inner node a branch at 90° turns 90° to 180°. In these cases flag and side are set
    // only for branches pointing to negative y, away from the road.
    const Case kCases[] = {
        {"first node, 90", 0, 270, 90, true, 1},
        {"first node, 270", 0, 90, 270, false, 0},
        {"inner node, 90", 1, 90, 90, false, 0},
        {"inner node, 270", 1, 270, 270, true, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh drawing and fresh parameters per case, so the trench of an earlier case does not
        // appear as a second branch.
        newDrawing();
        *ctx() = stuDmPubParam();
        buildLine();
        const AcGePoint3d at = c.well == 0 ? P(0, 0) : P(100, 0);
        addTrench({at, Polar(at, c.direction, 50)});
        CGetData get(routes, wells, strategy.get());
        std::vector<CDmJd> nodes;
        ASSERT_EQ(get.GetJdData(nodes, 500), 1);
        const std::vector<CDmSubGd>& subs = nodes[static_cast<std::size_t>(c.well)].vecSubGd;
        ASSERT_EQ(subs.size(), 1u);
        EXPECT_NEAR(subs[0].dAngle, c.angle * kPi / 180, 1e-6);
        EXPECT_EQ(subs[0].bOtherSide, c.flag);
        EXPECT_EQ(subs[0].nSide, c.side);
        EXPECT_EQ(subs[0].strBh, L"");  // no well at the far end
    }
}

TEST_F(GetDataTest, PipeElevationsOnlyFromDuctBanksThatHaveThem) {
    struct Case {
        const char* what;
        bool ductBank;
        bool status;
        bool kept;
    };
    const Case kCases[] = {
        {"trench with elevations", false, true, false},
        {"duct bank, both set", true, true, true},
        {"duct bank, not marked set", true, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        *ctx() = stuDmPubParam();
        buildLine(c.ductBank);
        // Only the first route gets elevations, start 5 and end 4, which map to W1's downstream
        // and W2's upstream values.
        routeElevs(routes[0], 5, 4);
        if (c.ductBank) Vemk::SetPgElevStatus(routes[0], c.status);
        stuDmData data;
        ASSERT_TRUE(extract(data));
        const CDmGx& gx = data.vecGx[0];
        EXPECT_EQ(gx.vecGd[0].nXlType, c.ductBank ? Vemk::PgXl : Vemk::QgXl);
        EXPECT_EQ(gx.vecGd[0].pEnt->GetStartElev(), c.kept ? 5 : kDmNoValue);
        EXPECT_EQ(gx.vecJd[0].pEnt->GetDownbg(), c.kept ? 5 : kDmNoValue);
        EXPECT_EQ(gx.vecJd[1].pEnt->GetUpbg(), c.kept ? 4 : kDmNoValue);
        // No route enters W1, so its upstream elevation stays unset in every case.
        EXPECT_EQ(gx.vecJd[0].pEnt->GetUpbg(), kDmNoValue);
    }
}

TEST_F(GetDataTest, NeatenFillsWellsFromTheGroundAndBuildsLengthLists) {
    buildLine();
    wellElevs(wells[0], 5);
    stuDmData data;
    ASSERT_TRUE(extract(data));
    data.vecNatureCalc = {{0, 5}, {200, 7}};
    cadhost::CapturedOutput out;
    // W2 sits at chainage 100, between the ground samples (0, 5) and (200, 7), giving 5 + 2 × 100
    // / 200 = 6.
    ASSERT_EQ(NeatenDmData(data), 1) << out.text();
    const CDmGx& gx = data.vecGx[0];
    EXPECT_NEAR(gx.vecJd[1].pEnt->GetZrbg(), 6, 1e-9);
    EXPECT_EQ(gx.vecJd[1].pEnt->GetSjbg(), kDmNoValue);  // no design samples
    EXPECT_EQ(gx.vecGd[1].pEnt->GetBh(), L"2-3");
    const std::vector<stuDmGdLong>& lengths = gx.vecGd[1].vecGdLong;
    ASSERT_GE(lengths.size(), 2u);
    // After neatening, the lengths of segment 2-3, which runs from chainage 100 to 200, are
    // counted from its start: 0 to 100.
    EXPECT_EQ(lengths.front().dZh, 0);
    EXPECT_NEAR(lengths.back().dZh, 100, 1e-6);
    EXPECT_NEAR(lengths.back().dLong, 100, 1e-6);
    EXPECT_EQ(gx.vecGd[1].bSameDir, 1);

    // Without ground samples the wells stay without elevation: trenches fail.
    stuDmData bare;
    ASSERT_TRUE(extract(bare));
    // Clears the text captured so far, so only the second run's messages are searched.
    out.clear();
    EXPECT_EQ(NeatenDmData(bare), 0);
    // W2 and W3 have no elevation here, so neatening fails and names route 1-2 at position 0.
    EXPECT_TRUE(shows(out, L"线路1-2(绘制位置:0.000000)标高无效")) << out.text();
}

TEST_F(GetDataTest, NeatenWithoutRoadChainageSwapsTheCalculationSamples) {
    buildLine();
    stuDmData data;
    ASSERT_TRUE(extract(data));
    // With no road chainage, the natural samples are moved into the design list and W2's design
    // elevation is interpolated from them.
    ctx()->bNoStakeLine = 1;
    data.vecNatureCalc = {{0, 5}, {200, 7}};  // the wells' design elevations, interpolated
    ASSERT_EQ(NeatenDmData(data), 1);
    EXPECT_TRUE(data.vecNatureCalc.empty());
    ASSERT_EQ(data.vecDesignCalc.size(), 2u);
    EXPECT_NEAR(data.vecGx[0].vecJd[1].pEnt->GetSjbg(), 6, 1e-9);
}

TEST_F(GetDataTest, NeatenRulesOfDuctBanksShortRoutesAndOrder) {
    buildLine(true);
    stuDmData data;
    ASSERT_TRUE(extract(data));
    data.vecNatureCalc = {{0, 5}, {200, 7}};
    cadhost::CapturedOutput out;
    ctx()->bNoDivide = 0;
    // Each check works on its own copy of one extraction, so the edits below do not reach one
    // another.
    stuDmData cut = data;
    // Duct banks that lack pipe elevations fail only when the profile is cut into sheets; with
    // bNoDivide set they pass.
    EXPECT_EQ(NeatenDmData(cut), 0);  // cut into sheets: the pipe elevations are needed
    EXPECT_TRUE(shows(out, L"线路1-2(绘制位置:0.000000)标高无效")) << out.text();
    ctx()->bNoDivide = 1;
    stuDmData single = data;
    EXPECT_EQ(NeatenDmData(single), 1);

    // A 0.005 route warns and passes.
    stuDmData shortRoute = data;
    shortRoute.vecGx[0].vecGd[1].pEnt->SetLong(0.005);  // the last: no progress line overwrites the warning
    out.clear();
    EXPECT_EQ(NeatenDmData(shortRoute), 1);
    EXPECT_TRUE(shows(out, L"\n 注意: 管道2-3的管长为0.005000,可能是个小短管应删除")) << out.text();

    // Chainage falling while the drawing runs to the right.
    stuDmData reversed = data;
    // W3's chainage of 50 falls below W2's 100, so route 2-3 is reported out of order.
    reversed.vecGx[0].vecJd[2].dZh = 50;
    out.clear();
    EXPECT_EQ(NeatenDmData(reversed), 0);
    EXPECT_TRUE(shows(out, L"线路2-3绘图位置顺序混乱")) << out.text();

    stuDmData noZh = data;
    // Without a chainage on W1, neatening reports pipe 1-2 and fails.
    noZh.vecGx[0].vecJd[0].dZh = kDmNoValue;
    out.clear();
    EXPECT_EQ(NeatenDmData(noZh), 0);
    EXPECT_TRUE(shows(out, L"管道1-2的桩号为空!")) << out.text();
}

}  // namespace
