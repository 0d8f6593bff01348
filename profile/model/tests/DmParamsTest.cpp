// The parameter records and the last-used parameter files of the work
// directory.

#include "DmParamFiles.h"
#include "DmParams.h"
#include "ProfileFilesFixture.h"

#include "AfxWinApp.h"
#include "CommandLineOutput.h"
#include "ScratchFolder.h"
#include "TextEncoding.h"
#include "TwoWriters.h"
#include "VIDora.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Returns line n, counted from 0, without its '\n'. A last line with no '\n' runs to the end of
// the text, because substr clamps the npos length.
std::string lineOf(const std::string& text, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// The line a writer puts in each slot of a new dmctpubparams.ini other than the one it writes:
// fourteen quoted items.
const char kPubDefault[] =
    "(\"0\" \"0\" \"1\" \"1000.0\" \"100.0\" \"\" \"\" \"起终点内差法\" \"\" \"起终点内差法\" \"\" \"\" \"\" \"\")";
// The matching fourteen-item line for each unwritten slot of a new dmctctparams.ini.
const char kCtDefault[] =
    "(\"0\" \"50.000\" \"594.000\" \"420.000\" \"200.000\" \"0\" \"2\" \"1\" \"0\" \"0.000\" \"0.000\" \"0.000\" \"0\" \"0\")";

// The copy constructor and assignment must copy every field alike. The road name is cut from 40 to
// 29 characters, and the second file name from 300 to 259.
TEST(DmPubParam, AssignmentCopiesEveryFieldAndCutsFixedTexts) {
    stuDmPubParam source;
    source.nSectionType = 5;
    source.SetRoadName(std::wstring(40, L'路').c_str());
    source.SetNeFile(L"/roads/a.bgz");
    source.SetDeFile(std::wstring(300, L'd').c_str());
    source.arrStakeLineIds.append(AcDbObjectId());
    source.stuDesignLayer.strName = L"design";
    source.strJkFile = L"a.jk";
    source.dCurbHeight = 0.2;

    stuDmPubParam copy(source);
    stuDmPubParam assigned;
    assigned = source;
    for (const stuDmPubParam* param : {&copy, &assigned}) {
        EXPECT_EQ(param->nSectionType, 5);
        EXPECT_EQ(param->GetRoadName(), CString(std::wstring(29, L'路').c_str()));
        EXPECT_EQ(param->GetNeFile(), CString(L"/roads/a.bgz"));
        EXPECT_EQ(param->GetDeFile().GetLength(), 259);
        EXPECT_EQ(param->arrStakeLineIds.length(), 1);
        EXPECT_EQ(param->stuDesignLayer.strName, CString(L"design"));
        EXPECT_EQ(param->strJkFile, CString(L"a.jk"));
        EXPECT_EQ(param->dCurbHeight, 0.2);
    }
}

// Only an exact text matches. Two texts share code 1, and an empty text or one with a trailing
// space falls through to 3.
TEST(DmPubParam, MethodTextsToCodes) {
    struct Case {
        const wchar_t* text;
        int code;
    };
    const Case kCases[] = {
        {L"道路综合信息文件计算", 0}, {L"自然标高文件计算", 1}, {L"设计标高文件计算", 1}, {L"起终点内差法", 2},
        {L"离散点计算", 3},           {L"道路横断面文件计算", 4}, {L"", 3},                {L"自然标高文件计算 ", 3},
    };
    for (const Case& c : kCases) EXPECT_EQ(GetElevMethodCode(c.text), c.code) << cadhost::wideToUtf8(c.text);
}

using DmParamFiles = ProfileFilesTest;

// Neither file exists beforehand, so each writer creates its file with six lines. Only the
// requested line is filled from the record.
TEST_F(DmParamFiles, WritersStartANewFileWithDefaultsAndReplaceOneLine) {
    stuDmPubParamIni pub;
    pub.dHorzScale = 500;
    pub.strNatureMethod = L"自然标高文件计算";
    pub.strNatureFile = L"C:\\road\\a.bgz";
    pub.dCrossSlope = 0.015;
    ASSERT_TRUE(pub.Write(3));
    stuDmCtParamIni ct;
    ct.nTitleStyle = 2;
    ct.dOverlap = 5;
    ASSERT_TRUE(ct.Write(1));

    const std::string pubText = files.read("dmctpubparams.ini");
    const std::string ctText = files.read("dmctctparams.ini");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        if (i != 3) {
            // Lines other than the written one get the default, which leaves items 6 and 7 empty.
            EXPECT_EQ(lineOf(pubText, i), kPubDefault);
        }
        if (i != 1) {
            EXPECT_EQ(lineOf(ctText, i), kCtDefault);
        }
    }
    // Written from the record, items 6 and 7 become numbers and items 13 and 14 get the record's
    // own values. The record is default here except for the four fields set above.
    EXPECT_EQ(lineOf(pubText, 3),
              "(\"0\" \"0\" \"1\" \"500.0\" \"100.0\" \"0.000\" \"0.00\" \"自然标高文件计算\" \"C:\\road\\a.bgz\" "
              "\"起终点内差法\" \"\" \"0.0150\" \"-999999999.0\" \"-999999999.0\")");
    EXPECT_EQ(lineOf(ctText, 1),
              "(\"0\" \"50.000\" \"594.000\" \"420.000\" \"200.000\" \"0\" \"2\" \"1\" \"0\" \"5.000\" \"0.000\" "
              "\"0.000\" \"2\" \"0\")");
    // Six '\n' means one line for each of the types 0 to 5, each line ended.
    EXPECT_EQ(std::count(pubText.begin(), pubText.end(), '\n'), 6);

    // A second write changes that line only.
    pub.dVertScale = 200;
    ASSERT_TRUE(pub.Write(0));
    const std::string again = files.read("dmctpubparams.ini");
    EXPECT_EQ(lineOf(again, 3), lineOf(pubText, 3));
    EXPECT_NE(lineOf(again, 0), kPubDefault);

    stuDmPubParamIni read;
    ASSERT_TRUE(read.Read(3));
    EXPECT_EQ(read.dHorzScale, 500);
    EXPECT_EQ(read.strNatureMethod, CString(L"自然标高文件计算"));
    EXPECT_EQ(read.strNatureFile, CString(L"C:\\road\\a.bgz"));
    EXPECT_EQ(read.dCrossSlope, 0.015);
}

