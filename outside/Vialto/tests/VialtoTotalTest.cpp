#include "VialtoTotal.h"

#include "ScratchFiles.h"

#include <gtest/gtest.h>

namespace {

// Two stations 100 apart: the centre rises from 10 to 11, the cross fall
// from -2% to -4%, the half width from 10 to 20; natural ground at offsets
// 0 and 10 (9 and 8), then at 0, 10 and 20 (10, 9.5, 8.5).
const wchar_t* const kTwoStations =
    L"# chainage centre fall half-width offset elevation ...\n"
    L"100 10.0 -2 10 0 9.0 10 8.0\n"
    L"\n"
    L"200,11.0,-4,20,\t0,10.0,10,9.5,20,8.5  # the end\n";

class VialtoTotalTest : public ::testing::Test {
protected:
    CVialtoTotal read(const std::wstring& text, bool expected = true) {
        CVialtoTotal total;
        EXPECT_EQ(total.ReadVialtoTotalFile(files.write("road.gx", text)), expected) << cadhost::wideToUtf8(text);
        return total;
    }
    ScratchFiles files;
};

TEST_F(VialtoTotalTest, ReadsGoodFilesAndRefusesBadOnesWholeSayingWhy) {
    struct Case {
        const wchar_t* text;
        bool ok;
        const wchar_t* why;
    };
    const Case kCases[] = {
        {kTwoStations, true, L""},
        {L"0 10 0 5 0 9\n50 11 0 5 0 9.5\n", true, L""},                           // one pair per station
        {L"0 10 0 5 0 9\n", false, L"少于两个桩号"},                                 // one station
        {L"", false, L"少于两个桩号"},                                                // none
        {L"0 10 0 5 0 9\n50 11 0 5 0\n", false, L"第2行数据项个数不对"},            // a pair cut short
        {L"0 10 0 5\n50 11 0 5 0 9.5\n", false, L"第1行数据项个数不对"},            // no pair
        {L"0 10 0 5 0 9\n50 11 0 x 0 9.5\n", false, L"第2行\"x\"不是数字"},        // no number
        {L"0 10 0 5 0 nan\n50 11 0 5 0 9.5\n", false, L"第1行\"nan\"不是数字"},    // nan
        {L"0 10 0 5 0 9\n\n50 1e308 0 5 0 9.5\n", false, L"第3行1e308超出数值范围"},  // overflows
        {L"0 10 0 5 0 9\n0 11 0 5 0 9.5\n", false, L"第2行桩号不是由小到大"},        // the same chainage twice
        {L"50 10 0 5 0 9\n0 11 0 5 0 9.5\n", false, L"第2行桩号不是由小到大"},       // chainages going down
        {L"0 10 0 5 0 9 5 8 3 7\n50 11 0 5 0 9.5\n", false, L"第1行偏距不是由小到大的非负数"},  // offsets going down
        {L"0 10 0 5 -1 9\n50 11 0 5 0 9.5\n", false, L"第1行偏距不是由小到大的非负数"},        // a negative offset
        {L"0 10 0 -5 0 9\n50 11 0 5 0 9.5\n", false, L"第1行半宽为负"},                       // a negative half width
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.text));
        const CVialtoTotal total = read(c.text, c.ok);
        double design = -1, natural = -1;
        EXPECT_EQ(total.GetSjgZrg(0.0, 0.0, design, natural), c.ok && c.text != kTwoStations);
        EXPECT_EQ(cadhost::wideToUtf8(total.GetReadError().GetString()), cadhost::wideToUtf8(c.why));
    }
    CVialtoTotal total;
    EXPECT_FALSE(total.ReadVialtoTotalFile(files.path("missing.gx")));
    EXPECT_EQ(cadhost::wideToUtf8(total.GetReadError().GetString()), cadhost::wideToUtf8(L"文件不能读取"));
    // A NUL inside a number would be read as the number up to it (9.4 of "9.4<NUL>78").
    using namespace std::string_literals;
    EXPECT_FALSE(total.ReadVialtoTotalFile(files.write("nul.gx", L"0 10 0 5 0 9\n50 9.4\0" L"78 0 5 0 9.5\n"s)));
    EXPECT_EQ(cadhost::wideToUtf8(total.GetReadError().GetString()),
              cadhost::wideToUtf8(L"文件不能读取: line 2 holds a NUL byte, which no text does"));
}

TEST_F(VialtoTotalTest, AFailedReadDropsTheDataBefore) {
    CVialtoTotal total = read(kTwoStations);
    EXPECT_FALSE(total.ReadVialtoTotalFile(files.write("bad.gx", L"100 10 0 5 0 9\n")));
    EXPECT_FALSE(total.ReadVialtoTotalFile(files.path("missing.gx")));
    double design = 0, natural = 0;
    EXPECT_FALSE(total.GetSjgZrg(150, 0, design, natural));
}

TEST_F(VialtoTotalTest, ValuesAtAndBetweenStationsOnBothSides) {
    const CVialtoTotal total = read(kTwoStations);
    struct Case {
        double zh, offset;
        bool ok;
        double design, natural;
    };
    const Case kCases[] = {
        {100, 0, true, 10.0, 9.0},
        {100, 5, true, 9.9, 8.5},
        {100, -5, true, 9.9, 8.5},           // the other side alike
        {100, 10, true, 9.8, 8.0},
        {100.0009, 5, true, 9.9, 8.5},       // the station alone within 0.001
        {99.9995, 10, true, 9.8, 8.0},       // and before its chainage
        {100, 10.5, false, 0, 0},            // beyond the half width
        {200, 20, true, 10.2, 8.5},
        {200, 15, true, 10.4, 9.0},
        {200.0009, 0, true, 11.0, 10.0},
        {150, 0, true, 10.5, 9.5},           // halfway: the mean of both stations
        {150, 10, true, 10.5 - 0.3, (8.0 + 9.5) / 2},
        {150, 15.5, false, 0, 0},            // beyond the half width 15 there
        {150, 12, true, 10.5 - 0.36, (8.0 + (9.5 - 0.2)) / 2},
        {99.99, 0, false, 0, 0},             // before the first station
        {200.002, 0, false, 0, 0},           // past the last
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "zh " << c.zh << " offset " << c.offset);
        double design = -1, natural = -1;
        ASSERT_EQ(total.GetSjgZrg(c.zh, c.offset, design, natural), c.ok);
        if (!c.ok) {
            EXPECT_EQ(design, -1);  // untouched
            continue;
        }
        EXPECT_NEAR(design, c.design, 1e-9);
        EXPECT_NEAR(natural, c.natural, 1e-9);
    }
}

TEST_F(VialtoTotalTest, NoDataNoValues) {
    const CVialtoTotal total;
    double design = 0, natural = 0;
    EXPECT_FALSE(total.GetSjgZrg(0, 0, design, natural));
}

TEST_F(VialtoTotalTest, ReadsGbkText) {
    CVialtoTotal total;
    ASSERT_TRUE(total.ReadVialtoTotalFile(
        files.write("road.gx", L"# 道路综合标高\n0 10 0 5 0 9\n50 11 0 5 0 9.5\n", ScratchFiles::Gbk)));
    double design = 0, natural = 0;
    ASSERT_TRUE(total.GetSjgZrg(25, 0, design, natural));
    EXPECT_NEAR(design, 10.5, 1e-9);
    EXPECT_NEAR(natural, 9.25, 1e-9);
}

}  // namespace
