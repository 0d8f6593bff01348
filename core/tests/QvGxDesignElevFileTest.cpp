/*
 * Tests the reader for a road's design elevation file: grade points of chainage, elevation and
 * vertical-curve radius, sorted by chainage, and the queries built on them. Files are written to a
 * scratch folder in the encoding each case names, then read by the constructor, which reports the
 * first line it refuses on the command line and leaves Ok false. Queries cover the grade line at a
 * chainage or between two, the vertical curve at each inner grade point, the slopes and straight
 * lengths around it, and inserting and writing points back. A file that is missing or refused
 * answers every query with false or zero.
 */
#include "QvGxDesignElevFile.h"

#include "CommandLineOutput.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The value the radius and length queries write when an index is outside the data.
constexpr double kMissing = -999999999;

std::vector<double> chainagesOf(const std::vector<tdfBgsData>& points) {
    std::vector<double> out;
    for (const tdfBgsData& p : points) out.push_back(p.x);
    return out;
}

class DesignElevFileTest : public ::testing::Test {
protected:
    // Always writes to road.bgs, so each call overwrites the file from the previous call.
    CQvGxDesignElevFile open(const std::wstring& text,
                             ScratchFiles::Encoding encoding = ScratchFiles::Utf8) {
        return CQvGxDesignElevFile(files.write("road.bgs", text, encoding));
    }

    ScratchFiles files;
    // A crest: grades +2% and -2% meeting at 100 on a 500 m curve.
    const std::wstring crest = L"(0 10 0)\n(100 12 500)\n(200 10 0)\n";
};

TEST_F(DesignElevFileTest, GradeLineAtAChainage) {
    const CQvGxDesignElevFile file = open(crest);
    ASSERT_TRUE(file.Ok());
    struct Case { double x; bool found; double chainage = 0, elevation = 0, radius = 0; };
    // Between points the elevation is linear: at 50, 10 + 0.02 × 50 = 11; at 150, 12 − 0.02 × 50 =
    // 11. Off a grade point the radius is 0.
    const Case cases[] = {
        {50, true, 50, 11, 0},
        {100, true, 100, 12, 500},
        {100.0005, true, 100, 12, 500},  // within 0.001: the stored point
        {0, true, 0, 10, 0},
        {200, true, 200, 10, 0},
        {150, true, 150, 11, 0},
        // A chainage worked out from a point lands a hair off the file's end
        // points: within 0.001 it is the end point, beyond it out of range.
        {-0.0001, true, 0, 10, 0},
        {200.0009, true, 200, 10, 0},
        {-0.0011, false},
        {200.0011, false},
        {250, false},
    };
    for (const Case& c : cases) {
        tdfBgsData out;
        ASSERT_EQ(file.GetBgsData(c.x, out), c.found) << c.x;
        if (!c.found) continue;
        // The result keeps the stored chainage within 0.001, so 100.0005 gives back 100.
        EXPECT_DOUBLE_EQ(out.x, c.chainage) << c.x;
        EXPECT_NEAR(out.y, c.elevation, 1e-9) << c.x;
        EXPECT_DOUBLE_EQ(out.z, c.radius) << c.x;
    }
}

