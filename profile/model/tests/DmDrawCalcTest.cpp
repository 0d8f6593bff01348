// The drawing calculation: placement, coordinates, the segment at a
// chainage and the elevation, depth and length queries of the calculator,
// with the point queries of CDmCalc that go through it.

#include <gtest/gtest.h>

#include "CoreSpecifications.h"
#include "PluginHost.h"
#include "ProfilePlanFixture.h"
#include "RegisteredProfile.h"
#include "VemkEntPointer.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const double none = kDmNoValue;

// Two segments over three nodes: a trench 0-100 and a duct bank 100-250
// falling from 8.0 to 7.0. Natural ground from samples and a drawn line,
// design ground only at the first well; the first and last wells are
// duct-bank inspection wells (type 3).
class DmDrawCalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Nodes at 0, 100 and 250, with road chainages 1000, 1100 and 1250.
        std::vector<CDmJd> nodes(3);
        const double zh[] = {0, 100, 250};
        const double natural[] = {10, none, 12.5};
        const double design[] = {11, none, none};
        const int type[] = {3, 1, 3};
        const double road[] = {1000, 1100, 1250};
        for (int i = 0; i < 3; ++i) {
            nodes[i].dZh = zh[i];
            nodes[i].pEnt->SetZrbg(natural[i]);
            nodes[i].pEnt->SetSjbg(design[i]);
            nodes[i].pEnt->SetType(type[i]);
            nodes[i].pEnt->SetZh(road[i]);
        }
        // The expectations fit this down elevation less the duct bank's 0.1 and the node's 0.3 as
        // the inner well's bottom: 8.0 − 0.1 − 0.3 = 7.6.
        nodes[1].pEnt->SetDownbg(8.0);
        nodes[1].stuCompute.dParam3 = 0.3;
        nodes[2].pEnt->SetUpbg(7.0);

        std::vector<CDmGd> segments(2);
        CVemkQg trench;
        // The trench's pipe length 101 exceeds its 100 chainages; vecGdLong maps chainage 25 to
        // length 25.2 and 75 to 75.8, so 50 interpolates to 50.5.
        trench.SetLong(101);
        segments[0].SetEnt(trench);
        segments[0].nXlType = 1;
        segments[0].stuXlCompute.dParam3 = 0.8;
        segments[0].stuXlCompute.dParam4 = 0.5;
        segments[0].vecGdLong = {{25, 25.2}, {75, 75.8}};
        // Road chainages at the trench's stakes: 0 → 1000, 60 → 1050, 100 → 1100, so 30 maps to
        // 1025.
        segments[0].vecZh = {{0, 1000}, {60, 1050}, {100, 1100}};
        // Added to the pipe length for the mileage: 500 + 50.5 = 550.5 at chainage 50.
        segments[0].dReserved3 = 500;
        CVemkPg ductBank;
        ductBank.SetLong(150);
        segments[1].SetEnt(ductBank);
        segments[1].nXlType = 2;
        segments[1].stuXlCompute.dParam3 = 0.4;
        // The duct bank's dParam4 0.1 comes off its elevations: 8.0 at 100 gives 7.9, and at 175,
        // halfway from 8.0 to 7.0, 7.5 gives 7.4.
        segments[1].stuXlCompute.dParam4 = 0.1;
        p.data.vecGx.emplace_back(segments, nodes);

        // Natural samples, also used as the one drawn natural line.
        p.data.vecNatureCalc = {{0, 10}, {100, 11}, {200, 11.5}, {250, 12.5}};
        p.data.setNature.vecLines = {p.data.vecNatureCalc};
        ASSERT_TRUE(p.Place());
    }

    // Pointers into the registered pipeline, compared with what the calculator returns; they stay
    // valid while vecGx and vecJd are not resized.
    CDmJd* node(int i) { return &p.data.vecGx[0].vecJd[i]; }
    CDmGd* segment(int i) { return &p.data.vecGx[0].vecGd[i]; }

    RegisteredProfile p;
};

