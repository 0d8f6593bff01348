/*
 * Adapts the host's path and text-file helpers to CString: the working folder with a trailing '/',
 * a file check, and a file's lines loaded into a string array.
 */
#include "VIDora.h"

#include "HostPath.h"
#include "TextFile.h"

#include <string>
#include <vector>

namespace QV {

CString GetWorkDir() {
    std::wstring dir = cadhost::workingFolder();
    if (dir.empty()) return CString();
    if (dir.empty() || dir.back() != L'/') dir += L'/';
    return CString(dir.c_str());
}

bool IsExist(const CString& path) { return !path.IsEmpty() && cadhost::fileExists(static_cast<LPCTSTR>(path)); }

bool ReadTextFileToStringArray(const CString& path, CStringArray& lines) {
    std::vector<std::wstring> read;
    // On failure the array keeps what it held.
    if (!cadhost::readTextLines(static_cast<LPCTSTR>(path), read)) return false;
    lines.RemoveAll();
    for (const std::wstring& line : read) lines.Add(CString(line.c_str()));
    return true;
}

}  // namespace QV