// A parameter file a Windows editor saved (a BOM, CR-LF) keeps its form
// when one line is replaced: the other lines byte for byte, the replaced one
// with its own line end.
TEST_F(DmParamFiles, ReplacingALineKeepsTheFilesBomAndLineEnds) {
    std::wstring text;
    // Six default lines ended with CR-LF and saved with a UTF-8 BOM, as a Windows editor would
    // leave them.
    for (int i = 0; i < 6; ++i) text += cadhost::utf8ToWide(kCtDefault) + L"\r\n";
    files.write("dmctctparams.ini", text, ScratchFiles::Utf8Bom);
    stuDmCtParamIni ct;
    ct.nTitleStyle = 2;
    ct.dOverlap = 5;
    ASSERT_TRUE(ct.Write(1));
    const std::string written = files.read("dmctctparams.ini");
    std::string replaced = lineOf(written, 1);
    // The trailing '\r' is dropped so that only the line's items are compared with the default.
    // The expected file puts its CR-LF back.
    if (!replaced.empty() && replaced.back() == '\r') replaced.pop_back();
    EXPECT_NE(replaced, kCtDefault);
    // The UTF-8 BOM must stay as the file's first three bytes.
    std::string expected = "\xEF\xBB\xBF";
    for (int i = 0; i < 6; ++i) expected += (i == 1 ? replaced : std::string(kCtDefault)) + "\r\n";
    EXPECT_EQ(written, expected);
    stuDmCtParamIni back;
    // The replaced line still reads back despite the BOM and the CR-LF ends.
    ASSERT_TRUE(back.Read(1));
    EXPECT_EQ(back.nTitleStyle, 2);
    EXPECT_EQ(back.dOverlap, 5);
}

