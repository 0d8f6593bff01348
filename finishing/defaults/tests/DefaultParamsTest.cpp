// "qvmrcssz": the size table shown, checked and written back, over a scratch
// installation; the dialog answered by lines as a script answers it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "AfxCmn.h"
#include "CommandLineOutput.h"
#include "DefaultsApp.h"
#include "DrawingFixture.h"
#include "InstallRoot.h"
#include "Notice.h"
#include "TextEncoding.h"
#include "Profile.h"
#include "ProbingUiIo.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "UiHost.h"
#include "VemkData.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr wchar_t kDefault[] = L"((300 4.5) (400 4.0) (500 3.0) (1000 3.0) (1500 2.5))";

class DefaultParams : public EditorDrawingTest {
protected:
    ~DefaultParams() override {
        cadhost::setInstallRoot(L"");
        CVemkData::Instance().SetRefWellScaleData(true);
    }

    // A scratch installation whose table file holds the size list (no key when null).
    void install(const wchar_t* size) {
        std::wstring ini = L"[Other]\nSizedef_tk=A3\n[Swjcj]\n";
        if (size) ini += std::wstring(L"Size=") + size + L"\n";
        files.write("User/qvzrtpz.ini", ini);
        cadhost::setInstallRoot(static_cast<LPCTSTR>(files.path("")));
    }
    // The stored list; "(none)" without the key.
    std::wstring stored() {
        wchar_t text[1024] = {};
        GetPrivateProfileString(L"Swjcj", L"Size", L"(none)", text, 1024, files.path("User/qvzrtpz.ini"));
        return text;
    }
    // Runs the command with the dialog's lines; `seen` gets the rows as the
    // first line finds them ("scale|size").
    void run(std::vector<std::wstring> lines) {
        for (auto& line : lines) io.push(std::move(line));
        io.probe = [this] {
            if (!seen.empty() || !(dialog = FindWindow(nullptr, L"默认参数设置"))) return;
            seen.push_back(L"shown");
            // The list's own header drag and drop is off here; the host keeps the focus in the dialog.
            EXPECT_EQ(table()->GetExtendedStyle(),
                      static_cast<DWORD>(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE));
            EXPECT_TRUE(cadhost::windowKeepsFocus(dialog));
            for (int row = 0; row < table()->GetItemCount(); ++row)
                seen.push_back(std::wstring(table()->GetItemText(row, 0).GetString()) + L"|" +
                               table()->GetItemText(row, 1).GetString());
        };
        CVemkData::Instance().SetRefWellScaleData(false);
        defaults::qvmrcssz();
    }
    CListCtrl* table() { return static_cast<CListCtrl*>(CWnd::FromHandle(GetDlgItem(dialog, 100))); }
    bool reread() { return CVemkData::Instance().IsRefWellScaleData(); }

    ScratchFiles files;
    ProbingUiIo io;
    cadhost::ScopedUiIo scope{io};
    cadhost::CapturedOutput commandLine;
    HWND dialog = nullptr;
    std::vector<std::wstring> seen;
};

