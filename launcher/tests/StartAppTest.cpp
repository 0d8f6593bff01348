// VemkStart's start: the checks before the splash, the splash and its timer,
// the host's profile value and the start of the host, with the dialog input
// from a queue and a recording starter in place of the real start.

#include "SplashDlg.h"
#include "StartApp.h"
#include "StartResources.h"

#include "AfxWin.h"
#include "HostPath.h"
#include "InstallRoot.h"
#include "OutsideRequests.h"
#include "ProbingUiIo.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "VIDora.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::ElementsAre;

namespace {

// A scratch installation (Sys/VemkSet.ini) and work folder, the program's
// folder beside them (bin/), an empty registry and a starter that records.
class StartAppTest : public ::testing::Test {
protected:
    // Each test runs from a scratch work folder with an empty registry, and the starter records
    // the program and arguments instead of starting anything; the previous folder is kept for the
    // destructor.
    StartAppTest() : previousDir(std::filesystem::current_path()) {
        // An empty CadProjectName, so the profile argument is the profile folder alone.
        files.write("install/Sys/VemkSet.ini", L"[System]\nCadProjectName=\n");
        // Creates install/bin, the program folder whose ..\Sys\VemkSet.ini is this file.
        files.write("install/bin/.keep", L"");
        files.write("work/.keep", L"");
        cadhost::setInstallRoot(static_cast<LPCTSTR>(files.path("install")));
        std::filesystem::current_path(cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("work"))));
        cadhost::clearRegistry();
        // startSucceeds becomes the result that the start reports.
        QV::SetHostStarter([this](const std::string& program, const std::vector<std::string>& args) {
            started.push_back(program);
            arguments = args;
            return startSucceeds;
        });
        app.m_strProgramFolder = programFolder(L"install/bin");
    }
    // Undoes the fixture in reverse order, clearing the starter first and the resource handle
    // last.
    ~StartAppTest() override {
        QV::SetHostStarter(nullptr);
        cadhost::clearRegistry();
        std::filesystem::current_path(previousDir);
        cadhost::setInstallRoot(L"");
        AfxSetResourceHandle(nullptr);
    }

    CString programFolder(const wchar_t* below) {
        CString folder = files.path(cadhost::wideToUtf8(below));
        // The splash and the app join paths with backslashes, so the scratch path is written with
        // them too.
        folder.Replace(L'/', L'\\');
        return folder;
    }

    // The program's exit status.
    int run(std::deque<std::wstring> lines) {
        // Queued before the scope opens, so the splash finds its lines when it first reads.
        for (auto& line : lines) io.push(std::move(line));
        cadhost::ScopedUiIo scope(io);
        return cadhost::runProgram(app);
    }

    std::string output() const { return cadhost::wideToUtf8(io.output()); }
    static CString hostProfileValue(const wchar_t* version) {
        CString value;
        QV::GetRegStr(HKEY_CURRENT_USER, CString(L"Software\\cadhost\\") + version + L"\\FixedProfile\\General",
                      L"ACCOV:TMPMNU", value);
        return value;
    }

    ScratchFiles files;
    std::filesystem::path previousDir;
    ProbingUiIo io;
    CStartApp app;
    std::vector<std::string> started;
    std::vector<std::string> arguments;
    bool startSucceeds = true;
};

TEST_F(StartAppTest, EachFailedCheckEndsBeforeTheSplash) {
    struct Case {
        const char* name;
        const char* message;
    };
    const std::string work = cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("work")));
    const std::string& folder = work;
    // The two folder messages depend on the scratch path and are built after the run.
    const Case kCases[] = {
        {"no installation", "[Quorvel提示！] 找不到安装目录，程序不能继续！"},
        {"refused registry", "[Quorvel提示！] 请检查是否有写入注册表的权限."},
        {"missing folder", ""},
        {"read-only folder", ""},
        {"unreadable folder", "[Quorvel提示！] 取当前目录错，程序不能继续！"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        // A fresh app for each case, so a replaced answer does not reach the next case.
        CStartApp checked;
        checked.m_strProgramFolder = app.m_strProgramFolder;
        // An installation root that does not exist makes QV::GetInstallDir fail, which shows
        // library text 10.
        if (name == "no installation") cadhost::setInstallRoot(static_cast<LPCTSTR>(files.path("nowhere")));
        if (name == "refused registry") checked.m_setRegWorkDir = [](const CString&) { return false; };
        if (name == "missing folder") checked.m_isExist = [](LPCTSTR) { return false; };
        if (name == "read-only folder") checked.m_isDirReadOnly = [](const CString&) { return true; };
        // The process stands in a folder that is then deleted, so GetCurrentDirectory fails.
        if (name == "unreadable folder") {
            files.write("gone/.keep", L"");
            std::filesystem::current_path(cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("gone"))));
            std::filesystem::remove_all(cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("gone"))));
        }
        // Drops earlier output so only this case's message is compared.
        io.takeOutput();
        {
            cadhost::ScopedUiIo scope(io);
            EXPECT_EQ(cadhost::runProgram(checked), 1);  // what starts the package learns it did not
        }
        std::string expected = c.message;
        if (name == "missing folder") expected = "[Quorvel提示！] 当前目录：\n" + folder + "\n不存在，程序不能继续！";
        if (name == "read-only folder") expected = "[Quorvel提示！] 您对当前目录：\n" + folder + "\n没有“写”权限，程序不能继续！";
        EXPECT_EQ(output(), expected + "\n");
        EXPECT_TRUE(started.empty());
        // Restores the installation and the work folder for the next case.
        cadhost::setInstallRoot(static_cast<LPCTSTR>(files.path("install")));
        std::filesystem::current_path(work);
    }
}

