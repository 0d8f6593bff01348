// The profile settings: the dialog with its section page and cut-sheet page,
// answered line by line as a user would, in a scratch work directory and
// application profile.

#include "MainDlg.h"
#include "MyPropertyPageCt.h"
#include "MyPropertyPageDm.h"

#include "AcDbDatabase.h"
#include "AfxControls.h"
#include "AfxWinApp.h"
#include "CommandLineOutput.h"
#include "ProbingUiIo.h"
#include "ProfileFilesFixture.h"
#include "TextEncoding.h"
#include "UiHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using ::testing::HasSubstr;

namespace {

// A drawing as the working database (the road files are looked up in it), and
// the work directory, installation and application profile in one scratch folder.
class ProfileSettingsDlgTest : public ProfileFilesTest {
protected:
    ProfileSettingsDlgTest() : db(std::make_unique<AcDbDatabase>()) {
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        cadhost::setProfileFolder(static_cast<LPCTSTR>(files.path("profile")));
    }
    ~ProfileSettingsDlgTest() override {
        cadhost::setProfileFolder(L"");
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }

    // The line of a section type in dmctpubparams.ini.
    static void storePub(int type, int mode, const wchar_t* nature, const wchar_t* design, double horz = 1000) {
        stuDmPubParamIni ini;
        ini.bNoStakeLine = mode;
        ini.strNatureMethod = nature;
        ini.strDesignMethod = design;
        ini.dHorzScale = horz;
        ASSERT_TRUE(ini.Write(type));
    }

    // Shows the dialog for the type, answers it with the lines and probes it
    // before each line; the result of DoModal.
    INT_PTR run(int type, int singleSheet, std::deque<std::wstring> lines) {
        for (auto& line : lines) io.push(std::move(line));
        cadhost::ScopedUiIo scope(io);
        struct Unprobed {
            ProbingUiIo& io;
            ~Unprobed() { io.probe = nullptr; }
        } unprobed{io};
        dlg = std::make_unique<CMainDlg>(type, singleSheet);
        pageDm = std::make_unique<CMyPropertyPageDm>(type, AcDbObjectId(), 1, CString(L""), dlg.get());
        pageCt = std::make_unique<CMyPropertyPageCt>(type, dlg.get());
        dlg->m_pPageDm = pageDm.get();
        if (!singleSheet) dlg->m_pPageCt = pageCt.get();
        return dlg->DoModal();
    }

