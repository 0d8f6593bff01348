// The package's bounds: elevations a drawing from another program holds out
// of range read as none and are said, and walks along a length end.

#include <gtest/gtest.h>

#include <cwchar>

#include <cmath>
#include <limits>

#include "CommandLineOutput.h"
#include "TextEncoding.h"
#include "VemkBounds.h"
#include "VemkTestDrawing.h"
#include "VemkWell.h"
#include "VemkXL.h"

namespace {

constexpr double kMissing = -999999999.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class VemkBoundsTest : public VemkTestDrawing {};

}  // namespace

// What the drawing holds (written as another program may have), what the
// readers give, and whether reading it for a profile says so.
TEST_F(VemkBoundsTest, ElevationsOutOfRangeReadAsNoneAndAreSaid) {
    struct Case {
        double stored;
        double read;
        bool said;
    };
    const Case kCases[] = {
        {kNaN, kMissing, true},         {kInf, kMissing, true},         {-kInf, kMissing, true},
        {1e9, kMissing, true},          {10000000.5, kMissing, true},   {1e7, 1e7, false},
        {-1e7, -1e7, false},            {8.5, 8.5, false},              {kMissing, kMissing, false},
        {-9999999, -9999999, false},  // the system's "no value", written on purpose
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored);
        const AcDbObjectId wellId = addBlockReference(L"SiTong", AcGePoint3d(5, 6, 0));
        tag(wellId, *CVemkWell().GetTypeManager());
        const AcDbObjectId routeId = addLine(AcGePoint3d(1, 2, 0), AcGePoint3d(10, 2, 0));
        tag(routeId, *CVemkPg().GetTypeManager());
        CVemkWell well;
        ASSERT_EQ(well.Open(wellId, AcDb::kForWrite), 1);
        CVemkPg route;
        ASSERT_EQ(route.Open(routeId, AcDb::kForWrite), 1);
        well.writeSjbg(c.stored);
        well.writeZrbg(3.0);
        route.writeStartElev(2.0);
        route.writeEndElev(c.stored);

        EXPECT_EQ(well.readSjbg(), c.read);
        EXPECT_EQ(well.readZrbg(), 3.0);
        EXPECT_EQ(route.readStartElev(), 2.0);
        EXPECT_EQ(route.readEndElev(), c.read);
        double first = 0, second = 0;
        EXPECT_EQ(route.readElevs(AcGePoint3d(1, 2, 0), first, second), c.read != kMissing);

        cadhost::CapturedOutput out;
        EXPECT_EQ(vemk::SayElevationsOutOfRange(well.getObject()), c.said ? 1 : 0);
        EXPECT_EQ(vemk::SayElevationsOutOfRange(route.getObject()), c.said ? 1 : 0);
        if (c.said) {
            CString value;
            value.Format(L"%g", c.stored);
            const std::string expected =
                cadhost::wideToUtf8(L"\n Quorvel提示: 位于(5.000,6.000)的井的设计地面标高" + std::wstring(value) +
                                    L"超出数值范围, 按无标高处理!\n Quorvel提示: 位于(1.000,2.000)的线路的终点标高" +
                                    std::wstring(value) + L"超出数值范围, 按无标高处理!");
            EXPECT_EQ(out.text(), expected);
        } else {
            EXPECT_EQ(out.text(), "");
        }
    }
}

TEST(VemkBounds, WalksEndWhateverTheirNumbers) {
    struct Case {
        const char* what;
        double from, to, step;
        long count;
    };
    const Case kCases[] = {
        {"15 mm into 40 mm by 30", 15, 40, 30, 1},
        {"15 mm into exactly 15 mm", 15, 15, 30, 0},
        {"onto the end is not before it", 0, 30, 10, 3},
        {"downwards", 20, -5, -10, 3},
        {"a step the wrong way", 0, 10, -1, 0},
        {"no step", 0, 10, 0, 0},
        {"a length made of an elevation of 1e9", 15, 1e10, 30, vemk::kMaxWalkSteps},
        {"steps too small to move a position", 1e17, 2e17, 1, vemk::kMaxWalkSteps},
        {"an end that is nan", 0, kNaN, 1, 0},
        {"an end that is infinite", 0, kInf, 1, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vemk::WalkCount(c.from, c.to, c.step), c.count);
    }
    EXPECT_EQ(vemk::WholeSteps(45, 10), 4);
    EXPECT_EQ(vemk::WholeSteps(-25, 10), -2);
    EXPECT_EQ(vemk::WholeSteps(99999, 1e-9), vemk::kMaxWalkSteps);
    EXPECT_EQ(vemk::WholeSteps(-1e300, 1e-300), -vemk::kMaxWalkSteps);
    EXPECT_EQ(vemk::WholeSteps(kNaN, 1), 0);
    EXPECT_EQ(vemk::WholeSteps(10, 0), 0);
}

