/*
 * Tests the elevation query end to end against road R1 and scratch composite files, with points,
 * dialog answers and Enter scripted. It checks the values printed, the out-of-range message and
 * re-asking for gone or unreadable files. It also checks the error printed before that dialog, and
 * that vemk_cxbg exists only while the plug-in is loaded.
 */
#include "ElevQuery.h"

#include "AcEdLisp.h"
#include "CommandLineOutput.h"
#include "Editor.h"
#include "CurrentDrawingTest.h"
#include "HostServices.h"
#include "UiIo.h"
#include "HostDocuments.h"
#include "InputSource.h"
#include "LispValue.h"
#include "PluginHost.h"
#include "RoadBgFile.h"
#include "RoadFixture.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "Vemk.h"

#include <gtest/gtest.h>

namespace {

// Centre 12 falling 2% across, natural ground 10 at the centre and 11 at
// 20 m, from chainage 0 to 150 of the road R1 (0 to 200 along the X axis).
const wchar_t* const kComposite = L"0 12 -2 20 0 10 20 11\n150 12 -2 20 0 10 20 11\n";
// At 10 m from the centre, design is 12 - 2% × 10 = 11.8, and natural ground lies halfway from 10
// to 11, so 10.5.
const char* const kAt10m = "\n该点的设计标高为：11.800000\n该点的自然标高为：10.500000\n";
const char* const kOutside = "该点桩号超出文件范围！\n";

// Counts non-overlapping occurrences; the search resumes past each match.
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

class ElevQueryTest : public RoadTestOn<CurrentDrawingTest> {
protected:
    ElevQueryTest() { cadhost::answerDialogsFromEditor(); }
    ~ElevQueryTest() override { cadhost::setUiIo(nullptr); }

    void SetUp() override {
        RoadTestOn<CurrentDrawingTest>::SetUp();
        addPiece(polyline({{0, 0}, {200, 0}}), L"R1", 0, true);
    }

    std::string query(std::vector<std::wstring> script) {
        cadhost::CapturedOutput output;
        cadhost::editorInput().setScript(std::move(script));
        QueryRoadElevations();
        // Every scripted answer must be used up, or the run stopped early or asked less than
        // expected.
        EXPECT_FALSE(cadhost::editorInput().hasPending()) << output.text();
        return output.text();
    }