    // "a | >b< | c": a list's or combo's items, the selected one marked.
    static std::wstring itemsOf(CWnd* control, bool list = true) {
        const int count = static_cast<int>(control->SendMessage(list ? LB_GETCOUNT : CB_GETCOUNT));
        const int selected = static_cast<int>(control->SendMessage(list ? LB_GETCURSEL : CB_GETCURSEL));
        std::wstring out;
        for (int i = 0; i < count; ++i) {
            wchar_t text[256] = {};
            control->SendMessage(list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out += (i ? L" | " : L"") + (i == selected ? L">" + std::wstring(text) + L"<" : std::wstring(text));
        }
        return out;
    }
    static std::wstring textOf(CWnd* control) {
        CString text;
        control->GetWindowText(text);
        return static_cast<LPCTSTR>(text);
    }
    // The ids among `ids` whose controls are enabled, "233 258 ...".
    static std::wstring enabledOf(CWnd* page, std::initializer_list<int> ids) {
        std::wstring out;
        for (int id : ids)
            if (page->GetDlgItem(id)->IsWindowEnabled()) out += (out.empty() ? L"" : L" ") + std::to_wstring(id);
        return out;
    }

    std::string messages() const { return cadhost::wideToUtf8(io.output()); }

    std::unique_ptr<AcDbDatabase> db;
    ProbingUiIo io;
    std::unique_ptr<CMainDlg> dlg;
    std::unique_ptr<CMyPropertyPageDm> pageDm;
    std::unique_ptr<CMyPropertyPageCt> pageCt;
};

TEST_F(ProfileSettingsDlgTest, TheSectionPageStartsFromTheRememberedMethodsOfTheMode) {
    struct Case {
        int mode, type;
        const wchar_t* nature;
        const wchar_t* design;
        const wchar_t* natureList;
        const wchar_t* designList;
        const wchar_t* group;
        const wchar_t* enabled;  // among 233 258 259 260 261 264 265
    };
    const Case kCases[] = {
        {0, 2, L"自然标高文件计算", L"道路综合信息文件计算",
         L"道路综合信息文件计算 | >自然标高文件计算< | 起终点内差法 | 离散点计算",
         L">道路综合信息文件计算< | 设计标高文件计算 | 起终点内差法 | 道路横断面文件计算", L"自然地面标高确定方法",
         L"233 258 259 260 261"},
        {1, 2, L"离散点计算", L"设计标高文件计算", L"自然标高文件计算 | 起终点内差法 | >离散点计算<", L"",
         L"地面标高确定方法", L"233"},
        {1, 1, L"自然标高文件计算", L"道路综合信息文件计算", L">自然标高文件计算< | 起终点内差法 | 离散点计算",
         L"设计标高文件计算 | >起终点内差法<", L"地面标高确定方法", L"233 258 259"},
        {1, 1, L"起终点内差法", L"设计标高文件计算", L"自然标高文件计算 | >起终点内差法< | 离散点计算",
         L">设计标高文件计算< | 起终点内差法", L"地面标高确定方法", L"233 260 261 265"},
        {0, 3, L"起终点内差法", L"设计标高文件计算",
         L"道路综合信息文件计算 | 自然标高文件计算 | >起终点内差法< | 离散点计算",
         L"道路综合信息文件计算 | >设计标高文件计算< | 起终点内差法 | 道路横断面文件计算", L"自然地面标高确定方法",
         L"260 261 264 265"},
        {0, 5, L"离散点计算", L"道路横断面文件计算",
         L"道路综合信息文件计算 | 自然标高文件计算 | 起终点内差法 | >离散点计算<",
         L"道路综合信息文件计算 | 设计标高文件计算 | 起终点内差法 | >道路横断面文件计算<", L"自然地面标高确定方法", L""},
    };
    WriteDmProfileKey(kDmKeyNatureFile, L"/roads/n.bgz");
    WriteDmProfileKey(kDmKeyDesignFile, L"/roads/d.bgs");
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.type << " " << cadhost::wideToUtf8(c.nature));
        storePub(c.type, c.mode, c.nature, c.design);
        std::wstring natureList, designList, group, enabled, natureFile, designFile, mode;
        io.probe = [&] {
            if (io.pending() != 1) return;
            natureList = itemsOf(pageDm->GetDlgItem(256));
            designList = itemsOf(pageDm->GetDlgItem(257));
            group = textOf(pageDm->GetDlgItem(275));
            enabled = enabledOf(pageDm.get(), {233, 258, 259, 260, 261, 264, 265});
            natureFile = textOf(pageDm->GetDlgItem(258));
            designFile = textOf(pageDm->GetDlgItem(260));
            mode = pageDm->IsDlgButtonChecked(228) ? L"1" : L"0";
        };
        EXPECT_EQ(run(c.type, 0, {L"CANCEL"}), IDCANCEL);
        EXPECT_EQ(natureList, c.natureList);
        EXPECT_EQ(designList, c.designList);
        EXPECT_EQ(group, c.group);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(mode, std::to_wstring(c.mode));
        // The remembered files where their methods read them; the road has no composite file.
        EXPECT_EQ(natureFile, std::wstring(c.nature) == L"道路综合信息文件计算" ? L"" : L"/roads/n.bgz");
        EXPECT_EQ(designFile, std::wstring(c.design) == L"道路综合信息文件计算" && c.mode == 0 ? L"" : L"/roads/d.bgs");
    }
}