// Every number file of the package takes a number by one rule: the text is
// wholly a finite decimal number in the range of what it measures, and a
// refusal says why in the words of the road files' messages.
TEST(VemkBounds, FileNumbersAreWholeFiniteAndInTheirRange) {
    struct Case {
        const wchar_t* text;
        vemk::stuRange range;
        vemk::FileNumber kind;
        double value;         // for kNumber
        const wchar_t* why;   // otherwise
    };
    using vemk::FileNumber;
    const Case kCases[] = {
        {L"4", {0, 100, false}, FileNumber::kNumber, 4, L""},
        {L" -.5 ", {-1, 1}, FileNumber::kNumber, -0.5, L""},
        {L"1e2", {0, 100, false}, FileNumber::kNumber, 100, L""},
        {L"0", {0, 100}, FileNumber::kNumber, 0, L""},
        {L"0", {0, 100, false}, FileNumber::kOutOfRange, 0, L"0超出数值范围(0, 100]"},
        {L"-5", {0, 10000, false}, FileNumber::kOutOfRange, 0, L"-5超出数值范围(0, 10000]"},
        {L"1e308", {0, 100, false}, FileNumber::kOutOfRange, 0, L"1e308超出数值范围(0, 100]"},
        {L"100.001", {0, 100}, FileNumber::kOutOfRange, 0, L"100.001超出数值范围[0, 100]"},
        {L"inf", {0, 100}, FileNumber::kNotNumber, 0, L"\"inf\"不是数字"},
        {L"nan", {0, 100}, FileNumber::kNotNumber, 0, L"\"nan\"不是数字"},
        {L"1e999", {0, 100}, FileNumber::kNotNumber, 0, L"\"1e999\"不是数字"},
        {L"abc", {0, 100}, FileNumber::kNotNumber, 0, L"\"abc\"不是数字"},
        {L"4a", {0, 100}, FileNumber::kNotNumber, 0, L"\"4a\"不是数字"},
        {L"0x10", {0, 100}, FileNumber::kNotNumber, 0, L"\"0x10\"不是数字"},
        {L"", {0, 100}, FileNumber::kNotNumber, 0, L"\"\"不是数字"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.text));
        double value = -1;
        const FileNumber kind = vemk::ReadFileNumber(c.text, c.range, value);
        EXPECT_EQ(kind, c.kind);
        if (kind == FileNumber::kNumber) EXPECT_EQ(value, c.value);
        else EXPECT_EQ(value, -1);  // untouched
        EXPECT_EQ(vemk::FileNumberFault(kind, c.text, c.range), CString(c.why));
    }
}

// A number a file keeps reads back as that number: in the file's format
// where that holds it whole, else in the fewest digits that do. "%.1f" kept a
// scale of 1e-300 as "0.0", and the next run could not use it.
TEST(VemkBounds, WrittenNumbersReadBackTheSame) {
    struct Case {
        double value;
        const wchar_t* format;
        const wchar_t* written;
    };
    const Case kCases[] = {
        {1000, L"%.1f", L"1000.0"},      {1.25, L"%.1f", L"1.25"},     {1e-300, L"%.1f", L"1e-300"},
        {6, L"%lf", L"6.000000"},        {1e-300, L"%lf", L"1e-300"},  {1234567.1234567, L"%lf", L"1234567.1234567"},
        {-0.0, L"%.1f", L"-0.0"},        {0.1 + 0.2, L"%.3f", L"0.30000000000000004"},
        {0.25, L"%.4f", L"0.2500"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.written));
        const CString written = vemk::WrittenNumber(c.value, c.format);
        EXPECT_EQ(written, CString(c.written));
        EXPECT_EQ(std::wcstod(written, nullptr), c.value);
    }
}

// Whole numbers (a choice, a sheet number) are written as whole numbers and
// fit an int long before they leave their range.
TEST(VemkBounds, WholeFileNumbersAreWrittenWholeAndInTheirRange) {
    struct Case {
        const wchar_t* text;
        vemk::FileNumber kind;
        int value;
    };
    using vemk::FileNumber;
    const Case kCases[] = {
        {L"7", FileNumber::kNumber, 7},          {L" +3 ", FileNumber::kNumber, 3},
        {L"1", FileNumber::kNumber, 1},          {L"100000", FileNumber::kNumber, 100000},
        {L"0", FileNumber::kOutOfRange, 0},      {L"-5", FileNumber::kOutOfRange, 0},
        {L"99999999999", FileNumber::kOutOfRange, 0}, {L"2147483648", FileNumber::kOutOfRange, 0},
        {L"2.5", FileNumber::kNotWholeNumber, 0}, {L"1e1", FileNumber::kNotWholeNumber, 0},
        {L"3.0", FileNumber::kNotWholeNumber, 0}, {L"abc", FileNumber::kNotNumber, 0},
        {L"nan", FileNumber::kNotNumber, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.text));
        int value = -1;
        EXPECT_EQ(vemk::ReadFileWholeNumber(c.text, 1, 100000, value), c.kind);
        EXPECT_EQ(value, c.kind == FileNumber::kNumber ? c.value : -1);
    }
    EXPECT_EQ(vemk::FileNumberFault(FileNumber::kNotWholeNumber, L"2.5", {1, 100000}), CString(L"\"2.5\"不是整数"));

    // A setting: said with its file and key and the default taken; an item a
    // line leaves empty keeps its default without a word.
    cadhost::CapturedOutput out;
    EXPECT_EQ(vemk::SettingWholeNumber(L"/w/p.ini", L"第1行第8项", L"99999999999", 1, 100000, 1), 1);
    EXPECT_EQ(vemk::SettingWholeNumber(L"/w/p.ini", L"第1行第1项", L"", 0, 1, 0), 0);
    EXPECT_EQ(vemk::SettingWholeNumber(L"/w/p.ini", L"第1行第1项", L"1", 0, 1, 0), 1);
    EXPECT_EQ(cadhost::utf8ToWide(out.text()), L"\n设置文件/w/p.ini中第1行第8项=99999999999不可用，取默认值1!");
}
