#include "EditEntity.h"

#include "AcEdScreen.h"
#include "AcEdDisplay.h"
#include "AcGiWorldDraw.h"
#include "DmCtData.h"
#include "DmDrawCalc.h"
#include "DmEdit.h"
#include "DmPipeWell.h"
#include "DmResources.h"
#include "DmSupport.h"
#include "DmXrecord.h"
#include "EditDlg.h"
#include "HostServices.h"
#include "ResourceScope.h"
#include "Vemk.h"
#include "VemkBounds.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr Adesk::UInt16 kPreviewColour = 3;
constexpr Adesk::UInt16 kDrawingColour = 1;
constexpr Adesk::UInt16 kPickBoxColour = 2;
// The marker, drawing units whatever the scale or zoom.
constexpr double kMarkerHalfHeight = 4;
constexpr double kLeaderLength = 10;
constexpr double kBarbLength = 4;

ICalculate* calc() { return GetDmCtData()->GetCalculate(); }

AcGeVector3d turned(double degrees) {
    return AcGeVector3d(AcGeVector3d::kXAxis).rotateBy(degrees * M_PI / 180, AcGeVector3d::kZAxis);
}

void drawLine(AcGiWorldDraw& draw, const AcGePoint3d& from, const AcGePoint3d& to) {
    draw.subEntityTraits().setColor(kPreviewColour);
    const AcGePoint3d points[2] = {from, to};
    draw.geometry().polyline(2, points);
    draw.subEntityTraits().setColor(kDrawingColour);
}

double number(const CString& text) { return std::wcstod(text, nullptr); }

// Adds d to the start and end values of each duct bank from segment i on
// while the segments are duct banks, going by step.
void moveRun(CDmGx& gx, int i, int step, double d) {
    for (; i >= 0 && i < static_cast<int>(gx.vecGd.size()) && gx.vecGd[i].nXlType == Vemk::PgXl; i += step) {
        CVemkWell& start = *gx.vecGd[i].GetStartJd()->pEnt;
        CVemkWell& end = *gx.vecGd[i].GetEndJd()->pEnt;
        start.SetDownbg(start.GetDownbg() + d);
        end.SetUpbg(end.GetUpbg() + d);
    }
}

// The index of the element in the vector by identity; no value when absent.
template <class T>
int indexOf(const std::vector<T>& all, const T* one) {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (&all[i] == one) return static_cast<int>(i);
    return static_cast<int>(kDmNoValue);
}

}  // namespace

CEditEntity::CEditEntity(CDmEdit* edit) : m_pDmEdit(edit) {}

CEditEntity::~CEditEntity() = default;

double CEditEntity::StartTop() const { return m_pGd->GetStartJd()->pEnt->GetDownbg(); }
double CEditEntity::EndTop() const { return m_pGd->GetEndJd()->pEnt->GetUpbg(); }
double CEditEntity::Height() const { return m_pGd->dPipeSize / 1000; }

