/*
 * Stands in for Windows calls that a plug-in may use to reach outside the host (help, the shell,
 * program launch and the registry), and runs none of them. Each call is printed as "[kind, not
 * run] detail" and kept in a list that outsideRequests reads and clearOutsideRequests empties. The
 * registry lives in memory as a map from case-folded key path to a map of case-folded value names,
 * filled by the Reg* calls or by setRegistryString. Handles from RegOpenKeyEx and RegCreateKeyEx
 * are HKEY__ objects owned by a set until RegCloseKey, and pathBelow names any key below one of
 * them by its full path.
 */
#include "OutsideRequests.h"

#include "HostOutput.h"
#include "NoCase.h"
#include "TextEncoding.h"

#include <cstring>
#include <map>
#include <memory>
#include <set>

// Each handle this file gives out points at one of these. The predefined roots are not among them,
// so rootName checks for a root before the handle is dereferenced.
struct HKEY__ {
    std::wstring path;  // "HKEY_CLASSES_ROOT\.htm", as opened
};

namespace cadhost {

namespace {

std::vector<OutsideRequest>& requests() {
    static std::vector<OutsideRequest> all;
    return all;
}

// The leading newline puts the record on a line of its own, whatever was printed before it.
void record(std::wstring kind, std::wstring detail) {
    hostPrint(L"\n[" + kind + L", not run] " + detail);
    requests().push_back({std::move(kind), std::move(detail)});
}

// A null string counts as empty, so the records and paths below never build from a null pointer.
std::wstring text(LPCTSTR value) { return value ? value : L""; }

// The raw bytes as stored by RegSetValueEx or setRegistryString, handed back unchanged by
// RegQueryValueEx.
struct RegistryValue {
    DWORD type = REG_NONE;
    std::string bytes;
};

// Keys by folded full path; values by folded name ("" is the default value).
std::map<std::wstring, std::map<std::wstring, RegistryValue>>& store() {
    // An entry may have no values, which still makes its key exist (see keyExists).
    static std::map<std::wstring, std::map<std::wstring, RegistryValue>> keys;
    return keys;
}

// Owning the handles here keeps their paths alive until RegCloseKey, and lets isOpenKey reject any
// pointer not handed out.
std::set<std::unique_ptr<HKEY__>>& openKeys() {
    static std::set<std::unique_ptr<HKEY__>> keys;
    return keys;
}

// A null result means the handle is not a predefined root.
const wchar_t* rootName(HKEY root) {
    if (root == HKEY_CLASSES_ROOT) return L"HKEY_CLASSES_ROOT";
    if (root == HKEY_CURRENT_USER) return L"HKEY_CURRENT_USER";
    if (root == HKEY_LOCAL_MACHINE) return L"HKEY_LOCAL_MACHINE";
    if (root == HKEY_USERS) return L"HKEY_USERS";
    return nullptr;
}

bool isOpenKey(HKEY key) {
    for (const auto& open : openKeys())
        if (open.get() == key) return true;
    return false;
}

// The full path of a key below root (a predefined root or an open key);
// empty for a handle the registry never gave.
std::wstring pathBelow(HKEY root, std::wstring_view subKey) {
    // Roots are tried first because their handles are not HKEY__ objects.
    std::wstring path;
    if (const wchar_t* name = rootName(root)) path = name;
    else if (isOpenKey(root)) path = root->path;
    else return path;
    // Surplus backslashes are trimmed. For example, root HKEY_CLASSES_ROOT with "\.htm\" gives
    // "HKEY_CLASSES_ROOT\.htm", and an empty sub-key gives the root's own path.
    std::wstring sub(subKey);
    while (!sub.empty() && sub.front() == L'\\') sub.erase(0, 1);
    while (!sub.empty() && sub.back() == L'\\') sub.pop_back();
    if (!sub.empty()) path += L"\\" + sub;
    return path;
}

bool keyExists(const std::wstring& path) {
    const std::wstring key = lowerCase(path);
    const auto& keys = store();
    // A path without a backslash is a root alone, which always exists.
    if (key.find(L'\\') == std::wstring::npos || keys.count(key)) return true;
    // A key with no entry of its own exists if a stored key lies below it. For example, with
    // "hkey_classes_root\.htm\shell" stored, the query "HKEY_CLASSES_ROOT\.htm" finds that entry
    // as the first one at or after "hkey_classes_root\.htm\", and it starts with that prefix.
    const auto below = keys.lower_bound(key + L"\\");
    return below != keys.end() && below->first.starts_with(key + L"\\");
}

HKEY openHandle(std::wstring path) {
    auto handle = std::make_unique<HKEY__>();
    handle->path = std::move(path);
    HKEY key = handle.get();
    openKeys().insert(std::move(handle));
    return key;
}

LSTATUS openKey(const wchar_t* call, HKEY root, LPCTSTR subKey, PHKEY result, bool create) {
    const std::wstring path = pathBelow(root, text(subKey));
    // An unknown root or a null result pointer fails before anything is recorded.
    if (path.empty() || !result) return ERROR_INVALID_HANDLE;
    const bool exists = keyExists(path);
    // Only a failed open is marked "(not found)". A create is recorded plainly whether or not the
    // key was there.
    record(call, path + (exists || create ? L"" : L" (not found)"));
    if (!exists && !create) return ERROR_FILE_NOT_FOUND;
    // Creating only adds an empty value map for the key, which is enough for keyExists from then
    // on.
    if (!exists) store()[lowerCase(path)];
    *result = openHandle(path);
    return ERROR_SUCCESS;
}

}  // namespace

const std::vector<OutsideRequest>& outsideRequests() { return requests(); }
void clearOutsideRequests() { requests().clear(); }

void setRegistryString(HKEY root, std::wstring_view key, std::wstring_view valueName, std::wstring_view value) {
    const std::wstring path = pathBelow(root, key);
    if (path.empty()) return;
    // The terminating null is stored with the text, so "ab" takes 3 * sizeof(wchar_t) bytes, as a
    // REG_SZ value returned by RegQueryValueEx would include it.
    const std::wstring withNull = std::wstring(value) + L'\0';
    RegistryValue& stored = store()[lowerCase(path)][lowerCase(valueName)];
    stored.type = REG_SZ;
    stored.bytes.assign(reinterpret_cast<const char*>(withNull.data()), withNull.size() * sizeof(wchar_t));
}

void clearRegistry() { store().clear(); }

std::vector<std::wstring> registryKeysWithValue(HKEY root, std::wstring_view key, std::wstring_view valueName) {
    std::vector<std::wstring> found;
    const std::wstring path = pathBelow(root, key);
    if (path.empty()) return found;
    const std::wstring prefix = lowerCase(path) + L"\\", name = lowerCase(std::wstring(valueName));
    // Only keys strictly below the path are scanned; the key itself is skipped because the prefix
    // ends in a backslash.
    for (auto it = store().lower_bound(prefix); it != store().end() && it->first.starts_with(prefix); ++it)
        if (it->second.count(name)) found.push_back(path + it->first.substr(path.size()));
    return found;
}

void recordOutsideRequest(std::wstring kind, std::wstring detail) { record(std::move(kind), std::move(detail)); }

}  // namespace cadhost

