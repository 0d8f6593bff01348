#pragma once
// The Windows profile (ini file) functions the settings files are read and
// written with, with Windows' behaviour: sections and keys compared without
// regard to case, values trimmed of blanks and of one pair of surrounding
// quotes, the caller's buffer size cutting a long value, the default for
// anything missing. Files are read as UTF-8 or GBK (decodeText) and written
// as UTF-8, atomically. A value keeps the text it was given, a file's name
// holding bytes that are no UTF-8 or a line break included: the line holds
// them escaped, as a drawing does (escapeSettingLine), and reads back as
// written. Nothing is cached: every call reads the file afresh,
// and a write reads, changes and writes it under a lock that every write
// takes (updateTextFile), so processes writing one file at once keep each
// other's changes.

#include "WinTypes.h"

// With a null section the buffer receives the section names, with a null key
// the section's keys; each name ends with a null and the list with a second.
DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer,
                              DWORD size, LPCTSTR file);
// The value's leading number (0 when it has none); the default when the key
// is missing or empty.
UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, INT defaultValue, LPCTSTR file);
// A null value deletes the key, a null key the whole section. FALSE when the
// file cannot be read or written; the user is told once per run and file
// (Notice.h), as callers seldom look at the answer.
BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR file);

inline DWORD GetPrivateProfileStringW(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue,
                                      LPTSTR buffer, DWORD size, LPCTSTR file) {
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, file);
}
inline UINT GetPrivateProfileIntW(LPCTSTR section, LPCTSTR key, INT defaultValue, LPCTSTR file) {
    return GetPrivateProfileInt(section, key, defaultValue, file);
}
inline BOOL WritePrivateProfileStringW(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR file) {
    return WritePrivateProfileString(section, key, value, file);
}
