#include "ElevFileLines.h"

#include "QVOLD.h"
#include "TextFile.h"
#include "WinCrt.h"

#include <string>

bool ReadElevFileLines(const CString& path, std::vector<std::vector<double>>& rows) {
    std::vector<std::wstring> lines;
    if (!cadhost::readTextLines(static_cast<LPCTSTR>(path), lines)) return false;
    rows.clear();
    CStringArray fields;
    for (std::wstring& line : lines) {
        std::erase_if(line, [](wchar_t c) { return c == L'(' || c == L')'; });
        if (QVOLD::DisSpaceString(CString(line.c_str()), fields) < 2) continue;
        std::vector<double>& row = rows.emplace_back();
        for (int i = 0; i < fields.GetSize(); ++i) row.push_back(_wtof(fields[i]));
    }
    return true;
}
