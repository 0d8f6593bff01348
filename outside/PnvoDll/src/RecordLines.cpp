/*
 * Splits a text file into lines of fields and reads fields as numbers. ReadRecordLines drops
 * everything from "#" onwards and splits on blanks, tabs, commas, carriage returns and
 * parentheses. It keeps only lines that have fields, each numbered from 1 by its place in the
 * file.
 */
#include <cwchar>

#include "CgJk.h"
#include "TextFile.h"

namespace Pnvo {

bool ReadRecordLines(const CString& path, std::vector<RecordLine>& lines) {
    lines.clear();
    std::vector<std::wstring> text;
    if (!cadhost::readTextLines(path.GetString(), text)) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        std::wstring line = text[i].substr(0, text[i].find(L'#'));
        RecordLine record;
        record.number = static_cast<int>(i) + 1;
        std::wstring field;
        // The appended blank ends the last field, so that field is pushed like the others.
        for (wchar_t c : line + L" ") {
            if (c == L' ' || c == L'\t' || c == L',' || c == L'\r' || c == L'(' || c == L')') {
                if (!field.empty()) record.fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        if (!record.fields.empty()) lines.push_back(std::move(record));
    }
    return true;
}

bool ToNumbers(const RecordLine& line, size_t first, std::vector<double>& numbers) {
    numbers.clear();
    for (size_t i = first; i < line.fields.size(); ++i) {
        const wchar_t* text = line.fields[i].c_str();
        wchar_t* end = nullptr;
        const double value = std::wcstod(text, &end);
        // A field must be wholly a number: "13OO" stops at 'O' and is refused.
        if (end == text || *end != 0) return false;
        numbers.push_back(value);
    }
    return true;
}

}  // namespace Pnvo