TEST_F(DmDrawCalcTest, PlacementOfTheDrawing) {
    const stuDmDrawData& d = p.drawn();
    EXPECT_EQ(d.ptInsert, AcGePoint3d(1000, 2000, 0));
    EXPECT_EQ(d.dHeadHeight, 20);
    EXPECT_EQ(d.dStep, 1.0);
    EXPECT_EQ(d.dStepDrawn, 10);
    EXPECT_EQ(d.dBaseElev, 5.0);  // the duct bank's 7.0 is the lowest
    // 12.5 truncates to 12, plus one step gives 13; 7.0 gives 7 less two steps, 5.
    EXPECT_EQ(d.dTopElev, 13.0);
    EXPECT_EQ(d.dStartZh, 0);
    EXPECT_EQ(d.dEndZh, 250);
    EXPECT_EQ(d.dLength, 250);
    EXPECT_EQ(d.nColor, 1);
    EXPECT_EQ(d.dOffsetX, 10);  // one ruler step
    EXPECT_EQ(d.dOffsetY, 30);  // the head's 20 mm at 1:1000 and the gap
    EXPECT_EQ(d.dOffsetY2, 0);
    // The grid origin is the insertion point raised by dOffsetY: 2000 + 30 = 2030.
    EXPECT_EQ(d.ptGridOrigin, AcGePoint3d(1000, 2030, 0));
}

TEST_F(DmDrawCalcTest, PlacementFailsOrFollowsClipsAndDirection) {
    struct Case {
        const char* what;
        double clipStart, clipEnd;
        int dir;
        bool headless;
        int result;
        double start, end;
    };
    const Case kCases[] = {
        {"clipped first segment", 20, none, 1, false, 1, 20, 250},
        {"clipped last segment", none, 240, 1, false, 1, 0, 240},
        {"a clip start before the start is ignored", -10, none, 1, false, 1, 0, 250},
        {"drawn backwards", none, none, 0, false, 1, 250, 0},
        {"no table head", none, none, 1, true, 0, 0, 0},
    };
    // Each case works on a copy of the data and parameters, so the placed profile stays as it was.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        stuDmData data = p.data;
        data.vecGx[0].vecGd[0].dClipStartZh = c.clipStart;
        data.vecGx[0].vecGd[1].dClipEndZh = c.clipEnd;
        stuDmPubParam pub = p.pub;
        pub.nDrawDir = c.dir;
        stuDmTableHead head;
        if (!c.headless) {
            head.vecRows.resize(1);
            head.vecRows[0].dHeight = 10;
        }
        stuDmDrawData d;
        // Silences whatever CalcDrawData prints.
        cadhost::CapturedOutput quiet;
        ASSERT_EQ(CDmCalc::CalcDrawData(data, pub, p.ct, AcGePoint3d(), head, d), c.result);
        // A failed placement leaves no chainages to check.
        if (!c.result) continue;
        EXPECT_EQ(d.dStartZh, c.start);
        EXPECT_EQ(d.dEndZh, c.end);
        // The length is the absolute span, so 250 when drawn backwards.
        EXPECT_EQ(d.dLength, std::fabs(c.end - c.start));
    }
    stuDmTableHead head;
    head.vecRows.resize(1);
    head.vecRows[0].dHeight = 10;
    stuDmDrawData d;
    EXPECT_EQ(CDmCalc::CalcDrawData(stuDmData(), p.pub, p.ct, AcGePoint3d(), head, d), 0);  // no range
}

TEST_F(DmDrawCalcTest, ConversionsAndCoordinates) {
    ICalculate& c = p.calc();
    EXPECT_EQ(c.IsOk(), 1);
    EXPECT_DOUBLE_EQ(c.PaperToDraw(10), 10);
    EXPECT_DOUBLE_EQ(c.RealToDrawY(1), 10);
    // The y of an elevation is the grid origin's 2030 plus (elevation − base 5) × 10 per metre: 6
    // gives 2040.
    EXPECT_DOUBLE_EQ(c.ElevToY(6), 2040);
    EXPECT_DOUBLE_EQ(c.YToElev(2040), 6);
    // kDmNoValue passes through unconverted.
    EXPECT_EQ(c.ElevToY(none), none);
    EXPECT_EQ(c.RealToDrawAngle(90), 90);
    // Vertical lengths are drawn ten times as large as horizontal ones, so a 45° slope, tangent 1,
    // is drawn at atan(10), while 90° stays vertical.
    EXPECT_DOUBLE_EQ(c.RealToDrawAngle(45), std::atan(10.0) * 180 / M_PI);
    EXPECT_DOUBLE_EQ(c.DrawToRealAngle(c.RealToDrawAngle(30)), 30);

    struct Case {
        const char* what;
        int dir, type;
        double horz;
        double zh, x;
    };
    // Forward, x = 1000 + zh × 1000 / horizontal scale: 50 gives 1050 at 1:1000 and 1025 at
    // 1:2000; backward, x = 1000 + (250 − zh), so 200 gives 1050; projected and plan-and-profile
    // sections ignore the horizontal scale.
    const Case kCases[] = {
        {"forward", 1, kDmSelected, 1000, 50, 1050},
        {"forward, scaled", 1, kDmSelected, 2000, 50, 1025},
        {"backward", 0, kDmSelected, 1000, 200, 1050},
        {"projected: unscaled", 1, kDmProjected, 2000, 50, 1050},
        {"plan and profile: unscaled", 0, kDmPlanProfile, 2000, 200, 1050},
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.what);
        p.pub.nDrawDir = k.dir;
        p.pub.nSectionType = k.type;
        p.pub.dHorzScale = k.horz;
        // Placed again for each case so the calculator works from the changed parameters.
        ASSERT_TRUE(p.Place());
        EXPECT_DOUBLE_EQ(p.calc().ZhToX(k.zh), k.x);
        EXPECT_DOUBLE_EQ(p.calc().XToZh(k.x), k.zh);
        EXPECT_NEAR(p.calc().XToZh(p.calc().ZhToX(123.4)), 123.4, 1e-9);
    }
    // Slopes of unscaled lengths are steepened by the drawing scale.
    EXPECT_DOUBLE_EQ(p.calc().RealToDrawAngle(45), std::atan(10.0) * 180 / M_PI);

    p.pub.nDrawDir = 0;
    ASSERT_TRUE(p.Place());
    struct Range { double zh; int in; double clamped; };
    // Chainages within 0.0001 of an end count as in range and ClampZh returns them unchanged;
    // farther out they are clamped to the nearer end, 250.001 to 250 and −3 to 0.
    const Range kRange[] = {{250.00005, 1, 250.00005}, {250.001, 0, 250}, {-0.00005, 1, -0.00005}, {-3, 0, 0},
                            {100, 1, 100}};
    for (const Range& r : kRange) {
        SCOPED_TRACE(r.zh);
        EXPECT_EQ(p.calc().IsZhInRange(r.zh), r.in);
        EXPECT_EQ(p.calc().ClampZh(r.zh), r.clamped);
    }
}

