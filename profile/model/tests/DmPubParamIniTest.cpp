// The settings part of the public parameters: from the drawing (text height
// and style) and from the installation's table file "User\qvzrtpz.ini".

#include "CurrentDrawingTest.h"

#include "AcDbObjectPointer.h"
#include "AcEdSysVars.h"
#include "AdsResBuf.h"
#include "CommandLineOutput.h"
#include "DmParams.h"
#include "DmPubParamIni.h"
#include "InstallRoot.h"
#include "ScratchFiles.h"

namespace {

// A fresh drawing with a scratch installation whose table file the test
// writes.
class DmPubParamIniTest : public CurrentDrawingTest {
protected:
    // Points the install root at the scratch directory, so the table file is looked for under it;
    // the destructor sets the root back to an empty path once the scratch files go.
    DmPubParamIniTest() { cadhost::setInstallRoot(std::wstring(static_cast<LPCTSTR>(files.path("")))); }
    ~DmPubParamIniTest() override { cadhost::setInstallRoot(L""); }

    // The table file with these lines (none: no file).
    stuDmPubParam Read(const wchar_t* lines) {
        // A null leaves the directory as it is, so callers remove any earlier file first when they
        // mean "no file".
        if (lines) files.write("User/qvzrtpz.ini", lines);
        stuDmPubParam param;
        // A read must report 1 even when no table file exists: a missing file is not a failure, it
        // just leaves the defaults.
        EXPECT_EQ(ReadPubParamIni(param), 1);
        return param;
    }

