/*
 * Small helpers for profile parameters: a table from elevation-method text to its code, setters
 * that copy paths and names into fixed-size wide-character fields, and wrappers for the work and
 * install folders and the application's profile keys.
 */
#include "DmParams.h"

#include "AfxWinApp.h"
#include "VIDora.h"

#include <cstddef>

namespace {

// Copies zero-terminated text into a fixed field, cut to its size less one.
template <std::size_t N>
void CopyText(wchar_t (&field)[N], const wchar_t* text) {
    std::size_t i = 0;
    // Copies at most N-1 characters and stops at a null pointer or the terminator, then zero-fills
    // the rest, so the field always ends in 0. For example, N=4 with "abcdef" gives "abc" and a 0.
    for (; text && i + 1 < N && text[i]; ++i) field[i] = text[i];
    for (; i < N; ++i) field[i] = 0;
}

struct stuElevMethod {
    const wchar_t* text;
    int code;
};
// Two texts share code 1, and lookup needs the exact text.
const stuElevMethod kElevMethods[] = {
    {L"道路综合信息文件计算", 0}, {L"自然标高文件计算", 1}, {L"设计标高文件计算", 1},
    {L"起终点内差法", 2},         {L"离散点计算", 3},       {L"道路横断面文件计算", 4},
};
constexpr int kUnknownElevMethod = 3;

}  // namespace

int GetElevMethodCode(const CString& text) {
    for (const stuElevMethod& method : kElevMethods) {
        if (text == method.text) return method.code;
    }
    // Any text not in the table, including an empty one, gets 3, the same code as 离散点计算.
    return kUnknownElevMethod;
}

void stuDmPubParam::SetNeFile(const wchar_t* path) { CopyText(szNatureFile, path); }
void stuDmPubParam::SetDeFile(const wchar_t* path) { CopyText(szDesignFile, path); }
void stuDmPubParam::SetRoadName(const wchar_t* name) { CopyText(szRoadName, name); }
void stuDmPubParam::SetCode(const wchar_t* code) { CopyText(szCode, code); }

CString GetDmWorkDir() { return QV::GetWorkDir(); }
CString GetDmInstallDir() { return QV::GetInstallDir(); }
CString GetDmInstallPath() { return GetDmInstallDir(); }

CString ReadDmProfileKey(const stuDmProfileKey& key) {
    return AfxGetApp()->GetProfileString(key.section, key.key, key.defaultValue);
}

bool WriteDmProfileKey(const stuDmProfileKey& key, const wchar_t* value) {
    return AfxGetApp()->WriteProfileString(key.section, key.key, value) != FALSE;
}

// Any stored value except exactly "N" reads as true.
bool ReadDmProfileFlag(const stuDmProfileKey& key) { return ReadDmProfileKey(key) != L"N"; }
