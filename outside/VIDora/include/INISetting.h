#pragma once
// Reading one ini file by key, section and default:
//
//   INISetting ini(QV::GetInstallDir() + L"User\\qvzrtpz.ini");
//   CString style = ini.GetSetting(L"BiaoChi", L"GB", L"VertSect");
//
// The host's profile functions do the reading, so their rules hold: sections
// and keys without regard to case, values trimmed of blanks and of one pair
// of quotes, the default for a missing file, section or key.

#include "CString.h"

class INISetting {
public:
    explicit INISetting(const CString& path) : m_strPath(path) {}

    // The whole value, however long.
    CString GetSetting(const CString& key, const CString& defaultValue, const CString& section) const;

private:
    CString m_strPath;
};
