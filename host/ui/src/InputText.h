#pragma once
// Small helpers for reading answers from the dialog input.

#include <cwctype>
#include <string>
#include <string_view>

namespace cadhost::win {

inline std::wstring trimmed(std::wstring_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::iswspace(s[a])) ++a;
    while (b > a && std::iswspace(s[b - 1])) --b;
    return std::wstring(s.substr(a, b - a));
}

inline bool isEscape(std::wstring_view answer) { return answer == L"^C" || answer == L"^c"; }

}  // namespace cadhost::win