TEST_F(DmDrawCalcTest, SegmentAtAChainage) {
    struct Case {
        double zh;
        int gd, next, jd;  // indices, -1 for none
    };
    // The end node of a segment is matched within 0.0001, so 99.99995 finds it and 99.9995 does
    // not; at the inner node the earlier segment wins and the next one is given as well.
    const Case kCases[] = {
        {50, 0, -1, -1},
        {100, 0, 1, 1},          // the inner node: earlier segment, its end node, the next one
        {0.0005, 0, -1, 0},      // at the start node
        {99.99995, 0, 1, 1},     // end node within 0.0001
        {99.9995, 0, -1, -1},    // neither node
        {100.00005, 1, -1, 1},   // beyond the first segment's tolerance: start node of the second
        {250, 1, -1, 2},         // the last node has no next
        {260, -1, -1, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.zh);
        CDmGd *gd, *next;
        CDmGx* gx;
        CDmJd* jd;
        // On failure every output is null, as the case at 260 shows.
        EXPECT_EQ(p.calc().GetGdAtZh(c.zh, gd, next, gx, jd), c.gd >= 0);
        EXPECT_EQ(gd, c.gd >= 0 ? segment(c.gd) : nullptr);
        EXPECT_EQ(next, c.next >= 0 ? segment(c.next) : nullptr);
        EXPECT_EQ(jd, c.jd >= 0 ? node(c.jd) : nullptr);
        EXPECT_EQ(gx, c.gd >= 0 ? &p.data.vecGx[0] : nullptr);
    }

    CDmGd *before, *after;
    EXPECT_TRUE(p.calc().GetAdjacentGds(node(0), before, after));
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(after, segment(0));
    EXPECT_TRUE(p.calc().GetAdjacentGds(node(1), before, after));
    EXPECT_EQ(before, segment(0));
    EXPECT_EQ(after, segment(1));
    EXPECT_TRUE(p.calc().GetAdjacentGds(node(2), before, after));
    EXPECT_EQ(before, segment(1));
    EXPECT_EQ(after, nullptr);
    // A node not in the pipeline gives false even with a chainage inside it.
    CDmJd elsewhere;
    elsewhere.dZh = 50;
    EXPECT_FALSE(p.calc().GetAdjacentGds(&elsewhere, before, after));
}

