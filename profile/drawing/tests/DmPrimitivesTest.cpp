// The drawing primitives of a profile and the shared support functions.

#include "DmPrimitives.h"
#include "DmSupport.h"

#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbLayout.h"
#include "AcDbLayoutManager.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbText.h"
#include "AcEdSysVars.h"
#include "AdsResBuf.h"
#include "CommandLineOutput.h"
#include "DmCtDimEntManager.h"
#include "DrawnProfileFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Passed where a text height is optional; the primitives then fall back to their default height,
// which is 3.5 for the texts checked below.
const double none = kDmNoValue;

// A profile being drawn at 1:1000 (a paper millimetre is a drawing unit):
// a natural line 0-200, the table's corner at (1000, 2000), a drawn-entity
// list registered.
class DmPrimitivesTest : public DrawnProfileTest {
protected:
    // Gives the profile one natural ground line from chainage 0 to 200 and places it. The check
    // does not stop the test, so a placement failure shows up as a failure next to whatever else
    // fails.
    DmPrimitivesTest() {
        p.data.setNature.vecLines = {{{0, 10}, {200, 12}}};
        EXPECT_TRUE(p.Place());
    }
};

// The last argument decides whether the new id also goes into the drawn-entity list. An empty
// string draws nothing and returns a null id.
TEST_F(DmPrimitivesTest, TextsTakeTheDefaultsAndAreRecorded) {
    // Nothing is drawn here, so the four texts read back below are A, B, C and D in order.
    EXPECT_TRUE(DrawTextLeftBottom(L"", AcGePoint3d(), 0, none, 1).isNull());
    const AcDbObjectId id = DrawTextLeftTop(L"A", AcGePoint3d(1, 2, 0), 0.5, none, 1);
    ASSERT_FALSE(id.isNull());
    DrawTextCenterBottom(L"B", AcGePoint3d(3, 4, 0), 0, 2.0, 0);
    DrawCenteredText(L"C", AcGePoint3d(5, 6, 0), 1);
    DrawTextAligned(L"D", AcGePoint3d(7, 8, 0), 2, 2, 1, none, 0);  // right-aligned
    const std::vector<Text> t = texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].text, L"A");
    EXPECT_EQ(t[0].height, 3.5);
    EXPECT_EQ(t[0].rotation, 0.5);
    EXPECT_EQ(t[0].horizontal, 0);
    EXPECT_EQ(t[0].vertical, 3);
    EXPECT_EQ(t[1].height, 2.0);
    EXPECT_EQ(t[1].vertical, 1);
    EXPECT_EQ(t[2].horizontal, 1);
    EXPECT_EQ(t[2].vertical, 2);
    EXPECT_EQ(t[3].horizontal, 2);
    EXPECT_EQ(list.GetIds().size(), 3u);  // B was not recorded
    // The text id is opened for reading to check that the primitive also applies a width factor.
    AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.7);
}

