#pragma once
// Text helpers of the editor.

#include <string_view>

namespace cadhost {
std::wstring_view trimBlanks(std::wstring_view text);
}  // namespace cadhost
