/*
 * Splits text at each occurrence of the separator, trimming every field and keeping empty ones, so
 * "a,,c," gives a, "", c and "".
 */
#include "QvKRTBase.h"

#include "Blanks.h"

#include <string_view>

namespace QvKRTBase {

namespace {

void addField(CStringArray& fields, std::wstring_view field) {
    field = qvkrt::trimBlanks(field);
    fields.Add(field.empty() ? CString() : CString(field.data(), static_cast<int>(field.size())));
}

}  // namespace

void SplitString(const CString& text, LPCTSTR separator, CStringArray& fields) {
    fields.RemoveAll();
    const std::wstring_view whole = static_cast<LPCTSTR>(text);
    // A null separator is taken as empty and gives the whole text as one field.
    const std::wstring_view sep = separator ? separator : L"";
    if (sep.empty()) {
        addField(fields, whole);
        return;
    }
    size_t start = 0;
    for (size_t at = whole.find(sep); at != std::wstring_view::npos; at = whole.find(sep, start)) {
        addField(fields, whole.substr(start, at - start));
        // The search resumes past the whole separator, so "a::b" with "::" gives two fields.
        start = at + sep.size();
    }
    addField(fields, whole.substr(start));
}

}  // namespace QvKRTBase
