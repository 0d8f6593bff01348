// What the launcher asks of the library: messages, folder checks, the host's
// registry values and the start of the host.

#include "VIDora.h"

#include "AfxWinApp.h"
#include "CommandLineOutput.h"
#include "HostPath.h"
#include "InstallRoot.h"
#include "TextEncoding.h"
#include "WinUser.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace QV {
namespace {

// Registry key under HKEY_CURRENT_USER where SetRegWorkDir stores the WorkDir value.
const wchar_t kWorkDirKey[] = L"Software\\Quorvel\\Vemk";

// A function-local static, built on first use, so SetHostStarter and StartupACAD share one
// starter.
HostStarter& hostStarter() {
    static HostStarter starter;
    return starter;
}

// The program replaces this process; only a failure returns.
bool execProgram(const std::string& program, const std::vector<std::string>& args) {
    if (::access(program.c_str(), X_OK) != 0) return false;
    std::vector<char*> argv;
    // execv takes non-const pointers but does not change the strings; they point into args, which
    // outlives the call.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    cadhost::printOnOwnLine(L"");  // the host's first line starts a line of its own
    // Output still buffered in this process would be lost when execv replaces it, so every stream
    // is flushed first.
    cadhost::flushOutput();
    std::cout.flush();
    std::fflush(nullptr);
    ::execv(program.c_str(), argv.data());
    return false;
}

std::string native(const CString& path) { return cadhost::resolvePath(static_cast<LPCTSTR>(path)); }

}  // namespace

bool GetInstallDir(CString& dir) {
    dir = GetInstallDir();
    return !dir.IsEmpty();
}

int ShowMessage(HWND owner, LPCTSTR text, LPCTSTR kind) {
    const CString k = kind ? kind : L"";
    // Kind "x" in either case gives the error icon, exactly "I" the information icon, anything
    // else none.
    const UINT icon = k.CompareNoCase(L"x") == 0 ? MB_ICONERROR : k == L"I" ? MB_ICONINFORMATION : 0;
    return ::MessageBox(owner, text ? text : L"", L"Quorvel提示！", MB_OK | icon);
}

// Only ids 10 and 11 have texts; any other id empties the text and returns false.
bool LoadStr(UINT id, CString& text) {
    switch (id) {
    case 10: text = L"找不到安装目录，程序不能继续！"; return true;
    case 11: text = L"当前目录为空，程序不能继续！"; return true;
    default: text.Empty(); return false;
    }
}

// Unlike the CString form, this one also accepts a folder; a null or empty path is false.
bool IsExist(LPCTSTR path) {
    return path && *path && (cadhost::fileExists(path) || cadhost::directoryExists(path));
}

// A missing folder counts as not read-only; an existing one is read-only when this process cannot
// write to it.
bool IsDirReadOnly(const CString& dir) {
    const std::string folder = native(dir);
    return cadhost::directoryExists(static_cast<LPCTSTR>(dir)) && ::access(folder.c_str(), W_OK) != 0;
}

void KillCadVirus() { cadhost::recordOutsideRequest(L"KillCadVirus", L"the host's start-up files"); }

bool SetRegWorkDir(const CString& dir) { return SetRegStr(HKEY_CURRENT_USER, kWorkDirKey, L"WorkDir", dir); }

bool GetCADRegPos(CString& key) {
    key = L"Software\\cadhost";
    return true;
}

bool GetRegStr(HKEY root, LPCTSTR key, LPCTSTR name, CString& out) {
    out.Empty();
    HKEY opened = nullptr;
    if (RegOpenKeyEx(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    DWORD type = REG_NONE, size = 0;
    // The first query asks only for the size in bytes; a value that is not REG_SZ is treated as
    // absent.
    bool found = RegQueryValueEx(opened, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ;
    if (found) {
        // One wide character beyond the byte size keeps a terminator even if the stored data has
        // none: 10 bytes give 6 characters.
        std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
        found = RegQueryValueEx(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) ==
                ERROR_SUCCESS;
        if (found) out = value.c_str();
    }
    RegCloseKey(opened);
    return found;
}

bool GetRegPos(HKEY root, LPCTSTR name, CString& out, LPCTSTR key) {
    // The first key under key that holds the value name, as a path ending in a backslash.
    const std::vector<std::wstring> keys = cadhost::registryKeysWithValue(root, key ? key : L"", name ? name : L"");
    out = keys.empty() ? CString() : CString((keys.front() + L"\\").c_str());
    return !keys.empty();
}

bool SetRegStr(HKEY root, LPCTSTR key, LPCTSTR name, LPCTSTR data) {
    HKEY opened = nullptr;
    if (RegCreateKeyEx(root, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const std::wstring value = data ? data : L"";
    const bool written = RegSetValueEx(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    RegCloseKey(opened);
    return written;
}

INISetting CInitSetting() { return INISetting(GetInstallDir() + L"Sys\\VemkSet.ini"); }

void SetHostStarter(HostStarter starter) { hostStarter() = std::move(starter); }

bool StartupACAD(LPCTSTR argFile, LPCTSTR project, LPCTSTR, void*, void*) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return false;
    // The host program is looked for beside this running executable, found through /proc/self/exe.
    const std::string program = (self.parent_path() / "cadhost").string();
    std::wstring profile = cadhost::profileFolder();
    // The project becomes a subfolder of the profile folder; as one argv element, a name such as
    // "a b" stays whole.
    if (project && *project) profile += L"/" + std::wstring(project);
    const std::vector<std::string> args{program,
                                        "--install",
                                        cadhost::resolvePath(cadhost::installRoot()),
                                        "--arg",
                                        native(argFile ? argFile : L""),
                                        "--profile",
                                        cadhost::wideToBytes(profile)};
    // A starter set through SetHostStarter receives the arguments instead; otherwise execProgram
    // replaces this process and returns only on failure.
    return hostStarter() ? hostStarter()(program, args) : execProgram(program, args);
}

}  // namespace QV
