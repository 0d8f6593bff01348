#include "Vemk.h"
#include "VemkSettingsFile.h"

#include "HostPath.h"
#include "Profile.h"
#include "TextEncoding.h"
#include "VIDora.h"

#include <dlfcn.h>

#include <algorithm>

namespace vemk {

namespace {

// Longer values are cut: callers have always read them into a buffer of
// this size.
constexpr DWORD kValueBuffer = 780;

}  // namespace

CString settingsFilePath() {
    // The file of the installation the host runs (its --install, or the one
    // a test puts in place), so that a scratch installation keeps what is
    // written there.
    const CString installation = QV::GetInstallDir();
    if (!installation.IsEmpty()) return installation + L"Sys\\VemkSet.ini";
    // Else the library's own file, as the module-file-name call of the
    // original platform gives it for an address inside the library.
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<const void*>(&settingsFilePath), &info) || !info.dli_fname) return CString();
    CString module(cadhost::bytesToWide(info.dli_fname).c_str());
    const int cut = std::max(module.ReverseFind(L'/'), module.ReverseFind(L'\\'));
    if (cut < 0) return CString();
    return module.Left(cut) + L"\\..\\Sys\\VemkSet.ini";
}

CString readSetting(const CString& file, const CString& section, const CString& key, const wchar_t* defaultText) {
    wchar_t buffer[kValueBuffer] = {};
    GetPrivateProfileString(section, key, L"", buffer, kValueBuffer, file);
    if (buffer[0] == L'\0' && defaultText) return CString(defaultText);
    return CString(buffer);
}

int writeSetting(const CString& file, const CString& section, const CString& key, const CString& value) {
    return WritePrivateProfileString(section, key, value, file);
}

}  // namespace vemk

CString Vemk::GetVemkSetIniPath() { return vemk::settingsFilePath(); }

CString Vemk::GetVemkSetIni(const CString& section, const CString& key, const wchar_t* defaultText) {
    return vemk::readSetting(vemk::settingsFilePath(), section, key, defaultText);
}

int Vemk::SetVemkSetIni(const CString& section, const CString& key, const CString& value) {
    return vemk::writeSetting(vemk::settingsFilePath(), section, key, value);
}

CString Vemk::PathOnDisk(const CString& path) {
    return CString(cadhost::bytesToWide(cadhost::resolvePath(static_cast<LPCTSTR>(path))).c_str());
}