int CEditEntity::BeginEdit(const AcDbObjectId& line) {
    const AcDbObjectId ruler = ReadBiaoChiXdata(line);
    if (ruler.isNull()) return 0;
    m_pDmEdit->SetBiaoChiId(ruler);
    if (!m_pDmEdit->LoadData()) {
        acutPrintf(L"\n提取纵断信息失败");
        return 0;
    }
    if (!m_pDmEdit->InitCalc()) {
        acutPrintf(L"\n初始纵断信息失败");
        return 0;
    }
    const double zh = calc()->XToZh(m_ptPick.x);
    CDmGd* next = nullptr;
    CDmJd* jd = nullptr;
    if (!calc()->GetGdAtZh(zh, m_pGd, next, m_pGx, jd)) {
        acutPrintf(L"求取管道信息失败");
        return 0;
    }
    m_ptCurrent.set(m_ptPick.x, m_ptPick.y, m_ptCurrent.z);
    m_dZh = zh;
    m_nGdIndex = indexOf(m_pGx->vecGd, m_pGd);
    m_nGxIndex = indexOf(m_pDmEdit->GetDmData()->vecGx, m_pGx);
    if (Vemk::IsInValidData(m_nGdIndex) || Vemk::IsInValidData(m_nGxIndex)) return 0;
    if (m_nGdIndex < m_pGx->nEditFirst || m_nGdIndex > m_pGx->nEditLast) {
        acutPrintf(L"选择的管道不在可编辑的范围内");
        return 0;
    }
    m_nPickPart = GetPickPart(m_pGd, zh);
    // Accepted without a move (a click where the pick was), nothing changes.
    m_gxEdited = *m_pGx;

    POINT cursor{};
    GetCursorPos(&cursor);
    m_nViewport = acedGetWinNum(cursor.x, cursor.y);
    const CResourceScope resources(DmResources());
    m_pEditDlg.reset();
    m_pPdEditDlg.reset();
    CDmFloatingDlg* window = nullptr;
    if (m_nPickPart == 1) {
        m_pEditDlg = std::make_unique<CEditDlg>(this);
        window = m_pEditDlg.get();
    } else {
        m_pPdEditDlg = std::make_unique<CDmPdEditDlg>(this);
        window = m_pPdEditDlg.get();
    }
    if (window->Create(acedGetAcadFrame())) {
        window->ShowWindow(SW_SHOW);
        ::SetFocus(adsw_acadMainWnd());
        window->MoveToPoint(m_ptCurrent, m_nViewport);
    }
    return 1;
}

int CEditEntity::GetPickPart(const CDmGd* segment, double zh) {
    const double start = segment->GetStartJd()->dZh;
    const double end = segment->GetEndJd()->dZh;
    const double distances[3] = {std::fabs(start - zh), std::fabs(start + (end - start) * 0.5 - zh),
                                 std::fabs(end - zh)};
    int part = 0;
    for (int i = 1; i < 3; ++i)
        if (distances[i] < distances[part]) part = i;
    return part;
}

bool CEditEntity::CalcNewGx(double elev, CDmGx& out) const {
    out = *m_pGx;  // assignment keeps the editable range
    CDmGd& gd = out.vecGd[m_nGdIndex];
    if (m_nPickPart == 0) {
        gd.GetStartJd()->pEnt->SetDownbg(elev + Height());
    } else if (m_nPickPart == 2) {
        gd.GetEndJd()->pEnt->SetUpbg(elev + Height());
    } else {
        double e = kDmNoValue, eNext = kDmNoValue;
        if (!calc()->GetGdElevAtZh(m_dZh, e, eNext)) return false;
        // A run of duct banks holds the picked one, or nothing moves.
        if (m_pGd->nXlType != Vemk::PgXl) return true;
        const double d = elev - e;
        moveRun(out, m_nGdIndex, 1, d);
        moveRun(out, m_nGdIndex - 1, -1, d);
    }
    return true;
}

int CEditEntity::ApplyElev(double elev) {
    // A height beyond any road's would make a sheet of a length without end.
    if (!vemk::KeepsToRange(elev, vemk::kElevation)) return 0;
    CDmGx moved;
    if (!CalcNewGx(elev, moved)) {
        acutPrintf(L"\n 未知原因计算管线新位置失败");
        return 0;
    }
    m_gxEdited = moved;
    CString point;
    point.Format(L"%lf,%lf,%f ", m_ptCurrent.x, calc()->ElevToY(elev), m_ptCurrent.z);
    SendCommandToCurrentDoc(point);
    return 1;
}

int CEditEntity::OnElevText(const CString& text) { return ApplyElev(number(text)); }

int CEditEntity::OnLeftElevText(const CString& text) {
    double e = kDmNoValue, eNext = kDmNoValue;
    if (!calc()->GetGdElevAtZh(m_dZh, e, eNext)) return 0;
    return ApplyElev(e + number(text) - (StartTop() - Height()));
}

