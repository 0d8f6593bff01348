#pragma once
// How the host compares names it is given in any case (layers, blocks,
// applications, commands, keywords, system variables, ini sections and keys,
// file and folder names, document titles): ASCII letters without regard to
// case, every other character as it is. Wildcard patterns (acutWcMatch) take
// their letters and digits from here too.

#include <string>
#include <string_view>

namespace cadhost {

constexpr wchar_t toUpperAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? c - (L'a' - L'A') : c; }
constexpr wchar_t toLowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c; }

bool equalsNoCase(std::wstring_view a, std::wstring_view b);
// A null name equals only another null one.
bool equalsNoCase(const wchar_t* a, const wchar_t* b);
bool startsWithNoCase(std::wstring_view text, std::wstring_view start);
bool endsWithNoCase(std::wstring_view text, std::wstring_view end);
// Hashing and equality under that rule, for unordered containers keyed by
// name; both transparent, so a lookup by view makes no string.
struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::wstring_view name) const;
};
struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const { return equalsNoCase(a, b); }
};
// The name in upper case, and in lower case: a key under which every
// spelling of it is found.
std::wstring upperCase(std::wstring_view name);
std::wstring lowerCase(std::wstring_view name);

// What `#` in a wildcard matches: 0 to 9, also in full width as Chinese
// text writes them.
constexpr bool isNameDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= 0xFF10 && c <= 0xFF19); }
// What `@` matches: a letter of any script (Latin, Chinese, Japanese, Korean,
// Cyrillic ...), whatever locale the process runs in; no digit, punctuation
// or symbol, full-width ones included.
bool isNameLetter(wchar_t c);

}  // namespace cadhost
