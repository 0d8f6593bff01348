/*
 * Reads a text file through the host reader and copies its lines into a CStringArray, dropping
 * comment lines and, when asked, blank ones; the three ReadFileLines overloads differ only in
 * whether blank lines are skipped and whether a failure is explained.
 */
#include "QvKRTBase.h"

#include "TextEncoding.h"
#include "TextFile.h"

#include <cwchar>
#include <string>
#include <vector>

namespace QvKRTBase {

namespace {

bool isCommentLine(const std::wstring& line, const wchar_t* marker) {
    if (!marker || !*marker) return false;
    // Only spaces and tabs are passed over before the marker, so "  ;x" is a comment line for ";".
    const size_t start = line.find_first_not_of(L" \t");
    return start != std::wstring::npos && line.compare(start, std::wcslen(marker), marker) == 0;
}

bool keepLines(const std::vector<std::wstring>& read, CStringArray& lines, LPCTSTR marker, bool skipEmpty) {
    lines.RemoveAll();
    for (const std::wstring& line : read) {
        if (isCommentLine(line, marker)) continue;
        if (skipEmpty && line.find_first_not_of(L" \t") == std::wstring::npos) continue;
        lines.Add(CString(line.c_str()));
    }
    // Always true, so it can be chained after the read with &&.
    return true;
}

}  // namespace

bool ReadFileLines(const CString& path, CStringArray& lines, LPCTSTR marker) {
    return ReadFileLines(path, lines, marker, false);
}

bool ReadFileLines(const CString& path, CStringArray& lines, LPCTSTR marker, bool skipEmpty) {
    std::vector<std::wstring> read;
    // keepLines runs only after a successful read, so a failure leaves lines as they were.
    return cadhost::readTextLines(static_cast<LPCTSTR>(path), read) && keepLines(read, lines, marker, skipEmpty);
}

bool ReadFileLines(const CString& path, CStringArray& lines, LPCTSTR marker, CString& why) {
    std::vector<std::wstring> read;
    std::string reason;
    if (cadhost::readTextLines(static_cast<LPCTSTR>(path), read, &reason)) return keepLines(read, lines, marker, false);
    // When the host gives no reason, the file is reported as not existing.
    why = reason.empty() ? CString(L"文件不存在") : CString(cadhost::utf8ToWide(reason).c_str());
    return false;
}

}  // namespace QvKRTBase
