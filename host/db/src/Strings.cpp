#include <cwchar>

#include "DbInternal.h"

namespace cadhost {

namespace {
wchar_t foldAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }
}  // namespace

bool equalNoCase(const wchar_t* a, const wchar_t* b) {
    if (!a || !b) return a == b;
    for (; *a && *b; ++a, ++b)
        if (foldAscii(*a) != foldAscii(*b)) return false;
    return *a == *b;
}

std::wstring upperAscii(const wchar_t* s) {
    std::wstring out = s ? s : L"";
    for (wchar_t& c : out) c = foldAscii(c);
    return out;
}

ACHAR* newString(const wchar_t* s) {
    const std::size_t n = s ? std::wcslen(s) : 0;
    ACHAR* copy = new ACHAR[n + 1];
    if (n) std::wmemcpy(copy, s, n);
    copy[n] = 0;
    return copy;
}

}  // namespace cadhost
