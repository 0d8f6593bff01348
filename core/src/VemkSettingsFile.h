#pragma once
// The settings file behind Vemk::GetVemkSetIni / SetVemkSetIni, by path, so
// that tests can work on a copy.

#include "CString.h"

namespace vemk {

// "<folder of the core library>\..\Sys\VemkSet.ini".
CString settingsFilePath();

CString readSetting(const CString& file, const CString& section, const CString& key, const wchar_t* defaultText);
int writeSetting(const CString& file, const CString& section, const CString& key, const CString& value);

}  // namespace vemk