TEST_F(DmDrawCalcTest, GroundElevations) {
    struct Case {
        const char* what;
        double zh;
        bool design, flag;  // flag: fallback (natural) or use-wells (design)
        bool found;
        double elev;
    };
    // Near a node the well's own elevation is taken, so 0.05 gives exactly 10 where the samples
    // would give 10.005; at 100 the well has none and the samples give 11; elsewhere samples
    // interpolate, 50 giving 10.5.
    const Case kCases[] = {
        {"natural of the well near its node", 0.05, false, false, true, 10},
        {"natural samples", 50, false, false, true, 10.5},
        {"a well without natural ground: samples", 100, false, false, true, 11},
        {"the last well", 249.95, false, false, true, 12.5},
        {"beyond everything, no fallback", 300, false, false, false, none},
        {"beyond everything, design fallback has nothing", 300, false, true, false, none},
        {"design of the well", 0.05, true, true, true, 11},
        {"design without wells: no samples", 0.05, true, false, false, none},
        {"design between a well with and one without", 50, true, true, false, none},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Seeded with 7 so the failing cases show elev is overwritten with kDmNoValue.
        double elev = 7;
        // Design elevations without the wells flag find nothing, there being no design samples;
        // with it, 50 lies between node 0 at 11 and node 1 without design, so nothing can be
        // interpolated.
        const bool found = c.design ? p.calc().GetDesignElevAtZh(c.zh, elev, c.flag)
                                    : p.calc().GetNatureElevAtZh(c.zh, elev, c.flag);
        EXPECT_EQ(found, c.found);
        EXPECT_DOUBLE_EQ(elev, c.elev);
    }

    // Without samples the wells interpolate; design stands in for natural.
    p.data.vecNatureCalc.clear();
    node(1)->pEnt->SetZrbg(11);
    node(1)->pEnt->SetSjbg(12);
    p.Register();
    double elev;
    ASSERT_TRUE(p.calc().GetNatureElevAtZh(25, elev, false));
    // Between node 0 at 10 and node 1 at 11, 25 lies a quarter of the way: 10.25; design from 11
    // to 12 gives 11.25 likewise.
    EXPECT_DOUBLE_EQ(elev, 10.25);
    ASSERT_TRUE(p.calc().GetDesignElevAtZh(25, elev, false));
    EXPECT_DOUBLE_EQ(elev, 11.25);
    node(1)->pEnt->SetZrbg(none);
    // With node 1's natural elevation gone there is nothing to interpolate unless the fallback
    // takes design, 11.25.
    EXPECT_FALSE(p.calc().GetNatureElevAtZh(25, elev, false));
    ASSERT_TRUE(p.calc().GetNatureElevAtZh(25, elev, true));
    EXPECT_DOUBLE_EQ(elev, 11.25);
}

TEST_F(DmDrawCalcTest, GroundLinesAndSamples) {
    // The drawn natural line from 100 at 11 to 200 at 11.5 gives 11.25 at 150; 200.0005 is within
    // the end's tolerance.
    EXPECT_DOUBLE_EQ(p.calc().GetLineElevAtZh(150, false), 11.25);
    EXPECT_DOUBLE_EQ(p.calc().GetLineElevAtZh(200.0005, false), 11.5);
    // There are no design lines, and 300 lies beyond the natural line, so both give kDmNoValue.
    EXPECT_EQ(p.calc().GetLineElevAtZh(150, true), none);
    EXPECT_EQ(p.calc().GetLineElevAtZh(300, false), none);
    // A line drawn backwards, after one that does not hold the chainage and
    // one without two chainages.
    p.data.setDesign.vecLines = {{{0, 1}, {10, 2}}, {{60, 1}, {60, 2}}, {{100, 14}, {50, 13}, {0, 12}}};
    // The third line, running from 100 down to 0, gives 75 halfway between 14 and 13: 13.5.
    EXPECT_DOUBLE_EQ(p.calc().GetLineElevAtZh(75, true), 13.5);

    std::vector<stuDmNeBgPt> samples;
    // The ends are interpolated and the samples between them kept: 30 gives 10 + 0.3 = 10.3, then
    // 100, then 160 gives 11 + 60/100 × 0.5 = 11.3.
    ASSERT_TRUE(p.calc().GetGroundSamples(30, 160, samples));
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].dZh, 30);
    EXPECT_DOUBLE_EQ(samples[0].dElev, 10.3);
    EXPECT_EQ(samples[1].dZh, 100);
    EXPECT_EQ(samples[2].dZh, 160);
    EXPECT_DOUBLE_EQ(samples[2].dElev, 11.3);
    ASSERT_TRUE(p.calc().GetGroundSamples(120, 180, samples));  // nothing between
    ASSERT_EQ(samples.size(), 2u);
    // 180 lies 80 % of the way from 100 at 11 to 200 at 11.5: 11.4.
    EXPECT_DOUBLE_EQ(samples[1].dElev, 11.4);
    // 260-300 lies beyond the samples: false and an empty list.
    EXPECT_FALSE(p.calc().GetGroundSamples(260, 300, samples));
    EXPECT_TRUE(samples.empty());

    // Design samples come first when there are any.
    p.data.vecDesignCalc = {{0, 20}, {250, 22.5}};
    p.Register();
    ASSERT_TRUE(p.calc().GetGroundSamples(100, 200, samples));
    // 100 is 40 % of 0-250, so 20 + 0.4 × 2.5 = 21.
    EXPECT_DOUBLE_EQ(samples[0].dElev, 21);
}

