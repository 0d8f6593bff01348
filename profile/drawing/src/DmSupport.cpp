#include "DmSupport.h"

#include "AcApDocManager.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbLayout.h"
#include "AcDbLayoutManager.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdSelection.h"
#include "AcEdSysVars.h"
#include "AdsResBuf.h"
#include "DUDIR.h"
#include "DmCtData.h"
#include "DmPrimitives.h"
#include "DrawingFile.h"
#include "HostPath.h"
#include "QvHztk.h"
#include "Vemk.h"
#include "VemkLibraryDrawing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

CString GetSectionTypeName(unsigned type) {
    static const wchar_t* const kNames[] = {L"中桩断面", L"里程桩断面", L"选择断面",
                                            L"投影断面", L"数据断面",   L"相对投影断面"};
    return type < std::size(kNames) ? kNames[type] : L"无效断面类型";
}

int IsPlanSheetMode(const stuDmPubParam& pub, const stuDmCtParam& ct) {
    return pub.nSectionType == kDmPlanProfile && ct.nCtFlag1 ? 1 : 0;
}

double RoundToMultiple(double value, double step, int up) {
    const double remainder = std::fmod(value, step);
    if (remainder == 0) return value;
    const double base = value - remainder;  // towards zero
    if (up) return base < value ? base + step : base;
    return base > value ? base - step : base;
}