    // Its path("") is the install root set in the constructor.
    ScratchFiles files;
};

// The expected names of the three layer records, in the order pipe, design, nature.
struct Layers {
    const wchar_t* pipe;
    const wchar_t* design;
    const wchar_t* nature;
};

TEST_F(DmPubParamIniTest, TableFileSwitchesAndLayers) {
    struct Case {
        const wchar_t* lines;
        // Each expected value is compared with the stuDmPubParam field of the like name.
        int drawGrid, gridMode, bglxOut, jcjsdUnit, dqJdBz, lastDrawTq, msJsFs;
        Layers layers;
    };
    // The names read when the file gives no layer set.
    const Layers kDefaults{L"qvdm_vemk_pipe", L"qvdm_vemk_designline", L"qvdm_vemk_natureline"};
    // Worked cases: without a file and with lowercase n the switches stay at 1,0,1,0,1,0,1, while
    // N turns grid drawing off; H and V give grid modes 1 and 2; Unit_Jcjsd=mm sets the unit flag
    // but M leaves it 0; an empty MsJsFs keeps 1.
    const Case kCases[] = {
        {nullptr, 1, 0, 1, 0, 1, 0, 1, kDefaults},
        {L"[Swjcj]\nBz-ZdZBWG=n\n", 1, 0, 1, 0, 1, 0, 1, kDefaults},  // compared with case
        {L"[Swjcj]\nBz-ZdZBWG=N\n", 0, 0, 1, 0, 1, 0, 1, kDefaults},
        {L"[Swjcj]\nBz-ZdZBWG=H\n", 1, 1, 1, 0, 1, 0, 1, kDefaults},
        {L"[Swjcj]\nBz-ZdZBWG=V\n", 1, 2, 1, 0, 1, 0, 1, kDefaults},
        {L"[Swjcj]\nBz-ZdZBWG=h\nUnit_Jcjsd=M\n[VertSect]\nDQJdBz=n\nBglx_jcg=in\nLastDrawTq=y\nMsJsFs=3\n",
         1, 0, 0, 0, 0, 1, 3, kDefaults},
        {L"[Swjcj]\nUnit_Jcjsd=mm\n[VertSect]\nMsJsFs=\n", 1, 0, 1, 1, 1, 0, 1, kDefaults},
        {L"[VertSect]\nvemk_Set=((\"p\" 3 0.5 \"否\") (\"\" 2 0.2 \"是\"))\n", 1, 0, 1, 0, 1, 0, 1,
         {L"p", L"qvdm_vemk_designline", L"qvdm_natureline"}},  // the third record untouched
    };
    for (const Case& c : kCases) {
        // Failures name the file text, in UTF-8, or "no file".
        SCOPED_TRACE(c.lines ? cadhost::wideToUtf8(c.lines) : "no file");
        // Without this removal, a case with null lines would read the file the case before it
        // wrote.
        files.remove("User/qvzrtpz.ini");
        const stuDmPubParam param = Read(c.lines);
        EXPECT_EQ(param.bDrawGrid, c.drawGrid);
        EXPECT_EQ(param.nGridMode, c.gridMode);
        EXPECT_EQ(param.bBglxOut, c.bglxOut);
        EXPECT_EQ(param.bJcjsdUnit, c.jcjsdUnit);
        EXPECT_EQ(param.bDqJdBz, c.dqJdBz);
        EXPECT_EQ(param.bLastDrawTq, c.lastDrawTq);
        EXPECT_EQ(param.nMsJsFs, c.msJsFs);
        EXPECT_EQ(param.stuPipeLayer.strName, c.layers.pipe);
        EXPECT_EQ(param.stuDesignLayer.strName, c.layers.design);
        EXPECT_EQ(param.stuNatureLayer.strName, c.layers.nature);
    }
}

TEST_F(DmPubParamIniTest, LayerRecordsAndLineLengths) {
    // Two records only: the nature layer keeps its default color 7. A fourth item of 否 leaves bOn
    // false, and 是 sets it true.
    stuDmPubParam param = Read(
        L"[VertSect]\nJdBzLineLen=40.5\nJdDqBzLineLen=9\n"
        L"vemk_Set=((\"p\" 3 0.5 \"否\") (\"\" 2 0.2 \"是\"))\n");
    EXPECT_EQ(param.dJdBzLineLen, 40.5);
    EXPECT_EQ(param.dJdDqBzLineLen, 9);
    EXPECT_EQ(param.stuPipeLayer.nColor, 3);
    EXPECT_EQ(param.stuPipeLayer.dLineWeight, 0.5);
    EXPECT_FALSE(param.stuPipeLayer.bOn);
    EXPECT_EQ(param.stuDesignLayer.nColor, 2);
    EXPECT_TRUE(param.stuDesignLayer.bOn);
    EXPECT_EQ(param.stuNatureLayer.nColor, 7);

    // Read back without a file: lengths 35 and 12, pipe color 1, weights 0.7, 0.3 and 0.0, and the
    // nature layer on.
    files.remove("User/qvzrtpz.ini");
    param = Read(nullptr);
    EXPECT_EQ(param.dJdBzLineLen, 35);
    EXPECT_EQ(param.dJdDqBzLineLen, 12);
    EXPECT_EQ(param.stuPipeLayer.nColor, 1);
    EXPECT_EQ(param.stuPipeLayer.dLineWeight, 0.7);
    EXPECT_EQ(param.stuDesignLayer.dLineWeight, 0.3);
    EXPECT_EQ(param.stuNatureLayer.dLineWeight, 0.0);
    EXPECT_TRUE(param.stuNatureLayer.bOn);
}

// A number of the table file no profile can be drawn with (nan, inf, 1e308,
// a text) is said with the file and the key, and its default taken: each
// went into the drawing and no drawing could be saved.
TEST_F(DmPubParamIniTest, NumbersThatCannotBeUsedAreSaidAndTheirDefaultsTaken) {
    // One key under [VertSect], the value expected to be taken, and the message expected, or null
    // when nothing may be printed.
    struct Case {
        const wchar_t* line;
        double stuDmPubParam::*length;  // or the design layer's line weight when null
        double taken;
        const wchar_t* said;
    };
    // nan, 1e308 and -inf are turned down for the defaults 35 and 12, while 10000 is kept. inf as
    // the second record's weight gives the design default 0.3, and 0.4 is kept.
    const Case kCases[] = {
        {L"JdBzLineLen=nan", &stuDmPubParam::dJdBzLineLen, 35, L"[VertSect] JdBzLineLen=nan不可用，取默认值35!"},
        {L"JdBzLineLen=1e308", &stuDmPubParam::dJdBzLineLen, 35, L"[VertSect] JdBzLineLen=1e308不可用，取默认值35!"},
        {L"JdDqBzLineLen=-inf", &stuDmPubParam::dJdDqBzLineLen, 12,
         L"[VertSect] JdDqBzLineLen=-inf不可用，取默认值12!"},
        {L"JdDqBzLineLen=10000", &stuDmPubParam::dJdDqBzLineLen, 10000, nullptr},
        {L"vemk_Set=((\"p\" 3 0.5 \"是\") (\"d\" 2 inf \"是\"))", nullptr, 0.3,
         L"[VertSect] vemk_Set=inf不可用，取默认值0.3!"},
        {L"vemk_Set=((\"p\" 3 0.5 \"是\") (\"d\" 2 0.4 \"是\"))", nullptr, 0.4, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.line));
        // Output is captured for this case only, so each case sees just its own message.
        cadhost::CapturedOutput out;
        const stuDmPubParam param = Read((std::wstring(L"[VertSect]\n") + c.line + L"\n").c_str());
        // param.*c.length reads the member the case names; a null member checks the design layer
        // weight.
        EXPECT_EQ(c.length ? param.*c.length : param.stuDesignLayer.dLineWeight, c.taken);
        // The message starts with a newline, then a prefix, the full path of the table file and
        // the case text. An accepted value must print nothing.
        const std::wstring said =
            c.said ? L"\n设置文件" + std::wstring(files.path("User/qvzrtpz.ini")) + L"中" + c.said : L"";
        EXPECT_EQ(out.text(), cadhost::wideToUtf8(said));
    }
}

TEST_F(DmPubParamIniTest, TheCurrentTextStyle) {
    const AcDbObjectId narrow = addTextStyle(L"Narrow", 0.6);
    // The resbuf is built by hand as an RTSTR; the const_cast only fits the non-const type of
    // rstring.
    resbuf value{};
    value.restype = RTSTR;
    value.resval.rstring = const_cast<ACHAR*>(L"Narrow");
    ASSERT_EQ(acedSetVar(L"TEXTSTYLE", &value), RTNORM);
    stuDmPubParam param = Read(nullptr);
    EXPECT_EQ(param.idTextStyle, narrow);
    EXPECT_EQ(param.dTextWidth, 0.6);

    // The current style gone from the drawing: the id is left, the width 0.7.
    {
        // The block closes the style record after the erase, so the read below finds it erased.
        AcDbObjectPointer<AcDbTextStyleTableRecord> style(narrow, AcDb::kForWrite);
        ASSERT_EQ(style->erase(), Acad::eOk);
    }
    // Set to 0.9 first, so that 0.7 shows the width was reset and not left as it was.
    param.dTextWidth = 0.9;
    // Calls ReadPubParamIni on the param the first read filled, not through Read, so the id
    // checked is the one it already held.
    EXPECT_EQ(ReadPubParamIni(param), 1);
    EXPECT_EQ(param.idTextStyle, narrow);
    EXPECT_EQ(param.dTextWidth, 0.7);
}

}  // namespace
