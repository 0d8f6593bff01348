#pragma once
// The one printf engine behind CString::Format and the CRT's wide printf
// family, with the host's conventions (see WinCrt.h).

#include <cstdarg>
#include <string>

namespace cadhost {

void appendFormatV(std::wstring& out, const wchar_t* format, va_list args);

}  // namespace cadhost
