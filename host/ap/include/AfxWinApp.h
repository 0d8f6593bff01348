#pragma once
// The host application object plug-ins reach with AfxGetApp(): its profile
// keeps what dialogs remember between sessions (sections of string and
// integer entries). The profile is an ini file, "cadhost.ini", in the profile
// folder: the one the host program was given (--profile), else
// $XDG_CONFIG_HOME/cadhost, else ~/.config/cadhost. The folder is made on the
// first write.

#include "CString.h"
#include "WinTypes.h"
#include "WinUser.h"

#include <string>
#include <string_view>

class CWinApp {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    virtual ~CWinApp() = default;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The default when the section or entry is missing.
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    // A null value deletes the entry, a null entry the section; FALSE when the
    // profile cannot be written.
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);

    // A program's start (cadhost::runProgram): FALSE ends the program.
    virtual BOOL InitInstance() { return TRUE; }
    // The program's exit status, asked once InitInstance has returned.
    virtual int ExitInstance() { return 0; }
    // The icon resource of the current resources; null when there is none.
    HICON LoadIcon(UINT id) const;

    LPCTSTR m_pszAppName;
    LPCTSTR m_pszProfileName;  // the profile file's full path
    HINSTANCE m_hInstance = nullptr;

private:
    // The folder may change (--profile), so the file is looked up each time.
    LPCTSTR profileFile();
    std::wstring profilePath_;
};

CWinApp* AfxGetApp();
LPCTSTR AfxGetAppName();
CWinApp* acedGetAcadWinApp();

namespace cadhost {
// An empty folder goes back to the default.
void setProfileFolder(std::wstring_view folder);
std::wstring profileFolder();
// The profile file of the folder in use.
std::wstring profileFilePath();

// Runs a program's own application object: AfxGetApp answers it (instead of
// the host's) while its InitInstance runs; the program ends when that returns,
// with the exit status its ExitInstance gives.
int runProgram(CWinApp& app);
}  // namespace cadhost
