// The about box: its texts and links, the update log shown and hidden, and
// which picture file it may show.

#include "AboutPicture.h"
#include "CoreDialogsFixture.h"
#include "DlgAboutMe.h"
#include "QvAcadBase.h"
#include "ScratchFiles.h"
#include "InstallRoot.h"
#include "UiHost.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// What the probe records before each answer line is read: the dialog's height, the Close button's
// top edge, the toggle button's text, and whether the log is showing.
struct Look {
    int height;
    int closeTop;
    std::wstring toggleText;
    bool logShown;
};

// Every test here gets a fresh about box, with looks collected in the order the answer lines are
// read.
struct AboutBoxTest : CoreDialogTest {
    CDlgAboutMe dlg;
    std::vector<Look> looks;

    AboutBoxTest() {
        // This default probe adds one look per answer line, so three answers give three looks; a
        // test that sets its own probe replaces it.
        io.probe = [this] {
            CRect window, close;
            dlg.GetWindowRect(window);
            dlg.m_btnClose.GetWindowRect(close);
            CString toggle;
            dlg.m_btnShowHide.GetWindowText(toggle);
            // The log counts as shown only if both control 211 and control 215 are visible, so one
            // of them visible alone is still "hidden".
            looks.push_back({window.Height(), close.top, toggle.GetString(),
                             dlg.GetDlgItem(211)->IsWindowVisible() && dlg.GetDlgItem(215)->IsWindowVisible()});
        };
    }
    // Reads a control's text by its dialog item id while the dialog is open, so it is only
    // meaningful inside a probe.
    CString text(int id) const {
        CString s;
        dlg.GetDlgItemText(id, s);
        return s;
    }
};