TEST_F(ProfileSettingsDlgTest, TitlesFollowTheSectionTypeAndTheSingleSheetFlag) {
    struct Case {
        int type, single;
        const wchar_t* title;
        const wchar_t* pageTitle;
        int pages;
    };
    const Case kCases[] = {
        {0, 0, L"中桩断面裁图", L"管线纵断面绘制参数--中桩断面", 2},
        {1, 1, L"管道里程桩断面", L"管线纵断面绘制参数--里程桩断面", 1},
        {5, 0, L"平纵统一裁图", L"管线纵断面绘制参数--相对投影断面", 2},
        {5, 1, L"平纵统一裁图", L"管线纵断面绘制参数--相对投影断面", 1},
        {7, 0, L"断面裁图", L"管线纵断面绘制参数--无效断面类型", 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        std::wstring title, pageTitle;
        bool cutMade = false;
        io.probe = [&] {
            if (io.pending() != 1) return;
            title = textOf(dlg.get());
            pageTitle = textOf(pageDm.get());
            cutMade = pageCt->GetSafeHwnd() != nullptr;
        };
        EXPECT_EQ(run(c.type, c.single, {L"CANCEL"}), IDCANCEL);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(pageTitle, c.pageTitle);
        EXPECT_EQ(cutMade, c.pages == 2);
    }
    EXPECT_FALSE(files.has("dmctpubparams.ini"));  // Cancel saves nothing
    EXPECT_FALSE(files.has("dmctctparams.ini"));
}

TEST_F(ProfileSettingsDlgTest, WithoutRoadChainageTheRoadFileMethodBecomesInterpolation) {
    storePub(kDmSelected, 0, L"道路综合信息文件计算", L"道路综合信息文件计算");
    std::wstring natureList, group;
    io.probe = [&] {
        if (io.pending() != 1) return;
        natureList = itemsOf(pageDm->GetDlgItem(256));
        group = textOf(pageDm->GetDlgItem(275));
    };
    ASSERT_EQ(run(kDmSelected, 1, {L"228=1", L"OK"}), IDOK);
    EXPECT_EQ(natureList, L"自然标高文件计算 | >起终点内差法< | 离散点计算");
    EXPECT_EQ(group, L"地面标高确定方法");
    EXPECT_EQ(pageDm->m_stuDmPubParam.bNoStakeLine, 1);
    EXPECT_EQ(pageDm->m_stuDmPubParam.nNatureMethod, 2);
    EXPECT_EQ(pageDm->m_stuDmPubParam.nDesignMethod, 2);
    stuDmPubParamIni stored;
    ASSERT_TRUE(stored.Read(kDmSelected));
    EXPECT_EQ(stored.bNoStakeLine, 1);
    EXPECT_EQ(stored.strNatureMethod, CString(L"起终点内差法"));
}

TEST_F(ProfileSettingsDlgTest, TheLengtheningListFollowsTheStandardSheet) {
    struct Case {
        const wchar_t* sheet;
        const wchar_t* lengthening;  // chosen next, or null
        const wchar_t* list;
        const wchar_t* length;
        const wchar_t* width;
    };
    const Case kCases[] = {
        {L"A0", nullptr, L">  0< | 1/8 | 1/4 | 3/8 | 1/2 | 5/8 | 3/4 | 7/8 |   1", L"1189", L"841"},
        {L"A0", L"1/8", L"  0 | >1/8< | 1/4 | 3/8 | 1/2 | 5/8 | 3/4 | 7/8 |   1", L"1337", L"841"},
        {L"A1", nullptr, L">  0< | 1/4 | 1/2 | 3/4 |   1 | 5/4 | 3/2", L"841", L"594"},
        {L"A2", L"  2", L"  0 | 1/4 | 1/2 | 3/4 |   1 | 5/4 | 3/2 | 7/4 | >  2< | 9/4 | 5/2", L"1782", L"420"},
        {L"A3", L"3/2", L"  0 | 1/2 |   1 | >3/2< |   2 | 5/2 |   3 | 7/2", L"1050", L"297"},
        {L"A4", nullptr, L">0<", L"297", L"210"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.sheet));
        std::wstring list, length, width;
        io.probe = [&] {
            if (io.pending() != 1) return;
            list = itemsOf(pageCt->GetDlgItem(206), false);
            length = textOf(pageCt->GetDlgItem(207));
            width = textOf(pageCt->GetDlgItem(208));
        };
        std::deque<std::wstring> lines{L"TAB 裁图参数设置", std::wstring(L"205=") + c.sheet};
        if (c.lengthening) lines.push_back(std::wstring(L"206=") + c.lengthening);
        lines.push_back(L"OK");
        ASSERT_EQ(run(kDmSelected, 0, lines), IDOK);
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(std::to_wstring(static_cast<int>(pageCt->m_stuDmCtParam.dSheetLength)), c.length);
    }
}