TEST_F(StartAppTest, EscOnTheSplashStartsNothingAndTouchesNoRegistry) {
    // A known version, so any write would show in hostProfileValue("R1").
    cadhost::setRegistryString(HKEY_LOCAL_MACHINE, L"Software\\cadhost", L"CurVer", L"R1");
    // The ^C line cancels the splash; the exit status stays 0 and MarkHostProfile never runs.
    EXPECT_EQ(run({L"^C"}), 0);  // as the user asked
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(hostProfileValue(L"R1"), CString(L""));
    EXPECT_EQ(output(), "");
    // No line is left over: the splash read the only one.
    EXPECT_EQ(io.pending(), 0u);
}

TEST_F(StartAppTest, TheTimerEndsTheSplashAfterASecondAndTheHostStarts) {
    // 999 ms does not reach the 1000 ms timer, so the splash reads again; the second wait brings
    // the total to 1000.
    EXPECT_EQ(run({L"WAIT 999", L"WAIT 1"}), 0);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(io.pending(), 0u);
    const std::string install = cadhost::resolvePath(cadhost::installRoot());
    const std::string profile = cadhost::wideToUtf8(cadhost::profileFolder());
    // Seven arguments: the program path again, then the installation, its argument file and the
    // profile folder, each after its option name.
    EXPECT_THAT(arguments, ElementsAre(started[0], "--install", install, "--arg", install + "Sys/QvVeMk_R16.arg",
                                       "--profile", profile));
    EXPECT_THAT(started[0], ::testing::EndsWith("/cadhost"));
}

TEST_F(StartAppTest, AProjectNameIsOneArgumentOfTheProfile) {
    // Quotes, spaces and --script stay inside the single profile argument.
    files.write("install/Sys/VemkSet.ini", L"[System]\nCadProjectName=my \"road\" --script x\n");
    run({L"WAIT 1000"});
    // The program, three option names and three values make 7.
    ASSERT_EQ(arguments.size(), 7u);
    EXPECT_EQ(arguments[6], cadhost::wideToUtf8(cadhost::profileFolder()) + "/my \"road\" --script x");
}

TEST_F(StartAppTest, AFailedStartIsReported) {
    // The starter reports failure, so StartupACAD fails and the app shows its message with status
    // 1.
    startSucceeds = false;
    EXPECT_EQ(run({L"WAIT 1000"}), 1);
    EXPECT_EQ(output(), "[Quorvel提示！] 创建进程失败\n");
}