// A number is written so that the next run reads the number confirmed: in
// the item's format where that holds it whole, else in its shortest exact
// form. "%.1f" wrote a scale of 1e-300 as "0.0", which the next run refused.
TEST_F(DmParamFiles, NumbersAreWrittenSoThatTheyReadBackTheSame) {
    struct Case {
        const char* what;
        double value;
        const char* written;
        void (*set)(stuDmPubParamIni&, stuDmCtParamIni&, double);
        double (*get)(const stuDmPubParamIni&, const stuDmCtParamIni&);
        bool ct;  // in dmctctparams.ini, else dmctpubparams.ini
        int item;
    };
    const auto setHorz = [](stuDmPubParamIni& p, stuDmCtParamIni&, double v) { p.dHorzScale = v; };
    const auto horz = [](const stuDmPubParamIni& p, const stuDmCtParamIni&) { return p.dHorzScale; };
    const auto setSlope = [](stuDmPubParamIni& p, stuDmCtParamIni&, double v) { p.dCrossSlope = v; };
    const auto slope = [](const stuDmPubParamIni& p, const stuDmCtParamIni&) { return p.dCrossSlope; };
    const auto setOverlap = [](stuDmPubParamIni&, stuDmCtParamIni& c, double v) { c.dOverlap = v; };
    const auto overlap = [](const stuDmPubParamIni&, const stuDmCtParamIni& c) { return c.dOverlap; };
    const Case kCases[] = {
        {"a scale of 1.25", 1.25, "1.25", setHorz, horz, false, 4},
        {"a scale of 1234.56", 1234.56, "1234.56", setHorz, horz, false, 4},
        {"a cross slope of 0.00012345", 0.00012345, "0.00012345", setSlope, slope, false, 12},
        {"an overlap of 0.0001", 0.0001, "0.0001", setOverlap, overlap, true, 10},
        {"an overlap of 1e-300", 1e-300, "1e-300", setOverlap, overlap, true, 10},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        files.remove("dmctpubparams.ini");
        files.remove("dmctctparams.ini");
        stuDmPubParamIni pub;
        stuDmCtParamIni ct;
        c.set(pub, ct, c.value);
        ASSERT_TRUE(c.ct ? ct.Write(2) : pub.Write(2));
        const std::string line = lineOf(files.read(c.ct ? "dmctctparams.ini" : "dmctpubparams.ini"), 2);
        EXPECT_EQ(cadhost::wideToUtf8(static_cast<LPCTSTR>(QV::Nth(CString(cadhost::utf8ToWide(line).c_str()),
                                                                      c.item - 1, true))),
                  c.written);
        stuDmPubParamIni pubRead;
        stuDmCtParamIni ctRead;
        cadhost::CapturedOutput out;
        ASSERT_TRUE(c.ct ? ctRead.Read(2) : pubRead.Read(2));
        // Exact equality: each case's value must survive the round trip through text without
        // rounding.
        EXPECT_EQ(c.get(pubRead, ctRead), c.value);
        // An accepted value prints no message when read back.
        EXPECT_EQ(out.text(), "");
    }
}

TEST_F(DmParamFiles, LastTwoPublicItemsComeFromLineZeroOnly) {
    // Every line has 14 items: 7.5 and 8.5 in the last two, and a text that is not a number in
    // item 6.
    const std::wstring line = L"(\"1\" \"0\" \"1\" \"250.0\" \"50.0\" \"x\" \"\" \"\" \"\" \"\" \"\" \"-0.02\" \"7.5\" \"8.5\")\n";
    std::wstring text;
    for (int i = 0; i < 6; ++i) text += line;
    files.write("dmctpubparams.ini", text);

    stuDmPubParamIni first;
    ASSERT_TRUE(first.Read(0));
    EXPECT_EQ(first.dReserved3, 7.5);
    EXPECT_EQ(first.dReserved4, 8.5);
    stuDmPubParamIni third;
    ASSERT_TRUE(third.Read(3));
    EXPECT_EQ(third.bNoStakeLine, 1);
    EXPECT_EQ(third.dVertScale, 50);
    EXPECT_EQ(third.dReserved1, 0);  // not a number
    EXPECT_EQ(third.dCrossSlope, -0.02);
    // On any other line, items 13 and 14 are ignored and the no-value mark is kept.
    EXPECT_EQ(third.dReserved3, kDmNoValue);
    EXPECT_EQ(third.dReserved4, kDmNoValue);
    EXPECT_FALSE(third.Read(6));
    EXPECT_FALSE(third.Read(-1));
}

