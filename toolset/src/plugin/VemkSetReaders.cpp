/*
 * Each reader loads the whole settings file through readSettingsLines on every call and stops at
 * the first line that matches. ReadVemkSetInt builds on ReadVemkSetText by converting its text,
 * while ReadVemkSetString matches lines by trimmed name with its own separator.
 */
#include "plugin/VemkSetReaders.h"

#include "NoCase.h"
#include "QvKRTBase.h"
#include "wells/WellRouteOps.h"

#include <climits>
#include <cwchar>

namespace {

CString settingsPath() { return GetProductDir() + L"\\sys\\VemkSet.ini"; }

bool readSettingsLines(CStringArray& lines) {
    // A file that reads but holds no lines counts as a failure, so callers keep their default.
    return QvKRTBase::ReadFileLines(settingsPath(), lines, L";") && lines.GetSize() > 0;
}

// As atoi reads it, without its undefined overflow.
int leadingInteger(const CString& text) {
    const long n = std::wcstol(text.GetString(), nullptr, 10);
    // Where long is wider than int, text such as "99999999999" is clamped to INT_MAX instead of
    // being cut to a wrong value.
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

}  // namespace

CString VemkSetPath() { return settingsPath(); }

bool ReadVemkSetText(const CString& key, CString& value) {
    CStringArray lines;
    if (!readSettingsLines(lines)) return false;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        // This is a substring match, so "PdDimXsw" also hits "XPdDimXsw=5", and the first such
        // line wins.
        if (line.Find(key.GetString()) < 0) continue;
        const int equals = line.Find(L'=');
        value = equals < 0 ? line : line.Mid(equals + 1);
        value.TrimLeft();
        return true;
    }
    return false;
}

bool ReadVemkSetInt(const CString& key, int& value) {
    CString text;
    if (!ReadVemkSetText(key, text)) return false;
    value = leadingInteger(text);
    return true;
}

bool ReadVemkSetString(CString& value, const CString& key, const CString& separator) {
    if (!QvKRTBase::FileExists(settingsPath())) return false;
    CStringArray lines;
    if (!readSettingsLines(lines)) return false;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        const int at = separator.IsEmpty() ? -1 : line.Find(separator.GetString());
        // A line without the separator gets an empty name, so any non-empty key passes over it.
        CString name = at < 0 ? CString() : line.Left(at);
        name.Trim();
        if (!cadhost::equalsNoCase(name.GetString(), key.GetString())) continue;
        // Skipping the separator's length: for " a = Y " with "=", at is 3, so the text starts at
        // index 4 and " Y " trims to "Y".
        CString text = line.Mid(at + separator.GetLength());
        text.Trim();
        value = text;
        return true;
    }
    return false;
}
