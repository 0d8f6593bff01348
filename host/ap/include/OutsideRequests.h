#pragma once
// Requests that would reach outside the host: help viewers, the shell, other
// programs, the registry. None runs a process: each is printed on the command
// line and recorded, and answers as a granted request does. The registry is a
// small store in memory, empty at start; the host or a test may fill it.

#include "WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

// --- HTML Help ---
#define HH_DISPLAY_TOPIC 0x0000
#define HH_DISPLAY_TOC 0x0001
#define HH_DISPLAY_INDEX 0x0002
#define HH_HELP_CONTEXT 0x000F
#define HH_CLOSE_ALL 0x0012
// No help window opens, so the answer is null.
HWND HtmlHelp(HWND caller, LPCTSTR file, UINT command, DWORD_PTR data);
inline HWND HtmlHelpW(HWND caller, LPCTSTR file, UINT command, DWORD_PTR data) {
    return HtmlHelp(caller, file, command, data);
}

// --- Shell and programs (show is one of the SW_ values of WinUser.h) ---
// A value above 32, as for a request the shell took.
HINSTANCE ShellExecute(HWND owner, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory,
                       INT show);
inline HINSTANCE ShellExecuteW(HWND owner, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters,
                               LPCTSTR directory, INT show) {
    return ShellExecute(owner, operation, file, parameters, directory, show);
}
// The command line is 8-bit (GBK) text. A value above 31, as for a started program.
UINT WinExec(LPCSTR commandLine, UINT show);

// --- Registry ---
struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using LSTATUS = LONG;
using REGSAM = DWORD;
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000003u)))
#ifndef ERROR_SUCCESS
#define ERROR_SUCCESS 0L
#endif
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_MORE_DATA 234L
#define REG_NONE 0
#define REG_SZ 1
#define REG_DWORD 4
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F
#define REG_OPTION_NON_VOLATILE 0

LSTATUS RegOpenKeyEx(HKEY root, LPCTSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegCreateKeyEx(HKEY root, LPCTSTR subKey, DWORD reserved, LPTSTR keyClass, DWORD options, REGSAM access,
                       void* security, PHKEY result, DWORD* disposition);
// A null or empty name is the key's default value. Strings come with their
// terminating null; a buffer too small gives ERROR_MORE_DATA and the size needed.
LSTATUS RegQueryValueEx(HKEY key, LPCTSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LSTATUS RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LSTATUS RegCloseKey(HKEY key);
inline LSTATUS RegOpenKeyExW(HKEY root, LPCTSTR subKey, DWORD options, REGSAM access, PHKEY result) {
    return RegOpenKeyEx(root, subKey, options, access, result);
}
inline LSTATUS RegQueryValueExW(HKEY key, LPCTSTR valueName, DWORD* reserved, DWORD* type, BYTE* data,
                                DWORD* size) {
    return RegQueryValueEx(key, valueName, reserved, type, data, size);
}
inline LSTATUS RegSetValueExW(HKEY key, LPCTSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                              DWORD size) {
    return RegSetValueEx(key, valueName, reserved, type, data, size);
}

namespace cadhost {

// One request as it was made, e.g. {"ShellExecute", "open C:\\x.htm"}.
struct OutsideRequest {
    std::wstring kind;
    std::wstring detail;
};
const std::vector<OutsideRequest>& outsideRequests();
void clearOutsideRequests();

// The store behind the registry calls: a string value under a root and a key
// path (names without regard to case). Setting makes the key.
void setRegistryString(HKEY root, std::wstring_view key, std::wstring_view valueName, std::wstring_view value);
void clearRegistry();
// The full paths of the keys below key (at any depth) that hold the value,
// in the order of their folded paths ("HKEY_LOCAL_MACHINE\Software\cadhost\R1").
std::vector<std::wstring> registryKeysWithValue(HKEY root, std::wstring_view key, std::wstring_view valueName);
// Records a request that no call above covers (printed like the others).
void recordOutsideRequest(std::wstring kind, std::wstring detail);

}  // namespace cadhost
