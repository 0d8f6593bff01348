// The profile's static calculations: conversions, ranges over ground lines
// and duct banks, the ruler range, clip lengths and runs of specifications.

#include <gtest/gtest.h>

#include "CommandLineOutput.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "ProfilePipeline.h"

#include <string>
#include <vector>

namespace {

// The exact command-line note CalcRulerRange prints, leading space and newline included; the ruler
// cases expect it whenever no control height is set, and not with a control height of 20.
const std::string kRulerNote = " \n 标尺控制高度小于绘制断面时需要的最小标尺高度，将忽略该设置";

// Public parameters with only the three scales and the section type set; the type defaults to
// kDmSelected, under which chainage lengths are scaled too.
stuDmPubParam scales(double horz, double vert, double draw, int type = kDmSelected) {
    stuDmPubParam pub;
    pub.dHorzScale = horz;
    pub.dVertScale = vert;
    pub.dDrawScale = draw;
    pub.nSectionType = type;
    return pub;
}

// At 1:1000 horizontal, 1:100 vertical and 1:500 drawing, each expectation fits value × 500 /
// scale: 10 × 500 / 1000 = 5 across, 10 × 500 / 100 = 50 up, and 10 paper millimetres × 500 / 1000
// = 5; the inverse functions undo them.
TEST(DmCalcConversions, ByTheScales) {
    const stuDmPubParam pub = scales(1000, 100, 500);
    EXPECT_DOUBLE_EQ(CDmCalc::HorzToDrawing(10, pub), 5);
    EXPECT_DOUBLE_EQ(CDmCalc::DrawingToHorz(5, pub), 10);
    EXPECT_DOUBLE_EQ(CDmCalc::VertToDrawing(10, pub), 50);
    EXPECT_DOUBLE_EQ(CDmCalc::DrawingToVert(50, pub), 10);
    EXPECT_DOUBLE_EQ(CDmCalc::PaperMmToDrawing(10, pub), 5);
    EXPECT_DOUBLE_EQ(CDmCalc::DrawingToPaperMm(5, pub), 10);
    // Projected and plan-and-profile sections pass chainage lengths through unscaled both ways,
    // while vertical lengths still scale to 50.
    for (int type : {kDmProjected, kDmPlanProfile}) {
        const stuDmPubParam kept = scales(1000, 100, 500, type);
        EXPECT_EQ(CDmCalc::HorzToDrawing(10, kept), 10) << type;
        EXPECT_EQ(CDmCalc::DrawingToHorz(10, kept), 10) << type;
        EXPECT_DOUBLE_EQ(CDmCalc::VertToDrawing(10, kept), 50) << type;
    }
}

// kDmNoValue counts as absent: the other argument wins, and only two absent values give kDmNoValue
// back.
TEST(DmCalcConversions, ValidMinimaAndMaxima) {
    const double none = kDmNoValue;
    EXPECT_EQ(CDmCalc::MinValid(none, 3), 3);
    EXPECT_EQ(CDmCalc::MinValid(2, 3), 2);
    EXPECT_EQ(CDmCalc::MinValid(2, none), 2);
    EXPECT_EQ(CDmCalc::MaxValid(2, 3), 3);
    EXPECT_EQ(CDmCalc::MaxValid(none, none), none);
    // out starts at 7 so the checks show that the three-way forms write it, even writing
    // kDmNoValue when all three are absent.
    double out = 7;
    CDmCalc::MinValid3(none, 5, 4, out);
    EXPECT_EQ(out, 4);
    CDmCalc::MaxValid3(none, 5, 4, out);
    EXPECT_EQ(out, 5);
    CDmCalc::MaxValid3(none, none, none, out);
    EXPECT_EQ(out, none);
}

// A point without elevation, like 150 here, adds nothing to the elevations; trenches add nothing
// at all, while the duct bank pushes the chainage range out to 200 and the lowest elevation down
// to 7.5.
TEST(DmCalcRanges, GroundLinesAndDuctBanks) {
    struct Range { double minZh, maxZh, minElev, maxElev; };
    struct Case {
        const char* what;
        std::vector<std::vector<stuDmNeBgPt>> natural;
        std::vector<std::vector<stuDmDeBgPt>> design;
        bool withPipes;
        Range range;
        double length;
    };
    const double none = kDmNoValue;
    const Case kCases[] = {
        {"trenches only: the ground lines alone", {{{0, 10}, {150, none}, {300, 12}}}, {{{50, 11}, {250, 13}}},
         false, {0, 300, 10, 13}, 300},
        {"a line drawn backwards", {{{300, 12}, {0, 10}}}, {}, false, {0, 300, 10, 12}, 300},
        {"duct banks widen the range", {{{0, 10}, {100, 12}}}, {}, true, {0, 200, 7.5, 12}, 200},
        {"nothing", {}, {}, false, {none, none, none, none}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        stuDmData data;
        data.setNature.vecLines = c.natural;
        data.setDesign.vecLines = c.design;
        if (c.withPipes)  // a trench 0-100 (ignored), a duct bank 100-200 from 8.0 down to 7.5
            data.vecGx.push_back(MakePipeline({0, 100, 200}, {{false, 1, 1, L"A"}, {true, 8.0, 7.5, L"B"}}));
        Range r;
        // It returns true even for empty data, all four bounds then being kDmNoValue.
        EXPECT_TRUE(CDmCalc::GetDmRange(data, r.minZh, r.maxZh, r.minElev, r.maxElev));
        EXPECT_EQ(r.minZh, c.range.minZh);
        EXPECT_EQ(r.maxZh, c.range.maxZh);
        EXPECT_EQ(r.minElev, c.range.minElev);
        EXPECT_EQ(r.maxElev, c.range.maxElev);
        // The length equals maxZh − minZh in each case, and 0 when there is no range.
        EXPECT_EQ(CDmCalc::GetDmZhLength(data), c.length);
    }
}

TEST(DmCalcRanges, StartAndEndFollowTheDrawingDirection) {
    stuDmData data;
    data.setNature.vecLines = {{{20, 1}, {180, 2}}};
    // Start and end read the direction from these shared parameters, so the old value is kept and
    // put back at the end for any later code that reads them.
    stuDmPubParam& pub = *GetDmCtData()->GetPubParam();
    const int saved = pub.nDrawDir;
    pub.nDrawDir = 1;
    EXPECT_EQ(CDmCalc::GetDmStartZh(data), 20);
    EXPECT_EQ(CDmCalc::GetDmEndZh(data), 180);
    pub.nDrawDir = 0;
    EXPECT_EQ(CDmCalc::GetDmStartZh(data), 180);
    EXPECT_EQ(CDmCalc::GetDmEndZh(data), 20);
    EXPECT_EQ(CDmCalc::GetDmStartZh(stuDmData()), kDmNoValue);
    pub.nDrawDir = saved;
}

TEST(DmCalcRanges, SegmentsWithoutElevationsAddNothing) {
    const double none = kDmNoValue;
    // Nodes 0, 100, 200, 300: a duct bank falling 9 to 8, a duct bank with no elevation at its
    // start, and a trench; only the first can add elevations.
    const CDmGx gx = MakePipeline({0, 100, 200, 300},
                                  {{true, 9, 8, L"A"}, {true, none, 8, L"A"}, {false, 9, 8, L"B"}});
    double a, b, c, d;
    EXPECT_TRUE(CDmCalc::GetGdZhElevs(gx.vecGd[0], a, b, c, d));
    EXPECT_EQ(c, 9);
    EXPECT_EQ(d, 8);
    EXPECT_FALSE(CDmCalc::GetGdZhElevs(gx.vecGd[1], a, b, c, d));  // no down elevation at its start
    // The start chainage is still written before it fails.
    EXPECT_EQ(a, 100);
    EXPECT_EQ(c, none);
    EXPECT_FALSE(CDmCalc::GetGdRange(gx.vecGd[2], a, b, c, d));
    EXPECT_EQ(a, none);
    // The pipeline's range therefore comes from the first segment alone: chainages 0-100,
    // elevations 8-9.
    ASSERT_TRUE(CDmCalc::GetGxRange(gx, a, b, c, d));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 100);
    EXPECT_EQ(c, 8);
    EXPECT_EQ(d, 9);

    CDmGx clipped = gx;
    clipped.vecGd[0].dClipStartZh = 50;  // elevation interpolated at the clip
    ASSERT_TRUE(CDmCalc::GetGdZhElevs(clipped.vecGd[0], a, b, c, d));
    EXPECT_EQ(a, 50);
    // 9 falling to 8 over 0-100, taken at the halfway point 50, gives 8.5.
    EXPECT_DOUBLE_EQ(c, 8.5);
}

TEST(DmCalcRuler, StepRangeAndControlHeight) {
    struct Case {
        const char* what;
        double vert, lowest, highest, control;
        double step, base, top;
        bool note;
    };
    const double none = kDmNoValue;
    const Case kCases[] = {
        {"scale 100, no control height", 100, 3.7, 12.2, none, 1.0, 1.0, 13.0, true},
        {"control height 20", 100, 3.7, 12.2, 20, 1.0, -7.0, 13.0, false},
        {"scale 50", 50, 3.7, 12.2, none, 0.5, 2.5, 12.5, true},
        {"scale 51", 51, 3.7, 12.2, none, 1.0, 1.0, 13.0, true},
        {"scale 200", 200, 3.7, 12.2, none, 2.0, -2.0, 14.0, true},
        {"scale 201", 201, 3.7, 12.2, none, 3.0, -3.0, 15.0, true},
        {"negative elevations truncate towards zero", 100, -3.7, -1.2, none, 1.0, -5.0, 0.0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        stuDmData data;
        data.setNature.vecLines = {{{0, c.lowest}, {100, c.highest}}};
        stuDmPubParam pub = scales(1000, c.vert, 500);
        pub.dRulerHeight = c.control;
        double step = 0, stepDrawn = 0, base = 0, top = 0;
        cadhost::CapturedOutput output;
        ASSERT_TRUE(CDmCalc::CalcRulerRange(data, pub, step, stepDrawn, base, top));
        // Steps by vertical scale: 50 gives 0.5, 51 and 100 give 1.0, 150 gives 1.5, 200 gives 2.0
        // and 201 gives 3.0.
        EXPECT_EQ(step, c.step);
        // The step drawn is step × draw / vertical scale: 1 × 500 / 100 = 5.
        EXPECT_DOUBLE_EQ(stepDrawn, 500 * c.step / c.vert);
        // The base fits the lowest elevation truncated to a multiple of the step, less two steps:
        // 3.7 at step 1 gives 3 − 2 = 1, at step 0.5 gives 3.5 − 1 = 2.5, and −3.7 gives −3 − 2 =
        // −5. With control height 20 it is the top less 20, 13 − 20 = −7.
        EXPECT_DOUBLE_EQ(base, c.base);
        // The top fits the highest elevation truncated to the step, plus one step: 12.2 at step 2
        // gives 12 + 2 = 14, and −1.2 at step 1 gives −1 + 1 = 0.
        EXPECT_DOUBLE_EQ(top, c.top);
        EXPECT_EQ(output.text(), c.note ? kRulerNote : "");
    }

    double step = 0, stepDrawn = 7, base = 7, top = 7;
    cadhost::CapturedOutput output;
    // With no ground line there is no range: false, and nothing printed.
    EXPECT_FALSE(CDmCalc::CalcRulerRange(stuDmData(), scales(1000, 150, 500), step, stepDrawn, base, top));
    EXPECT_EQ(step, 1.5);  // written first
    // The base keeps the caller's 7, so only the step is written before the failure.
    EXPECT_EQ(base, 7);
    EXPECT_EQ(output.text(), "");
}

TEST(DmCalcSegments, ClipLengthAndRunsOfSpecifications) {
    CDmGx gx = MakePipeline({100, 300, 400, 500, 600},
                            {{false, 0, 0, L"A"}, {true, 0, 0, L"A"}, {false, 0, 0, L"B"}, {false, 0, 0, L"A"}});
    // Segment 0 spans chainages 100-300 but carries a pipe length of 210.
    gx.vecGd[0].pEnt->SetLong(210);
    EXPECT_EQ(gx.vecGd[0].GetClipLength(), 210);
    gx.vecGd[0].dClipStartZh = 200;
    // The clip length scales the pipe length by the clipped share of the chainage span: 200-300 is
    // half of 100-300, so 210 / 2 = 105.
    EXPECT_DOUBLE_EQ(gx.vecGd[0].GetClipLength(), 105);
    gx.vecGd[0].dClipEndZh = 250;
    // Clipped to 200-250, a quarter of the span: 210 / 4 = 52.5.
    EXPECT_DOUBLE_EQ(gx.vecGd[0].GetClipLength(), 52.5);

    // Seeded with a stale pair to show the list is replaced.
    std::vector<std::pair<int, int>> runs{{9, 9}};
    EXPECT_EQ(CDmCalc::GroupGdByGg(gx, runs), 1);
    // Adjacent segments of the same specification form one run of first and last index, a trench
    // and a duct bank alike; the later A starts a run of its own because B lies between.
    EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 1}, {2, 2}, {3, 3}}));
    // An empty pipeline returns 0 and empties the list.
    EXPECT_EQ(CDmCalc::GroupGdByGg(CDmGx(), runs), 0);
    EXPECT_TRUE(runs.empty());

    stuDmTableHead head;
    EXPECT_EQ(CDmCalc::GetTableHeadHeight(head), 0);
    head.vecRows.resize(2);
    head.vecRows[0].dHeight = 10;
    head.vecRows[1].dHeight = 8;
    // The head height is the sum of its rows: 10 + 8 = 18.
    EXPECT_EQ(CDmCalc::GetTableHeadHeight(head), 18);
    head.vecRows.emplace_back();  // no height
    EXPECT_LT(CDmCalc::GetTableHeadHeight(head), 0);
}

}  // namespace