// Each refused value keeps the dialog open with one message; Cancel ends it.
TEST_F(ProfileSettingsDlgTest, RefusedValuesKeepTheDialogOpenWithTheirMessage) {
    const std::string longFolder = "dir" + std::string(100, 'a') + "/";
    std::filesystem::create_directories(cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path(longFolder))));
    const int base = files.path(longFolder).GetLength();
    const CString fits = files.write(longFolder + std::string(static_cast<size_t>(259 - base), 'f'), L"");
    const CString tooLong = files.write(longFolder + std::string(static_cast<size_t>(260 - base), 'g'), L"");
    ASSERT_EQ(fits.GetLength(), 259);
    ASSERT_EQ(tooLong.GetLength(), 260);
    struct Case {
        int type;
        const wchar_t* design;
        std::vector<std::wstring> lines;  // on the section page; then OK
        const char* message;              // none: accepted
    };
    const std::wstring fitsLine = L"258=" + std::wstring(static_cast<LPCTSTR>(fits));
    const std::wstring tooLongLine = L"258=" + std::wstring(static_cast<LPCTSTR>(tooLong));
    const Case kCases[] = {
        {2, L"起终点内差法", {L"233=0"}, "[Quorvel提示！] 横向比例必须大于零!"},
        {3, L"起终点内差法", {}, nullptr},  // stored horizontal scale 0, its field disabled
        {2, L"起终点内差法", {L"234=-2"}, "[Quorvel提示！] 竖向比例必须大于零!"},
        {2, L"起终点内差法", {L"242=0"}, "[Quorvel提示！] 标尺的高度必须大于零"},
        {2, L"起终点内差法", {L"256=自然标高文件计算", fitsLine}, nullptr},
        {2, L"起终点内差法", {L"256=自然标高文件计算", tooLongLine}, "[Quorvel提示！] 自然标高文件路径太长！！"},
        {2, L"起终点内差法", {L"256=自然标高文件计算", L"258=/none/n.bgz"}, "[Quorvel提示！] 文件/none/n.bgz不存在!"},
        {2, L"设计标高文件计算", {L"260=/none/d.bgs"}, "[Quorvel提示！] 文件/none/d.bgs不存在!!"},
        {2, L"设计标高文件计算", {L"260=" + std::wstring(static_cast<LPCTSTR>(tooLong))}, "[Quorvel提示！] 设计标高文件路径太长！！"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"223=-1"}, "[Quorvel提示！] 重叠长度不能为负数!"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"207=0"}, "[Quorvel提示！] 图幅长度必须大于零!"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"208=-1"}, "[Quorvel提示！] 图幅宽度必须大于零!"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"213=0"}, "[Quorvel提示！] 单幅桩号数必须大于零!"},
        // An overlap of a whole sheet or more: every sheet would start where
        // the one before it started, and none was drawn, without a word.
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"213=50", L"223=50"}, "[Quorvel提示！] 重叠长度必须小于单幅桩号数!"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"213=50", L"223=200"}, "[Quorvel提示！] 重叠长度必须小于单幅桩号数!"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"213=50", L"223=1e7"}, "[Quorvel提示！] 重叠长度必须小于单幅桩号数!"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"213=50", L"223=49.9"}, nullptr},
        // Numbers beyond any sheet or road, or not finite: a profile of them
        // never ended, or held nan and could not be saved.
        {2, L"起终点内差法", {L"233=1e308"}, "[Quorvel提示！] 横向比例应大于 1 且不大于 100000, 请重新输入。"},
        {2, L"起终点内差法", {L"234=nan"}, "[Quorvel提示！] 竖向比例应大于 1 且不大于 100000, 请重新输入。"},
        {2, L"起终点内差法", {L"242=1e9"}, "[Quorvel提示！] 标尺高度应在 0.5 到 10000000 之间, 请重新输入。"},
        {2, L"起终点内差法", {L"102=-inf"}, "[Quorvel提示！] 道牙高度应在 -100 到 100 之间, 请重新输入。"},
        {2, L"设计标高文件计算", {L"260=", L"264=2"}, "[Quorvel提示！] 道路横坡应在 -1 到 1 之间, 请重新输入。"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"207=1e308"}, "[Quorvel提示！] 图幅长度应在 0.1 到 10000 之间, 请重新输入。"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"213=inf"}, "[Quorvel提示！] 单幅桩号数应大于 0 且不大于 10000000, 请重新输入。"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"223=1e300"}, "[Quorvel提示！] 重叠长度应在 0 到 10000000 之间, 请重新输入。"},
        // Sheets numbered on from the first: from 2147483647 the second was
        // numbered -2147483648.
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"212=2147483647"}, "[Quorvel提示！] 起始分图号应在 1 到 100000 之间, 请重新输入。"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"212=100001"}, "[Quorvel提示！] 起始分图号应在 1 到 100000 之间, 请重新输入。"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"212=0"}, "[Quorvel提示！] 起始分图号应在 1 到 100000 之间, 请重新输入。"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"212=100000"}, nullptr},
        // Scales and sizes no profile can be drawn with, at the small end: a
        // scale of 1e-9 drew the profile out to x = 1.4e305.
        {2, L"起终点内差法", {L"233=1e-9"}, "[Quorvel提示！] 横向比例应大于 1 且不大于 100000, 请重新输入。"},
        {2, L"起终点内差法", {L"233=1"}, "[Quorvel提示！] 横向比例应大于 1 且不大于 100000, 请重新输入。"},
        {2, L"起终点内差法", {L"234=1e-300"}, "[Quorvel提示！] 竖向比例应大于 1 且不大于 100000, 请重新输入。"},
        {2, L"起终点内差法", {L"234=0.5"}, "[Quorvel提示！] 竖向比例应大于 1 且不大于 100000, 请重新输入。"},
        {2, L"起终点内差法", {L"242=0.1"}, "[Quorvel提示！] 标尺高度应在 0.5 到 10000000 之间, 请重新输入。"},
        {2, L"起终点内差法", {L"242=1e-300"}, "[Quorvel提示！] 标尺高度应在 0.5 到 10000000 之间, 请重新输入。"},
        {2, L"起终点内差法", {L"TAB 裁图参数设置", L"207=0.05"}, "[Quorvel提示！] 图幅长度应在 0.1 到 10000 之间, 请重新输入。"},
        {2, L"起终点内差法", {L"233=1.5", L"234=100000", L"242=0.5"}, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.message ? c.message : "accepted");
        storePub(c.type, 0, L"起终点内差法", c.design, c.type == 3 ? 0 : 1000);
        io.takeOutput();
        std::deque<std::wstring> lines(c.lines.begin(), c.lines.end());
        lines.push_back(L"OK");
        lines.push_back(L"CANCEL");
        const INT_PTR result = run(c.type, 0, lines);
        if (!c.message) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(io.output(), L"");
            std::wstring unread;
            EXPECT_TRUE(io.readLine(unread));  // the Cancel meant for a refusal
            continue;
        }
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(messages(), std::string(c.message) + "\n");
    }
    EXPECT_EQ(pageDm->m_stuDmPubParam.GetNeFile(), CString(L""));
}

