#include "NoCase.h"

#include <algorithm>
#include <clocale>
#include <cwctype>

#include <locale.h>

namespace cadhost {

namespace {
bool sameFolded(wchar_t a, wchar_t b) { return toLowerAscii(a) == toLowerAscii(b); }

// Unicode's classes, fixed so that the process's own locale changes nothing;
// null where the system lacks it.
locale_t unicodeLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}
}  // namespace

bool equalsNoCase(std::wstring_view a, std::wstring_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameFolded);
}

bool equalsNoCase(const wchar_t* a, const wchar_t* b) {
    return a && b ? equalsNoCase(std::wstring_view(a), std::wstring_view(b)) : a == b;
}

std::size_t NoCaseHash::operator()(std::wstring_view name) const {
    std::size_t hash = 14695981039346656037ull;  // FNV-1a
    for (wchar_t c : name) hash = (hash ^ static_cast<std::size_t>(toLowerAscii(c))) * 1099511628211ull;
    return hash;
}

bool startsWithNoCase(std::wstring_view text, std::wstring_view start) {
    return text.size() >= start.size() && equalsNoCase(text.substr(0, start.size()), start);
}

bool endsWithNoCase(std::wstring_view text, std::wstring_view end) {
    return text.size() >= end.size() && equalsNoCase(text.substr(text.size() - end.size()), end);
}

std::wstring upperCase(std::wstring_view name) {
    std::wstring out(name);
    std::transform(out.begin(), out.end(), out.begin(), toUpperAscii);
    return out;
}

std::wstring lowerCase(std::wstring_view name) {
    std::wstring out(name);
    std::transform(out.begin(), out.end(), out.begin(), toLowerAscii);
    return out;
}

bool isNameLetter(wchar_t c) {
    if (c < 0x80) return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
    if (isNameDigit(c)) return false;  // Unicode's alphabetic class takes them in
    const locale_t unicode = unicodeLocale();
    // Without the Unicode classes, every character beyond ASCII is taken as
    // a letter: names here are mostly Chinese.
    return unicode ? iswalpha_l(static_cast<wint_t>(c), unicode) != 0 : true;
}

}  // namespace cadhost