TEST_F(DmDrawCalcTest, PipeElevationsBottomsAndDepths) {
    double elev, elevNext;
    ASSERT_TRUE(p.calc().GetGdElevAtZh(50, elev, elevNext));  // the trench follows the natural ground
    // The trench lies its dParam4 0.5 below the natural samples: 10.5 − 0.5 at 50, and 11 − 0.5 at
    // 100.
    EXPECT_DOUBLE_EQ(elev, 10.0);
    EXPECT_EQ(elevNext, none);
    ASSERT_TRUE(p.calc().GetGdElevAtZh(100, elev, elevNext));
    EXPECT_DOUBLE_EQ(elev, 10.5);
    EXPECT_DOUBLE_EQ(elevNext, 7.9);  // the duct bank at its start, less its offset
    ASSERT_TRUE(p.calc().GetGdElevAtZh(175, elev, elevNext));
    // Halfway from 8.0 to 7.0 is 7.5, less the duct bank's 0.1.
    EXPECT_DOUBLE_EQ(elev, 7.4);
    EXPECT_FALSE(p.calc().GetGdElevAtZh(300, elev, elevNext));
    EXPECT_FALSE(CDmCalc::GetGdElevAtZh(nullptr, segment(1), 175, elev, elevNext));
    EXPECT_DOUBLE_EQ(elevNext, 7.4);

    EXPECT_DOUBLE_EQ(p.calc().GetJdBottomElev(node(1)), 7.6);  // the lower pipe less the sump
    EXPECT_DOUBLE_EQ(p.calc().GetJdBottomElev(node(0)), 8.5);  // type 3: design ground less 2.5
    EXPECT_EQ(p.calc().GetJdBottomElev(node(2)), none);       // type 3 without design ground
    EXPECT_EQ(p.calc().GetJdBottomElev(nullptr), none);

    struct Case {
        const char* what;
        double zh;
        bool found;
        double depth;
    };
    // The ground at 175 is 11.375, between samples 11 at 100 and 11.5 at 200; at the inner node
    // the depth is its ground 11 less the well bottom 7.6, 3.4; at the start, 2.5 is the start
    // well's design ground 11 less its bottom 8.5.
    const Case kCases[] = {
        {"inside the trench: offsets and ground over pipe", 50, true, 0.8},
        {"the inner node: ground over the well bottom", 100, true, 3.4},
        {"inside the duct bank", 175, true, 0.3 + (11.375 - 7.4)},
        {"the drawn start: over the start well's bottom", 0, true, 2.5},
        {"the drawn end: its well has no bottom", 250, false, none},
        {"no ground", 300, false, none},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Seeded with 7; the depth is checked only where one is found.
        double depth = 7;
        EXPECT_EQ(p.calc().GetWaShenAtZh(c.zh, depth), c.found);
        if (c.found) {
            EXPECT_NEAR(depth, c.depth, 1e-9);
        }
    }
}

