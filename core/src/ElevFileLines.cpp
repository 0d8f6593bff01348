#include "ElevFileLines.h"

#include "AcEdDisplay.h"

#include "QVOLD.h"
#include "TextFile.h"
#include "WinCrt.h"

#include <cmath>
#include <string>

namespace {
constexpr int kUsedFields = 3;
}  // namespace

ElevFileFault ReadElevFileLines(const CString& path, std::vector<ElevFileRow>& rows, int& badLine) {
    rows.clear();
    badLine = 0;
    std::vector<std::wstring> lines;
    if (!cadhost::readTextLines(static_cast<LPCTSTR>(path), lines)) return ElevFileFault::kUnreadable;
    CStringArray fields;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        std::wstring& line = lines[at];
        std::erase_if(line, [](wchar_t c) { return c == L'(' || c == L')'; });
        if (QVOLD::DisSpaceString(CString(line.c_str()), fields) < 2) continue;
        ElevFileRow& row = rows.emplace_back();
        row.line = static_cast<int>(at + 1);
        for (int i = 0; i < fields.GetSize(); ++i) {
            const double value = _wtof(fields[i]);
            // "nan", "inf" and 1e999 read as such, not as 0. No reader uses
            // more than the first three numbers of a line.
            if (i < kUsedFields && !(std::fabs(value) <= kLargestElevFileValue)) {
                rows.clear();
                badLine = row.line;
                return ElevFileFault::kBadLine;
            }
            row.values.push_back(value);
        }
    }
    return ElevFileFault::kNone;
}

void RefuseElevFileLine(const CString& path, int line) {
    acutPrintf(L"\n标高文件%s第%d行数据错误!", static_cast<LPCTSTR>(path), line);
}