TEST_F(DesignElevFileTest, VerticalCurveOfACrestAndASag) {
    const CQvGxDesignElevFile file = open(crest);
    // On the crest the grade goes from +2% to −2% at chainage 100 with radius 500.
    double a = 0, e = 0, h = 0, t = 0, k = 0, from = 0, to = 0;
    ASSERT_TRUE(file.GetAngle(1, a));
    EXPECT_NEAR(a, 0.039979, 1e-6);
    ASSERT_TRUE(file.GetE(1, e));
    EXPECT_NEAR(e, 0.09991, 1e-5);
    ASSERT_TRUE(file.GetT(1, t));
    // T is the radius times the tangent of half the angle and K is the radius times the angle,
    // each to 1e-12.
    EXPECT_NEAR(t, 500 * std::tan(a / 2), 1e-12);
    ASSERT_TRUE(file.GetK(1, k));
    EXPECT_NEAR(k, 500 * a, 1e-12);
    ASSERT_TRUE(file.GetDeltaX(1, h));
    EXPECT_NEAR(h, 9.9955, 1e-4);
    ASSERT_TRUE(file.GetRange(1, from, to));
    // The curve runs from 100 − h to 100 + h, about 90.0045 to 109.9955.
    EXPECT_NEAR(from, 100 - h, 1e-12);
    EXPECT_NEAR(to, 100 + h, 1e-12);

    struct Case { double x; double dy; };
    // The correction follows E × (1 − |x − 100| / h)²: at 95 or 105, 0.09991 × (1 − 5/9.9955)² ≈
    // 0.02496. A crest lowers the line and a sag raises it; outside the curve the correction is 0.
    const Case crestCases[] = {{100, -0.09991}, {95, -0.02496}, {105, -0.02496}, {150, 0}, {0, 0}, {300, 0}};
    for (const Case& c : crestCases) EXPECT_NEAR(file.CalDeltaY(c.x), c.dy, 1e-5) << c.x;

    const CQvGxDesignElevFile sag = open(L"(0 10 0)\n(100 8 500)\n(200 10 0)\n");
    EXPECT_NEAR(sag.CalDeltaY(100), 0.09991, 1e-5);
    EXPECT_NEAR(sag.CalDeltaY(95), 0.02496, 1e-5);
}

TEST_F(DesignElevFileTest, CurveQueriesOnlyAtInnerGradePoints) {
    const CQvGxDesignElevFile file = open(crest);
    double v = 123;
    // Index 0 and the last index are end points with no curve, and −1 and 3 are outside the data,
    // so each curve query fails.
    for (int i : {-1, 0, 2, 3}) {
        EXPECT_FALSE(file.GetAngle(i, v)) << i;
        EXPECT_FALSE(file.GetE(i, v)) << i;
        double from = 0, to = 0;
        EXPECT_FALSE(file.GetRange(i, from, to)) << i;
        v = 123;
        EXPECT_FALSE(file.GetDeltaY(i, 0, v)) << i;
        EXPECT_EQ(v, 123) << i;  // left unchanged when there is no curve to compute
        // The half length is the one query that succeeds there, giving 0.
        EXPECT_TRUE(file.GetDeltaX(i, v)) << i;
        EXPECT_EQ(v, 0) << i;
    }
    double dy = 5;
    // 20 from the grade point is past the half length of about 10, so the call fails but sets the
    // output to 0, unlike an invalid index, which leaves it as it was.
    EXPECT_FALSE(file.GetDeltaY(1, 20, dy));  // beyond the curve's half length
    EXPECT_EQ(dy, 0);
}