// The numbers of the remembered profile parameters that no profile can be
// drawn with (nan, inf, 1e308) are said with the file, line and item, and
// their defaults taken: they went into the drawing's stored profile and no
// drawing could be saved.
TEST_F(DmParamFiles, NumbersThatCannotBeUsedAreSaidAndTheirDefaultsTaken) {
    std::wstring pub;
    for (int i = 0; i < 6; ++i)
        pub += i == 2 ? L"(\"0\" \"0\" \"1\" \"1e308\" \"nan\" \"\" \"\" \"\" \"\" \"\" \"\" \"-inf\" \"\" \"\")\n"
                      : L"(\"0\" \"0\" \"1\" \"500.0\" \"50.0\")\n";
    files.write("dmctpubparams.ini", pub);
    std::wstring ct;
    for (int i = 0; i < 6; ++i) ct += L"(\"0\" \"inf\" \"1e308\" \"420\" \"nan\" \"0\" \"0\" \"1\" \"0\" \"1e9\" \"-nan\")\n";
    files.write("dmctctparams.ini", ct);

    cadhost::CapturedOutput out;
    stuDmPubParamIni third;
    // Reading still succeeds: each bad item is replaced by its default, and the others are read as
    // usual.
    ASSERT_TRUE(third.Read(2));
    EXPECT_EQ(third.dHorzScale, 1000.0);
    EXPECT_EQ(third.dVertScale, 100.0);
    EXPECT_EQ(third.dCrossSlope, 0);
    stuDmCtParamIni sheet;
    ASSERT_TRUE(sheet.Read(2));
    // Item 4 (420) is a usable number and is kept. Only items 2, 3, 5, 10 and 11 fall back.
    EXPECT_EQ(sheet.dLengthenFactor, 50.0);
    EXPECT_EQ(sheet.dSheetZhLength, 200.0);
    EXPECT_EQ(sheet.dOverlap, 0);
    EXPECT_EQ(sheet.dCtValue1, 0);
    const std::wstring pubFile = std::wstring(files.path("dmctpubparams.ini"));
    const std::wstring ctFile = std::wstring(files.path("dmctctparams.ini"));
    EXPECT_EQ(cadhost::utf8ToWide(out.text()),
              L"\n设置文件" + pubFile + L"中第3行第4项=1e308不可用，取默认值1000!" +  //
                  L"\n设置文件" + pubFile + L"中第3行第5项=nan不可用，取默认值100!" +   //
                  L"\n设置文件" + pubFile + L"中第3行第12项=-inf不可用，取默认值0!" +   //
                  L"\n设置文件" + ctFile + L"中第3行第2项=inf不可用，取默认值50!" +     //
                  L"\n设置文件" + ctFile + L"中第3行第3项=1e308不可用，取默认值594!" +  //
                  L"\n设置文件" + ctFile + L"中第3行第5项=nan不可用，取默认值200!" +    //
                  L"\n设置文件" + ctFile + L"中第3行第10项=1e9不可用，取默认值0!" +     //
                  L"\n设置文件" + ctFile + L"中第3行第11项=-nan不可用，取默认值0!");
}