// A sheet that starts or ends between the wells (on a stake, as sheets cut
// with an overlap do) shows there the depth the column has on the whole
// profile and on the sheet beside it: ground less invert plus the
// allowance, not ground less the bottom of a well that lies off the sheet.
TEST_F(DmDrawCalcTest, ASheetsEndBetweenTheWellsTakesTheDepthThere) {
    struct Case {
        const char* what;
        double clipStart, clipEnd, zh, depth;
    };
    const Case kCases[] = {
        {"the whole profile, in the trench", none, none, 50, 0.8},
        {"a sheet starting in the trench", 50, none, 50, 0.8},
        {"a sheet ending in the duct bank", none, 175, 175, 0.3 + (11.375 - 7.4)},
        {"the whole profile, in the duct bank", none, none, 175, 0.3 + (11.375 - 7.4)},
        {"a sheet starting at the first well", 0, none, 0, 2.5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Both clips are set in each case, so each case undoes the one before; placing again
        // recomputes the drawn start and end.
        p.data.vecGx[0].vecGd[0].dClipStartZh = c.clipStart;
        p.data.vecGx[0].vecGd[1].dClipEndZh = c.clipEnd;
        ASSERT_TRUE(p.Place());
        // An unclipped start or end falls back to the profile's 0 or 250.
        ASSERT_EQ(p.drawn().dStartZh, Vemk::IsValidData(c.clipStart) ? c.clipStart : 0);
        ASSERT_EQ(p.drawn().dEndZh, Vemk::IsValidData(c.clipEnd) ? c.clipEnd : 250);
        double depth = none;
        ASSERT_TRUE(p.calc().GetWaShenAtZh(c.zh, depth));
        EXPECT_NEAR(depth, c.depth, 1e-9);
    }
}

// The shipped specification tables, as the profile takes them from the plan:
// the excavation depth lies the allowance below the invert all along a run,
// between the wells as at them, the allowance being the wells' bottom
// allowance below their lowest pipe.
TEST(ShippedSpecifications, TheExcavationDepthIsGroundLessInvertPlusTheAllowance) {
    // Scratch files hold the shipped specification tables that GetXlComputeParam and
    // GetWellComputeParam read; the plugins are unloaded at the end.
    ScratchFiles files;
    loadCoreSpecifications(files);
    struct Case {
        const char* what;
        const wchar_t* spec;
        int kind;            // 1 trench, 2 duct bank
        Vemk::WellType well;
        double invert;       // the plan's elevation of a duct bank; a trench lies its depth below the ground
        double allowance;
    } const kCases[] = {
        {"trench 600×500 between shallow wells", L"浅沟600×500", 1, Vemk::TkWell, 11.0 - 0.5, 0.2},
        {"duct bank 3×3 between inspection wells", L"3×3", 2, Vemk::PgJcjWell, 8.0, 0.3},
    };
    // All wells and samples share the ground 11: the trench's invert is 10.5, giving 0.5 + 0.2 =
    // 0.7, and the duct bank's 8, giving 3 + 0.3 = 3.3.
    const double ground = 11.0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Vemk::stuXlCompute route;
        ASSERT_TRUE(Vemk::GetXlComputeParam(c.spec, route));
        // Three wells 100 apart on two routes of the specification.
        std::vector<CDmJd> nodes(3);
        for (int i = 0; i < 3; ++i) {
            nodes[i].dZh = 100.0 * i;
            nodes[i].pEnt->SetSjbg(ground);
            nodes[i].pEnt->SetType(c.well);
            CArray<Vemk::Xltype> kinds;
            CStringArray specs;
            // The inner well joins two routes, the outer wells one; the well parameters are
            // computed from these lists.
            for (int r = 0; r < (i == 1 ? 2 : 1); ++r) {
                kinds.Add(c.kind == 2 ? Vemk::PgXl : Vemk::QgXl);
                specs.Add(c.spec);
            }
            ASSERT_TRUE(Vemk::GetWellComputeParam(c.well, kinds, specs, nodes[i].stuCompute));
            // The profile keeps a duct bank's top: the plan's bottom and the section height.
            nodes[i].pEnt->SetUpbg(c.invert + route.dParam4);
            nodes[i].pEnt->SetDownbg(c.invert + route.dParam4);
        }
        std::vector<CDmGd> segments(2);
        for (CDmGd& segment : segments) {
            CVemkQg trench;
            CVemkPg ductBank;
            if (c.kind == 2) segment.SetEnt(ductBank);
            else segment.SetEnt(trench);
            segment.nXlType = c.kind;
            segment.stuXlCompute = route;
        }
        RegisteredProfile p;
        p.data.vecGx.emplace_back(segments, nodes);
        p.data.vecDesignCalc = {{0, ground}, {200, ground}};
        p.data.vecNatureCalc = {{0, ground}, {200, ground}};
        p.data.setNature.vecLines = {p.data.vecNatureCalc};
        ASSERT_TRUE(p.Place());
        for (const double zh : {50.0, 100.0}) {  // a stake, the inner well
            SCOPED_TRACE(zh);
            double depth = none;
            ASSERT_TRUE(p.calc().GetWaShenAtZh(zh, depth));
            EXPECT_NEAR(depth, ground - c.invert + c.allowance, 1e-9);
        }
    }
    cadhost::unloadAllPlugins();
}