TEST_F(DesignElevFileTest, SlopesRadiusAndStraightLengths) {
    const CQvGxDesignElevFile file = open(L"(0 10 0)\n(100 12 500)\n(200 10 400)\n(300 12 0)\n");
    double g = 0;
    EXPECT_TRUE(file.GetPrevSlp(1, g));
    // The grade before point 1 is (12 − 10) / 100 = 0.02.
    EXPECT_DOUBLE_EQ(g, 0.02);
    EXPECT_FALSE(file.GetPrevSlp(0, g));
    // The grade after point 2 is (12 − 10) / 100 = 0.02 as well.
    EXPECT_TRUE(file.GetSuccSlp(2, g));
    EXPECT_DOUBLE_EQ(g, 0.02);
    EXPECT_FALSE(file.GetSuccSlp(3, g));

    double h1 = 0, h2 = 0, before = 0, after = 0;
    file.GetDeltaX(1, h1);
    file.GetDeltaX(2, h2);
    ASSERT_TRUE(file.GetPrevSuccLen(1, before, after));
    // Point 0 has no curve, so the straight before point 1 is its spacing of 100 minus point 1's
    // half length; after it, both curves' half lengths are taken off.
    EXPECT_NEAR(before, 100 - h1, 1e-9);
    EXPECT_NEAR(after, 100 - h1 - h2, 1e-9);

    // Outside the data both answer the missing value instead of reading past it.
    struct Case { int i; bool radius; bool lengths; };
    // GetR accepts both end points, which have radius 0; the straight lengths need a grade point
    // on each side, so only inner points succeed.
    const Case cases[] = {{-1, false, false}, {0, true, false}, {3, true, false}, {4, false, false}, {2, true, true}};
    for (const Case& c : cases) {
        double r = 0;
        EXPECT_EQ(file.GetR(c.i, r), c.radius) << c.i;
        if (!c.radius) {
            EXPECT_EQ(r, kMissing) << c.i;
        }
        EXPECT_EQ(file.GetPrevSuccLen(c.i, before, after), c.lengths) << c.i;
        if (!c.lengths) {
            EXPECT_EQ(before, kMissing) << c.i;
        }
    }
    double r = 0;
    EXPECT_TRUE(file.GetR(1, r));
    EXPECT_EQ(r, 500);
}

TEST_F(DesignElevFileTest, PositionAmongGradePoints) {
    const CQvGxDesignElevFile file = open(crest);
    // An exact or near match gives the same index on both sides; a chainage between points gives
    // the two around it; out of range or NaN gives −1 and −1.
    struct Case { double x; bool found; int before, after; };
    const Case cases[] = {
        {100, true, 1, 1}, {100.0009, true, 1, 1}, {50, true, 0, 1},
        {150, true, 1, 2}, {200, true, 2, 2}, {-1, false, -1, -1}, {NAN, false, -1, -1},
    };
    for (const Case& c : cases) {
        int before = 7, after = 7;
        EXPECT_EQ(file.GetPosition(c.x, before, after), c.found) << c.x;
        EXPECT_EQ(before, c.before) << c.x;
        EXPECT_EQ(after, c.after) << c.x;
    }
    EXPECT_EQ(file.CalDeltaY(NAN), 0);
}

TEST_F(DesignElevFileTest, ReadsEveryLineForm) {
    struct Case { const char* label; std::wstring text; std::vector<tdfBgsData> points; };
    // A four-field line is a step with two elevations at one chainage, and its fourth field is
    // dropped; on a five-field line the fourth and fifth fields are dropped. Points come back
    // sorted by chainage.
    const Case cases[] = {
        {"two fields", L"0 10\n100 12\n", {{0, 10, 0}, {100, 12, 0}}},
        {"four fields: a step", L"100 12 13 9\n0 10\n", {{0, 10, 0}, {100, 12, 0}, {100, 13, 0}}},
        {"five fields", L"(0 10 0 1 2)\n(100 12)\n", {{0, 10, 0}, {100, 12, 0}}},
        {"any order, blanks, tabs and one-word lines",
         L"设计高程\n\n(200\t10  0)\r\n  ( 100 12 500 )\n(0 10 0)\n", {{0, 10, 0}, {100, 12, 500}, {200, 10, 0}}},
        {"a heading and a comment are no grade points", L"桩号 高程\n# the start\n0 8 # 8 at 0\n50 11\n",
         {{0, 8, 0}, {50, 11, 0}}},
    };
    for (const Case& c : cases) {
        // Every case is read from UTF-8 with a BOM and from GBK, so the reader's result cannot
        // depend on the encoding.
        for (auto encoding : {ScratchFiles::Utf8Bom, ScratchFiles::Gbk}) {
            const CQvGxDesignElevFile file = open(c.text, encoding);
            ASSERT_TRUE(file.Ok()) << c.label;
            std::vector<tdfBgsData> all;
            // A range far wider than the data fetches every stored point.
            file.GetBgsData(-1e9, 1e9, all);
            ASSERT_EQ(all.size(), c.points.size()) << c.label;
            for (size_t i = 0; i < all.size(); ++i) {
                EXPECT_EQ(all[i].x, c.points[i].x) << c.label << " #" << i;
                EXPECT_EQ(all[i].y, c.points[i].y) << c.label << " #" << i;
                EXPECT_EQ(all[i].z, c.points[i].z) << c.label << " #" << i;
            }
        }
    }
}