// The whole-number items (choices of the dialog, the first sheet number,
// the reserved ones) and the scales and lengths no profile is drawn with at
// 0 or below are held to the same rule: each one that its item cannot hold
// is said with the file, line and item, and the default kept.
TEST_F(DmParamFiles, ChoicesAndCountsThatCannotBeUsedAreSaidAndTheirDefaultsTaken) {
    struct Case {
        const char* what;
        bool ct;           // in dmctctparams.ini, else dmctpubparams.ini
        int item;          // from 1
        const wchar_t* text;
        const wchar_t* fallback;
        double (*field)(const stuDmPubParamIni&, const stuDmCtParamIni&);
    };
    const auto noStake = [](const stuDmPubParamIni& p, const stuDmCtParamIni&) { return double(p.bNoStakeLine); };
    const auto reserved = [](const stuDmPubParamIni& p, const stuDmCtParamIni&) { return double(p.nReserved2); };
    const auto horz = [](const stuDmPubParamIni& p, const stuDmCtParamIni&) { return p.dHorzScale; };
    const auto vert = [](const stuDmPubParamIni& p, const stuDmCtParamIni&) { return p.dVertScale; };
    const auto frame = [](const stuDmPubParamIni&, const stuDmCtParamIni& c) { return double(c.nFrameDir); };
    const auto perSheet = [](const stuDmPubParamIni&, const stuDmCtParamIni& c) { return c.dSheetZhLength; };
    const auto lengthen = [](const stuDmPubParamIni&, const stuDmCtParamIni& c) { return double(c.nLengthenIndex); };
    const auto first = [](const stuDmPubParamIni&, const stuDmCtParamIni& c) { return double(c.nFirstSheetNo); };
    const auto cut = [](const stuDmPubParamIni&, const stuDmCtParamIni& c) { return double(c.bCutByLines); };
    const auto overlap = [](const stuDmPubParamIni&, const stuDmCtParamIni& c) { return c.dOverlap; };
    const auto title = [](const stuDmPubParamIni&, const stuDmCtParamIni& c) { return double(c.nTitleStyle); };
    // A whole-number item rejects "1.0" and any value beyond an int. For the first sheet number,
    // 2147483647 is rejected as well, along with 0 and negatives.
    const Case kCases[] = {
        {"a chainage mode of 7 is no choice of two", false, 1, L"7", L"0", noStake},
        {"a chainage mode that is no number", false, 1, L"abc", L"0", noStake},
        {"a chainage mode of 1.0", false, 1, L"1.0", L"0", noStake},
        {"a reserved whole number beyond an int", false, 3, L"99999999999", L"1", reserved},
        {"a horizontal scale of 0", false, 4, L"0", L"1000", horz},
        {"a vertical scale below 0", false, 5, L"-100", L"100", vert},
        // Scales no profile can be drawn with: 1e-9 drew it out to x = 1.4e305.
        {"a horizontal scale of 1e-9", false, 4, L"1e-9", L"1000", horz},
        {"a horizontal scale of 1e-300", false, 4, L"1e-300", L"1000", horz},
        {"a horizontal scale of 1e-320", false, 4, L"1e-320", L"1000", horz},
        {"a vertical scale of 1", false, 5, L"1", L"100", vert},
        {"a vertical scale of 0.5", false, 5, L"0.5", L"100", vert},
        {"an orientation of 2", true, 1, L"2", L"0", frame},
        {"no chainage a sheet", true, 5, L"0", L"200", perSheet},
        {"a lengthening step no list has", true, 6, L"11", L"0", lengthen},
        {"a first sheet number that is no number", true, 8, L"abc", L"1", first},
        {"a first sheet number of -5", true, 8, L"-5", L"1", first},
        {"a first sheet number of 0", true, 8, L"0", L"1", first},
        {"a first sheet number beyond an int", true, 8, L"99999999999", L"1", first},
        {"a first sheet number that leaves no room for more", true, 8, L"2147483647", L"1", first},
        {"a cut mode of -1", true, 9, L"-1", L"0", cut},
        {"an overlap below 0", true, 10, L"-1", L"0", overlap},
        {"a fifth title block style", true, 13, L"4", L"0", title},
    };
    const std::vector<std::wstring> pubItems = {L"0", L"0", L"1", L"1000.0", L"100.0", L"", L"", L"起终点内差法",
                                                L"", L"起终点内差法", L"", L"", L"", L""};
    const std::vector<std::wstring> ctItems = {L"0", L"50.000", L"594.000", L"420.000", L"200.000", L"0", L"2",
                                               L"1", L"0", L"0.000", L"0.000", L"0.000", L"0", L"0"};
    // Builds six identical lines from the default items with one item replaced, keeping the
    // quoting and spacing of a written line.
    const auto fileOf = [](std::vector<std::wstring> items, int item, const wchar_t* text) {
        items[static_cast<size_t>(item - 1)] = text;
        std::wstring line = L"(";
        for (size_t i = 0; i < items.size(); ++i) line += (i ? L" \"" : L"\"") + items[i] + L"\"";
        std::wstring file;
        for (int i = 0; i < 6; ++i) file += line + L")\n";
        return file;
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const char* name = c.ct ? "dmctctparams.ini" : "dmctpubparams.ini";
        // The file not under test gets "0" at item 1, its own default, so only the file under test
        // can print a message.
        files.write("dmctpubparams.ini", fileOf(pubItems, c.ct ? 1 : c.item, c.ct ? L"0" : c.text));
        files.write("dmctctparams.ini", fileOf(ctItems, c.ct ? c.item : 1, c.ct ? c.text : L"0"));
        cadhost::CapturedOutput out;
        stuDmPubParamIni pub;
        stuDmCtParamIni ct;
        // A default of each record that no line holds, to see it kept.
        pub.nReserved2 = 1;
        ASSERT_TRUE(pub.Read(2));
        ASSERT_TRUE(ct.Read(2));
        // The expected number is the fallback text parsed, so the default and the printed text are
        // held to the same value.
        EXPECT_EQ(c.field(pub, ct), std::wcstod(c.fallback, nullptr));
        EXPECT_EQ(cadhost::utf8ToWide(out.text()), L"\n设置文件" + std::wstring(files.path(name)) + L"中第3行第" +
                                                       std::to_wstring(c.item) + L"项=" + c.text + L"不可用，取默认值" +
                                                       c.fallback + L"!");
    }
}

