/*
 * Checks the elevation-file reader at two levels: single lines through ReadElevFileLine, with the
 * kind, values and field count each gives, and whole scratch files through ReadElevFileRows and
 * ReadGradePoints, with the refused line number and the grade points built.
 */
#include "ElevFileRows.h"

#include "ScratchFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QVOLD::ElevLine;

// What each line gives: text read as a number never moves an elevation
// without a word, and headings and comments are no grade points.
TEST(ElevFileRows, EachLineIsReadWhollyAsNumbersSkippedOrRefused) {
    struct Case {
        std::wstring text;
        ElevLine kind;
        std::vector<double> values = {};
        int fields = 0;
    };
    // Skipped lines hold fewer than two fields or no number among the first three; refused lines
    // hold a number beside a field that is not one or lies beyond 1e7, so "nan 8" is refused while
    // "桩号 高程 半径" is skipped.
    const Case kCases[] = {
        {L"300 9.500 4000", ElevLine::kRow, {300, 9.5, 4000}, 3},
        {L"(0 8.000)", ElevLine::kRow, {0, 8}, 2},
        {L"  ( 100\t12 )  ", ElevLine::kRow, {100, 12}, 2},
        {L"100 12 13 9", ElevLine::kRow, {100, 12, 13}, 4},
        {L"0 10 0 1 x", ElevLine::kRow, {0, 10, 0}, 5},  // the fields past the third are not read
        {L"1e3 -.5 +2.", ElevLine::kRow, {1000, -0.5, 2}, 3},
        {L"0 8.000 # the start", ElevLine::kRow, {0, 8}, 2},
        {L"-1e7 1e7", ElevLine::kRow, {-1e7, 1e7}, 2},
        {L"# JIANSHE profile (samples/road.dxf): chainage, design elevation, vertical-curve radius",
         ElevLine::kSkipped},
        {L"# 0 8.000", ElevLine::kSkipped},
        {L"桩号 高程 半径", ElevLine::kSkipped},
        {L"ROAD1 design profile, 3 points", ElevLine::kSkipped},  // a number only past the third field
        {L"12", ElevLine::kSkipped},
        {L"", ElevLine::kSkipped},
        {L"()", ElevLine::kSkipped},
        {L"13OO 8.000", ElevLine::kRefused},
        {L"300 23.0O0", ElevLine::kRefused},
        {L"0 12,5", ElevLine::kRefused},
        {L"K0+000 8.000", ElevLine::kRefused},
        {L"100 12 五百", ElevLine::kRefused},
        {L"0 nan", ElevLine::kRefused},
        {L"0 -1e999", ElevLine::kRefused},
        {L"0 1e308", ElevLine::kRefused},
        {L"0 10 1.0000001e7", ElevLine::kRefused},
        {L"0 0x10", ElevLine::kRefused},
        {L"0 inf", ElevLine::kRefused},
        {L"nan 8", ElevLine::kRefused},
        {std::wstring(L"0 -1\0" L"5", 6), ElevLine::kRefused},  // not -1
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.text));
        QVOLD::ElevFileRow row;
        // ASSERT ends the case on a wrong kind, since its values would mean nothing then.
        ASSERT_EQ(QVOLD::ReadElevFileLine(CString(c.text), row), c.kind);
        if (c.kind != ElevLine::kRow) continue;
        EXPECT_EQ(row.values, c.values);
        EXPECT_EQ(row.fields, c.fields);
    }
}

TEST(ElevFileRows, AFileIsRefusedAtItsFirstBadLineAndGradePointsFollowTheFieldCount) {
    ScratchFiles files;
    std::vector<QVOLD::ElevFileRow> rows;
    int badLine = -1;
    EXPECT_EQ(QVOLD::ReadElevFileRows(files.write("a.bgs", L"# heading\n0 8\n\n300 13OO\n400 x9\n"), rows, badLine),
              QVOLD::ElevFileFault::kBadLine);
    EXPECT_EQ(badLine, 4);
    EXPECT_TRUE(rows.empty());
    // A missing file gives kUnreadable rather than kBadLine.
    EXPECT_EQ(QVOLD::ReadElevFileRows(files.path("none.bgs"), rows, badLine), QVOLD::ElevFileFault::kUnreadable);

    std::vector<QVOLD::GradePoint> points;
    // Two fields give radius 0, three a radius, four two points at chainage 400 (elevations 9 and
    // 10), and five the first three values.
    ASSERT_EQ(QVOLD::ReadGradePoints(files.write("b.bgs", L"# h\n0 8\n300 9.5 4000\n400 9 10 7\n500 9 0 0 1\n"),
                                     points, badLine),
              QVOLD::ElevFileFault::kNone);
    EXPECT_EQ(badLine, 0);
    const std::vector<std::vector<double>> expected = {{0, 8, 0}, {300, 9.5, 4000}, {400, 9, 0}, {400, 10, 0},
                                                       {500, 9, 0}};
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ((std::vector<double>{points[i].x, points[i].y, points[i].r}), expected[i]) << i;

    // A negative radius is refused at its line even though every field is a number.
    EXPECT_EQ(QVOLD::ReadGradePoints(files.write("c.bgs", L"0 8\n300 9.5 -4000\n"), points, badLine),
              QVOLD::ElevFileFault::kBadLine);
    EXPECT_EQ(badLine, 2);
    EXPECT_TRUE(points.empty());
}

}  // namespace
