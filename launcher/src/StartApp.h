#pragma once
// CStartApp: the launcher's application object. InitInstance checks the
// installation and the folder the user started in, shows the splash, marks
// the host's profile in the registry and lets the host take the process's
// place; it always answers FALSE, so the program ends when it returns. The
// program's exit status (ExitInstance) is 1 when it refused to start the
// host or could not start it, 0 when the user ended the splash with Esc.

#include "AfxWinApp.h"
#include "CString.h"

#include <functional>

class CStartApp : public CWinApp {
public:
    CStartApp();
    BOOL InitInstance() override;
    int ExitInstance() override { return m_nExitCode; }

    // The answers about the current folder (tests give their own: file modes
    // do not stop the superuser).
    std::function<bool(LPCTSTR)> m_isExist;
    std::function<bool(const CString&)> m_isDirReadOnly;
    std::function<bool(const CString&)> m_setRegWorkDir;
    // Where the splash looks for its picture setting; empty: the program's folder.
    CString m_strProgramFolder;

private:
    int m_nExitCode = 0;
    // Before the splash; false after its message.
    bool CheckFolders();
    // "ACCOV:TMPMNU" = "1" in the host's fixed profile, when its version is known.
    void MarkHostProfile();
};
