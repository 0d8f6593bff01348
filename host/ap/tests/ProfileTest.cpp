/*
 * Tests the application profile, which CWinApp keeps in an ini file under a profile folder, and
 * the calls that run a program. runProgram makes the program's own application object current
 * while it runs, and GetCurrentDirectory follows the Win32 buffer rules. The AppProfile fixture
 * points the folder into a scratch folder before each test and clears it afterwards, which brings
 * back the default folder.
 */
#include "AfxWinApp.h"
#include "WinModule.h"

#include "ScratchFolder.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>

namespace {

class AppProfile : public ::testing::Test {
protected:
    void SetUp() override { cadhost::setProfileFolder(scratch.wpath() + L"cadhost"); }
    void TearDown() override { cadhost::setProfileFolder(L""); }
    ScratchFolder scratch;
};

TEST_F(AppProfile, KeepsStringsAndIntegersInAnIniFileMadeOnFirstWrite) {
    CWinApp* app = AfxGetApp();
    // Before any write, reads give the defaults and no folder is made; the folder and file appear
    // on the first write.
    EXPECT_EQ(app->GetProfileString(L"VemkVeve", L"Spec", L"none"), CString(L"none"));
    EXPECT_EQ(app->GetProfileInt(L"VemkVeve", L"Kind", 7), 7u);
    EXPECT_FALSE(scratch.has("cadhost"));

    EXPECT_TRUE(app->WriteProfileString(L"VemkVeve", L"Spec", L"排管 4x3"));
    EXPECT_TRUE(app->WriteProfileInt(L"VemkVeve", L"Kind", -2));
    // Section and key names match without regard to case.
    EXPECT_EQ(app->GetProfileString(L"vemkveve", L"SPEC"), CString(L"排管 4x3"));
    EXPECT_EQ(static_cast<int>(app->GetProfileInt(L"VemkVeve", L"Kind", 0)), -2);
    // The file lists the section, then its keys in the order written, one key=value per line.
    EXPECT_EQ(scratch.contentOf("cadhost/cadhost.ini"), "[VemkVeve]\nSpec=排管 4x3\nKind=-2\n");
    EXPECT_EQ(CString(app->m_pszProfileName), CString((scratch.wpath() + L"cadhost/cadhost.ini").c_str()));

    // A null value removes the key, so reading it gives an empty string.
    EXPECT_TRUE(app->WriteProfileString(L"VemkVeve", L"Spec", nullptr));
    EXPECT_EQ(app->GetProfileString(L"VemkVeve", L"Spec"), CString());
}

TEST_F(AppProfile, LongValuesComeBackWhole) {
    // At 3000 characters the value is returned in full, not cut off at a fixed buffer length.
    const std::wstring path(3000, L'x');
    ASSERT_TRUE(AfxGetApp()->WriteProfileString(L"VemkBzLsPg", L"BgFilePath", path.c_str()));
    EXPECT_EQ(AfxGetApp()->GetProfileString(L"VemkBzLsPg", L"BgFilePath").GetLength(), 3000);
}

TEST_F(AppProfile, DefaultFolderFollowsTheXdgConfigHome) {
    // An empty folder selects the default, which lies under XDG_CONFIG_HOME as
    // cadhost/cadhost.ini.
    cadhost::setProfileFolder(L"");
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // A copy is taken because setenv may invalidate getenv's pointer. The variable is restored, or
    // unset, afterwards.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", "/config/here", 1);
    EXPECT_EQ(cadhost::profileFilePath(), L"/config/here/cadhost/cadhost.ini");
    if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(AppProfile, AnUnwritableFolderFailsTheWrite) {
    // A file stands where the folder should be, so the folder cannot be made and the write returns
    // FALSE.
    scratch.makeFile("blocked", "a file, not a folder");
    cadhost::setProfileFolder(scratch.wpath() + L"blocked");
    EXPECT_FALSE(AfxGetApp()->WriteProfileInt(L"S", L"K", 1));
}

// A program's own application object answers AfxGetApp while it runs, and
// its ExitInstance gives the exit status.
TEST(Program, RunsItsApplicationObjectUntilInitInstanceReturns) {
    struct CProgramApp : CWinApp {
        CProgramApp() : CWinApp(L"Program") {}
        CWinApp* seen = nullptr;
        BOOL InitInstance() override {
            seen = AfxGetApp();
            return FALSE;
        }
    } app;
    CWinApp* host = AfxGetApp();
    // Returning FALSE from InitInstance ends the run with status 0. While it runs, AfxGetApp
    // answers the program's object; afterwards it answers the host's again.
    EXPECT_EQ(cadhost::runProgram(app), 0);
    EXPECT_EQ(app.seen, &app);
    EXPECT_EQ(AfxGetApp(), host);
    struct CFailingApp : CWinApp {
        // The result is 3 only if ExitInstance runs while this object is still current; runProgram
        // returns that value.
        int ExitInstance() override { return AfxGetApp() == this ? 3 : -1; }
    } failing;
    EXPECT_EQ(cadhost::runProgram(failing), 3);
}

TEST(Program, CurrentDirectoryFitsTheBufferOrSaysWhatItNeeds) {
    const std::wstring current = std::filesystem::current_path().wstring();
    wchar_t small[2] = {L'x', 0};
    // For example, with current directory "/home/u" (7 characters), the 2-character buffer gets 8,
    // the size including the terminator, and is left untouched.
    EXPECT_EQ(GetCurrentDirectory(2, small), current.size() + 1);
    EXPECT_EQ(small[0], L'x');
    std::wstring buffer(current.size() + 1, L'\0');
    // With room enough the call returns the length without the terminator, 7 in that example.
    EXPECT_EQ(GetCurrentDirectory(static_cast<DWORD>(buffer.size()), buffer.data()), current.size());
    EXPECT_EQ(std::wstring(buffer.c_str()), current);
}

// A folder named in GBK, as copied from Windows, is the work folder as it is:
// the package starts there.
TEST(Program, CurrentDirectoryOfAnyNameIsGiven) {
    ScratchFolder scratch;
    const std::string work = scratch.path() + "\xB9\xA4\xB3\xCC";  // 工程
    std::filesystem::create_directory(work);
    const std::filesystem::path previous = std::filesystem::current_path();
    // The previous directory is restored before the check, so a failing check never leaves the
    // process in the scratch folder.
    std::filesystem::current_path(work);
    wchar_t buffer[4096] = {};
    const DWORD length = GetCurrentDirectory(4096, buffer);
    std::filesystem::current_path(previous);
    // Turning the wide result back into bytes gives exactly the canonical path, so the name's
    // bytes survive the round trip.
    EXPECT_EQ(cadhost::wideToBytes(std::wstring_view(buffer, length)), std::filesystem::canonical(work).string());
}

}  // namespace
