// The two line readers of "Sys\VemkSet.ini", on small files of a scratch
// installation.

#include "plugin/VemkSetReaders.h"

#include "CommandLineOutput.h"
#include "InstallRoot.h"
#include "Vemk.h"
#include "TextEncoding.h"
#include "labels/XlDimPlacement.h"
#include "ScratchFiles.h"

#include <gtest/gtest.h>

namespace {

// Points the install root at the scratch folder's "install/" subfolder so the readers find
// Sys/VemkSet.ini there, and sets the root back to an empty path when the test ends.
class VemkSetReadersTest : public ::testing::Test {
protected:
    VemkSetReadersTest() { cadhost::setInstallRoot(std::wstring(files.path("install/"))); }
    ~VemkSetReadersTest() override { cadhost::setInstallRoot(L""); }
    // Each call rewrites the whole file, so every row or step sees only its own text.
    void settings(const std::wstring& text) { files.write("install/Sys/VemkSet.ini", text); }

    ScratchFiles files;
};

TEST_F(VemkSetReadersTest, EachReaderFindsItsKeyItsOwnWay) {
    // The starting values -7 and "kept" are set before each call; rows that expect them show that
    // a reader leaves its output untouched when it reports the key missing.
    struct Case {
        const char* what;
        const wchar_t* file;
        const wchar_t* key;
        bool intFound;
        int intValue;
        bool stringFound;
        const wchar_t* stringValue;
    } const kCases[] = {
        {"spaces around =", L"[Dimension]\nPdDimXsw = 3 \n", L"PdDimXsw", true, 3, true, L"3"},
        {"no number", L"PdDimXsw=abc\n", L"PdDimXsw", true, 0, true, L"abc"},
        {"a comment line", L";PdDimXsw=4\n", L"PdDimXsw", false, -7, false, L"kept"},
        {"a longer name first", L"XPdDimXsw=5\nPdDimXsw=3\n", L"PdDimXsw", true, 5, true, L"3"},
        {"lower-case name", L" dimtemppgjcj = Y \n", L"DimTempPGJCJ", false, -7, true, L"Y"},
        {"two sections", L"[A]\nDnLenDimXsw=1\n[B]\nDnLenDimXsw=4\n", L"DnLenDimXsw", true, 1, true, L"1"},
        {"no = on the line", L"DnLenDimXsw 2\n", L"DnLenDimXsw", true, 0, false, L"kept"},
        {"missing key", L"[Dimension]\nOther=1\n", L"PdDimXsw", false, -7, false, L"kept"},
        {"empty file", L"", L"PdDimXsw", false, -7, false, L"kept"},
    };
    // The rows show where the readers differ: the int reader matches the key case-sensitively and
    // also inside a longer name (XPdDimXsw=5 yields 5), reports found with 0 for a value that is
    // not a number or a line without "=", while the string reader matches the whole name in any
    // case and trims the value. Both take the first match across sections.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        settings(c.file);
        int n = -7;
        EXPECT_EQ(ReadVemkSetInt(c.key, n), c.intFound);
        EXPECT_EQ(n, c.intValue);
        CString text = L"kept";
        // The third argument is the separator between name and value.
        EXPECT_EQ(ReadVemkSetString(text, c.key, L"="), c.stringFound);
        EXPECT_STREQ(text.GetString(), c.stringValue);
    }
}

// Both readers return false on a missing file and leave their outputs alone; the two later writes
// show that the second read sees 4, so nothing from the first read is cached.
TEST_F(VemkSetReadersTest, AMissingFileLeavesTheDefaultsAndEveryCallReadsAfresh) {
    int n = 2;
    CString text = L"N";
    EXPECT_FALSE(ReadVemkSetInt(L"PdDimXsw", n));
    EXPECT_FALSE(ReadVemkSetString(text, L"DimTempPGJCJ", L"="));
    EXPECT_EQ(n, 2);
    EXPECT_STREQ(text.GetString(), L"N");

    settings(L"PdDimXsw=1\n");
    EXPECT_TRUE(ReadVemkSetInt(L"PdDimXsw", n));
    EXPECT_EQ(n, 1);
    settings(L"PdDimXsw=4\n");
    EXPECT_TRUE(ReadVemkSetInt(L"PdDimXsw", n));
    EXPECT_EQ(n, 4);
}

// The decimals of route labels: a value that is no count from 0 to 15 is
// said, naming the file and the key, and the documented default taken (it
// labelled a slope of 0.3 % "i=0" and a length "100.0m" without a word).
TEST_F(VemkSetReadersTest, RouteLabelDecimalsThatAreNoCountAreSaidAndTheDefaultTaken) {
    // said lists the offending key=value texts in the order the messages must appear; an empty
    // list means no output at all.
    struct Case {
        const wchar_t* file;
        int length, slope;
        std::vector<std::string> said;  // the keys said, in order
    } const kCases[] = {
        {L"DnLenDimXsw=2\nPdDimXsw=4\n", 2, 4, {}},
        {L"DnLenDimXsw = 0\nPdDimXsw= 15 \n", 0, 15, {}},
        {L"DnLenDimXsw=1e308\nPdDimXsw=abc\n", 3, 2, {"DnLenDimXsw=1e308", "PdDimXsw=abc"}},
        {L"DnLenDimXsw=-3\nPdDimXsw=nan\n", 3, 2, {"DnLenDimXsw=-3", "PdDimXsw=nan"}},
        {L"DnLenDimXsw=40\nPdDimXsw=2.5\n", 3, 2, {"DnLenDimXsw=40", "PdDimXsw=2.5"}},
        {L"DnLenDimXsw=\nPdDimXsw=3\n", 3, 3, {"DnLenDimXsw="}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.file));
        settings(c.file);
        // A fresh capture for each row keeps one row's messages out of the next row's expected
        // text.
        cadhost::CapturedOutput out;
        // Every row expects a value in both outputs, so the reader always writes both, falling
        // back to 3 for length and 2 for slope.
        int length = -1, slope = -1;
        ReadXlDimDecimals(length, slope);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(slope, c.slope);
        std::string expected;
        // Each message starts with a newline, names the file by its on-disk path, quotes the line
        // as written (even an empty value, as in "DnLenDimXsw="), and gives the default: 2 for the
        // Pd key, 3 for the length key.
        for (const std::string& key : c.said)
            expected += "\n设置文件" + cadhost::wideToUtf8(Vemk::PathOnDisk(VemkSetPath()).GetString()) + "中" + key + "不可用，取默认值" +
                        (key.starts_with("Pd") ? "2" : "3") + "!";
        EXPECT_EQ(out.text(), expected);
    }
}

}  // namespace