// An empty label returns 0 and leaves model space untouched; a labelled span returns 1.
TEST_F(DmPrimitivesTest, SpanLabelsLengthCellsAndTicks) {
    EXPECT_EQ(DrawSpanLabel(10, AcGePoint3d(100, 50, 0), AcGePoint3d(40, 50, 0), L"", 1), 0);
    EXPECT_TRUE(modelSpace().empty());
    // p2 left of p1: the text still stands between the ticks.
    EXPECT_EQ(DrawSpanLabel(10, AcGePoint3d(100, 50, 0), AcGePoint3d(40, 50, 0), L"60.0", 1), 1);
    // The text sits at the midpoint, ((100+40)/2, 50) = (70, 50). The ticks reach half the row
    // height, 10/2 = 5, above and below each end point.
    std::vector<Text> t = texts();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].x, 70);
    EXPECT_EQ(t[0].y, 50);
    std::vector<std::vector<AcGePoint2d>> lines = polylines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<AcGePoint2d>{{100, 55}, {100, 45}}));
    EXPECT_EQ(lines[1], (std::vector<AcGePoint2d>{{40, 55}, {40, 45}}));
    // Two ticks and the text are recorded, which makes three ids.
    EXPECT_EQ(list.GetIds().size(), 3u);

    // A row from y 1900, 10 mm high: cells between chainages 20 and 80.
    EXPECT_EQ(DrawLengthCell(1900, 20, 80, 10, 60.04, 0), 1);
    // The value 60.04 is written with one decimal. It is centred between chainages 20 and 80, so x
    // = 1000 + 50 = 1050, at the row's middle, 1900 + 10/2 = 1905.
    t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].text, L"60.0");
    EXPECT_EQ(t[1].x, 1050);
    EXPECT_EQ(t[1].y, 1905);
    // A row text is placed at the table's corner plus its chainage, here 1000 + 30 = 1030.
    EXPECT_EQ(DrawRowText(1900, 30, 10, L"R", 0), 1);
    EXPECT_EQ(texts().back().x, 1030);

    // Ticks with texts: left reads up with its foot at the tick, right with
    // its top; stacked one line further out.
    DrawTickWithText(AcGePoint3d(500, 0, 0), 8, L"L", 0, true, false, none);
    DrawTickWithText(AcGePoint3d(500, 0, 0), 8, L"S", 0, true, true, 2.0);
    DrawTickWithText(AcGePoint3d(500, 0, 0), 8, L"R", 0, false, false, none);
    DrawTickWithText(AcGePoint3d(600, 0, 0), 8, L"", 0, false, false, none);
    // The empty text adds no text, so t[3], t[4] and t[5] are the texts of L, S and R.
    t = texts();
    ASSERT_EQ(t.size(), 6u);
    // Text L stands 0.8 from the tick. Stacked text S is pushed one further gap plus its own
    // height 2.0 outward, so 500 − (2·0.8 + 2.0) = 496.4.
    EXPECT_DOUBLE_EQ(t[3].x, 500 - 0.8);
    EXPECT_EQ(t[3].horizontal, 1);
    EXPECT_EQ(t[3].vertical, 1);
    EXPECT_DOUBLE_EQ(t[3].rotation, std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(t[4].x, 500 - (2 * 0.8 + 2.0));
    EXPECT_DOUBLE_EQ(t[5].x, 500 + 0.8);
    EXPECT_EQ(t[5].vertical, 3);
    // The four polylines drawn before by the span label and the cells, plus one tick per call.
    EXPECT_EQ(polylines().size(), 4u + 4u);  // the empty text still gets its tick
}

