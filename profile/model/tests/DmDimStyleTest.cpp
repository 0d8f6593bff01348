// Number formats of profile labels and the slope decimals of the settings
// file.

#include "DmDimStyle.h"
#include "CommandLineOutput.h"
#include "ProfileFilesFixture.h"
#include "VemkStake.h"

namespace {

// Converts a CString to UTF-8 so results compare with narrow literals.
std::string text(const CString& value) { return cadhost::wideToUtf8(static_cast<LPCTSTR>(value)); }

TEST(DmDimStyle, FormatsOfLengthsElevationsAndSlopes) {
    const CDmDimStyle style;
    struct Case {
        double value;
        const char* length;
        const char* elev;
        const char* slope;
    };
    // Lengths take one decimal, elevations and slopes three; elevations come out empty for the
    // three values at or below −9999999, lengths only for −999999999, and −0.0456 keeps its sign
    // as "-0.0".
    const Case kCases[] = {
        {-999999999, "", "", "-999999999.000"},
        {12.34, "12.3", "12.340", "12.340"},
        {-9999999.5, "-9999999.5", "", "-9999999.500"},
        {-9999999, "-9999999.0", "", "-9999999.000"},
        {3.14159, "3.1", "3.142", "3.142"},
        {-0.0456, "-0.0", "-0.046", "-0.046"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(text(style.FormatLength(c.value)), c.length);
        EXPECT_EQ(text(style.FormatElev(c.value)), c.elev);
        EXPECT_EQ(text(style.FormatSlope(c.value)), c.slope);
    }
}

TEST(DmDimStyle, ChainagesAsTheRoadLibraryWritesThem) {
    const CDmDimStyle style;
    // Both no-value chainages give an empty string; any other, −9999998 included, is formatted as
    // StakeToDimStr formats it.
    for (double zh : {-9999999.0, -999999999.0}) EXPECT_TRUE(style.FormatZh(zh).IsEmpty());
    for (double zh : {0.0, 1234.5, -9999998.0}) {
        EXPECT_EQ(style.FormatZh(zh), CVemkStake::StakeToDimStr(zh, nullptr, nullptr, nullptr));
        EXPECT_FALSE(style.FormatZh(zh).IsEmpty());
    }
}

using DmDimStyleFile = ProfileFilesTest;

TEST_F(DmDimStyleFile, SlopeDecimalsFromTheSettingsFile) {
    // A value that is no count from 0 to 15 is said, naming the file and
    // the key, and the documented 2 taken (it labelled a 0.3 % slope "i=0").
    struct Case {
        const wchar_t* file;  // null: no settings file
        bool found;
        int decimals;
        const char* said = "";  // the text said after "PdDimXsw=", none when empty
    };
    // The key is matched inside a longer name and the first of two settings wins; a line without
    // "=" still counts as found and is said whole; a commented line, another key or no file
    // reports not found.
    const Case kCases[] = {
        {L"[Dimension]\nPdDimXsw=2\n", true, 2},
        {L"PdDimXsw= 0\n", true, 0},
        {L"PdDimXsw=\n", true, 2, "不可用"},
        {L"PdDimXsw 2\n", true, 2, "PdDimXsw 2不可用"},
        {L"MyPdDimXswKey=4\n", true, 4},
        {L"PdDimXsw=5\nPdDimXsw=1\n", true, 5},
        {L"PdDimXsw=-3\n", true, 2, "-3不可用"},
        {L"PdDimXsw=99\n", true, 2, "99不可用"},
        {L"PdDimXsw=abc\n", true, 2, "abc不可用"},
        {L"PdDimXsw=nan\n", true, 2, "nan不可用"},
        {L"PdDimXsw=1e308\n", true, 2, "1e308不可用"},
        {L"PdDimXsw=15\n", true, 15},
        {L";PdDimXsw=4\nOther=1\n", false, 7},
        {L"DnLenDimXsw=2\n", false, 7},
        {nullptr, false, 7},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file ? text(c.file) : "no file");
        if (c.file) files.write("Sys/VemkSet.ini", c.file);
        else files.remove("Sys/VemkSet.ini");
        CDmDimStyle style;
        // Seeded with 7 so the not-found cases show the field is left as it was.
        style.slopeDecimals = 7;
        cadhost::CapturedOutput out;
        EXPECT_EQ(style.ReadPdDimXsw(), c.found);
        EXPECT_EQ(style.slopeDecimals, c.decimals);
        if (*c.said) {
            // The report is checked as a substring, so text around it may vary.
            EXPECT_NE(out.text().find(std::string("VemkSet.ini中PdDimXsw=") + c.said), std::string::npos)
                << out.text();
            EXPECT_NE(out.text().find("取默认值2!"), std::string::npos) << out.text();
        } else {
            EXPECT_EQ(out.text(), "");
        }
    }

    files.write("Sys/VemkSet.ini", L"PdDimXsw=2\n");
    CDmDimStyle style;
    ASSERT_TRUE(style.ReadPdDimXsw());
    // With two decimals, 0.0456 rounds to "0.05".
    EXPECT_EQ(text(style.FormatSlope(0.0456)), "0.05");
}

}  // namespace
