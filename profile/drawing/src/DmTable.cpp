#include "DmTable.h"

#include "AcDbDatabase.h"
#include "AcDbLine.h"
#include "AcDbSymbolTable.h"
#include "AcEdDisplay.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DmDrawCalc.h"
#include "DmPrimitives.h"
#include "DmSupport.h"
#include "DrawingFile.h"
#include "HostPath.h"
#include "TableHeadSettings.h"
#include "Vemk.h"

#include <cmath>
#include <memory>

namespace {

CDmCtData* ctx() { return GetDmCtData(); }
ICalculate* calc() { return ctx()->GetCalculate(); }
const CDmDimStyle& formats() { return *ctx()->GetDimStyle(); }
std::vector<CDmGx>& pipelines() { return ctx()->GetDataContext()->GetDmData()->vecGx; }
bool valid(double value) { return Vemk::IsValidData(value) != 0; }

constexpr double kZeroDepth = 1e-6;  // metres

template <class Cell>
std::unique_ptr<CTableContentEnt> makeCell() {
    return std::make_unique<Cell>();
}

// The row names that have a cell class, tested in this order.
struct CellKind {
    const wchar_t* rowName;
    std::unique_ptr<CTableContentEnt> (*make)();
};
const CellKind kCellKinds[] = {
    {L"平面距离", makeCell<CPMDis>},
    {L"管径", makeCell<CDmGdDn>},
    {L"节点编号", makeCell<CJdbh>},
    {L"道路桩号", makeCell<CDmDLZH>},
    {L"设计标高", makeCell<CDesignElevEnt>},
    {L"设计管内底标高", makeCell<CGuanNeiDiBiaoGao>},
    {L"挖深", makeCell<CGdWaShen>},
};

}  // namespace

std::unique_ptr<CTableHead> CreateTableHead() { return std::make_unique<CTableHead>(); }

std::unique_ptr<CTableLine> CreateTableLine() { return std::make_unique<CTableLine>(); }

std::unique_ptr<CTableContentEnt> CreateTableContentEnt(const CString& rowName) {
    for (const CellKind& kind : kCellKinds) {
        if (rowName != kind.rowName) continue;
        std::unique_ptr<CTableContentEnt> cell = kind.make();
        cell->listFlag = 1;
        return cell;
    }
    return nullptr;
}

// ---- Head and boundaries ----

CString CTableHead::GetFreeBlockName() {
    const CString base = L"qvgx_gszdtablehead";
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return base;
    CString name;
    for (int n = 0;; ++n) {
        name.Format(L"%s%d", static_cast<LPCTSTR>(base), n);
        if (!table->has(name)) break;
    }
    table->close();
    return name;
}

int CTableHead::Insert() {
    const stuDmTableHead& head = *ctx()->GetTableHead();
    const stuDmDrawData& drawn = *ctx()->GetDrawData();
    const stuDmPubParam& pub = *ctx()->GetPubParam();
    const AcGePoint3d at(drawn.ptInsert.x - pub.dPubFactor3 * drawn.dStepDrawn - calc()->PaperToDraw(head.dHeadValue),
                         drawn.ptInsert.y, 0);
    if (!cadhost::fileExists(cadhost::resolveDrawingPath(static_cast<LPCTSTR>(head.strDwgFile)))) {
        acutPrintf(L"表头块文件%s没有,绘表头失败", TableHeadDrawingOnDisk(head.strDwgFile).GetString());
        return 0;
    }
    CString why;
    if (!TableHeadDrawingUsable(head.strDwgFile, why)) {
        acutPrintf(L"表头块文件%s不能使用(%s),绘表头失败", TableHeadDrawingOnDisk(head.strDwgFile).GetString(),
                   why.GetString());
        return 0;
    }
    const double scale = pub.dDrawScale / 1000;
    InsertDwgByCommand(head.strDwgFile, at, scale, scale, 0, false, GetFreeBlockName());
    return 1;
}

int CTableLine::DrawLine(AcGePoint3d from, AcGePoint3d to) {
    auto line = std::make_unique<AcDbLine>(from, to);
    if (!AppendAndClose(line.get(), addToList).isNull()) line.release();
    return 1;
}

// ---- Cells ----

void CTableContentEnt::SetRow(const AcGePoint3d& base, const stuDmTableHeadRow& row,
                              const std::vector<stuDmCellPos>& positions) {
    ptRowBase = base;
    dRowHeight = row.dHeight;
    dRowHeight2 = row.dHeight;
    nRowFlag = row.nFlag;
    strRowName = row.strName;
    strRowCode = row.strCode;
    vecCellPos = positions;
}

void CTableContentEnt::DrawCellTick(std::size_t i, const CString& text) const {
    DrawTickWithText(vecCellPos[i].ptText, dRowHeight, text, listFlag, i != 0, false, kDmNoValue);
}

int CPMDis::Draw() {
    ICalculate* c = calc();
    for (CDmGx& gx : pipelines()) {
        for (CDmGd& gd : gx.vecGd) {
            const double zh1 = c->ClampZh(gd.GetStartJd()->dZh);
            const double zh2 = c->ClampZh(gd.GetEndJd()->dZh);
            if (std::fabs(zh1 - zh2) < 0.001) continue;  // outside the drawn range
            const double clipped = gd.GetClipLength();
            if (gd.nXlType == Vemk::QgXl) {
                if (clipped > 0.001) DrawLengthCell(ptRowBase.y, zh1, zh2, dRowHeight, clipped, listFlag);
                continue;
            }
            const CVemkWell* start = gd.GetStartJd()->pEnt;
            const CVemkWell* end = gd.GetEndJd()->pEnt;
            if (!gd.pEnt || !start || !end || clipped <= 0.001) continue;
            // The slope and length belong to the whole duct bank, not to the sheet's part of it.
            const double length = gd.pEnt->GetLong();
            const int kind = end->GetUpbg() <= start->GetDownbg() ? 1 : 0;  // level counts as falling
            const double slope = std::fabs((start->GetDownbg() - end->GetUpbg()) / length);
            DrawSlopeMark(dRowHeight, CDmCalc::GetRowTextPoint(ptRowBase.y, zh1, dRowHeight),
                          CDmCalc::GetRowTextPoint(ptRowBase.y, zh2, dRowHeight), formats().FormatSlope(slope),
                          formats().FormatLength(length), kind, listFlag);
        }
    }
    return 1;
}

