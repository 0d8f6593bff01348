#pragma once
// The blanks the library trims around fields and numbers (the host's white
// space, full-width spaces included).

#include "WinCrt.h"

#include <string_view>

namespace qvkrt {

inline std::wstring_view trimBlanks(std::wstring_view text) {
    while (!text.empty() && cadhost::isSpaceChar(text.front())) text.remove_prefix(1);
    while (!text.empty() && cadhost::isSpaceChar(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace qvkrt
