#pragma once
// The C runtime text functions of the host (wide, TCHAR = wchar_t) with the
// host's semantics, in the C locale: case folding and classification are
// ASCII, numbers are read with '.' as the decimal point, and the printf
// family follows HostFormat.h.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "HostFormat.h"
#include "NoCase.h"
#include "WinTypes.h"

using errno_t = int;

namespace cadhost {

// ASCII white space and the ideographic space of Chinese text.
constexpr bool isSpaceChar(wchar_t ch) { return ch == L' ' || (ch >= L'\t' && ch <= L'\r') || ch == 0x3000; }

}  // namespace cadhost

// Numbers: the leading number after blanks; text without one gives 0.
// Integers out of range saturate (the 32-bit ones at INT_MAX / INT_MIN).
double _wtof(const wchar_t* text);
int _wtoi(const wchar_t* text);
long _wtol(const wchar_t* text);
long long _wtoi64(const wchar_t* text);
long long _wcstoi64(const wchar_t* text, wchar_t** end, int base);
unsigned long long _wcstoui64(const wchar_t* text, wchar_t** end, int base);
double _tcstod(const wchar_t* text, wchar_t** end);
inline double _ttof(const wchar_t* text) { return _wtof(text); }
inline int _ttoi(const wchar_t* text) { return _wtoi(text); }
inline long _ttol(const wchar_t* text) { return _wtol(text); }
inline long long _ttoi64(const wchar_t* text) { return _wtoi64(text); }

inline std::size_t _tcslen(const wchar_t* s) { return std::wcslen(s); }
inline int _tcscmp(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b); }
inline int _tcsncmp(const wchar_t* a, const wchar_t* b, std::size_t n) { return std::wcsncmp(a, b, n); }
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t n);
inline int _tcsicmp(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
inline int _tcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t n) { return _wcsnicmp(a, b, n); }
inline wchar_t* _tcscpy(wchar_t* dest, const wchar_t* src) { return std::wcscpy(dest, src); }
inline wchar_t* _tcsncpy(wchar_t* dest, const wchar_t* src, std::size_t n) { return std::wcsncpy(dest, src, n); }

// On a null argument or a too small destination the destination becomes
// empty and an error (EINVAL, ERANGE) is returned; nothing is written past it.
errno_t wcscpy_s(wchar_t* dest, std::size_t size, const wchar_t* src);
template <std::size_t N>
errno_t wcscpy_s(wchar_t (&dest)[N], const wchar_t* src) { return wcscpy_s(dest, N, src); }
inline errno_t _tcscpy_s(wchar_t* dest, std::size_t size, const wchar_t* src) { return wcscpy_s(dest, size, src); }
template <std::size_t N>
errno_t _tcscpy_s(wchar_t (&dest)[N], const wchar_t* src) { return wcscpy_s(dest, N, src); }

inline const wchar_t* _tcsstr(const wchar_t* s, const wchar_t* sub) { return std::wcsstr(s, sub); }
inline wchar_t* _tcsstr(wchar_t* s, const wchar_t* sub) { return std::wcsstr(s, sub); }
inline const wchar_t* _tcschr(const wchar_t* s, wchar_t ch) { return std::wcschr(s, ch); }
inline wchar_t* _tcschr(wchar_t* s, wchar_t ch) { return std::wcschr(s, ch); }
inline const wchar_t* _tcsrchr(const wchar_t* s, wchar_t ch) { return std::wcsrchr(s, ch); }
inline wchar_t* _tcsrchr(wchar_t* s, wchar_t ch) { return std::wcsrchr(s, ch); }

wchar_t* _wcsupr(wchar_t* s);
wchar_t* _wcslwr(wchar_t* s);
inline wchar_t* _tcsupr(wchar_t* s) { return _wcsupr(s); }
inline wchar_t* _tcslwr(wchar_t* s) { return _wcslwr(s); }

inline int _istdigit(wint_t ch) { return ch >= L'0' && ch <= L'9'; }
inline int _istspace(wint_t ch) { return cadhost::isSpaceChar(static_cast<wchar_t>(ch)); }
inline int _istalpha(wint_t ch) { return (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z'); }
inline int _istalnum(wint_t ch) { return _istalpha(ch) || _istdigit(ch); }
inline wint_t _totupper(wint_t ch) { return cadhost::toUpperAscii(static_cast<wchar_t>(ch)); }
inline wint_t _totlower(wint_t ch) { return cadhost::toLowerAscii(static_cast<wchar_t>(ch)); }

// The sized forms; the array forms take the size from the array. The
// unsized pointer form is left out on purpose: it cannot know where the
// buffer ends.
inline int _vstprintf_s(wchar_t* buffer, std::size_t size, const wchar_t* format, va_list args) {
    return cadhost::formatToBufferV(buffer, size, format, args);
}
#define _stprintf_s cadhost::formatToBuffer
#define _stprintf cadhost::formatToBuffer
// swprintf as the host has it (%s wide): the C library's reads %s as 8-bit
// text, so code that includes this header gets the host's.
#define swprintf cadhost::formatToBuffer
#define swprintf_s cadhost::formatToBuffer