    ScratchFiles files;
};

TEST_F(ElevQueryTest, EachPointGetsBothElevationsOrTheOutOfRangeMessage) {
    ASSERT_TRUE(SetRoadBgFile(Vemk::kQvZhBgFile, L"R1", files.write("R1.gx", kComposite)));
    // 10 m either side; past the file's end; beyond the half width; Enter ends.
    const std::string out = query({L"50,10", L"60,-10", L"170,0", L"50,30", L""});
    // Two points at 10 m give values. Chainage 170, past 150, and the point 30 m out, beyond 20,
    // give the out-of-range message. The Enter answers a fifth prompt.
    EXPECT_EQ(count(out, kAt10m), 2) << out;
    EXPECT_EQ(count(out, kOutside), 2) << out;
    EXPECT_EQ(count(out, "请点取要查询标高的点"), 5) << out;
}

TEST_F(ElevQueryTest, AGoneOrUnreadableFileIsAskedForAndLinked) {
    const CString gone = files.write("gone.gx", kComposite);
    ASSERT_TRUE(SetRoadBgFile(Vemk::kQvZhBgFile, L"R1", gone));
    files.remove("gone.gx");
    const CString bad = files.write("bad.gx", L"0 12 -2 20 0 10\n");  // one station
    const CString good = files.write("good.gx", kComposite);
    // The gone file sends the dialog to bad.gx. Reading it at the first point fails, so the dialog
    // asks again and good.gx is linked. The second point uses it, and ^C at the third prompt ends.
    const std::string out = query({bad.GetString(), L"50,10", good.GetString(), L"50,-10", L"^C"});
    EXPECT_EQ(count(out, "道路综合标高文件(桩号名:R1)"), 2) << out;
    EXPECT_EQ(count(out, kAt10m), 2) << out;
    EXPECT_EQ(ReadRoadBgRecord(Vemk::kQvZhBgFile, L"R1"), good);

    // Cancelled at the dialog: the run ends.
    ASSERT_TRUE(SetRoadBgFile(Vemk::kQvZhBgFile, L"R1", bad));
    // bad.gx exists, so the point is asked. Its read fails and the dialog is cancelled, so no
    // result is printed.
    const std::string cancelled = query({L"50,10", L"^C"});
    EXPECT_EQ(count(cancelled, "该点"), 0) << cancelled;
}

// A file refused at the point says what was wrong before the dialog asks again.
TEST_F(ElevQueryTest, ARefusedFileIsSaidWithWhyBeforeTheDialog) {
    struct Case {
        const char* what;
        std::wstring text;
        const wchar_t* why;
    };
    const Case kCases[] = {
        {"nan", L"0 12 -2 20 0 nan\n150 12 -2 20 0 10\n", L"第1行\"nan\"不是数字"},
        {"garbage", L"0 12 -2 20 0 10\n\x01\x02 稀里糊涂\n", L"第2行数据项个数不对"},
        {"an over-long line", L"0 12 -2 20 0 10\n150 12 -2 20" + std::wstring(20000, L' ') + L"0 10 1\n",
         L"第2行数据项个数不对"},
    };
    const CString good = files.write("good.gx", kComposite);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const CString bad = files.write("bad.gx", c.text);
        ASSERT_TRUE(SetRoadBgFile(Vemk::kQvZhBgFile, L"R1", bad));
        // The bad file fails at the point, good.gx is chosen in the dialog, its result prints
        // once, and Enter ends.
        const std::string out = query({L"50,10", good.GetString(), L""});
        const std::string said = cadhost::wideToUtf8(L"\n读取道路综合标高文件" + std::wstring(bad.GetString()) +
                                                     L"失败: " + c.why);
        const size_t at = out.find(said);
        ASSERT_NE(at, std::string::npos) << out;
        // The read error must come before the dialog's title in the output.
        EXPECT_LT(at, out.find("道路综合标高文件(桩号名:R1)")) << out;
        EXPECT_EQ(count(out, kAt10m), 1) << out;
    }
}

TEST(ElevQueryPlugin, VemkCxbgIsRegisteredWhileLoadedAndGivesNothingBack) {
    cadhost::editorInput().clear();
    cadhost::newDocument();
    // The core plug-in is loaded before the query plug-in.
    for (const wchar_t* plugin : {L"libVemkCore.so", L"libVemkElevQuery.so"}) {
        std::wstring error;
        EXPECT_TRUE(cadhost::loadPlugin(plugin, error)) << cadhost::wideToUtf8(error);
    }
    {
        cadhost::CapturedOutput output;
        cadhost::LispValue value;
        // The argument 1 is ignored and the function returns nothing. With no road drawn, the core
        // prints its message.
        ASSERT_EQ(cadhost::evaluateLisp(L"(vemk_cxbg 1)", value), RTNORM);
        EXPECT_EQ(cadhost::printLisp(value), L"");
        // No road in the drawing: the core says so and nothing is asked.
        EXPECT_NE(output.text().find("当前图面没有定义道路桩号线"), std::string::npos) << output.text();
    }
    std::wstring error;
    ASSERT_TRUE(cadhost::unloadPlugin(L"libVemkElevQuery.so", false, error));
    {
        cadhost::CapturedOutput output;
        cadhost::LispValue value;
        // Once the plug-in is unloaded, the function no longer evaluates.
        EXPECT_NE(cadhost::evaluateLisp(L"(vemk_cxbg)", value), RTNORM);
    }
    cadhost::closeAllDocuments();
    cadhost::unloadAllPlugins();
    cadhost::editorInput().clear();
}

}  // namespace