TEST_F(DesignElevFileTest, OneRecordOrNoFileAnswersNoPointQuery) {
    tdfBgsData out;
    // A single record gives no grade line to interpolate, even at its own chainage.
    EXPECT_FALSE(open(L"(100 12 0)\n").GetBgsData(100, out));

    const CQvGxDesignElevFile missing(files.path("none.bgs"));
    EXPECT_FALSE(missing.Ok());
    EXPECT_FALSE(missing.GetBgsData(100, out));
    std::vector<tdfBgsData> line;
    EXPECT_FALSE(missing.GetBgsData(0, 100, line));
    EXPECT_EQ(missing.CalDeltaY(100), 0);
}

TEST_F(DesignElevFileTest, UnreadablePathsGiveNoRecordsAndFalseOk) {
    files.write("folder.bgs/inner.txt", L"");
    // A folder, an empty path and a path through a missing folder all read as no file.
    for (const CString& path : {files.path("folder.bgs"), CString(), files.path("none\\x.bgs")}) {
        const CQvGxDesignElevFile file(path);
        EXPECT_FALSE(file.Ok()) << static_cast<LPCTSTR>(path);
        std::vector<tdfBgsData> line;
        EXPECT_FALSE(file.GetBgsData(-1e9, 1e9, line));
        EXPECT_TRUE(line.empty());
    }
    // Noise gives no grade point; it never stops the reader, and beside a
    // number it refuses the file at its line.
    cadhost::CapturedOutput out;
    EXPECT_FALSE(open(L"\x01\xFFFD (( \x7F 12x9 -ana\n\x02 x\n").Ok());
    EXPECT_EQ(out.text(), "");
    EXPECT_FALSE(open(L"\x01\xFFFD (( \x7F 12x9 -ana\n\x02 9\n").Ok());
    EXPECT_NE(out.text().find("第2行数据错误!"), std::string::npos) << out.text();
    // A NUL beside a number ("9<NUL>") never yields the 9: the text-file layer
    // refuses the whole file, naming the line.
    static constexpr wchar_t kNul[] = L"0 8\n1 9\0\n";
    // Dropping the terminating NUL keeps only the one inside the text.
    EXPECT_FALSE(open(std::wstring(kNul, std::size(kNul) - 1)).Ok());
}

