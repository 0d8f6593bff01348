/*
 * Tests that a ground-elevation file, written in UTF-8 or GBK, is read into records of chainage,
 * elevation and an optional second elevation, and answers queries for one chainage, for the
 * stretch between two chainages, and for a list of chainages. Each test writes its text to a
 * scratch file through the fixture's open and builds a CQvGxNatureElevFile from the returned path.
 * Further tests check how rejected lines are reported, how records are printed, and that copies
 * stay independent.
 */
#include "QvGxNatureElevFile.h"

#include "CommandLineOutput.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The z that a point without a second elevation comes back with; print shows it as -1e+09.
constexpr double kMissing = -999999999;

// step is expected only on a point that sits on a record with a distinct second elevation.
struct Expected { double x, y, z; bool step; };

void expectPoint(const tdfBgzData& p, const Expected& e, const std::string& label) {
    EXPECT_DOUBLE_EQ(p.x, e.x) << label;
    // y is interpolated, so it is compared within 1e-9. For example, 15 lies between the step's
    // second elevation 7 at 10 and 8 at 20, which gives 7.5.
    EXPECT_NEAR(p.y, e.y, 1e-9) << label;
    EXPECT_DOUBLE_EQ(p.z, e.z) << label;
    EXPECT_EQ(p.step, e.step) << label;
}

std::vector<double> chainagesOf(const std::vector<tdfBgzData>& points) {
    std::vector<double> out;
    for (const tdfBgzData& p : points) out.push_back(p.x);
    return out;
}

class NatureElevFileTest : public ::testing::Test {
protected:
    CQvGxNatureElevFile open(const std::wstring& text,
                             ScratchFiles::Encoding encoding = ScratchFiles::Utf8) {
        // Rewrites road.bgz in the given encoding and opens the path that write returns.
        return CQvGxNatureElevFile(files.write("road.bgz", text, encoding));
    }

    ScratchFiles files;
};

TEST_F(NatureElevFileTest, GroundAtAChainage) {
    // clamp moves a chainage outside the data onto the nearest end record. When found is false,
    // only the return value is checked.
    struct Case { const char* label; std::wstring text; double x; bool clamp; bool found; Expected point; };
    const std::wstring stepped = L"(0 5)\n(10 6 7)\n(20 8)\n";
    // The two records at chainage 10, in file order, act as one step from 6 to 7. Because (10 6)
    // comes before (0 5), records need not be in chainage order.
    const std::wstring twoLines = L"(10 6)\n(0 5)\n(10 7)\n(20 8)\n";
    const Case cases[] = {
        {"after a step", stepped, 15, false, true, {15, 7.5, kMissing, false}},
        {"at a step", stepped, 10, false, true, {10, 6, 7, true}},
        {"before a step", stepped, 5, false, true, {5, 5.5, kMissing, false}},
        {"at the last point", stepped, 20, false, true, {20, 8, kMissing, false}},
        {"before the data", stepped, -5, false, false, {}},
        // A chainage worked out from a point (K0+300 as 299.99999999994)
        // within 0.001 of an end point is that point.
        {"a hair before the first point", L"300 13.5\n400 14\n", 299.99999999994, false, true,
         {300, 13.5, kMissing, false}},
        {"a hair after the last point", stepped, 20.0009, false, true, {20, 8, kMissing, false}},
        {"0.0011 before the first point", stepped, -0.0011, false, false, {}},
        {"before the data, clamped", stepped, -5, true, true, {0, 5, kMissing, false}},
        {"after the data, clamped", stepped, 25, true, true, {20, 8, kMissing, false}},
        {"after the data", stepped, 25, false, false, {}},
        {"two lines at one chainage", twoLines, 10, false, true, {10, 6, 7, true}},
        {"after two lines at one chainage", twoLines, 15, false, true, {15, 7.5, kMissing, false}},
        {"equal second elevation", L"(0 5 5.0000001)\n(10 6)\n", 0, false, true, {0, 5, kMissing, false}},
        {"one record", L"(10 6)\n", 10, false, false, {}},
        {"one record, clamped", L"(10 6)\n", 99, true, true, {10, 6, kMissing, false}},
        {"no record", L"\n", 0, true, false, {}},
    };
    for (const Case& c : cases) {
        // Both encodings of the same text must give the same answer.
        for (auto encoding : {ScratchFiles::Utf8, ScratchFiles::Gbk}) {
            const CQvGxNatureElevFile file = open(c.text, encoding);
            tdfBgzData out;
            ASSERT_EQ(file.GetBgzData(c.x, out, c.clamp), c.found) << c.label;
            if (c.found) expectPoint(out, c.point, c.label);
        }
    }
}

