/*
 * Reads elevation files: ReadElevFileLine turns one line into a row, a skipped line or a refusal,
 * ReadElevFileRows applies it to every line of a file and stops at the first refusal, and
 * ReadGradePoints builds grade points from the rows by their field count. Line numbers count every
 * line from 1, blank and comment lines included. On a refusal or an unreadable file both file
 * readers return their vectors empty.
 */
#include "ElevFileRows.h"

#include "QVOLD.h"
#include "RoadFileRecords.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace QVOLD {

namespace {

// Only the first three fields are read as values; later ones are counted in row.fields but never
// tested, so "0 10 0 1 x" is a row.
constexpr int kUsedFields = 3;

}  // namespace

ElevLine ReadElevFileLine(const CString& text, ElevFileRow& row) {
    std::wstring line(text.GetString(), text.GetLength());
    // A NUL would end the line for the splitting below: it stays in its
    // field, which is then no number.
    std::replace(line.begin(), line.end(), L'\0', L'\uFFFD');
    // find gives npos when there is no '#', and erase from a position past the end would throw, so
    // min clamps it to the size.
    line.erase(std::min(line.find(L'#'), line.size()));
    // Parentheses are removed outright, so "(0 8.000)" is two fields; commas are not, so "0 12,5"
    // keeps "12,5" whole and is refused.
    std::erase_if(line, [](wchar_t c) { return c == L'(' || c == L')'; });
    CStringArray fields;
    const int count = DisSpaceString(CString(line.c_str()), fields);
    // A single field ("12") or none is no row.
    if (count < 2) return ElevLine::kSkipped;
    const int used = std::min(count, kUsedFields);
    std::vector<double> values(used);
    std::vector<RoadValue> kinds(used);
    for (int i = 0; i < used; ++i) kinds[i] = ReadRoadFileValue(std::wstring(fields[i].GetString()), values[i]);
    // A heading: no field that reads as a number at all.
    if (std::all_of(kinds.begin(), kinds.end(), [](RoadValue k) { return k == RoadValue::kNotNumber; }))
        return ElevLine::kSkipped;
    if (std::any_of(kinds.begin(), kinds.end(), [](RoadValue k) { return k != RoadValue::kNumber; }))
        return ElevLine::kRefused;
    // fields keeps the full count, which ReadGradePoints uses to pick the layout even though
    // values holds at most three.
    row.fields = count;
    row.values = std::move(values);
    return ElevLine::kRow;
}

ElevFileFault ReadElevFileRows(const CString& path, std::vector<ElevFileRow>& rows, int& badLine, CString* why) {
    rows.clear();
    badLine = 0;
    std::vector<std::wstring> lines;
    CString reason;
    if (!ReadRoadFileLines(path, lines, reason)) {
        if (why) *why = reason;
        return ElevFileFault::kUnreadable;
    }
    for (std::size_t at = 0; at < lines.size(); ++at) {
        ElevFileRow row;
        row.line = static_cast<int>(at + 1);
        switch (ReadElevFileLine(CString(lines[at]), row)) {
        case ElevLine::kSkipped: break;
        case ElevLine::kRow: rows.push_back(std::move(row)); break;
        case ElevLine::kRefused:
            rows.clear();
            badLine = row.line;
            return ElevFileFault::kBadLine;
        }
    }
    return ElevFileFault::kNone;
}

ElevFileFault ReadGradePoints(const CString& path, std::vector<GradePoint>& points, int& badLine, CString* why) {
    points.clear();
    std::vector<ElevFileRow> rows;
    const ElevFileFault fault = ReadElevFileRows(path, rows, badLine, why);
    if (fault != ElevFileFault::kNone) return fault;
    for (const ElevFileRow& row : rows) {
        const std::vector<double>& f = row.values;
        // Two fields give radius 0; four give two points at one chainage ("400 9 10 7" gives 400/9
        // and 400/10); three, or five and more, take the third value as the radius.
        if (row.fields == 2) {
            points.push_back({f[0], f[1], 0});
        } else if (row.fields == 4) {
            points.push_back({f[0], f[1], 0});
            points.push_back({f[0], f[2], 0});
        } else if (f[2] < 0) {
            points.clear();
            badLine = row.line;
            return ElevFileFault::kBadLine;
        } else {
            points.push_back({f[0], f[1], f[2]});
        }
    }
    return ElevFileFault::kNone;
}

}  // namespace QVOLD