TEST_F(DmParamFiles, TooShortOrMissingFilesReadNothing) {
    std::wstring five;
    for (int i = 0; i < 5; ++i) five += L"(\"1\" \"0\" \"1\" \"250.0\")\n";
    files.write("dmctpubparams.ini", five);
    files.write("dmctctparams.ini", five);
    stuDmPubParamIni pub;
    EXPECT_FALSE(pub.Read(0));
    EXPECT_EQ(pub.dHorzScale, 1000.0);
    stuDmCtParamIni ct;
    EXPECT_FALSE(ct.Read(0));
    EXPECT_EQ(ct.nStdSheet, 2);
    EXPECT_EQ(ct.nCtFlag1, 0);

    // A writer refuses a type the file has no line for, and writes nothing.
    EXPECT_FALSE(pub.Write(5));
    EXPECT_EQ(files.read("dmctpubparams.ini"), cadhost::wideToUtf8(five));
}

TEST_F(DmParamFiles, StandardSheetFollowsTheTableFile) {
    // A default sheet file is written first so that each read below succeeds.
    ASSERT_TRUE(stuDmCtParamIni().Write(0));
    struct Case {
        const wchar_t* table;  // null: no table file
        int sheet;
    };
    const Case kCases[] = {{L"[Other]\nSizedef_tk=A1\n", 1}, {L"[Other]\nSizedef_tk=B2\n", 4},
                           {L"[Other]\nSizedef_tk=a0\n", 4}, {L"[Other]\n", 3},
                           {nullptr, 3}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.sheet);
        if (c.table) files.write("User/qvzrtpz.ini", c.table);
        else files.remove("User/qvzrtpz.ini");
        stuDmCtParamIni ct;
        ct.nCtFlag1 = 0;
        ASSERT_TRUE(ct.Read(0));
        // The sheet's length and width are taken from the table row the choice selects, and
        // nCtFlag1 is set to 1 by the read.
        EXPECT_EQ(ct.nStdSheet, c.sheet);
        EXPECT_EQ(ct.dSheetLength, kDmStdSheets[c.sheet].dLength);
        EXPECT_EQ(ct.dSheetWidth, kDmStdSheets[c.sheet].dWidth);
        EXPECT_EQ(ct.nCtFlag1, 1);
    }
    EXPECT_EQ(kDmStdSheets[1].dLength, 841);
    EXPECT_EQ(kDmStdSheets[1].dWidth, 594);
}