TEST_F(DesignElevFileTest, ReadAsWrittenOrRefusedNamingTheLine) {
    struct Case {
        const char* what;
        std::wstring text;
        int refusedLine;  // 0: read (or given no elevation without a line to name)
        bool ok;
        double at0 = 0;   // the grade line at chainage 0 when read
    };
    // A heading, with or without a '#', is skipped; a letter O or a comma inside a number refuses
    // the file at that line; one grade point or none gives Ok false with no message.
    const Case kCases[] = {
        {"the sample's heading", L"# JIANSHE profile (samples/road.dxf): chainage, design elevation, vertical-curve radius\n"
                                 L"0 8.000\n300 9.500 4000\n735.41 8.800\n", 0, true, 8.0},
        {"a heading without a mark", L"ROAD1 profile: chainage, design elevation\n0 10.000\n560 11.000\n", 0, true, 10.0},
        {"letter O in a chainage", L"0 8.000\n13OO 9.500\n", 2, false},
        {"letter O in an elevation", L"0 8.000\n300 23.0O0\n", 2, false},
        {"a comma for a point", L"0 8,5\n300 9.500\n", 1, false},
        {"one grade point", L"# heading\n0 8.000\n", 0, false},
        {"nothing but headings", L"桩号 高程\n", 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        cadhost::CapturedOutput out;
        const CString path = files.write("road.bgs", c.text);
        const CQvGxDesignElevFile file(path);
        EXPECT_EQ(file.Ok(), c.ok);
        // The refusal message starts with a newline and names the full path and the line number.
        const std::string said =
            c.refusedLine == 0 ? std::string()
                               : cadhost::wideToUtf8(L"\n标高文件" + std::wstring(path.GetString()) + L"第" +
                                                     std::to_wstring(c.refusedLine) + L"行数据错误!");
        EXPECT_EQ(out.text(), said);
        tdfBgsData point;
        ASSERT_EQ(file.GetBgsData(0, point), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(point.y, c.at0);
        }
    }
}

// A number the elevations would come out infinite or NaN from: the whole file
// is refused, and the message names the line.
TEST_F(DesignElevFileTest, LinesGivingNoFiniteElevationRefuseTheFileNamingTheLine) {
    struct Case {
        const char* what;
        std::wstring text;
        int line;  // 0: read
    };
    // A chainage or elevation of ±1e7 and a radius of 1e7 are accepted, while an elevation of 1e9
    // or 1e308, a radius of 1e300, a negative radius, NaN and a value parsed as infinite are
    // refused.
    const Case kCases[] = {
        {"an elevation of 1e308", L"(0 10 0)\n(100 1e308 0)\n(200 10 0)\n", 2},
        {"a radius of 1e300", L"(0 10 0)\n\n(100 12 1e300)\n(200 10 0)\n", 3},
        {"a negative radius", L"(0 10 0)\n(100 12 -500)\n(200 10 0)\n", 2},
        {"nan", L"(0 10 0)\n(nan 12 0)\n", 2},
        {"inf written out", L"(0 -1e999 0)\n", 1},
        {"a step's second elevation", L"(0 10 0)\n(100 12 1e9 0)\n", 2},
        {"the largest there is", L"(-1e7 -1e7 0)\n(1e7 1e7 1e7)\n", 0},
        {"the unused fourth of a step, and the rest of a long line", L"(0 10 0)\n100 12 13 -9\n200 10 0 0 1e300\n",
         0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        cadhost::CapturedOutput out;
        const CString path = files.write("road.bgs", c.text);
        const CQvGxDesignElevFile file(path);
        EXPECT_EQ(file.Ok(), c.line == 0);
        if (c.line == 0) {
            EXPECT_EQ(out.text(), "");
            continue;
        }
        EXPECT_EQ(out.text(), cadhost::wideToUtf8(L"\n标高文件" + std::wstring(path.GetString()) + L"第" +
                                                  std::to_wstring(c.line) + L"行数据错误!"));
        tdfBgsData point;
        EXPECT_FALSE(file.GetBgsData(0, point));
        EXPECT_EQ(file.CalDeltaY(100), 0);
    }
    // Grade points a hair apart: grades too steep to hold give no curve, and
    // every elevation stays a number.
    const CQvGxDesignElevFile hair = open(L"(0 0 0)\n(1e-320 1e7 500)\n(2e-320 -1e7 0)\n");
    ASSERT_TRUE(hair.Ok());
    double a = 0;
    EXPECT_FALSE(hair.GetAngle(1, a));
    EXPECT_EQ(hair.CalDeltaY(1e-320), 0);
    tdfBgsData point;
    ASSERT_TRUE(hair.GetBgsData(1.5e-320, point));
    EXPECT_TRUE(std::isfinite(point.y));
}

TEST_F(DesignElevFileTest, LineBetweenTwoChainagesKeepsTheEndGradePoints) {
    const CQvGxDesignElevFile file = open(L"(0 10 0)\n(100 12 500)\n(200 10 0)\n(300 12 0)\n");
    struct Case { double x1, x2; std::vector<double> chainages; };
    // The two ends may come in either order; the result is clipped to the data and keeps each end
    // plus every grade point between them.
    const Case cases[] = {
        {50, 250, {50, 100, 200, 250}},
        {250, 50, {50, 100, 200, 250}},
        {100, 200, {100, 200}},
        {-50, 150, {0, 100, 150}},  // begins at the first grade point
        {150, 400, {150, 200, 300}},  // ends at the last grade point
        {-50, 400, {0, 100, 200, 300}},
        {0, 300, {0, 100, 200, 300}},
        {120, 150, {120, 150}},
    };
    for (const Case& c : cases) {
        // The starting contents must be replaced, not added to.
        std::vector<tdfBgsData> line{{1, 2, 3}};
        ASSERT_TRUE(file.GetBgsData(c.x1, c.x2, line)) << c.x1 << ".." << c.x2;
        EXPECT_EQ(chainagesOf(line), c.chainages) << c.x1 << ".." << c.x2;
    }
}

TEST_F(DesignElevFileTest, ListOfChainagesAppendsThoseWithAnElevation) {
    const CQvGxDesignElevFile file = open(crest);
    std::vector<tdfBgsData> out{{-5, 0, 0}};
    // Chainages are handled in the order given; 300 has no elevation and is skipped, and the
    // existing −5 entry is kept.
    EXPECT_TRUE(file.GetBgsData(std::vector<double>{50, 300, 150}, out));
    EXPECT_EQ(chainagesOf(out), (std::vector<double>{-5, 50, 150}));
}

TEST_F(DesignElevFileTest, InsertKeepsChainageOrderAndCopiesAreIndependent) {
    auto source = std::make_unique<CQvGxDesignElevFile>(files.write("road.bgs", crest));
    // Both inserts land between 0 and 100; the second one comes after the first.
    source->InsertBgsData({50, 20, 0});
    source->InsertBgsData({50, 21, 0});
    {
        CQvGxDesignElevFile copy = *source;
        // The copy's insert at 150 must not reach the source.
        copy.InsertBgsData({150, 30, 0});
        CQvGxDesignElevFile assigned(files.path("none.bgs"));
        // Assigning over a reader of a missing file takes on the copy's records and its Ok state.
        assigned = copy;
        EXPECT_TRUE(assigned.Ok());
    }
    std::vector<tdfBgsData> all;
    source->GetBgsData(0, 200, all);
    EXPECT_EQ(chainagesOf(all), (std::vector<double>{0, 50, 50, 100, 200}));
    EXPECT_EQ(all[1].y, 20);  // equal chainages keep the order they came in
    EXPECT_EQ(all[2].y, 21);
}

TEST_F(DesignElevFileTest, WritesOnlyAnExistingFile) {
    CQvGxDesignElevFile absent(files.path("absent.bgs"));
    absent.InsertBgsData({0, 10, 0});
    // Writing never creates a file, even when there are records to write.
    EXPECT_FALSE(absent.WriteToElevFile());
    EXPECT_FALSE(files.has("absent.bgs"));

    CQvGxDesignElevFile empty(files.write("empty.bgs", L""));
    // An existing but empty file is also not written.
    EXPECT_FALSE(empty.WriteToElevFile());

    CQvGxDesignElevFile file(files.write("road.bgs", L"100 12.04 500\n0 10\n"));
    file.InsertBgsData({200, 10, 0});
    ASSERT_TRUE(file.WriteToElevFile());
    // Points are written sorted, each as "(x y r)" with one decimal: 12.04 becomes 12.0, and a
    // two-field line gets a radius of 0.0.
    EXPECT_EQ(files.read("road.bgs"), "(0.0 10.0 0.0)\n(100.0 12.0 500.0)\n(200.0 10.0 0.0)\n");
}

}  // namespace