// Each kind of slope mark draws a different set of ticks between A and B. Kind 0 is one polyline
// running from A's top to B's bottom, kind 1 is its mirror, kind 2 is two separate ticks, and kind
// 3 draws nothing yet still returns 1.
TEST_F(DmPrimitivesTest, SlopeMarksByKind) {
    struct Case {
        int kind;
        const wchar_t* text1;
        std::vector<std::vector<AcGePoint2d>> lines;
        double y1, y2;  // of the two texts
    };
    const AcGePoint3d a(0, 100, 0), b(40, 100, 0);  // row 10 mm high: ticks ±5
    // A text too long for the span moves the two texts 2.5 off the middle in opposite directions.
    // The direction depends on the kind, so kind 0 puts text1 above and kind 1 puts it below.
    const Case kCases[] = {
        {0, L"1%", {{{0, 105}, {0, 95}, {40, 105}, {40, 95}}}, 100, 100},
        {1, L"1%", {{{0, 95}, {0, 105}, {40, 95}, {40, 105}}}, 100, 100},
        {2, L"1%", {{{0, 105}, {0, 95}}, {{40, 105}, {40, 95}}}, 100, 100},
        {3, L"1%", {}, 0, 0},
        {0, L"a long slope text", {{{0, 105}, {0, 95}, {40, 105}, {40, 95}}}, 102.5, 97.5},
        {1, L"a long slope text", {{{0, 95}, {0, 105}, {40, 95}, {40, 105}}}, 97.5, 102.5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        SCOPED_TRACE(std::wstring(c.text1).size());
        // Each case starts from an empty model space, so the polylines and texts compared belong
        // to this case alone.
        clearModelSpace();
        EXPECT_EQ(DrawSlopeMark(10, a, b, c.text1, L"50.0", c.kind, 0), 1);
        EXPECT_EQ(polylines(), c.lines);
        const std::vector<Text> t = texts();
        if (c.lines.empty()) {
            EXPECT_TRUE(t.empty());
            continue;
        }
        ASSERT_EQ(t.size(), 2u);  // text2 first, at B's quarter point
        EXPECT_EQ(t[0].text, L"50.0");
        // Text2 stands at 0 + 3·40/4 = 30 and text1 at the first quarter, 10.
        EXPECT_EQ(t[0].x, 30);
        EXPECT_EQ(t[0].y, c.y2);
        EXPECT_EQ(t[1].x, 10);
        EXPECT_EQ(t[1].y, c.y1);
    }
}

// Symbols are spaced 30 mm along the line, starting half a step in. A 40 mm line therefore gets
// one symbol at 15, a 15 mm line gets none, and a 100 mm line gets three.
TEST_F(DmPrimitivesTest, GroundSymbolsEvery30MillimetresTurnedTowardsPlusX) {
    struct Case {
        const char* what;
        AcGePoint3d from, to;
        std::vector<double> angles;  // degrees, of the symbols in order
    };
    // The angles are turned so that they never point towards −X. A line running towards −X gives
    // 0, and one going up and back (direction 135°) gives 135 + 180 = 315.
    const Case kCases[] = {
        {"40 mm: one at 15", {0, 0, 0}, {40, 0, 0}, {0}},
        {"15 mm: none", {0, 0, 0}, {15, 0, 0}, {}},
        {"100 mm towards -X: reversed", {100, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"straight down", {0, 50, 0}, {0, 0, 0}, {270, 270}},
        {"up and back", {50, 0, 0}, {0, 50, 0}, {315, 315}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        clearModelSpace();
        const AcDbObjectId line = append(new AcDbLine(c.from, c.to));
        DrawGroundSymbols(line, 1);
        std::vector<double> angles;
        for (const AcDbObjectId& id : modelSpace()) {
            // The source line itself is skipped, and any entity that does not open as a block
            // reference is ignored.
            if (id == line) continue;
            AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
            if (ref.openStatus() != Acad::eOk) continue;
            // Degrees are rounded to thousandths so that an exact comparison of the vectors works.
            angles.push_back(std::round(ref->rotation() * 180 / std::numbers::pi * 1000) / 1000);
            EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 1);
        }
        EXPECT_EQ(angles, c.angles);
        // Every symbol is recorded in the drawn-entity list.
        EXPECT_EQ(list.GetIds().size(), c.angles.size());
    }
}

// The denominators are cut, not rounded, so 499.9 prints as 1:499.
TEST_F(DmPrimitivesTest, ScaleCaptionsTruncateTheDenominators) {
    p.pub.dHorzScale = 499.9;
    p.pub.dVertScale = 50;
    p.Register();
    // A head width of 30 mm, used by the layout of the second style.
    GetDmCtData()->GetTableHead()->dHeadValue = 30;
    EXPECT_EQ(DrawScaleCaptions(), 1);
    std::vector<Text> t = texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, L"Kelvo纵断面图");
    EXPECT_EQ(t[0].height, 4);
    EXPECT_EQ(t[1].text, L"横  1:499");
    EXPECT_EQ(t[2].text, L"竖  1:50");
    EXPECT_EQ(t[1].x, t[2].x);
    // The two captions stand 5.2 apart. The first one's y is the corner's 2000, less 20, plus 2.4.
    EXPECT_NEAR(t[2].y - t[1].y, 5.2, 1e-9);
    EXPECT_NEAR(t[1].y, 2000 - 20 + 2.4, 1e-9);
    EXPECT_EQ(polylines().size(), 2u);
    // Captions are never recorded in the drawn-entity list.
    EXPECT_TRUE(list.GetIds().empty());

    clearModelSpace();
    stuDmBzStyle style;
    // With this second style the title is dropped, and the captions move beside the grid with one
    // of them turned upright.
    style.nBzStyle2 = 7;
    GetDmCtData()->SetBzStyle(style);
    EXPECT_EQ(DrawScaleCaptions(), 1);
    // The default style is put back before reading, so the shared data holds the default again.
    GetDmCtData()->SetBzStyle(stuDmBzStyle());
    t = texts();
    ASSERT_EQ(t.size(), 2u);
    // Grid origin (1000, 2030), ruler gap 10 (one step), head 30 mm wide.
    EXPECT_EQ(t[0].text, L"横  1:499");
    EXPECT_DOUBLE_EQ(t[0].x, 1000 - 40);
    EXPECT_DOUBLE_EQ(t[0].y, 2030 - 7.5 + 1);
    EXPECT_DOUBLE_EQ(t[1].x, 1000 - 40 - 1);
    EXPECT_DOUBLE_EQ(t[1].rotation, std::numbers::pi / 2);
    EXPECT_EQ(polylines().size(), 4u);
}

TEST_F(DmPrimitivesTest, AFailedAppendLeavesNothingBehind) {
    {
        // Holding model space open for write makes each primitive's own write open fail.
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);  // held open
        cadhost::CapturedOutput output;
        EXPECT_TRUE(DrawCenteredText(L"X", AcGePoint3d(), 1).isNull());
        EXPECT_TRUE(DrawWidthLine(AcGePoint3d(), AcGePoint3d(1, 0, 0), 1, 0).isNull());
        // Each failed call prints one message and returns a null id.
        EXPECT_EQ(output.text(), "\n 写方式打开写方式模形空间失败\n 写方式打开写方式模形空间失败");
    }
    EXPECT_TRUE(modelSpace().empty());
    EXPECT_TRUE(list.GetIds().empty());
}

