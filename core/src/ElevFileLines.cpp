#include "ElevFileLines.h"

#include "AcEdDisplay.h"

void RefuseElevFileLine(const CString& path, int line) {
    acutPrintf(L"\n标高文件%s第%d行数据错误!", static_cast<LPCTSTR>(path), line);
}
