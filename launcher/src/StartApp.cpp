/*
 * Runs the launcher's start: it checks the installation and the current folder, shows the splash,
 * marks the host's profile and hands the installation's argument file to the host starter. Each
 * refusal is shown through QV::ShowMessage by the small helpers and sets exit status 1. The
 * answers about the current folder go through the replaceable std::function members that the
 * constructor fills with the QV calls.
 */
#include "StartApp.h"

#include "AfxWin.h"
#include "SplashDlg.h"
#include "StartResources.h"
#include "VIDora.h"
#include "WinModule.h"

namespace {

void fail(LPCTSTR text, LPCTSTR kind) { QV::ShowMessage(nullptr, text, kind); }

void failWithLibraryText(UINT id, LPCTSTR kind) {
    CString text;
    QV::LoadStr(id, text);
    fail(text, kind);
}

void failForFolder(LPCTSTR format, LPCTSTR folder, LPCTSTR kind) {
    CString text;
    text.Format(format, folder);
    fail(text, kind);
}

// The text after the last backslash, trailing ones removed first.
CString lastComponent(CString path) {
    while (!path.IsEmpty() && path[path.GetLength() - 1] == L'\\') path = path.Left(path.GetLength() - 1);
    return path.Mid(path.ReverseFind(L'\\') + 1);
}

}  // namespace

CStartApp::CStartApp()
    : CWinApp(L"VemkStart"),
      m_isExist([](LPCTSTR path) { return QV::IsExist(path); }),
      m_isDirReadOnly([](const CString& dir) { return QV::IsDirReadOnly(dir); }),
      m_setRegWorkDir([](const CString& dir) { return QV::SetRegWorkDir(dir); }) {}

bool CStartApp::CheckFolders() {
    CString installDir;
    if (!QV::GetInstallDir(installDir)) {
        failWithLibraryText(10, L"x");
        return false;
    }
    QV::KillCadVirus();
    wchar_t current[MAX_PATH] = {};
    // 0 means the call failed, as when the folder was removed; a length of MAX_PATH or more is the
    // size the path would need.
    const DWORD length = GetCurrentDirectory(MAX_PATH, current);
    if (length == 0 || length >= MAX_PATH) {
        fail(L"取当前目录错，程序不能继续！", L"X");
        return false;
    }
    // The registry gets the work folder before the folder itself is checked for existence or write
    // access.
    if (!m_setRegWorkDir(current)) {
        fail(L"请检查是否有写入注册表的权限.", L"I");
        return false;
    }
    if (!current[0]) {
        failWithLibraryText(11, L"x");
        return false;
    }
    if (!m_isExist(current)) {
        failForFolder(L"当前目录：\n%s\n不存在，程序不能继续！", current, L"x");
        return false;
    }
    if (m_isDirReadOnly(current)) {
        failForFolder(L"您对当前目录：\n%s\n没有“写”权限，程序不能继续！", current, L"X");
        return false;
    }
    return true;
}

void CStartApp::MarkHostProfile() {
    CString key;
    QV::GetCADRegPos(key);
    CString version;
    if (!QV::GetRegStr(HKEY_LOCAL_MACHINE, key, L"CurVer", version)) {
        CString path;
        // Without a CurVer value at the key, the version is the name of the key where a CurVer
        // value stands.
        if (QV::GetRegPos(HKEY_LOCAL_MACHINE, L"CurVer", path, key)) version = lastComponent(path);
    }
    if (key.IsEmpty() || version.IsEmpty()) return;
    QV::SetRegStr(HKEY_CURRENT_USER, key + L"\\" + version + L"\\FixedProfile\\General", L"ACCOV:TMPMNU", L"1");
}

BOOL CStartApp::InitInstance() {
    AfxSetResourceHandle(StartResources());
    // A script that starts the package learns that it did not start.
    if (!CheckFolders()) {
        m_nExitCode = 1;
        return FALSE;
    }
    CSplashDlg splash;
    if (!m_strProgramFolder.IsEmpty()) splash.m_strProgramFolder = m_strProgramFolder;
    // Esc cancels the splash: the exit status stays 0 and the registry is left as it was.
    if (splash.DoModal() != IDOK) return FALSE;
    MarkHostProfile();
    const CString project = QV::CInitSetting().GetSetting(L"CadProjectName", L"", L"System");
    CString argFile;
    QV::GetInstallDir(argFile);
    argFile += L"sys\\QvVeMk_R16.arg";
    if (!QV::StartupACAD(argFile, project, L"", nullptr, nullptr)) {
        fail(L"创建进程失败", L"X");
        m_nExitCode = 1;
    }
    return FALSE;
}