TEST(DmSupport, NamesRoundingAndSheets) {
    EXPECT_EQ(GetSectionTypeName(0), CString(L"中桩断面"));
    EXPECT_EQ(GetSectionTypeName(5), CString(L"相对投影断面"));
    // A type outside the known range gets the fallback name.
    EXPECT_EQ(GetSectionTypeName(6), CString(L"无效断面类型"));

    struct Round {
        double value, step;
        int up;
        double result;
    };
    // With up = 1 the value goes to the larger multiple, with 0 to the smaller one, and that holds
    // for negative values too: −45 goes to −40 with up and −60 without. Exact multiples stay as
    // they are.
    const Round kRounds[] = {{45, 20, 1, 60}, {45, 20, 0, 40}, {40, 20, 1, 40}, {40, 20, 0, 40},
                             {-45, 20, 0, -60}, {-45, 20, 1, -40}};
    for (const Round& r : kRounds) EXPECT_EQ(RoundToMultiple(r.value, r.step, r.up), r.result) << r.value << r.up;

    struct Sheet {
        double length, width;
        int orientation;
        bool found;
        double sheetLength, sheetWidth;
    };
    const Sheet kSheets[] = {
        {100, 100, 0, true, 297, 210},                // upright A4
        {500, 300, 2, true, 594, 420},                // A2 unlengthened
        {1600, 700, 0, true, 1189 * 1.625, 841},      // A0 has no factor 0.5
        {100, 900, 0, false, 170, 940},               // nothing is wide enough
        {300, 500, 1, true, 594, 420},                // portrait: exchanged
    };
    for (const Sheet& s : kSheets) {
        SCOPED_TRACE(s.length);
        double length = 0, width = 0;
        // When no sheet fits, false is returned, yet the output sizes are still written (170 × 940
        // here).
        EXPECT_EQ(GetStdSheetSize(s.length, s.width, s.orientation, length, width), s.found);
        EXPECT_DOUBLE_EQ(length, s.sheetLength);
        EXPECT_DOUBLE_EQ(width, s.sheetWidth);
    }
    std::vector<stuDmPaperSize> table;
    EXPECT_EQ(FillPaperSizes(table), 1);
    EXPECT_EQ(table.size(), 5u);

    stuDmPubParam pub;
    stuDmCtParam ct;
    // Plan sheet mode needs the plan-profile section type and also a nonzero nCtFlag1.
    EXPECT_EQ(IsPlanSheetMode(pub, ct), 0);
    pub.nSectionType = kDmPlanProfile;
    EXPECT_EQ(IsPlanSheetMode(pub, ct), 1);
    ct.nCtFlag1 = 0;
    EXPECT_EQ(IsPlanSheetMode(pub, ct), 0);
}