TEST_F(DmParamFiles, AFolderInTheFilesPlaceStaysAsItWas) {
    // It can be neither read nor replaced.
    const std::filesystem::path folderInTheWay(static_cast<LPCTSTR>(files.path("dmctctparams.ini")));
    // A directory with the file's name makes the write fail, and the directory is left in place.
    std::filesystem::create_directory(folderInTheWay);
    EXPECT_FALSE(stuDmCtParamIni().Write(0));
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
}

TEST_F(DmParamFiles, AFileInAReadOnlyFolderStaysAsItWas) {
    // Root ignores folder permissions, so the refused write could not be shown.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(stuDmPubParamIni().Write(0));
    const std::string before = files.read("dmctpubparams.ini");
    const std::string folder = cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("")));
    // With mode 0500 the folder can be read but not written, so the file can't be replaced.
    ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
    stuDmPubParamIni pub;
    pub.dHorzScale = 1;
    EXPECT_FALSE(pub.Write(0));
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(files.read("dmctpubparams.ini"), before);
}

// Two hosts saving the parameters of two sheets at once keep both lines:
// the second wrote its line while the first held the file it had read, and
// the first wrote back its copy without the second's line.
TEST_F(DmParamFiles, TwoProcessesWritingAtOnceKeepEachOthersLines) {
    // Runs once with no file, so both writers create it, and once over an existing file.
    for (const bool fileExists : {false, true}) {
        SCOPED_TRACE(fileExists ? "over a file" : "a new file");
        if (fileExists) ASSERT_TRUE(stuDmPubParamIni().Write(0));
        else std::filesystem::remove(static_cast<LPCTSTR>(files.path("dmctpubparams.ini")));
        stuDmPubParamIni first, second;
        first.dHorzScale = 111;
        second.dHorzScale = 222;
        ScratchFolder marks;
        TwoWriters writers(marks.path());
        ASSERT_TRUE(writers.run([&] { return first.Write(2); }, [&] { return second.Write(4); }));
        stuDmPubParamIni read;
        ASSERT_TRUE(read.Read(2));
        EXPECT_EQ(read.dHorzScale, 111);
        ASSERT_TRUE(read.Read(4));
        EXPECT_EQ(read.dHorzScale, 222);
    }
}

TEST(DmProfileKeys, FlagsAreSetUnlessN) {
    // A profile folder unique to this process under the temp directory, so runs in parallel do not
    // share keys.
    const std::wstring profile =
        (std::filesystem::temp_directory_path() / ("vemk_profile_keys_" + std::to_string(::getpid()))).wstring();
    cadhost::setProfileFolder(profile);
    // With nothing written yet, the keys read back their defaults: text values, and one flag on,
    // one off.
    EXPECT_EQ(ReadDmProfileKey(kDmKeyRulerHeight), CString(L"6"));
    EXPECT_EQ(ReadDmProfileKey(kDmKeyCurbHeight), CString(L"0.18"));
    EXPECT_TRUE(ReadDmProfileFlag(kDmKeyDrawFrame));
    EXPECT_FALSE(ReadDmProfileFlag(kDmKeyPrint));
    // None of "Y", "n", "" or "No" turns the flag off.
    for (const wchar_t* text : {L"Y", L"n", L"", L"No"}) {
        ASSERT_TRUE(WriteDmProfileKey(kDmKeyPrint, text));
        EXPECT_TRUE(ReadDmProfileFlag(kDmKeyPrint)) << cadhost::wideToUtf8(text);
    }
    ASSERT_TRUE(WriteDmProfileKey(kDmKeyNatureFile, L"/roads/a.bgz"));
    EXPECT_EQ(ReadDmProfileKey(kDmKeyNatureFile), CString(L"/roads/a.bgz"));
    // The profile folder is reset and the scratch folder removed, so later tests start from the
    // defaults.
    cadhost::setProfileFolder(L"");
    std::filesystem::remove_all(profile);
}

}  // namespace
