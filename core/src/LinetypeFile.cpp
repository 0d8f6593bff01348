/*
 * Reads a text line-type file, finds the header line beginning with '*' whose name matches the
 * requested one without regard to case, and adds a new line-type table record to the database. The
 * record's dash lengths come from the first line after that header that is neither blank nor a
 * ';;' line. dashesOf splits that pattern line at commas and skips bracketed fields. trimmed
 * strips spaces, tabs and carriage returns wherever lines or fields are compared or parsed.
 */
#include "LinetypeFile.h"

#include "AcDbDatabase.h"
#include "AcDbSymbolTable.h"
#include "TextFile.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace vemk {

namespace {

// Returns an empty string for text of blanks only; otherwise the slice from the first to the last
// character that is not a space, tab or carriage return, so L" a\t" gives L"a".
std::wstring trimmed(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t\r");
    if (first == std::wstring::npos) return std::wstring();
    return text.substr(first, text.find_last_not_of(L" \t\r") - first + 1);
}

// The dash lengths of a pattern line "A,12.7,-6.35"; shapes and texts in
// brackets are left out (this reader draws simple patterns only).
std::vector<double> dashesOf(const std::wstring& line) {
    std::vector<double> dashes;
    // The field before the first comma is never read as a dash; each pass takes the field that
    // follows the comma at start.
    size_t start = line.find(L',');
    while (start != std::wstring::npos) {
        const size_t end = line.find(L',', start + 1);
        // When there is no further comma, npos as the length takes the rest of the line.
        std::wstring field = trimmed(line.substr(start + 1, end == std::wstring::npos ? end : end - start - 1));
        if (!field.empty() && field.front() == L'[') {
            // A bracketed field can hold commas of its own, so the scan resumes at the first comma
            // after the closing bracket; an unclosed bracket ends the scan with the dashes found
            // so far.
            const size_t close = line.find(L']', start);
            if (close == std::wstring::npos) break;
            start = line.find(L',', close);
            continue;
        }
        wchar_t* rest = nullptr;
        const double value = std::wcstod(field.c_str(), &rest);
        // Only a field that wcstod consumes entirely counts, so blank or partly numeric fields are
        // dropped; "A,12.7,-6.35" gives 12.7 and -6.35.
        if (!field.empty() && rest && *rest == L'\0') dashes.push_back(value);
        start = end;
    }
    return dashes;
}

}  // namespace

Acad::ErrorStatus loadLinetype(AcDbDatabase* db, const CString& name, const CString& file) {
    std::vector<std::wstring> lines;
    // A null database and an unreadable file both give eFilerError.
    if (!db || !cadhost::readTextLines(static_cast<LPCTSTR>(file), lines)) return Acad::eFilerError;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::wstring header = trimmed(lines[i]);
        if (header.empty() || header[0] != L'*') continue;
        const size_t comma = header.find(L',');
        // The name runs from after the '*' to the first comma, or to the end when there is none;
        // the trimmed text after that comma becomes the record's comment.
        const std::wstring lineName = trimmed(header.substr(1, comma == std::wstring::npos ? comma : comma - 1));
        if (CString(lineName.c_str()).CompareNoCase(name) != 0) continue;
        size_t next = i + 1;
        // If no pattern line remains after the skipped lines, the record is added with zero
        // dashes.
        while (next < lines.size() && (trimmed(lines[next]).empty() || trimmed(lines[next]).rfind(L";;", 0) == 0))
            ++next;
        const std::vector<double> dashes = next < lines.size() ? dashesOf(trimmed(lines[next])) : std::vector<double>();

        auto* record = new AcDbLinetypeTableRecord;
        record->setName(lineName.c_str());
        record->setComments(comma == std::wstring::npos ? L"" : trimmed(header.substr(comma + 1)).c_str());
        record->setNumDashes(static_cast<int>(dashes.size()));
        // The pattern length sums absolute values because negative lengths are gaps: 12.7 and
        // -6.35 give 19.05.
        double length = 0;
        for (size_t d = 0; d < dashes.size(); ++d) {
            record->setDashLengthAt(static_cast<int>(d), dashes[d]);
            length += std::fabs(dashes[d]);
        }
        record->setPatternLength(length);
        AcDbLinetypeTable* table = nullptr;
        Acad::ErrorStatus es = db->getLinetypeTable(table, AcDb::kForWrite);
        if (es == Acad::eOk) {
            es = table->add(record);
            table->close();
        }
        // The record is deleted only when it never reached the table; once added it belongs to the
        // table and is only closed.
        if (es != Acad::eOk) delete record;
        else record->close();
        return es;
    }
    // Only the first matching header is used; no match gives eKeyNotFound.
    return Acad::eKeyNotFound;
}

}  // namespace vemk