int CEditEntity::OnRightElevText(const CString& text) {
    double e = kDmNoValue, eNext = kDmNoValue;
    if (!calc()->GetGdElevAtZh(m_dZh, e, eNext)) return 0;
    return ApplyElev(e + number(text) - (EndTop() - Height()));
}

int CEditEntity::OnSlopeText(const CString& text) {
    const double rise = m_pGd->pEnt->GetLong() * number(text);
    return ApplyElev((m_nPickPart == 0 ? EndTop() : StartTop()) + rise - Height());
}

void CEditEntity::ActivateDialog() {
    if (m_pEditDlg) {
        m_pEditDlg->Activate();
    } else if (m_pPdEditDlg) {
        m_pPdEditDlg->Activate();
    }
}

Adesk::Boolean CEditEntity::worldDraw(AcGiWorldDraw* draw) {
    if (m_nStage == 1) {
        DrawPreview(draw);
        return Adesk::kTrue;
    }
    const double half = m_dPickBox / 2;
    const AcGePoint3d& c = m_ptPick;
    const AcGePoint3d box[5] = {{c.x - half, c.y - half, c.z}, {c.x + half, c.y - half, c.z},
                                {c.x + half, c.y + half, c.z}, {c.x - half, c.y + half, c.z},
                                {c.x - half, c.y - half, c.z}};
    draw->subEntityTraits().setColor(kPickBoxColour);
    draw->geometry().polyline(5, box);
    return Adesk::kTrue;
}

void CEditEntity::DrawPreview(AcGiWorldDraw* draw) {
    const double v = calc()->YToElev(m_ptCurrent.y);
    CDmGx moved;
    if (!CalcNewGx(v, moved)) {
        acutPrintf(L"\n 未知原因计算管线新位置失败");
        return;
    }
    // The calculator and the pipe ends read the model: the moved pipeline
    // stands in it while drawing.
    CDmGx& inModel = m_pDmEdit->GetDmData()->vecGx[m_nGxIndex];
    const CDmGx saved = inModel;
    inModel = moved;
    for (const CDmGd& gd : inModel.vecGd) {
        AcGePoint3d startTop, startBottom, endTop, endBottom;
        if (!GetPipeEndPoints(gd.GetStartJd(), 0, startTop, startBottom) ||
            !GetPipeEndPoints(gd.GetEndJd(), 1, endTop, endBottom))
            continue;
        drawLine(*draw, startTop, endTop);
        drawLine(*draw, startBottom, endBottom);
    }
    const AcGePoint3d w(m_ptPick.x, m_ptCurrent.y, m_ptCurrent.z);
    const AcGePoint3d tip = w + turned(45) * kLeaderLength;
    drawLine(*draw, w + AcGeVector3d::kYAxis * kMarkerHalfHeight, w - AcGeVector3d::kYAxis * kMarkerHalfHeight);
    drawLine(*draw, w, tip);
    drawLine(*draw, tip - turned(30) * kBarbLength, tip);
    drawLine(*draw, tip - turned(60) * kBarbLength, tip);
    ShowValues(tip, v);
    inModel = saved;
    m_gxEdited = moved;
}

void CEditEntity::ShowValues(const AcGePoint3d& tip, double elev) {
    const double h = Height();
    if (m_pEditDlg) {
        m_pEditDlg->MoveToPoint(tip, m_nViewport);
        m_pEditDlg->SetElevs(StartTop() - h, elev, EndTop() - h);
    }
    if (m_pPdEditDlg) {
        m_pPdEditDlg->MoveToPoint(tip, m_nViewport);
        const double picked = m_nPickPart == 0 ? StartTop() : EndTop();
        const double other = m_nPickPart == 0 ? EndTop() : StartTop();
        m_pPdEditDlg->SetValues(picked - h, (picked - other) / m_pGd->pEnt->GetLong());
    }
}
