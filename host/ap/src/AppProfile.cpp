/*
 * Finds where the application profile lives and sends CWinApp's profile reads and writes to the
 * private-profile functions on that file. The folder is the one given to setProfileFolder, else
 * one built from XDG_CONFIG_HOME or HOME. profileFile works out the path again on every call, so a
 * later folder change takes effect at once. AfxGetApp answers the host's own object unless
 * runProgram has put a program's object in place, which it undoes when the program ends.
 */
#include "AfxWinApp.h"

#include "AfxWin.h"

#include "HostPath.h"
#include "Profile.h"
#include "TextEncoding.h"

#include <utility>
#include <cstdlib>
#include <filesystem>

namespace cadhost {

namespace {

std::wstring& chosenFolder() {
    static std::wstring folder;
    return folder;
}

std::wstring defaultFolder() {
    // Empty when neither variable is set or both are empty; profileFilePath then gives an empty
    // path, and WriteProfileString refuses to write.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return bytesToWide(config) + L"/cadhost";
    if (const char* home = std::getenv("HOME"); home && *home) return bytesToWide(home) + L"/.config/cadhost";
    return std::wstring();
}

// WritePrivateProfileString makes the file, not the folders above it.
void makeFolder() {
    const std::string folder = targetPath(profileFolder());
    if (namesNothing(folder)) return;
    std::error_code ignored;
    // Errors are ignored here; the write that follows is what reports a failure.
    std::filesystem::create_directories(folder, ignored);
}

}  // namespace

void setProfileFolder(std::wstring_view folder) { chosenFolder() = folder; }

std::wstring profileFolder() { return chosenFolder().empty() ? defaultFolder() : chosenFolder(); }

std::wstring profileFilePath() {
    const std::wstring folder = profileFolder();
    return folder.empty() ? std::wstring() : folder + L"/cadhost.ini";
}

}  // namespace cadhost

CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(appName ? appName : L"cadhost"), m_pszProfileName(nullptr) {}

// m_pszProfileName points into profilePath_, so the pointer stays valid only until the next call
// replaces that string.
LPCTSTR CWinApp::profileFile() {
    profilePath_ = cadhost::profileFilePath();
    m_pszProfileName = profilePath_.c_str();
    return m_pszProfileName;
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
    const CString fallback = defaultValue ? defaultValue : L"";
    if (!section || !entry) return fallback;
    // Grown until the value fits: the profile keeps values of any length.
    for (DWORD size = 256;; size *= 4) {
        CString value;
        const DWORD length = GetPrivateProfileString(section, entry, fallback,
                                                     value.GetBuffer(static_cast<int>(size)), size, profileFile());
        value.ReleaseBuffer(static_cast<int>(length));
        if (length + 1 < size) return value;
    }
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
    return GetPrivateProfileInt(section, entry, defaultValue, profileFile());
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    LPCTSTR file = profileFile();
    // An empty path (no profile folder) or a null section refuses the write; a null entry or value
    // is passed on to delete.
    if (!*file || !section) return FALSE;
    cadhost::makeFolder();
    return WritePrivateProfileString(section, entry, value, file);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    return WriteProfileString(section, entry, std::to_wstring(value).c_str());
}

namespace {
CWinApp*& programApp() {
    static CWinApp* app = nullptr;
    return app;
}
}  // namespace

CWinApp* AfxGetApp() {
    // Built on the first call and kept until exit.
    static CWinApp host;
    return programApp() ? programApp() : &host;
}

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(id)); }

int cadhost::runProgram(CWinApp& app) {
    // Saved so that the object active before, possibly another program's, is restored once
    // ExitInstance has given the status.
    CWinApp* previous = std::exchange(programApp(), &app);
    app.InitInstance();
    const int status = app.ExitInstance();
    programApp() = previous;
    return status;
}

LPCTSTR AfxGetAppName() { return AfxGetApp()->m_pszAppName; }
CWinApp* acedGetAcadWinApp() { return AfxGetApp(); }
