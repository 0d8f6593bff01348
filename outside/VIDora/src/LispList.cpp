/*
 * Extracts the n-th element of a parenthesised list in text form, where a quoted string or a
 * nested list counts as one element; skipElement finds where each element ends and Nth walks past
 * elements until the one wanted.
 */
#include "VIDora.h"

#include <cwctype>
#include <string>

namespace QV {

namespace {

// Skips one element starting at text[i] (not a blank); gives the index after it.
size_t skipElement(const std::wstring& text, size_t i) {
    if (text[i] == L'"') {
        for (++i; i < text.size(); ++i) {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string; an unclosed string runs to the end.
            if (text[i] == L'\\') ++i;
            else if (text[i] == L'"') return i + 1;
        }
        return text.size();
    }
    if (text[i] == L'(') {
        int depth = 0;
        for (; i < text.size(); ++i) {
            if (text[i] == L'"') {
                // Quoted text is skipped whole so parentheses inside it, as in "a (b", change no
                // depth; the -1 undoes the loop's step.
                i = skipElement(text, i) - 1;
            } else if (text[i] == L'(') {
                ++depth;
            } else if (text[i] == L')' && --depth == 0) {
                return i + 1;
            }
        }
        return text.size();
    }
    while (i < text.size() && !std::iswspace(text[i]) && text[i] != L'(' && text[i] != L')' && text[i] != L'"') ++i;
    return i;
}

}  // namespace

CString Nth(const CString& list, int n, bool unquote) {
    const std::wstring text(static_cast<LPCTSTR>(list));
    size_t i = text.find_first_not_of(L" \t\r\n");
    if (n < 0 || i == std::wstring::npos || text[i] != L'(') return CString();
    ++i;
    for (int index = 0;; ++index) {
        while (i < text.size() && std::iswspace(text[i])) ++i;
        if (i >= text.size() || text[i] == L')') return CString();
        const size_t end = skipElement(text, i);
        if (index == n) {
            const bool quoted = text[i] == L'"' && end - i >= 2 && text[end - 1] == L'"';
            if (unquote && quoted) return CString(text.substr(i + 1, end - i - 2).c_str());
            return CString(text.substr(i, end - i).c_str());
        }
        i = end;
    }
}

}  // namespace QV