TEST_F(AboutBoxTest, OpensWithTitleVersionBuiltInPictureAndTheLogHidden) {
    CString title, version, log;
    BITMAP picture{};
    // Runs once, before the single "OK" line is read, while the dialog is still open; the values
    // are checked after DoModal returns.
    io.probe = [&] {
        dlg.GetWindowText(title);
        version = text(202);
        log = text(211);
        ::GetObject(dlg.m_picture.GetBitmap(), sizeof picture, &picture);
        EXPECT_FALSE(dlg.GetDlgItem(211)->IsWindowVisible());
        EXPECT_EQ(text(214), CString(L"更新信息"));
        EXPECT_EQ(text(201), CString(L"电力电缆通道设计"));  // the shipped settings file names it
    };
    // One answer line, so the probe runs exactly once and then the dialog closes with OK.
    answer({L"OK"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(title, CString(L"关于"));
    EXPECT_EQ(version, L"版本：" + QvApplication::Instance().GetVersion());
    // The member holds the same composed text as the control, prefix included.
    EXPECT_EQ(dlg.m_strVersion, version);
    // 72 is the width of the picture built into the resources, so this fails if a picture file is
    // loaded instead.
    EXPECT_EQ(picture.bmWidth, 72);  // the built-in picture: the shipped settings name none
    // The shipped log, each line ended for the edit box, comment lines left out.
    EXPECT_THAT(log.GetString(), HasSubstr(L"2026-12  在自带的 CAD 宿主上运行"));
    EXPECT_THAT(log.GetString(), Not(HasSubstr(L";")));
    // Every log line, including the last, ends in CR LF, which the multi-line edit control needs
    // to break lines.
    EXPECT_EQ(log.Right(2), CString(L"\r\n"));
}

TEST_F(AboutBoxTest, ToggleShowsTheLogBelowAndTwiceRestoresTheSize) {
    // Looks 0, 1 and 2 are taken before each of these lines: before any toggle, after one toggle,
    // and after two toggles.
    answer({L"ShowHide", L"ShowHide", L"CANCEL"});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(looks.size(), 3u);
    const int grow = dlg.m_nGrowHeight;
    // The growth must be more than a few pixels, so a zero or near-zero growth cannot pass the
    // size checks by accident.
    EXPECT_GT(grow, 4);
    EXPECT_EQ(looks[1].height, looks[0].height + grow);
    EXPECT_EQ(looks[1].closeTop, looks[0].closeTop + grow);
    EXPECT_EQ(looks[2].height, looks[0].height);
    EXPECT_EQ(looks[2].closeTop, looks[0].closeTop);
    EXPECT_EQ(looks[0].toggleText, L"更新信息");
    EXPECT_EQ(looks[1].toggleText, L"隐藏更新");
    EXPECT_EQ(looks[2].toggleText, L"更新信息");
    EXPECT_FALSE(looks[0].logShown);
    EXPECT_TRUE(looks[1].logShown);
    EXPECT_FALSE(looks[2].logShown);
}

TEST_F(AboutBoxTest, LinksAskTheShellToOpenTheirTargetsAndRunNothing) {
    const CString installDir = QvApplication::Instance().GetInstallDir();
    ASSERT_FALSE(installDir.IsEmpty());
    // Set by a probe that runs before each of the three lines; the value kept is from before "OK",
    // after both links were clicked.
    COLORREF helpColour = 0;
    answer({L"Help", L"Folder", L"OK"});
    io.probe = [&] { helpColour = cadhost::lastPaint(dlg.m_linkHelp).text; };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_linkHelp.GetURL(), installDir + L"Help\\QvVemk.chm");
    EXPECT_EQ(dlg.m_linkFolder.GetURL(), installDir);
    // Each click records one "open <target>" line in click order; the help link's target is the
    // install directory plus the help file.
    EXPECT_EQ(requestsOf(L"ShellExecute"),
              L"open " + std::wstring(installDir) + L"Help\\QvVemk.chm\nopen " + std::wstring(installDir) + L"\n");
    // An empty WinExec list shows that no click started a program directly.
    EXPECT_EQ(requestsOf(L"WinExec"), L"");
    EXPECT_EQ(helpColour, dlg.m_linkHelp.GetVisitedColour());
    EXPECT_TRUE(dlg.m_linkFolder.GetVisited());
}

// An update log that is there but no text file is named with what it is;
// no log at all leaves the log empty.
TEST_F(AboutBoxTest, AnUpdateLogThatIsNoTextFileIsNamedWithWhatItIs) {
    ScratchFiles files;
    // Creates the Sys folder, so each case controls only whether Update.txt exists and what it is.
    files.write("Sys/.keep", L"");
    const std::filesystem::path log(static_cast<LPCTSTR>(files.path("Sys/Update.txt")));
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path&);
        const wchar_t* why;  // null: an empty log
    };
    const Case kCases[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         L"a directory, not a text file"},
        {"60 MB of zeros", [](const std::filesystem::path& p) {
             // One 'x', then resize_file pads to 60 << 20 = 62,914,560 bytes with zero bytes, so
             // the file is under the size limit but holds NULs.
             std::ofstream(p).put('x');
             std::filesystem::resize_file(p, 60u << 20);
         },
         L"holds a NUL byte"},
        {"a file beyond any text", [](const std::filesystem::path& p) {
             std::ofstream(p).put('x');
             // (64 << 20) + 1 = 67,108,865 bytes: one byte over 64 MiB, so the size check refuses
             // it before any byte is read.
             std::filesystem::resize_file(p, (64u << 20) + 1);
         },
         L"larger than 64 MiB"},
        {"none", [](const std::filesystem::path&) {}, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left at the path, folder or file, before this case
        // makes its own.
        std::filesystem::remove_all(log);
        c.make(log);
        // The dialog looks for Sys/Update.txt under the install root, so the root points at the
        // scratch folder; it is reset after DoModal so later cases and tests see an empty root.
        cadhost::setInstallRoot(static_cast<LPCTSTR>(files.path("")));
        // A new box per case, so no text from an earlier case stays in control 211.
        CDlgAboutMe box;
        CString shown;
        io.probe = [&] { box.GetDlgItemText(211, shown); };
        answer({L"OK"});
        box.DoModal();
        cadhost::setInstallRoot(L"");
        if (!c.why) {
            EXPECT_EQ(shown, CString());
            continue;
        }
        // The message names the full path of the log, then gives the reason after the colon.
        EXPECT_THAT(shown.GetString(), HasSubstr(L"更新信息文件" + log.wstring() + L"不能读取: "));
        EXPECT_THAT(shown.GetString(), HasSubstr(c.why));
    }
}

TEST(AboutPicture, StaysInsideTheSysFolder) {
    ScratchFiles files;
    struct Case {
        const wchar_t* value;
        const char* expected;  // under the scratch folder; null: refused or none
    };
    // Relative names are joined to the Sys folder as written, without normalising separators or
    // "."; any ".." segment, even one padded with spaces, and any rooted or drive-qualified name
    // is refused.
    const Case cases[] = {
        {L"", nullptr},
        {L"about.bmp", "Sys/about.bmp"},
        {L"pics\\about.bmp", "Sys/pics\\about.bmp"},
        {L"pics/./about.bmp", "Sys/pics/./about.bmp"},
        {L"..\\User\\about.bmp", nullptr},
        {L"pics\\..\\..\\about.bmp", nullptr},
        {L"pics/ .. /about.bmp", nullptr},
        {L"..", nullptr},
        {L"\\Windows\\about.bmp", nullptr},
        {L"/etc/about.bmp", nullptr},
        {L"C:\\about.bmp", nullptr},
        {L"C:about.bmp", nullptr},
    };
    for (const Case& c : cases) {
        // Rewrites the settings file for each case, so only AboutBmp under [Other] changes.
        const CString ini = files.write("Sys/VemkSet.ini", L"[Other]\nAboutBmp=" + std::wstring(c.value) + L"\n");
        EXPECT_EQ(vemk::aboutPictureFile(ini), c.expected ? files.path(c.expected) : CString()) << c.value;
    }
    // A settings file that does not exist gives no picture file.
    EXPECT_EQ(vemk::aboutPictureFile(files.path("Sys/missing.ini")), CString());
}

}  // namespace
