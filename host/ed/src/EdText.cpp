/*
 * Trims leading and trailing iswspace whitespace from a wide string view, returning a narrowed
 * view without copying.
 */
#include "EdText.h"

#include <cwctype>

namespace cadhost {

std::wstring_view trimBlanks(std::wstring_view text) {
    while (!text.empty() && std::iswspace(text.front())) text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace cadhost
