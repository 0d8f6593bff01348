/*
 * Supplies the wide-character CRT conversion, comparison, copying and case routines the host code
 * calls, built on the standard C++ library. The integer parsers clamp to the target type's range
 * instead of wrapping. Floating-point parsing always goes through one process-wide "C" locale, so
 * the decimal point never follows the user's locale. Case-insensitive comparison folds only ASCII
 * letters, through the host's helpers.
 */
#include "WinCrt.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <cstdint>

#include "CLocale.h"

namespace cadhost {

locale_t cLocale() {
    // Created on the first call and never freed; every later call returns the same handle.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

}  // namespace cadhost

namespace {

template <class T>
T saturated(const wchar_t* text) {
    if (!text) return 0;
    long long value = std::wcstoll(text, nullptr, 10);
    // Clamping the 64-bit result makes out-of-range text saturate. For example, L"3000000000" read
    // as int yields 2147483647 rather than a wrapped value.
    return static_cast<T>(std::clamp<long long>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// A null pointer compares as an empty string. The loop ends at the first terminator the two
// strings share, because the characters were equal at that point.
int compareFolded(const wchar_t* a, const wchar_t* b, std::size_t n) {
    if (!a) a = L"";
    if (!b) b = L"";
    for (std::size_t i = 0; i < n; ++i) {
        wchar_t x = cadhost::toLowerAscii(a[i]);
        wchar_t y = cadhost::toLowerAscii(b[i]);
        if (x != y) return x < y ? -1 : 1;
        if (x == L'\0') break;
    }
    return 0;
}

}  // namespace

double _wtof(const wchar_t* text) { return text ? _tcstod(text, nullptr) : 0.0; }
int _wtoi(const wchar_t* text) { return saturated<int>(text); }
// The host's long is 32 bits.
long _wtol(const wchar_t* text) { return saturated<std::int32_t>(text); }
long long _wtoi64(const wchar_t* text) { return saturated<long long>(text); }

long long _wcstoi64(const wchar_t* text, wchar_t** end, int base) { return std::wcstoll(text, end, base); }
unsigned long long _wcstoui64(const wchar_t* text, wchar_t** end, int base) { return std::wcstoull(text, end, base); }
double _tcstod(const wchar_t* text, wchar_t** end) { return wcstod_l(text, end, cadhost::cLocale()); }

int _wcsicmp(const wchar_t* a, const wchar_t* b) { return compareFolded(a, b, SIZE_MAX); }
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t n) { return compareFolded(a, b, n); }

errno_t wcscpy_s(wchar_t* dest, std::size_t size, const wchar_t* src) {
    if (!dest || size == 0) return EINVAL;
    dest[0] = L'\0';
    if (!src) return EINVAL;
    std::size_t length = std::wcslen(src);
    // The length excludes the terminator, so a source of exactly size characters does not fit;
    // dest is left empty on every failure after the first check.
    if (length >= size) return ERANGE;
    std::wmemcpy(dest, src, length + 1);
    return 0;
}

wchar_t* _wcsupr(wchar_t* s) {
    for (wchar_t* p = s; p && *p; ++p) *p = cadhost::toUpperAscii(*p);
    return s;
}

wchar_t* _wcslwr(wchar_t* s) {
    for (wchar_t* p = s; p && *p; ++p) *p = cadhost::toLowerAscii(*p);
    return s;
}