// A remembered ruler or curb height that no profile can be drawn with is
// said with the profile and its key, and the first one offered.
TEST_F(ProfileSettingsDlgTest, RememberedHeightsOutOfRangeAreSaidAndNotOffered) {
    storePub(2, 0, L"起终点内差法", L"起终点内差法");
    AfxGetApp()->WriteProfileString(L"GxDm", L"BiaoChiLen", L"nan");
    AfxGetApp()->WriteProfileString(L"GxDm", L"DYG", L"1e308");
    cadhost::CapturedOutput commandLine;
    ASSERT_EQ(run(2, 1, {L"OK"}), IDOK);
    EXPECT_EQ(pageDm->m_stuDmPubParam.dRulerHeight, 6);
    EXPECT_EQ(pageDm->m_stuDmPubParam.dCurbHeight, 0.18);
    const std::wstring profile = cadhost::profileFilePath();
    EXPECT_EQ(cadhost::utf8ToWide(commandLine.text()),
              L"\n设置文件" + profile + L"中[GxDm] BiaoChiLen=nan不可用，取默认值6!\n设置文件" + profile +
                  L"中[GxDm] DYG=1e308不可用，取默认值0.18!");
}

// The page and what it reads share one range for each number: a remembered
// one the page would refuse on OK (a ruler of 1e-320 gave "Please enter a
// number.", one of -0 "标尺的高度必须大于零", and the script stopped, no file
// or key named) is said as it is read and its default offered, so that OK
// takes what the page shows.
TEST_F(ProfileSettingsDlgTest, RememberedNumbersThePageWouldRefuseAreSaidAndTheirDefaultsOffered) {
    struct Case {
        const wchar_t* rulerHeight;  // "GxDm" "BiaoChiLen"; null: none remembered
        const wchar_t* horzScale;    // item 4 of the type's line of dmctpubparams.ini
        double ruler, horz;
        std::wstring said;
    };
    const std::wstring profile = cadhost::profileFilePath();
    const std::wstring pubFile = static_cast<LPCTSTR>(files.path("dmctpubparams.ini"));
    const auto rulerSaid = [&](const wchar_t* text) {
        return L"\n设置文件" + profile + L"中[GxDm] BiaoChiLen=" + text + L"不可用，取默认值6!";
    };
    const auto scaleSaid = [&](const wchar_t* text) {
        return L"\n设置文件" + pubFile + L"中第3行第4项=" + text + L"不可用，取默认值1000!";
    };
    const Case kCases[] = {
        {L"1e-320", L"500", 6, 500, rulerSaid(L"1e-320")},
        {L"-0", L"500", 6, 500, rulerSaid(L"-0")},
        {L"0.1", L"500", 6, 500, rulerSaid(L"0.1")},
        {L"1e-300", L"500", 6, 500, rulerSaid(L"1e-300")},
        {nullptr, L"1e-9", 6, 1000, scaleSaid(L"1e-9")},
        {nullptr, L"1e-300", 6, 1000, scaleSaid(L"1e-300")},
        {nullptr, L"1e-320", 6, 1000, scaleSaid(L"1e-320")},
        {nullptr, L"1", 6, 1000, scaleSaid(L"1")},
        {L"0.5", L"1.5", 0.5, 1.5, L""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.said));
        std::wstring line = L"(\"0\" \"0\" \"1\" \"" + std::wstring(c.horzScale) +
                            L"\" \"100.0\" \"\" \"\" \"起终点内差法\" \"\" \"起终点内差法\" \"\" \"\" \"\" \"\")\n";
        std::wstring file;
        for (int i = 0; i < 6; ++i) file += line;
        files.write("dmctpubparams.ini", file);
        if (c.rulerHeight) AfxGetApp()->WriteProfileString(L"GxDm", L"BiaoChiLen", c.rulerHeight);
        else AfxGetApp()->WriteProfileString(L"GxDm", L"BiaoChiLen", nullptr);
        cadhost::CapturedOutput commandLine;
        ASSERT_EQ(run(2, 1, {L"OK"}), IDOK);
        EXPECT_EQ(io.output(), L"");
        EXPECT_EQ(pageDm->m_stuDmPubParam.dRulerHeight, c.ruler);
        EXPECT_EQ(pageDm->m_stuDmPubParam.dHorzScale, c.horz);
        EXPECT_EQ(cadhost::utf8ToWide(commandLine.text()), c.said);
    }
}