AcDbObjectId InsertDwgByCommand(CString path, AcGePoint3d point, double xScale, double yScale, double rotation,
                                bool addToList, const CString& blockName) {
    AcDbObjectId id;
    // INSERT names the block after the file when no name is given.
    CString stem = path.Mid(std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/')) + 1);
    if (const int dot = stem.ReverseFind(L'.'); dot >= 0) stem = stem.Left(dot);
    CString why;
    if (!vemk::LibraryDrawingUsable(path, blockName.IsEmpty() ? stem : blockName, why)) {
        vemk::SayLibraryDrawingRefused(path, why);
        return id;
    }
    const CString what = blockName.IsEmpty() ? path : blockName + L"=" + path;
    resbuf echo{};
    acedGetVar(L"CMDECHO", &echo);
    resbuf quiet{};
    quiet.restype = RTSHORT;
    quiet.resval.rint = 0;
    acedSetVar(L"CMDECHO", &quiet);
    ads_point at;
    const AcGePoint3d ucs = QV::wcs2ucsPt3(point);
    at[0] = ucs.x;
    at[1] = ucs.y;
    at[2] = ucs.z;
    if (acedCommand(RTSTR, L".insert", RTSTR, static_cast<LPCTSTR>(what), RT3DPOINT, at, RTREAL, xScale, RTREAL,
                    yScale, RTANG, QV::ucsAngleXZ(rotation), RTNONE) == RTNORM) {
        ads_name last;
        if (acdbEntLast(last) == RTNORM && acdbGetObjectId(id, last) == Acad::eOk && addToList)
            GetDmCtData()->AddDimEnt(id);
    }
    acedSetVar(L"CMDECHO", &echo);
    return id;
}

AcDbObjectId AddCentredText(CString text, AcGePoint3d point, double rotation, double height) {
    if (text.IsEmpty()) return AcDbObjectId();
    std::unique_ptr<AcDbText> entity(
        MakeDmText(text, point, height, AcDb::kTextCenter, AcDb::kTextVertMid, rotation, 0.7));
    const AcDbObjectId id = AppendAndClose(entity.get(), 0);
    if (!id.isNull()) entity.release();
    return id;
}

void AddDmText(CString text, const AcGePoint3d& point, double height, int horizontalMode, int verticalMode,
               double rotation, double widthFactor) {
    std::unique_ptr<AcDbText> entity(
        MakeDmText(text, point, height, horizontalMode, verticalMode, rotation, widthFactor));
    if (!AppendAndClose(entity.get(), 0).isNull()) entity.release();
}

AcDbObjectId GetOrCreateLayout(CString name) {
    AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
    const AcDbObjectId existing = layouts->findLayoutNamed(name);
    if (!existing.isNull()) {
        layouts->setCurrentLayout(name);
        AcDbObjectPointer<AcDbLayout> layout(existing, AcDb::kForRead);
        return layout.openStatus() == Acad::eOk ? layout->getBlockTableRecordId() : AcDbObjectId();
    }
    // A paper block of its own ("*Paper_Space<n>") and the layout linked to it.
    AcDbObjectId layoutId, blockId;
    if (layouts->createLayout(name, layoutId, blockId) != Acad::eOk) return AcDbObjectId();
    return blockId;
}

int DrawTukuang(AcGePoint3d origin, const stuDmCtParam& ct, const stuDmPubParam& pub, double length, double width,
                AcGePoint3d& p1, AcGePoint3d& p2, double& a, double& b, double& c, double& d, bool withTitle,
                const wchar_t* title1, const wchar_t* title2) {
    stuQvHztkParam param;
    param.dScale = pub.dDrawScale / 1000;
    const CQvHztk frame(param);
    const int style = ct.nTitleStyle >= 0 && ct.nTitleStyle <= 3 ? ct.nTitleStyle : 0;
    resbuf* answer = frame.DrawTukuangEx(AcGePoint2d(origin.x, origin.y), length, width, ct.nFrameDir != 0, style,
                                         false, withTitle, title1, title2, 50.0, 20.0, 0.5, 3.0);
    return ReadTukuangAnswer(answer, p1, p2, a, b, c, d);
}

int ReadTukuangAnswer(resbuf* answer, AcGePoint3d& p1, AcGePoint3d& p2, double& a, double& b, double& c, double& d) {
    if (!answer) return 0;
    const resbuf* rb = answer;
    const bool wellFormed = Vemk::CheckResbuf(answer, RT3DPOINT, RT3DPOINT, RTREAL, RTREAL, RTREAL, RTREAL, 0) == 0;
    for (int i = 0; wellFormed && i < 6; ++i) rb = rb->rbnext;
    if (!wellFormed || rb) {  // exactly two points and four reals
        acutPrintf(L"图绘制程序返回的参数不正确!");
        acutRelRb(answer);
        return 0;
    }
    rb = answer;
    const auto point = [](const resbuf* item) {
        return AcGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
    };
    p1 = point(rb);
    p2 = point(rb = rb->rbnext);
    double* reals[] = {&a, &b, &c, &d};
    for (double* real : reals) *real = (rb = rb->rbnext)->resval.rreal;
    acutRelRb(answer);
    return 1;
}

int FillPaperSizes(std::vector<stuDmPaperSize>& table) {
    table = {
        {L"A4", 297.0, 210.0, {0}},
        {L"A3", 420.0, 297.0, {0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5}},
        {L"A2", 594.0, 420.0, {0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5}},
        {L"A1", 841.0, 594.0, {0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5}},
        {L"A0", 1189.0, 841.0, {0, 0.125, 0.25, 0.375, 0.625, 0.75, 0.875}},
    };
    return 1;
}

bool GetStdSheetSize(double contentLength, double contentWidth, int orientation, double& sheetLength,
                     double& sheetWidth) {
    double needL = contentLength + 70;
    double needW = contentWidth + 40;
    sheetLength = needL;
    sheetWidth = needW;
    if (orientation == 1) std::swap(needL, needW);
    // A short landscape content may take an upright A4.
    const bool uprightA4 = orientation == 0 && needL < 210;
    std::vector<stuDmPaperSize> table;
    FillPaperSizes(table);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const bool upright = uprightA4 && i == 0;
        const double wantL = upright ? needW : needL;
        const double wantW = upright ? needL : needW;
        const stuDmPaperSize& sheet = table[i];
        if (sheet.dWidth < wantW) continue;
        for (const double factor : sheet.vecFactors) {
            if (sheet.dLength * (1 + factor) >= wantL) {
                sheetLength = sheet.dLength * (1 + factor);
                sheetWidth = sheet.dWidth;
                return true;
            }
        }
    }
    return false;
}

void SendCommandToCurrentDoc(const wchar_t* text) {
    if (AcApDocument* doc = acDocManager->curDocument()) acDocManager->sendStringToExecute(doc, text, true, false, false);
}
