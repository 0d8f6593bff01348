// How one end-elevation label is laid out: its direction, text point,
// alignment, leader lines and text, drawn into the recording world draw.

#include "DimXdBg.h"
#include "DuctBankEnds.h"
#include "EndElevFixture.h"
#include "RecordingWorldDraw.h"
#include "CommandLineOutput.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// At output scale 500, one paper millimetre is 500 / 1000 = 0.5 drawing units. This is the offset
// the text keeps from ptDim along each axis.
constexpr double kDimDis = 0.5;  // output scale 500

using LabelGeometry = EndElevTest;

TEST_F(LabelGeometry, StyleSideAndPipeDirectionTable) {
    const double s = std::sqrt(0.5);
    const struct {
        const char* name;
        AcGePoint3d from, to;  // the duct bank
        int style;
        AcGePoint3d ptDim;
        double rotation;  // of the text
        AcGeVector3d u;   // the label direction
        bool forward;
        int lines;
    } kCases[] = {
        {"Y forward", {0, 0, 0}, {100, 0, 0}, 0x41, {110, 5, 0}, 0, {1, 0, 0}, true, 2},
        {"Y backward", {0, 0, 0}, {100, 0, 0}, 0x41, {90, 5, 0}, 0, {1, 0, 0}, false, 2},
        {"P forward along the pipe", {0, 0, 0}, {100, 100, 0}, 0x81, {110, 115, 0}, kPi / 4, {s, s, 0}, true, 2},
        {"P on a north-east to south-west duct bank turned", {200, 200, 0}, {100, 100, 0}, 0x81, {95, 90, 0},
         kPi / 4, {s, s, 0}, false, 2},
        {"P exactly across the reference reads upward", {50, 100, 0}, {50, 0, 0}, 0x81, {45, 10, 0}, kPi / 2,
         {0, 1, 0}, true, 2},
        {"H backward", {0, 0, 0}, {100, 100, 0}, 0x40, {80, 120, 0}, 0, {1, 0, 0}, false, 0},
        {"Enter: along the pipe without a leader", {0, 0, 0}, {100, 100, 0}, 0x80, {110, 100, 0}, kPi / 4,
         {s, s, 0}, true, 0},
    };
    // Each case starts from a new drawing at scale 500, so the drawing holds only that case's duct
    // bank.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        newDrawing();
        setOutputScale(500);
        stuContext context;
        context.idPg = ductBank({c.from, c.to}, 10.5, 12.3456);
        context.nDimStyle = c.style;
        // The pick is the duct bank's own end point c.to, so the nearest end is the end (nAt 1).
        ASSERT_EQ(FindNearestEnd(context, c.to), Acad::eOk);
        ASSERT_EQ(context.nAt, 1);
        context.ptDim = c.ptDim;

        CDimXdBg label(context);
        ASSERT_TRUE(label.ComputeLabelValue());
        label.CalcLabelDirection();
        cadhost::RecordingWorldDraw preview;
        label.DrawLabel(&preview);

        // The end elevation 12.3456 is rounded to two decimals, giving "12.35".
        EXPECT_EQ(label.strText, CString(L"12.35"));  // the shipped two decimals
        EXPECT_TRUE(label.vecDim.normal().isEqualTo(c.u));
        // w is perpendicular to the label direction u. The text point sits kDimDis along w and
        // kDimDis along u in the label's sense. For "Y forward" the leader end is (110 +
        // dLeaderLen, 5, 0).
        const AcGeVector3d w = c.u.perpVector();
        const double sense = c.forward ? 1 : -1;
        EXPECT_TRUE(label.ptText.isEqualTo(c.ptDim + kDimDis * w + sense * kDimDis * c.u));
        EXPECT_TRUE(label.ptLeaderEnd.isEqualTo(c.ptDim + sense * label.dLeaderLen * c.u));
        // Forward labels are left-aligned and backward ones right-aligned, so the text always
        // grows away from ptDim in the label's sense.
        EXPECT_EQ(label.nHorzMode, c.forward ? AcDb::kTextLeft : AcDb::kTextRight);
        EXPECT_EQ(label.nVertMode, AcDb::kTextBottom);

        int texts = 0, lines = 0;
        for (const cadhost::DrawnPrimitive& p : preview.primitives()) {
            if (p.kind == cadhost::DrawnPrimitive::Text) {
                ++texts;
                EXPECT_EQ(p.text, L"12.35");
                EXPECT_NEAR(p.height, 1.4, 1e-9);
                // The text runs along u and ends exactly where the underline does.
                std::vector<double> along;
                // Each text corner is projected onto u, measured from ptDim. The outermost
                // projection in the label's sense must equal the signed leader length, so the text
                // ends where the underline does.
                for (const AcGePoint3d& corner : p.points) along.push_back((corner - c.ptDim).dotProduct(c.u));
                const double farEnd = c.forward ? *std::max_element(along.begin(), along.end())
                                                : *std::min_element(along.begin(), along.end());
                EXPECT_NEAR(farEnd, sense * label.dLeaderLen, 1e-6);
                // The baseline runs from the first corner to the second, so its angle is the text
                // rotation.
                const AcGeVector3d baseline = p.points[1] - p.points[0];
                EXPECT_NEAR(std::atan2(baseline.y, baseline.x), c.rotation, 1e-9);
            } else if (p.kind == cadhost::DrawnPrimitive::Polyline) {
                ++lines;
            }
        }
        EXPECT_EQ(texts, 1);
        // In this table, the leader styles 0x41 and 0x81 draw two polylines, while 0x40 and 0x80
        // draw none.
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(LabelGeometry, PickHalfwayLabelsTheStart) {
    stuContext context;
    context.idPg = ductBank({{0, 0, 0}, {100, 0, 0}}, 10, 11);
    // (50, 30, 7) is equally far from both ends, and this tie goes to the start (nAt 0). Moving
    // the pick 0.001 to the right picks the end instead.
    ASSERT_EQ(FindNearestEnd(context, AcGePoint3d(50, 30, 7)), Acad::eOk);
    EXPECT_EQ(context.nAt, 0);
    EXPECT_EQ(context.ptAt, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(CString(context.kind()), L"xdbg_st");
    ASSERT_EQ(FindNearestEnd(context, AcGePoint3d(50.001, 30, 0)), Acad::eOk);
    EXPECT_EQ(CString(context.kind()), L"xdbg_ed");
}

// Only a whole number from 0 to 15 is accepted, and surrounding spaces are allowed, so " 4 " gives
// 4. Empty, signed, too large, exponent, "nan" and fractional texts give 3.
TEST(ElevDecimals, SettingTextToCount) {
    // A text that is no count from 0 to 15 is said, naming the file and key,
    // and the documented 3 taken.
    const struct {
        const wchar_t* text;
        int decimals;
        bool said;
    } kCases[] = {{L"2", 2, false},     {L"abc", 3, true},   {L"", 3, true},     {L"-2", 3, true},
                  {L"40", 3, true},     {L" 4 ", 4, false},  {L"1e308", 3, true}, {L"nan", 3, true},
                  {L"2.5", 3, true},    {L"15", 15, false},  {L"0", 0, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.text));
        cadhost::CapturedOutput out;
        EXPECT_EQ(ElevDecimalsFrom(c.text), c.decimals);
        // A rejected text produces one message naming the file, the key and the text. An accepted
        // one prints nothing at all.
        if (c.said) {
            EXPECT_NE(out.text().find("VemkSet.ini中[Dimension] ElevDimXsw=" + cadhost::wideToUtf8(c.text) +
                                      "不可用，取默认值3!"),
                      std::string::npos)
                << out.text();
        } else {
            EXPECT_EQ(out.text(), "");
        }
    }
}

}  // namespace