// What OK keeps reads back as the number confirmed: "%.1f" kept a scale of
// 1234.56 as 1234.6, "%lf" a curb of 1e-300 as 0.000000.
TEST_F(ProfileSettingsDlgTest, ConfirmedNumbersAreKeptSoThatTheyReadTheSame) {
    struct Case {
        const wchar_t* line;
        const wchar_t* rulerKept;  // "GxDm" "BiaoChiLen"
        const wchar_t* curbKept;   // "GxDm" "DYG"
        const wchar_t* horzKept;   // item 4 of the line of dmctpubparams.ini
    };
    const Case kCases[] = {
        {L"233=1234.56", L"6.000000", L"0.180000", L"1234.56"},
        {L"102=1e-300", L"6.000000", L"1e-300", L"1000.0"},
        {L"242=1234567.1234567", L"1234567.1234567", L"0.180000", L"1000.0"},
        {L"102=-0.0001234567", L"6.000000", L"-0.0001234567", L"1000.0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.line));
        files.remove("dmctpubparams.ini");
        AfxGetApp()->WriteProfileString(L"GxDm", L"BiaoChiLen", nullptr);
        AfxGetApp()->WriteProfileString(L"GxDm", L"DYG", nullptr);
        ASSERT_EQ(run(2, 1, {c.line, L"OK"}), IDOK);
        EXPECT_EQ(ReadDmProfileKey(kDmKeyRulerHeight), CString(c.rulerKept));
        EXPECT_EQ(ReadDmProfileKey(kDmKeyCurbHeight), CString(c.curbKept));
        EXPECT_THAT(files.read("dmctpubparams.ini"),
                    HasSubstr("\"1\" \"" + cadhost::wideToUtf8(c.horzKept) + "\" \"100.0\""));
    }
}

// "起始分图号" takes digits only. A script's "2.5" left it 25 and drew sheets
// 25 and 26, "1e2" 12, "1e-320" 1320; now the line stops the script, as a
// user typing there would have stopped at the point.
TEST_F(ProfileSettingsDlgTest, TheFirstSheetNumberGivenOtherThanDigitsStopsTheScript) {
    const struct {
        const wchar_t* value;
        const wchar_t* refused;
    } kCases[] = {
        {L"2.5", L"."}, {L"1e2", L"e"}, {L"1e-320", L"e"}, {L"１２", L"１"}, {L"+8", L"+"}, {L"8 ", L" "},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.value));
        io = ProbingUiIo();  // a run of its own: the last one stopped
        files.remove("dmctctparams.ini");
        const std::wstring line = L"212=" + std::wstring(c.value);
        EXPECT_EQ(run(2, 0, {L"TAB 裁图参数设置", line, L"OK"}), IDCANCEL);
        EXPECT_EQ(io.refused(), L"212 refuses the character \"" + std::wstring(c.refused) + L"\" of \"" +
                                    c.value + L"\".");
        EXPECT_EQ(io.pending(), 1u);  // the OK after it
        EXPECT_FALSE(files.has("dmctctparams.ini"));
    }
}

