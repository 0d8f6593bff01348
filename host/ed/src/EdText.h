#pragma once
// Text helpers of the editor: names compare without regard to case.

#include <string>
#include <string_view>

namespace cadhost {
std::wstring upperCase(std::wstring_view text);
bool equalsNoCase(std::wstring_view a, std::wstring_view b);
std::wstring_view trimBlanks(std::wstring_view text);
}  // namespace cadhost