// The result holds the two ends, interpolated, with every record strictly between them. The call
// order of the ends does not matter, and an end beyond the data is replaced by the end record;
// -5..15 gives 0, 10, 15.
TEST_F(NatureElevFileTest, LineBetweenTwoChainagesTakesEndRecordsBeyondTheData) {
    const CQvGxNatureElevFile file = open(L"(0 5)\n(10 6 7)\n(20 8)\n(30 9)\n");
    struct Case { double x1, x2; std::vector<double> chainages; };
    const Case cases[] = {
        {5, 25, {5, 10, 20, 25}},
        {25, 5, {5, 10, 20, 25}},
        {-5, 15, {0, 10, 15}},
        {15, 40, {15, 20, 30}},
        {10, 20, {10, 20}},
        {-5, 40, {0, 10, 20, 30}},
    };
    for (const Case& c : cases) {
        // Starts with two entries so the check shows the result replaces them: 10..20 gives
        // exactly 10 and 20.
        std::vector<tdfBgzData> line(2);
        ASSERT_TRUE(file.GetBgzData(c.x1, c.x2, line)) << c.x1 << ".." << c.x2;
        EXPECT_EQ(chainagesOf(line), c.chainages) << c.x1 << ".." << c.x2;
    }
}

// Without clamp, 50 and -1 are dropped and the call still succeeds. With clamp they become 10 and
// 0, kept in the order asked, and the three entries held before are replaced.
TEST_F(NatureElevFileTest, ListOfChainagesReplacesTheOutput) {
    const CQvGxNatureElevFile file = open(L"(0 5)\n(10 6)\n");
    std::vector<tdfBgzData> out(3);
    EXPECT_TRUE(file.GetBgzData(std::vector<double>{5, 50, -1}, out, false));
    EXPECT_EQ(chainagesOf(out), (std::vector<double>{5}));
    EXPECT_TRUE(file.GetBgzData(std::vector<double>{5, 50, -1}, out, true));
    EXPECT_EQ(chainagesOf(out), (std::vector<double>{5, 10, 0}));
}

TEST_F(NatureElevFileTest, MissingOrEmptyFilesHaveNoRecords) {
    // A missing file, an empty file, and one with only a non-numeric heading and a blank line all
    // hold no records, so every query fails, even a clamped one.
    for (const CQvGxNatureElevFile& file :
         {CQvGxNatureElevFile(files.path("none.bgz")), open(L""), open(L"地面线\n\n")}) {
        EXPECT_FALSE(file.Ok());
        tdfBgzData out;
        EXPECT_FALSE(file.GetBgzData(0, out, true));
        std::vector<tdfBgzData> line;
        EXPECT_FALSE(file.GetBgzData(0, 10, line));
    }
}

// A number the ground would come out infinite or NaN from: no record is kept,
// and the message names the line.
TEST_F(NatureElevFileTest, LinesGivingNoFiniteElevationLeaveNoRecordsAndAreNamed) {
    struct Case {
        const char* what;
        std::wstring text;
        // Any other value is the line that is named.
        int line;  // 0: read
    };
    const Case kCases[] = {
        {"an elevation of 1e308", L"(0 5)\n(10 1e308)\n", 2},
        {"a second elevation of -inf", L"(0 5)\n\n(10 6 -inf)\n", 3},
        {"a chainage of nan", L"(nan 5)\n", 1},
        {"the largest there is, and the rest of a long line", L"(-1e7 1e7 -1e7 1e300)\n", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        cadhost::CapturedOutput out;
        const CString path = files.write("road.bgz", c.text);
        const CQvGxNatureElevFile file(path);
        // In the first two cases the good (0 5) before the bad line is not kept either, so Ok is
        // false.
        EXPECT_EQ(file.Ok(), c.line == 0);
        if (c.line == 0) continue;
        // The line number counts blank lines, as the 3 in the second case shows.
        EXPECT_EQ(out.text(), cadhost::wideToUtf8(L"\n标高文件" + std::wstring(path.GetString()) + L"第" +
                                                  std::to_wstring(c.line) + L"行数据错误!"));
    }
}

TEST_F(NatureElevFileTest, PrintsEveryRecordBetweenRules) {
    const CQvGxNatureElevFile file = open(L"(10 6 7)\n(0 5.5)\n");
    cadhost::CapturedOutput output;
    file.print();
    const std::string rule(51, '=');
    // Records print sorted by chainage, one per line, between rules of 51 '='; output starts with
    // a newline and ends without one.
    EXPECT_EQ(output.text(), "\n" + rule + "\n(0, 5.5, -1e+09)\n(10, 6, 7)\n" + rule);
}

TEST_F(NatureElevFileTest, CopiesAreIndependent) {
    CQvGxNatureElevFile source = open(L"(0 5)\n(10 6)\n");
    {
        // The copy and the object assigned from it are destroyed before source is queried again.
        CQvGxNatureElevFile copy = source;
        CQvGxNatureElevFile assigned(files.path("none.bgz"));
        assigned = copy;
        EXPECT_TRUE(assigned.Ok());
    }
    tdfBgzData out;
    ASSERT_TRUE(source.GetBgzData(5, out, false));
    EXPECT_DOUBLE_EQ(out.y, 5.5);
}

}  // namespace