TEST_F(DmPrimitivesTest, InsertLayoutFrameAndTexts) {
    // Reads CMDECHO back, to show that the command insert leaves the echo setting as it found it.
    const auto echo = [] {
        resbuf value{};
        acedGetVar(L"CMDECHO", &value);
        return value.resval.rint;
    };
    resbuf on{};
    on.restype = RTSHORT;
    on.resval.rint = 1;
    acedSetVar(L"CMDECHO", &on);
    // A block file that does not exist yields a null id.
    EXPECT_TRUE(InsertDwgByCommand(blockFile(L"Missing"), AcGePoint3d(), 1, 1, 0, true).isNull());
    const AcDbObjectId ref = InsertDwgByCommand(blockFile(L"DMFH"), AcGePoint3d(5, 6, 0), 2, 3, 0.5, true);
    ASSERT_FALSE(ref.isNull());
    EXPECT_EQ(echo(), 1);
    {
        AcDbObjectPointer<AcDbBlockReference> block(ref, AcDb::kForRead);
        ASSERT_EQ(block.openStatus(), Acad::eOk);
        EXPECT_EQ(block->position(), AcGePoint3d(5, 6, 0));
        EXPECT_DOUBLE_EQ(block->scaleFactors().sy, 3);
        EXPECT_DOUBLE_EQ(block->rotation(), 0.5);
    }
    // Only the inserted reference is recorded.
    EXPECT_EQ(list.GetIds(), std::vector<AcDbObjectId>{ref});

    EXPECT_TRUE(AddCentredText(L"", AcGePoint3d(), 0, 2).isNull());
    AddCentredText(L"T", AcGePoint3d(1, 1, 0), 0, 2);
    AddDmText(L"U", AcGePoint3d(2, 2, 0), 2.5, 2, 1, 0, 0.8);
    const std::vector<Text> t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].vertical, 2);
    EXPECT_EQ(t[1].horizontal, 2);
    // Neither AddCentredText nor AddDmText adds to the list, so it still holds only the block
    // reference.
    EXPECT_EQ(list.GetIds().size(), 1u);

    AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
    const AcDbObjectId block = GetOrCreateLayout(L"纵断裁图");
    ASSERT_FALSE(block.isNull());
    // A newly created layout is not made current; only a later lookup of an existing layout
    // switches to it.
    EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());  // not made current
    {
        AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForRead);
        EXPECT_EQ(std::wstring(record->name()), L"*Paper_Space0");
        EXPECT_EQ(record->getLayoutId(), layouts->findLayoutNamed(L"纵断裁图"));
    }
    EXPECT_EQ(GetOrCreateLayout(L"纵断裁图"), block);
    EXPECT_EQ(db->currentSpaceId(), block);  // an existing one is

    AcGePoint3d p1(7, 7, 7), p2;
    double a = 0, b = 0, c = 0, d = 0;
    stuDmCtParam ct;
    ct.nTitleStyle = 8;
    // For a 420 × 297 frame, the corner and the four sizes are returned through the reference
    // arguments, and the first point is reset to the insertion point.
    ASSERT_EQ(DrawTukuang(AcGePoint3d(0, 0, 0), ct, p.pub, 420, 297, p1, p2, a, b, c, d, true, L"A", L"B"), 1);
    EXPECT_EQ(p1, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(p2, AcGePoint3d(25, 10, 0));
    EXPECT_EQ(a, 385);
    EXPECT_EQ(b, 277);
    EXPECT_EQ(c, 50);
    EXPECT_EQ(d, 20);
    // A zero frame length returns 0.
    EXPECT_EQ(DrawTukuang(AcGePoint3d(), ct, p.pub, 0, 297, p1, p2, a, b, c, d, true, L"A", L"B"), 0);
}

TEST(DmSupport, AMalformedFrameAnswerIsAFailure) {
    ads_point corner = {1, 2, 0};
    struct Case {
        const char* what;
        resbuf* answer;
        int result;
        bool message;
    };
    // An answer must be exactly two 3D points followed by four reals. A wrong type, a missing item
    // or an extra item each gives 0 and a message, while a null answer gives 0 without a message.
    const Case kCases[] = {
        {"a real for the second point",
         acutBuildList(RT3DPOINT, corner, RTREAL, 1.0, RTREAL, 1.0, RTREAL, 1.0, RTREAL, 1.0, RTREAL, 1.0, 0), 0, true},
        {"one real short", acutBuildList(RT3DPOINT, corner, RT3DPOINT, corner, RTREAL, 1.0, RTREAL, 1.0, RTREAL, 1.0, 0),
         0, true},
        {"one item more",
         acutBuildList(RT3DPOINT, corner, RT3DPOINT, corner, RTREAL, 1.0, RTREAL, 1.0, RTREAL, 1.0, RTREAL, 1.0,
                       RTREAL, 1.0, 0),
         0, true},
        {"no answer", nullptr, 0, false},
        {"well formed",
         acutBuildList(RT3DPOINT, corner, RT3DPOINT, corner, RTREAL, 3.0, RTREAL, 4.0, RTREAL, 5.0, RTREAL, 6.0, 0), 1,
         false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        AcGePoint3d p1(7, 7, 7), p2(7, 7, 7);
        double a = 7, b = 7, cc = 7, d = 7;
        cadhost::CapturedOutput output;
        EXPECT_EQ(ReadTukuangAnswer(c.answer, p1, p2, a, b, cc, d), c.result);
        EXPECT_EQ(output.text(), c.message ? "图绘制程序返回的参数不正确!" : "");
        // The outputs start at 7 so that a failure can be seen to leave them untouched. On success
        // the first point and the last real, 6, are copied out.
        EXPECT_EQ(p1, c.result ? AcGePoint3d(1, 2, 0) : AcGePoint3d(7, 7, 7));
        EXPECT_EQ(d, c.result ? 6 : 7);
    }
}

}  // namespace
