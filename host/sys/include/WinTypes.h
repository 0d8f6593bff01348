/*
 * Maps Windows integer, text and handle names onto fixed-width standard types, adds wide-literal
 * macros, and packs and unpacks COLORREF colours.
 */
#pragma once
// The basic Windows types and macros the package's code is written with.
// Text is wide: ACHAR and TCHAR are wchar_t, as in the host's Unicode build.

#include <cstddef>
#include <cstdint>

using BOOL = int;
#ifndef TRUE
// Guarded so that a definition made earlier is kept.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;

using WCHAR = wchar_t;
using TCHAR = wchar_t;
using ACHAR = wchar_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPTSTR = wchar_t*;
using LPCTSTR = const wchar_t*;
using LPVOID = void*;
using LPCVOID = const void*;

using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using COLORREF = DWORD;

// Handles are pointers to incomplete structs, so a window handle and an instance handle never
// convert into each other.
struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Each macro prefixes L, so _T("a") is the wide literal L"a".
#define _T(x) L##x
#define TEXT(x) L##x
#define _TEXT(x) L##x
#define ACRX_T(x) L##x

// Red goes in the low byte and blue in bits 16 to 23, each masked to eight bits: RGB(255, 128, 0)
// is 0x0080FF, and 256 counts as 0.
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