TEST_F(DefaultParams, TheTableIsShownCheckedSortedAndWrittenBack) {
    struct Case {
        const wchar_t* name;
        const wchar_t* stored;
        std::vector<std::wstring> lines;
        std::vector<std::wstring> rows;
        std::wstring written;
        const wchar_t* box;  // a message the dialog showed, or none
    };
    const Case kCases[] = {
        {L"the default list, unchanged", nullptr, {L"OK"},
         {L"shown", L"300|4.5", L"400|4.0", L"500|3.0", L"1000|3.0", L"1500|2.5"}, kDefault, nullptr},
        {L"rows out of order", L"((1000 3.0) (300 4.5) (500 3.0))", {L""},
         {L"shown", L"1000|3.0", L"300|4.5", L"500|3.0"}, L"((300 4.5) (500 3.0) (1000 3.0))", nullptr},
        {L"texts as typed", L"((500.0 3.0))", {L"100:0:1=2.50", L"OK"}, {L"shown", L"500.0|3.0"}, L"((500.0 2.50))",
         nullptr},
        // Cancel writes nothing, an old setting too; OK writes the list in its place.
        {L"an old single size", L"3.5", {L"CANCEL"}, {L"shown", L"500.000000|3.5"}, L"3.5",
         L"井表示大小列表只检索到当前比例下的井大小"},
        {L"an old single size, OK", L"3.5", {L"OK"}, {L"shown", L"500.000000|3.5"}, L"((500.000000 3.5))",
         L"井表示大小列表只检索到当前比例下的井大小"},
        {L"an old single scale", L"500", {L"OK", L"CANCEL"}, {L"shown", L"500|"}, L"500",
         L"输入的节点大小数据中含有非数值型字符,请输入数值型数据!"},
        {L"an empty list", L"()", {L"OK"}, {L"shown"}, L"()", nullptr},
        {L"a scale of 0, mended in the editor that opens", L"((300 4.5) (0 3.0))", {L"OK", L"100:0:0=400", L"OK"},
         {L"shown", L"300|4.5", L"0|3.0"}, L"((300 4.5) (400 3.0))", L"比例不能小于或等于零,请输入正数!"},
        {L"a size that is no number", L"((300 abc))", {L"OK", L"CANCEL"}, {L"shown", L"300|abc"}, L"((300 abc))",
         L"输入的节点大小数据中含有非数值型字符,请输入数值型数据!"},
        {L"a size of -1", L"((300 -1))", {L"OK", L"CANCEL"}, {L"shown", L"300|-1"}, L"((300 -1))",
         L"节点大小不能小于或等于零,请输入正数!"},
        // Sizes and scales no well is drawn with: 1e308 gave every later well an
        // infinite scale, and the drawing could not be saved.
        {L"a size of 1e308", L"((300 4.5))", {L"100:0:1=1e308", L"OK", L"CANCEL"}, {L"shown", L"300|4.5"},
         L"((300 4.5))", L"节点大小不能大于100,请重新输入!"},
        {L"a scale of 1e308", L"((300 4.5))", {L"100:0:0=1e308", L"OK", L"CANCEL"}, {L"shown", L"300|4.5"},
         L"((300 4.5))", L"比例不能大于100000,请重新输入!"},
        {L"a stored size of 1e308, mended", L"((300 1e308))", {L"OK", L"100:0:1=100", L"OK"}, {L"shown", L"300|1e308"},
         L"((300 100))", L"节点大小不能大于100,请重新输入!"},
        {L"a stored size of nan", L"((300 nan))", {L"OK", L"CANCEL"}, {L"shown", L"300|nan"}, L"((300 nan))",
         L"输入的节点大小数据中含有非数值型字符,请输入数值型数据!"},
        {L"the largest there are", L"((100000 100))", {L"OK"}, {L"shown", L"100000|100"}, L"((100000 100))", nullptr},
        // Sizes and scales too small to draw with: a size of 1e-300 inserted
        // wells at a scale of 5e-321, which no one saw.
        {L"a size of 1e-300", L"((300 4.5))", {L"100:0:1=1e-300", L"OK", L"CANCEL"}, {L"shown", L"300|4.5"},
         L"((300 4.5))", L"节点大小不能小于0.1,请重新输入!"},
        {L"a size of 0.05", L"((300 4.5))", {L"100:0:1=0.05", L"OK", L"CANCEL"}, {L"shown", L"300|4.5"},
         L"((300 4.5))", L"节点大小不能小于0.1,请重新输入!"},
        {L"a scale of 1", L"((300 4.5))", {L"100:0:0=1", L"OK", L"CANCEL"}, {L"shown", L"300|4.5"}, L"((300 4.5))",
         L"比例不能小于或等于1,请重新输入!"},
        {L"a scale of 0.5", L"((300 4.5))", {L"100:0:0=0.5", L"OK", L"CANCEL"}, {L"shown", L"300|4.5"},
         L"((300 4.5))", L"比例不能小于或等于1,请重新输入!"},
        {L"a stored size of 1e-320, mended", L"((300 1e-320))", {L"OK", L"100:0:1=0.1", L"OK"},
         {L"shown", L"300|1e-320"}, L"((300 0.1))", L"节点大小不能小于0.1,请重新输入!"},
        {L"the smallest there are", L"((1.5 0.1))", {L"OK"}, {L"shown", L"1.5|0.1"}, L"((1.5 0.1))", nullptr},
        {L"Escape does nothing", L"((300 4.5))", {L"^C", L"100:0:1=4.0", L"OK"}, {L"shown", L"300|4.5"}, L"((300 4.0))",
         nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        io.takeOutput();
        seen.clear();
        install(c.stored);
        run(c.lines);
        EXPECT_EQ(seen, c.rows);
        EXPECT_EQ(stored(), c.written);
        if (c.box) {
            EXPECT_THAT(io.output(), HasSubstr(c.box));
        }
        EXPECT_EQ(io.pending(), 0u);
    }
}

// A stored text that is neither a list nor an old setting's one size is
// said, naming the file and key, and the shipped table offered; Cancel
// writes nothing (it rewrote the file with the shipped table), OK writes the
// rows.
TEST_F(DefaultParams, ADamagedTableIsSaidAndOnlyOkWritesTheShippedOne) {
    struct Case {
        const wchar_t* stored;
        const wchar_t* answer;
        std::wstring written;
    } const kCases[] = {
        {L"abc", L"CANCEL", L"abc"},
        {L"", L"CANCEL", L""},
        {L"abc", L"OK", kDefault},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.stored) + " " + cadhost::wideToUtf8(c.answer));
        seen.clear();
        commandLine.clear();
        install(c.stored);
        run({c.answer});
        EXPECT_EQ(seen, (std::vector<std::wstring>{L"shown", L"300|4.5", L"400|4.0", L"500|3.0", L"1000|3.0",
                                                   L"1500|2.5"}));
        EXPECT_EQ(stored(), c.written);
        EXPECT_THAT(commandLine.text(), HasSubstr(cadhost::wideToUtf8(L"中[Swjcj] Size=" + std::wstring(c.stored) +
                                                                      L"不可用，取默认值" + kDefault + L"!")));
        EXPECT_EQ(reread(), std::wstring(c.answer) == L"OK");
        EXPECT_EQ(io.pending(), 0u);
    }
}