TEST_F(DmDrawCalcTest, LengthsMileagesAndRoadChainages) {
    struct Case {
        double zh;
        bool found;
        double length;
    };
    // Chainages within 0.005 of the segment's ends give 0 and the full 101; 50 lies halfway from
    // 25.2 to 75.8: 50.5.
    const Case kCases[] = {{0.005, true, 0}, {99.995, true, 101}, {10, true, 25.2},
                           {50, true, 50.5}, {80, false, none},   {300, false, none}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.zh);
        // Seeded with 7 so the failures show length is overwritten with kDmNoValue.
        double length = 7;
        EXPECT_EQ(p.calc().GetGdLongAtZh(c.zh, length), c.found);
        EXPECT_DOUBLE_EQ(length, c.length);
    }

    double mileage;
    ASSERT_TRUE(p.calc().GetMileageAtZh(50, mileage));
    EXPECT_DOUBLE_EQ(mileage, 550.5);
    EXPECT_FALSE(p.calc().GetMileageAtZh(300, mileage));

    struct Road {
        int type;
        double zh, road, back;
    };
    // Under kDmSelected the trench's stakes give 30 → 1025; the duct bank has none, so 175
    // interpolates the wells' 1100 and 1250 to 1175. The other section types take the road
    // chainage as the profile's own.
    const Road kRoads[] = {
        {kDmSelected, 30, 1025, 30},      // stake list
        {kDmSelected, 175, 1175, 175},    // no stakes: the wells
        {kDmSelected, 300, none, none},   // no segment holds it
        {kDmCentreLine, 30, 30, 30},
        {kDmPipeMileage, 30, 30, 30},
        {kDmFromData, 2000, 2000, 2000},
    };
    for (const Road& r : kRoads) {
        SCOPED_TRACE(r.zh);
        SCOPED_TRACE(r.type);
        p.pub.nSectionType = r.type;
        p.Register();
        double road = 7;
        EXPECT_EQ(p.calc().GetRoadZhAtZh(r.zh, road), r.road != none);
        EXPECT_DOUBLE_EQ(road, r.road);
        if (r.road != none) {
            // RoadZhToDmZh maps each road chainage back to the profile chainage it came from.
            EXPECT_DOUBLE_EQ(CDmCalc::RoadZhToDmZh(r.road), r.back);
        }
    }
    p.pub.nSectionType = kDmSelected;
    p.Register();
    // 2000 lies beyond the wells' 1000-1250, so it maps to nothing.
    EXPECT_EQ(CDmCalc::RoadZhToDmZh(2000), none);
    node(0)->pEnt->SetZh(none);  // a well without road chainage holds nothing
    EXPECT_EQ(CDmCalc::RoadZhToDmZh(1025), none);
    double road;
    EXPECT_FALSE(p.calc().GetRoadZhAtZh(30, road));
}

TEST_F(DmDrawCalcTest, PointsOfLabels) {
    // The point lies at ZhToX(50), 1050, and halfway up a row 10 high from 2000.
    EXPECT_EQ(CDmCalc::GetRowTextPoint(2000, 50, 10), AcGePoint3d(1050, 2005, 0));
    EXPECT_DOUBLE_EQ(CDmCalc::GetGroundElevAtZh(150), 11.25);  // the drawn natural line
    p.data.setDesign.vecLines = {{{100, 13}, {200, 14}}};
    // 13 to 14 over 100-200 gives 13.5 at 150.
    EXPECT_DOUBLE_EQ(CDmCalc::GetGroundElevAtZh(150), 13.5);  // the design line first
    p.data.setNature.vecLines.clear();
    EXPECT_DOUBLE_EQ(CDmCalc::GetGroundElevAtZh(50), 10.5);  // natural samples
    // With no lines and no samples at 300, the ruler's top elevation 13.0 is given.
    EXPECT_DOUBLE_EQ(CDmCalc::GetGroundElevAtZh(300), 13.0);  // the ruler's top
}

class DmJdBottomTest : public ProfilePlanTest {};

TEST_F(DmJdBottomTest, ABranchDuctBankWithElevationsLowersTheBottom) {
    const AcDbObjectId branch = addDuctBank({P(0, 0), P(0, 50)});
    {
        // The route is opened for write only inside this block, before its status is set and the
        // profile reads it.
        CVemkEntPointer<CVemkPg> route(branch, AcDb::kForWrite, false);
        ASSERT_TRUE(route.object() && route->isOpen());
        route->writeStartElev(6.0);  // at the well
        route->writeEndElev(9.0);
    }
    // Marks the branch's elevations as confirmed; only then does the well's bottom follow them.
    Vemk::SetPgElevStatus(branch, true);

    RegisteredProfile p;
    std::vector<CDmJd> nodes(2);
    nodes[1].dZh = 100;
    nodes[0].dZh = 0;
    nodes[0].pEnt->SetInstPoint(P(0, 1));
    nodes[0].pEnt->SetDownbg(8);
    nodes[1].pEnt->SetUpbg(7);
    CVemkPg route;
    route.SetId(branch);
    // The branch duct bank is attached to the first well as a sub-segment.
    nodes[0].vecSubGd.emplace_back();
    nodes[0].vecSubGd[0].SetEnt(route);
    std::vector<CDmGd> segments(1);
    segments[0].nXlType = 2;
    p.data.vecGx.emplace_back(segments, nodes);
    p.Register();
    const CDmJd* well = &p.data.vecGx[0].vecJd[0];
    // The bottom is the branch's 6.0 at the well less 0.2, below the well's own down elevation 8.
    EXPECT_DOUBLE_EQ(p.calc().GetJdBottomElev(well), 6.0 - 0.2);
    Vemk::SetPgElevStatus(branch, false);  // elevations not confirmed: ignored
    EXPECT_DOUBLE_EQ(p.calc().GetJdBottomElev(well), 8.0 - 0.2);
}

