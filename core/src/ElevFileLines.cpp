/*
 * Prints the message for a refused elevation-file line. Also says why a file gave no elevations:
 * it was readable but held no usable data, or it could not be read.
 */
#include "ElevFileLines.h"

#include "AcEdDisplay.h"
#include "QvGxDesignElevFile.h"
#include "TextFile.h"

#include <string>
#include <vector>

void RefuseElevFileLine(const CString& path, int line) {
    acutPrintf(L"\n标高文件%s第%d行数据错误!", static_cast<LPCTSTR>(path), line);
}

CString ElevFileProblem(const CString& path) {
    std::vector<std::wstring> lines;
    return cadhost::readTextLines(static_cast<LPCTSTR>(path), lines) ? L"文件中没有可用的标高数据" : L"文件无法读取";
}