TEST_F(ProfileSettingsDlgTest, ConfirmedValuesFillTheRecordsAndAreRemembered) {
    const CString natureFile = files.write("roads/n.bgz", L"");
    storePub(kDmCentreLine, 0, L"道路综合信息文件计算", L"设计标高文件计算");
    ASSERT_EQ(run(kDmCentreLine, 0,
                  {L"233=500", L"234=50", L"242=8", L"102=0.2", L"264=0.015", L"256=自然标高文件计算",
                   L"258=" + std::wstring(static_cast<LPCTSTR>(natureFile)), L"TAB 裁图参数设置", L"223=0", L"212=3",
                   L"203=1", L"226=上通栏式", L"281=0", L"205=A1", L"206=1/2", L"OK"}),
              IDOK);
    EXPECT_EQ(io.output(), L"");
    const stuDmPubParam& pub = pageDm->m_stuDmPubParam;
    EXPECT_EQ(pub.nSectionType, kDmCentreLine);
    EXPECT_EQ(pub.bNoStakeLine, 0);
    EXPECT_DOUBLE_EQ(pub.dHorzScale, 500);
    EXPECT_DOUBLE_EQ(pub.dVertScale, 50);
    EXPECT_DOUBLE_EQ(pub.dRulerHeight, 8);
    EXPECT_DOUBLE_EQ(pub.dCurbHeight, 0.2);
    EXPECT_DOUBLE_EQ(pub.dCrossSlope, -0.015);
    EXPECT_EQ(pub.nNatureMethod, 1);
    EXPECT_EQ(pub.nDesignMethod, 1);
    EXPECT_EQ(pub.GetNeFile(), natureFile);
    EXPECT_EQ(pub.GetDeFile(), CString(L""));  // no design file: kept empty
    const stuDmCtParam& ct = pageCt->m_stuDmCtParam;
    EXPECT_DOUBLE_EQ(ct.dOverlap, 0.001);
    EXPECT_EQ(ct.nFirstSheetNo, 3);
    EXPECT_EQ(ct.nFrameDir, 1);
    EXPECT_EQ(ct.nTitleStyle, 2);
    EXPECT_EQ(ct.nStdSheet, 1);
    EXPECT_DOUBLE_EQ(ct.dSheetLength, 1261);  // 841 × 1.5
    EXPECT_DOUBLE_EQ(ct.dSheetWidth, 594);
    EXPECT_DOUBLE_EQ(ct.dSheetZhLength, 150);
    EXPECT_DOUBLE_EQ(ct.dCtValue3, kDmNoValue);
    EXPECT_EQ(pageCt->m_bDrawFrame, 0);

    EXPECT_EQ(ReadDmProfileKey(kDmKeyNatureFile), natureFile);
    EXPECT_EQ(ReadDmProfileKey(kDmKeyDesignFile), CString(L""));
    EXPECT_EQ(ReadDmProfileKey(kDmKeyRulerHeight), CString(L"8.000000"));
    EXPECT_EQ(ReadDmProfileKey(kDmKeyCurbHeight), CString(L"0.200000"));
    EXPECT_EQ(ReadDmProfileKey(kDmKeyDrawFrame), CString(L"N"));
    EXPECT_EQ(ReadDmProfileKey(kDmKeyPrint), CString(L"N"));
    stuDmPubParamIni pubLine;
    ASSERT_TRUE(pubLine.Read(kDmCentreLine));
    EXPECT_DOUBLE_EQ(pubLine.dCrossSlope, 0.015);  // as typed
    EXPECT_EQ(pubLine.strNatureMethod, CString(L"自然标高文件计算"));
    stuDmCtParamIni ctLine;
    ASSERT_TRUE(ctLine.Read(kDmCentreLine));
    EXPECT_EQ(ctLine.nLengthenIndex, 2);
    EXPECT_DOUBLE_EQ(ctLine.dOverlap, 0.001);
    EXPECT_EQ(ctLine.nTitleStyle, 2);
}