int CDmGdDn::Draw() {
    ICalculate* c = calc();
    for (CDmGx& gx : pipelines()) {
        std::vector<std::pair<int, int>> runs;
        CDmCalc::GroupGdByGg(gx, runs);
        for (const auto& [first, last] : runs) {
            const CDmGd& from = gx.vecGd[first];
            const double zh1 = c->ClampZh(from.GetStartJd()->dZh);
            const double zh2 = c->ClampZh(gx.vecGd[last].GetEndJd()->dZh);
            if (std::fabs(zh1 - zh2) < 0.001) continue;
            CString text = from.pEnt ? from.pEnt->GetGg() : CString();
            text.Replace(L"\u03C6", L"%%c");  // the host's diameter sign
            DrawSpanLabel(dRowHeight, CDmCalc::GetRowTextPoint(ptRowBase.y, zh1, dRowHeight),
                          CDmCalc::GetRowTextPoint(ptRowBase.y, zh2, dRowHeight), text, listFlag);
        }
    }
    return 1;
}

int CJdbh::Draw() {
    ICalculate* c = calc();
    for (CDmGx& gx : pipelines()) {
        for (const CDmJd& jd : gx.vecJd) {
            if (!c->IsZhInRange(jd.dZh)) continue;
            const CString number = jd.GetBhStr();
            CString text = jd.strWellName;
            if (!number.IsEmpty())
                text.Format(L"%s#%s", static_cast<LPCTSTR>(number), static_cast<LPCTSTR>(jd.strWellName));
            DrawRowText(ptRowBase.y, jd.dZh, dRowHeight, text, listFlag);
        }
    }
    return 1;
}

int CDmDLZH::Draw() {
    for (std::size_t i = 0; i < vecCellPos.size(); ++i) {
        double roadZh = kDmNoValue;
        calc()->GetRoadZhAtZh(vecCellPos[i].dZh, roadZh);
        DrawCellTick(i, formats().FormatZh(roadZh));
    }
    return 1;
}

int CDesignElevEnt::Draw() {
    for (std::size_t i = 0; i < vecCellPos.size(); ++i) {
        const stuDmCellPos& at = vecCellPos[i];
        double elev = kDmNoValue;
        if (at.isStake)
            calc()->GetDesignElevAtZh(at.dZh, elev, true);
        else if (at.pJd && at.pJd->pEnt)
            elev = at.pJd->pEnt->GetSjbg();
        DrawCellTick(i, formats().FormatElev(elev));
    }
    return 1;
}

int CGuanNeiDiBiaoGao::Draw() {
    const stuDmDrawData& drawn = *ctx()->GetDrawData();
    const double textHeight = calc()->PaperToDraw(ctx()->GetPubParam()->dTextHeight);
    for (std::size_t i = 0; i < vecCellPos.size(); ++i) {
        const stuDmCellPos& at = vecCellPos[i];
        double e1 = kDmNoValue, e2 = kDmNoValue;
        calc()->GetGdElevAtZh(at.dZh, e1, e2);
        if (valid(e1) && valid(e2)) {
            if (std::fabs(at.dZh - drawn.dStartZh) < 0.01) {  // at the drawn start only the leaving pipe counts
                e1 = e2;
                e2 = kDmNoValue;
            }
            if (std::fabs(at.dZh - drawn.dEndZh) < 0.01) e2 = kDmNoValue;
        }
        DrawCellTick(i, formats().FormatElev(e1));

        // Where two pipes meet, the well's pipe bottom, as under the well, and
        // the well bottom stand on the other side of the tick.
        const bool otherSideLeft = i == 0;
        bool pipeDrawn = false;
        const CString bottomOfPipes = valid(e2) ? formats().FormatElev(CDmCalc::GetJdPipeElevAtZh(at.dZh)) : CString();
        if (!bottomOfPipes.IsEmpty()) {
            CString text;
            text.Format(L"(管底: %s )", static_cast<LPCTSTR>(bottomOfPipes));
            DrawTickWithText(at.ptText, dRowHeight, text, listFlag, otherSideLeft, false, textHeight);
            pipeDrawn = true;
        }
        if (at.isStake || !at.pJd) continue;
        const CString bottom = formats().FormatElev(calc()->GetJdBottomElev(at.pJd));
        if (bottom.IsEmpty()) continue;
        CString text;
        text.Format(L"(井底: %s )", static_cast<LPCTSTR>(bottom));
        DrawTickWithText(at.ptText, dRowHeight, text, listFlag, otherSideLeft, pipeDrawn, textHeight);
    }
    return 1;
}

int CGdWaShen::Draw() {
    for (std::size_t i = 0; i < vecCellPos.size(); ++i) {
        double depth = kDmNoValue;
        calc()->GetWaShenAtZh(vecCellPos[i].dZh, depth);
        if (!valid(depth)) continue;
        if (depth < 0 && depth > -kZeroDepth) depth = 0;  // a zero that came out of a subtraction slightly below
        if (depth < 0) continue;  // not even the tick
        CString text;
        text.Format(L"%.2lf", depth);
        DrawCellTick(i, text);
    }
    return 1;
}