TEST(DmSectionCalc, InterpolationBothOrdersAndTheCache) {
    const std::vector<stuDmNeBgPt> ascending = {{0, 10}, {10, 11}, {20, none}, {30, 13}, {40, 13}};
    const std::vector<stuDmNeBgPt> descending(ascending.rbegin(), ascending.rend());
    struct Case {
        double zh, elev;
    };
    // A chainage within a small tolerance of a sample takes its elevation, 10.0005 giving 11; next
    // to the sample at 20 without elevation, 15 gives nothing; beyond the ends, nothing.
    const Case kCases[] = {{-1, none}, {0, 10}, {5, 10.5}, {10.0005, 11}, {15, none},
                           {35, 13},   {40, 13}, {41, none}};
    for (const std::vector<stuDmNeBgPt>* samples : {&ascending, &descending}) {
        // One calculator serves all chainages in rising and then falling order and must agree with
        // a fresh one each time, whatever state the previous queries left.
        CSectionCalc cached(samples, nullptr, nullptr);
        for (const Case& c : kCases) {  // rising chainages through one calculator
            SCOPED_TRACE(c.zh);
            CSectionCalc fresh(samples, nullptr, nullptr);
            EXPECT_DOUBLE_EQ(fresh.GetNatureElevAtZh(c.zh), c.elev);
            EXPECT_DOUBLE_EQ(cached.GetNatureElevAtZh(c.zh), c.elev);
        }
        for (auto it = std::rbegin(kCases); it != std::rend(kCases); ++it)  // and falling
            EXPECT_DOUBLE_EQ(cached.GetNatureElevAtZh(it->zh), it->elev) << it->zh;
    }
    const std::vector<stuDmDeBgPt> one = {{0, 10}};
    CSectionCalc single(nullptr, &one, nullptr);
    // A single design point gives no interpolation, and there are no natural samples at all.
    EXPECT_EQ(single.GetDesignElevAtZh(0), none);
    EXPECT_EQ(single.GetNatureElevAtZh(0), none);
}

TEST(DmSectionCalc, PipeLengthWindows) {
    const std::vector<stuDmGdLong> ascending = {{0, 0}, {10, 1}, {20, 2}, {30, 3}};
    const std::vector<stuDmGdLong> descending(ascending.rbegin(), ascending.rend());
    struct Case {
        const char* what;
        const std::vector<stuDmGdLong>* samples;
        double zh1, zh2;
        bool inclusive;
        std::vector<double> zhs;
    };
    // Inclusive windows take samples within 0.0001 of either end, whichever end comes first;
    // exclusive windows drop samples that close to the ends, so 20.000005 excludes 20 and 9.99995
    // excludes 10. Descending samples come out in their own order.
    const Case kCases[] = {
        {"inclusive", &ascending, 10, 20, true, {10, 20}},
        {"inclusive, either order", &ascending, 20, 10, true, {10, 20}},
        {"inclusive within its tolerances", &ascending, 10.00009, 19.999995, true, {10, 20}},
        {"exclusive", &ascending, 10, 30, false, {20}},
        {"exclusive stops short of the end", &ascending, 0, 20.000005, false, {10}},
        {"descending inclusive", &descending, 20, 10, true, {20, 10}},
        {"descending, far tolerance", &descending, 20, 10.00009, true, {20, 10}},
        {"descending exclusive", &descending, 30, 0, false, {20, 10}},
        {"descending exclusive, far tolerance", &descending, 30, 9.99995, false, {20}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CSectionCalc calc(nullptr, nullptr, c.samples);
        std::vector<stuDmGdLong> out;
        EXPECT_EQ(calc.GetGdLongs(c.zh1, c.zh2, c.inclusive, out), 1);
        std::vector<double> zhs;
        for (const stuDmGdLong& s : out) zhs.push_back(s.dZh);
        EXPECT_EQ(zhs, c.zhs);
    }
    const std::vector<stuDmGdLong> one = {{0, 0}};
    CSectionCalc calc(nullptr, nullptr, &one);
    std::vector<stuDmGdLong> out;
    // A single sample makes no window: the call returns 0.
    EXPECT_EQ(calc.GetGdLongs(0, 10, true, out), 0);
}

}  // namespace
