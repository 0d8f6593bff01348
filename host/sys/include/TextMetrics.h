#pragma once
// The host's one text-width model, shared by drawing texts and dialog
// controls so that label geometry and control layout agree and stay testable:
// an ASCII character is 0.6 of the text height wide, any other a full height.

#include <string_view>

namespace cadhost {

// Width of text in units of its height, before any width factor.
inline double textWidthInHeights(std::wstring_view text) {
    double units = 0.0;
    for (wchar_t c : text) units += (c >= 0 && c < 0x80) ? 0.6 : 1.0;
    return units;
}

}  // namespace cadhost