using cadhost::record;
using cadhost::text;

HWND HtmlHelp(HWND, LPCTSTR file, UINT command, DWORD_PTR data) {
    record(L"HtmlHelp", text(file) + L" command " + std::to_wstring(command) + L" data " + std::to_wstring(data));
    return nullptr;
}

HINSTANCE ShellExecute(HWND, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory, INT) {
    // A null operation is reported as "open". Empty parameters and directory are left out of the
    // record.
    std::wstring detail = (operation ? text(operation) : L"open") + L" " + text(file);
    if (parameters && *parameters) detail += L" " + text(parameters);
    if (directory && *directory) detail += L" in " + text(directory);
    record(L"ShellExecute", detail);
    return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(42));
}

UINT WinExec(LPCSTR commandLine, UINT) {
    // The narrow command line is converted with gbkToWide for the record.
    record(L"WinExec", cadhost::gbkToWide(commandLine ? commandLine : ""));
    return 33;
}

LSTATUS RegOpenKeyEx(HKEY root, LPCTSTR subKey, DWORD, REGSAM, PHKEY result) {
    return cadhost::openKey(L"RegOpenKeyEx", root, subKey, result, false);
}

LSTATUS RegCreateKeyEx(HKEY root, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM, void*, PHKEY result,
                       DWORD* disposition) {
    if (disposition) *disposition = 0;
    return cadhost::openKey(L"RegCreateKeyEx", root, subKey, result, true);
}

LSTATUS RegQueryValueEx(HKEY key, LPCTSTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    if (!cadhost::isOpenKey(key)) return ERROR_INVALID_HANDLE;
    const std::wstring name = text(valueName);
    record(L"RegQueryValueEx", key->path + L" [" + name + L"]");
    const auto& values = cadhost::store()[cadhost::lowerCase(key->path)];
    const auto found = values.find(cadhost::lowerCase(name));
    if (found == values.end()) return ERROR_FILE_NOT_FOUND;
    const std::string& bytes = found->second.bytes;
    if (type) *type = found->second.type;
    // Without a size, only a type query with no data buffer succeeds.
    if (!size) return data ? ERROR_INVALID_HANDLE : ERROR_SUCCESS;
    // The buffer's room is read before *size is overwritten with the value's length. A caller
    // passing no data thus learns the size it needs.
    const DWORD room = *size;
    *size = static_cast<DWORD>(bytes.size());
    if (!data) return ERROR_SUCCESS;
    // A buffer that is too small gets ERROR_MORE_DATA with *size already set to the length needed,
    // and nothing is copied.
    if (room < bytes.size()) return ERROR_MORE_DATA;
    std::memcpy(data, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (!cadhost::isOpenKey(key)) return ERROR_INVALID_HANDLE;
    const std::wstring name = text(valueName);
    record(L"RegSetValueEx", key->path + L" [" + name + L"]");
    cadhost::RegistryValue& stored = cadhost::store()[cadhost::lowerCase(key->path)][cadhost::lowerCase(name)];
    stored.type = type;
    // A null data pointer stores an empty value whatever the size given.
    stored.bytes.assign(reinterpret_cast<const char*>(data), data ? size : 0);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    auto& open = cadhost::openKeys();
    for (auto it = open.begin(); it != open.end(); ++it)
        if (it->get() == key) {
            open.erase(it);
            return ERROR_SUCCESS;
        }
    // A predefined root closes successfully without ever having been opened. Any other unknown
    // handle fails.
    return cadhost::rootName(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
