#include "TableHeadSettings.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcEdDisplay.h"
#include "AfxCollections.h"
#include "DmCtData.h"
#include "DmParams.h"
#include "DrawingFile.h"
#include "DxfFile.h"
#include "HostPath.h"
#include "TextEncoding.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkLibraryDrawing.h"
#include "VemkBounds.h"

#include <cmath>
#include <cwchar>

namespace {

struct stuTableRow {
    const wchar_t* code;
    const wchar_t* name;
};
const stuTableRow kTableRows[] = {
    {L"A", L"自然标高"},     {L"B", L"设计标高"},     {L"C", L"设计管内底标高"}, {L"Z", L"设计管中心标高"},
    {L"W", L"挖深"},         {L"T", L"填高"},         {L"K", L"填高挖深"},       {L"D", L"管径坡度"},
    {L"P", L"坡度管长"},     {L"J", L"管径"},         {L"E", L"平面距离"},       {L"F", L"节点编号"},
    {L"G", L"管道基础"},     {L"I", L"管道埋深"},     {L"H", L"道路桩号"},       {L"L", L"管道里程桩号"},
    {L"M", L"管道小平面"},   {L"S", L"管顶覆土"},
};

// The first line of the file; false when it cannot be read or has none.
bool ReadFirstLine(const CString& path, CString& line) {
    CStringArray lines;
    if (!QV::ReadTextFileToStringArray(path, lines) || lines.GetSize() == 0) return false;
    line = lines[0];
    return true;
}

// No table head is wider or any row higher than a sheet is long: beyond it
// (1e308 in the file) the sheet's coordinates overflow; a row lower than
// anything a sheet shows (0, 1e-300) draws nothing, or across the head. Why
// not, for the message.
CString PaperSizeFault(const CString& text, double& value) {
    const vemk::FileNumber kind = vemk::ReadFileNumber(text, vemk::kPaperSize, value);
    return vemk::FileNumberFault(kind, text, vemk::kPaperSize);
}

// "表头设置文件:…/User/swc1.tst信息错误: 第1行第3项"inf"不是数字!", 0 for the caller.
int SayItemFault(const CString& file, int item, const CString& why) {
    acutPrintf(L"表头设置文件:%s信息错误: 第1行第%d项%s!", Vemk::PathOnDisk(file).GetString(), item, why.GetString());
    return 0;
}

// Library drawings are DXF here: "x.DWG" is there when the x.dxf beside it is.
bool DrawingExists(const CString& path) {
    return cadhost::fileExists(cadhost::resolveDrawingPath(static_cast<LPCTSTR>(path)));
}

}  // namespace

CString TableHeadDrawingOnDisk(const CString& path) {
    return CString(cadhost::bytesToWide(cadhost::resolveDrawingPath(static_cast<LPCTSTR>(path))).c_str());
}

// The head is inserted under a name no block of the drawing has yet.
bool TableHeadDrawingUsable(const CString& path, CString& why) { return vemk::LibraryDrawingUsable(path, L"", why); }

CString TableRowName(const CString& code) {
    for (const stuTableRow& row : kTableRows) {
        if (code == row.code) return row.name;
    }
    return CString();
}

int ReadTableHeadFiles(stuDmTableHead& head) {
    const CString install = GetDmInstallDir();
    const CString heightsFile = install + L"user\\swc1.tst";
    const CString codesFile = install + L"user\\swc2.tst";
    const CString blockFile = install + kDmTableHeadDrawing;
    const CString heightsShown = Vemk::PathOnDisk(heightsFile);
    for (const CString* file : {&heightsFile, &codesFile}) {
        if (!QV::IsExist(*file)) {
            acutPrintf(L"表头设置文件:%s不能找到", Vemk::PathOnDisk(*file).GetString());
            return 0;
        }
    }
    if (!DrawingExists(blockFile)) {
        acutPrintf(L"表头图块:%s不能找到", TableHeadDrawingOnDisk(blockFile).GetString());
        return 0;
    }
    CString why;
    if (!TableHeadDrawingUsable(blockFile, why)) {
        acutPrintf(L"表头图块:%s不能使用(%s)", TableHeadDrawingOnDisk(blockFile).GetString(), why.GetString());
        return 0;
    }

    CString heights;
    CString codes;
    if (!ReadFirstLine(heightsFile, heights)) {
        acutPrintf(L"读表头设置文件:%s失败!", heightsShown.GetString());
        return 0;
    }
    if (!ReadFirstLine(codesFile, codes)) {
        acutPrintf(L"读表头设置文件:%s失败!", Vemk::PathOnDisk(codesFile).GetString());
        return 0;
    }

    const CString width = QV::Nth(heights, 0);
    double headWidth = 0;
    if (const CString why = PaperSizeFault(width, headWidth); !why.IsEmpty()) return SayItemFault(heightsFile, 1, why);
    head.dHeadValue = headWidth;
    head.strDwgFile = blockFile;
    head.vecRows.clear();
    // Every row of the codes is drawn, or none: a height or a code that
    // cannot serve, or a row without a height, refuses the head, as a row
    // left out or left empty would move every row under it without a word.
    // Heights beyond the last row are said and left.
    for (int k = 0;; ++k) {
        const CString height = QV::Nth(heights, k + 1);
        const CString code = QV::Nth(codes, k);
        if (code.IsEmpty()) {
            if (k > 0 && !height.IsEmpty())
                acutPrintf(L"\n Quorvel提示: 表头设置文件:%s第1行第%d项起的行高在%s中没有行, 不用!",
                           heightsShown.GetString(), k + 2, Vemk::PathOnDisk(codesFile).GetString());
            break;
        }
        if (height.IsEmpty()) return SayItemFault(heightsFile, k + 2, L"缺少行\"" + code + L"\"的高度");
        stuDmTableHeadRow row;
        if (const CString why = PaperSizeFault(height, row.dHeight); !why.IsEmpty())
            return SayItemFault(heightsFile, k + 2, why);
        row.strName = row.strCode = TableRowName(code);
        if (row.strName.IsEmpty()) return SayItemFault(codesFile, k + 1, L"\"" + code + L"\"不是表头行的代码");
        head.vecRows.insert(head.vecRows.begin(), row);  // the row read last comes first
    }
    if (head.vecRows.empty()) {
        acutPrintf(L"表头设置数据为空");
        return 0;
    }
    return 1;
}

int LoadTableHeadSettings() {
    stuDmTableHead head;
    if (!ReadTableHeadFiles(head)) {
        acutPrintf(L"\n 读取表头数据失败");
        return 0;
    }
    GetDmCtData()->SetTableHead(head);
    return 1;
}