TEST_F(DefaultParams, OkTellsTheCoreToReadTheTableAgain) {
    install(L"((300 4.5))");
    run({L"100:0:1=2.0", L"OK"});
    EXPECT_EQ(stored(), L"((300 2.0))");
    EXPECT_TRUE(reread());

    install(L"((300 4.5))");
    run({L"CANCEL"});
    EXPECT_FALSE(reread());
    EXPECT_EQ(stored(), L"((300 4.5))");
}

TEST_F(DefaultParams, ATableTooLongToReadBackIsRefusedAndNothingWritten) {
    // "((300 " + size + "))": 259 characters are read back whole, 260 are not.
    install(L"((300 4.5))");
    const std::wstring fits = L"((300 4." + std::wstring(249, L'0') + L"))";
    run({L"100:0:1=4." + std::wstring(249, L'0'), L"OK"});
    EXPECT_EQ(stored(), fits);
    EXPECT_TRUE(reread());

    install(L"((300 4.5))");
    run({L"100:0:1=4." + std::wstring(250, L'0'), L"OK", L"CANCEL"});
    EXPECT_THAT(io.output(), HasSubstr(L"Kelvo配置文件数据写入失败！"));
    EXPECT_EQ(stored(), L"((300 4.5))");
    EXPECT_FALSE(reread());
}

TEST_F(DefaultParams, EnterOnCancelSavesAsOkDoes) {
    install(L"((400 4.0) (300 4.5))");
    io.push(L"WAIT 0");  // read after Enter ended the dialog
    io.probe = [this] {
        HWND cancel = GetDlgItem(FindWindow(nullptr, L"默认参数设置"), IDCANCEL);
        SetFocus(cancel);
        io.probe = nullptr;
        cadhost::pressKey(cancel, VK_RETURN);
    };
    CVemkData::Instance().SetRefWellScaleData(false);
    defaults::qvmrcssz();
    EXPECT_EQ(stored(), L"((300 4.5) (400 4.0))");
    EXPECT_TRUE(reread());
}

TEST_F(DefaultParams, WithoutTheTableFileNoDialog) {
    cadhost::setInstallRoot(static_cast<LPCTSTR>(files.path("")));
    files.write("User/other.txt", L"");
    defaults::qvmrcssz();
    const std::wstring printed = cadhost::utf8ToWide(commandLine.text());
    EXPECT_THAT(printed, HasSubstr(L"找不到Kelvo配置文件!\n配置文件加载失败,请确认配置文件是否存在!"));
    EXPECT_EQ(io.output(), L"");
}

// A settings file that cannot be written is named once a run, by the host,
// and the run goes on: OK closes the dialog each time (no line is wanted
// after it), and the core keeps the sizes it has.
TEST_F(DefaultParams, AFileThatCannotBeWrittenIsNamedOnceAndOkCloses) {
    // A table file that can be read but never written, whoever runs the test.
    files.write("User/placeholder.txt", L"");
    const std::string table = cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("User/qvzrtpz.ini")));
    std::filesystem::create_symlink("/proc/version", table);
    cadhost::setInstallRoot(static_cast<LPCTSTR>(files.path("")));
    std::vector<std::wstring> notices;
    cadhost::setNoticeSink([&notices](std::wstring_view notice) { notices.emplace_back(notice); });
    for (const wchar_t* edit : {L"100:0:1=5", L"100:1:1=4"}) {
        SCOPED_TRACE(cadhost::wideToUtf8(edit));
        seen.clear();
        run({edit, L"OK"});
        EXPECT_EQ(seen.size(), 6u);  // the default list, shown
        EXPECT_FALSE(reread());
    }
    cadhost::setNoticeSink(nullptr);
    EXPECT_THAT(io.output(), Not(HasSubstr(L"End of input")));
    EXPECT_THAT(io.output(), Not(HasSubstr(L"Kelvo配置文件数据写入失败！")));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(cadhost::wideToUtf8(notices[0]), HasSubstr("The settings file " + table + " cannot be written"));
}

}  // namespace