TEST_F(ProfileSettingsDlgTest, TheCutSheetPageIsSavedBeforeTheSectionPageIsChecked) {
    ASSERT_EQ(run(kDmSelected, 0, {L"234=0", L"OK", L"CANCEL"}), IDCANCEL);
    EXPECT_EQ(messages(), "[Quorvel提示！] 竖向比例必须大于零!\n");
    EXPECT_TRUE(files.has("dmctctparams.ini"));
    EXPECT_FALSE(files.has("dmctpubparams.ini"));
    EXPECT_EQ(ReadDmProfileKey(kDmKeyDrawFrame), CString(L"Y"));
}

// Choosing the design method leaves the natural file as typed, and a typed
// relative path is kept from the work folder as a full path.
TEST_F(ProfileSettingsDlgTest, ATypedFileStaysWhenTheOtherMethodIsChosenAndIsKeptInFull) {
    const CString remembered = files.write("roads/JIANSHE.gx", L"");
    const CString design = files.write("roads/d.bgs", L"");
    const CString typed = files.write("roads/n.bgz", L"");
    WriteDmProfileKey(kDmKeyNatureFile, remembered);
    WriteDmProfileKey(kDmKeyDesignFile, design);
    storePub(kDmSelected, 0, L"自然标高文件计算", L"起终点内差法");
    std::wstring natureFile;
    io.probe = [&] {
        if (io.pending() == 1) natureFile = textOf(pageDm->GetDlgItem(258));
    };
    ASSERT_EQ(run(kDmSelected, 1, {L"258=roads/n.bgz", L"257=设计标高文件计算", L"OK"}), IDOK);
    EXPECT_EQ(natureFile, L"roads/n.bgz");
    EXPECT_EQ(pageDm->m_stuDmPubParam.GetNeFile(), typed);
    EXPECT_EQ(pageDm->m_stuDmPubParam.GetDeFile(), design);
    EXPECT_EQ(ReadDmProfileKey(kDmKeyNatureFile), typed);
}

TEST_F(ProfileSettingsDlgTest, ARoadFileChosenOnOneSideShowsOnTheOther) {
    const CString roadFile = files.write("roads/JIANSHE.gx", L"");
    storePub(kDmSelected, 0, L"道路综合信息文件计算", L"道路综合信息文件计算");
    std::wstring natureFile, designFile;
    io.probe = [&] {
        if (io.pending() != 2) return;
        natureFile = textOf(pageDm->GetDlgItem(258));
        designFile = textOf(pageDm->GetDlgItem(260));
    };
    ASSERT_EQ(run(kDmSelected, 1, {L"259", std::wstring(static_cast<LPCTSTR>(roadFile)), L"261", L"^C", L"OK"}), IDOK);
    EXPECT_EQ(natureFile, std::wstring(static_cast<LPCTSTR>(roadFile)));
    EXPECT_EQ(designFile, std::wstring(static_cast<LPCTSTR>(roadFile)));
    EXPECT_EQ(pageDm->m_stuDmPubParam.GetNeFile(), roadFile);
    EXPECT_EQ(pageDm->m_stuDmPubParam.GetDeFile(), roadFile);  // the cancelled browse changed nothing
}

}  // namespace