TEST_F(StartAppTest, TheHostProfileIsMarkedWhenItsVersionIsKnown) {
    struct Case {
        const char* name;
        const wchar_t* valueKey;  // where HKLM's "CurVer" stands, below Software\cadhost
        const wchar_t* version;   // the key written, none when null
    };
    // In "position only", CurVer has an empty value in the R17 subkey, so only the place where it
    // stands names the version.
    const Case kCases[] = {
        {"current version", L"", L"R16.2"},
        {"position only", L"R17\\", L"r17"},
        {"neither", nullptr, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so one case's registry writes cannot satisfy the next.
        cadhost::clearRegistry();
        if (c.valueKey)
            cadhost::setRegistryString(HKEY_LOCAL_MACHINE, std::wstring(L"Software\\cadhost\\") + c.valueKey, L"CurVer",
                                       *c.valueKey ? L"" : L"R16.2");
        CStartApp start;
        start.m_strProgramFolder = app.m_strProgramFolder;
        io.push(L"WAIT 1000");
        {
            cadhost::ScopedUiIo scope(io);
            cadhost::runProgram(start);
        }
        // With no version, no key under Software\cadhost may hold ACCOV:TMPMNU.
        if (c.version) EXPECT_EQ(hostProfileValue(c.version), CString(L"1"));
        else EXPECT_TRUE(cadhost::registryKeysWithValue(HKEY_CURRENT_USER, L"Software\\cadhost", L"ACCOV:TMPMNU").empty());
    }
    // The profile mark never stops the start: each of the three cases starts the host.
    EXPECT_EQ(started.size(), 3u);  // started all the same
}

// The picture: "StartBmp" when it loads, else bitmap 130; the window takes its
// size, centred; the window menu's about entry opens the about box.
TEST_F(StartAppTest, TheSplashShowsItsPictureCentredWithTheAboutEntry) {
    struct Case {
        const wchar_t* setting;
        int width, height;
    };
    // A 24-bit BMP of 40 × 20.
    std::string bmp = "BM";
    // le32 and le16 append a value low byte first.
    auto le32 = [&bmp](uint32_t v) { for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto le16 = [&bmp](uint16_t v) { bmp += static_cast<char>(v & 0xFF); bmp += static_cast<char>(v >> 8); };
    le32(54 + 40 * 20 * 3); le32(0); le32(54); le32(40); le32(40); le32(20); le16(1); le16(24);
    le32(0); le32(40 * 20 * 3); le32(0); le32(0); le32(0); le32(0);
    // The pixel rows: 40 × 20 × 3 = 2400 zero bytes.
    bmp.append(40 * 20 * 3, '\0');
    std::ofstream(cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("install/Sys/start.bmp"))), std::ios::binary) << bmp;
    // No setting and a file that does not load both fall back to the built-in 400 × 250 picture.
    const Case kCases[] = {{L"", 400, 250}, {L"missing.bmp", 400, 250}, {L"start.bmp", 40, 20}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.setting));
        files.write("install/Sys/VemkSet.ini", std::wstring(L"[Other]\nStartBmp=") + c.setting + L"\n");
        CSplashDlg splash;
        splash.m_strProgramFolder = app.m_strProgramFolder;
        RECT window{};
        std::vector<std::wstring> menu;
        bool icon = false;
        bool asked = false;  // the about box reads through the same probe
        // Runs when the input is consulted; with both lines still queued, it is the splash's first
        // read, before anything is taken.
        io.probe = [&] {
            // asked keeps the about box's own read from probing again.
            if (asked || io.pending() != 2) return;
            asked = true;
            splash.GetWindowRect(&window);
            CMenu* system = splash.GetSystemMenu(FALSE);
            for (int i = 0; system && i < system->GetMenuItemCount(); ++i) {
                CString text;
                system->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
                menu.push_back(std::to_wstring(system->GetMenuItemID(i)) + L" " + static_cast<LPCTSTR>(text));
            }
            icon = splash.GetIcon(TRUE) != nullptr && splash.GetIcon(FALSE) == splash.GetIcon(TRUE);
            // Opens the about box inside the probe, and the about box takes the queued OK.
            splash.SendMessage(WM_SYSCOMMAND, startres::IDM_ABOUTBOX, 0);
        };
        // OK is queued first because the about box opens during the splash's first read and
        // answers before the splash waits.
        io.push(L"OK");  // the about box
        io.push(L"WAIT 1000");
        // No app runs here, so the splash needs the launcher's resource handle set directly.
        AfxSetResourceHandle(StartResources());
        {
            cadhost::ScopedUiIo scope(io);
            EXPECT_EQ(splash.DoModal(), IDOK);
        }
        io.probe = nullptr;
        EXPECT_EQ(window.right - window.left, c.width);
        EXPECT_EQ(window.bottom - window.top, c.height);
        // Centred on a 1920 × 1080 screen: the built-in picture gives (1920 - 400) / 2 = 760 and
        // (1080 - 250) / 2 = 415.
        EXPECT_EQ(window.left, (1920 - c.width) / 2);
        EXPECT_EQ(window.top, (1080 - c.height) / 2);
        ASSERT_GE(menu.size(), 2u);
        // The separator appended before the entry has id 0 and no text.
        EXPECT_EQ(menu[menu.size() - 2], L"0 ");
        // 16 is IDM_ABOUTBOX (0x0010).
        EXPECT_EQ(menu.back(), L"16 关于 VemkStart(&A)...");
        EXPECT_TRUE(icon);
    }
    EXPECT_EQ(io.pending(), 0u);  // the about box took its OK
}

}  // namespace
