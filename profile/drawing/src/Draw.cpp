#include "Draw.h"

#include "AcDbCircle.h"
#include "AcDbDatabase.h"
#include "AcDbLayoutManager.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbViewport.h"
#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdSelection.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "AdsResBuf.h"
#include "DUDIR.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DmDraw.h"
#include "DmPrimitives.h"
#include "DmSupport.h"
#include "Vemk.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const wchar_t kSheetLayout[] = L"纵断裁图";
const wchar_t kCutPlanProgress[] = L"正在平面裁图... ,这个过程可能较慢，可长按ESC退出";

// The regional style whose sheets carry the "Kelvo" titles and no number circle.
constexpr int kBzStyleCd = 7;

// The title-block style as the frame draws it: unknown values count as 0.
int TitleStyle(const stuDmCtParam& ct) { return ct.nTitleStyle >= 0 && ct.nTitleStyle <= 3 ? ct.nTitleStyle : 0; }

// A title block at the side (styles 0 and 3) takes width from the content.
bool TitleBlockAtSide(int style) { return style == 0 || style == 3; }

void ToAds(const AcGePoint3d& point, ads_point out) {
    out[0] = point.x;
    out[1] = point.y;
    out[2] = point.z;
}

// Model space, not recorded; an entity that is not appended is freed here.
void AppendUnrecorded(std::unique_ptr<AcDbEntity> entity) {
    if (!AppendAndClose(entity.get(), 0).isNull()) entity.release();
}

// "REGENMODE" on while the viewport is cut, back as it was on every way out.
class RegenModeOn {
public:
    RegenModeOn() {
        m_saved.restype = RTSHORT;
        m_saved.resval.rint = 1;
        acedGetVar(L"REGENMODE", &m_saved);
        if (m_saved.resval.rint == 0) Set(1);
    }
    ~RegenModeOn() {
        if (m_saved.resval.rint == 0) Set(0);
    }
    RegenModeOn(const RegenModeOn&) = delete;
    RegenModeOn& operator=(const RegenModeOn&) = delete;

private:
    static void Set(int value) {
        resbuf rb{};
        rb.restype = RTSHORT;
        rb.resval.rint = static_cast<short>(value);
        acedSetVar(L"REGENMODE", &rb);
    }
    resbuf m_saved{};
};

bool Failed(int rc) { return rc == RTERROR || rc == RTREJ; }

}  // namespace

bool CreateSheetLayout() {
    CDmCtData* ctx = GetDmCtData();
    const int mode = IsPlanSheetMode(*ctx->GetPubParam(), *ctx->GetCtParam());
    ctx->SetPlanSheetMode(mode);
    if (!mode) return true;
    const AcDbObjectId layout = GetOrCreateLayout(kSheetLayout);
    ctx->SetSheetLayoutId(layout);
    if (layout.isNull()) {
        acutPrintf(L"创建布局失败!");
        return false;
    }
    acdbHostApplicationServices()->layoutManager()->setCurrentLayout(kSheetLayout);
    acedCommand(RTSTR, L"_.PSPACE", RTNONE);
    acedCommand(RTSTR, L"_.UCS", RTSTR, L"World", RTNONE);
    return true;
}

bool PrepareSheetOutput() {
    if (!CreateSheetLayout()) return false;
    stuDmBzStyle styles;
    if (!ReadBzStyle(styles)) return false;
    GetDmCtData()->SetBzStyle(styles);
    if (!GetDmCtData()->ReadPdDimXsw()) {
        acutPrintf(L"\n 设置文件VemkSet.ini中没有PdDimXsw项,不能绘制断面");
        return false;
    }
    return true;
}

int CDraw::Run(double* sheetWidth, double* sheetHeight, int* stop, int isLastSheet) {
    *stop = 0;
    CDmDraw engine(m_pData, m_pPub, m_pCt);
    double w, h, po, hw, rg;
    if (!engine.GetDrawExtent(w, h, po, hw, rg)) return 0;
    const auto mm = [this](double paper) { return CDmCalc::PaperMmToDrawing(paper, *m_pPub); };
    const bool planSheet = GetDmCtData()->GetPlanSheetMode() != 0;
    const double left = std::max(0.0, rg + hw - po);
    double fw = w, fh = h;
    if (planSheet) {
        fw = left + m_pData->dViewWidth;
        fh = mm(10) + h + m_pData->dViewHeight;
    }
    AcGePoint3d origin;
    DrawSheetFrame(fw, fh, origin, *sheetWidth, *sheetHeight, isLastSheet);
    *sheetHeight = std::max(*sheetHeight, fh);

    if (planSheet) {
        acutPrintf(L"\n");
        if (!Vemk::PrintProcessAndCheckEcs(kCutPlanProgress, 1)) {
            *stop = 1;
            return 0;
        }
        CutPlanViewport(*m_pData, origin + AcGeVector3d(left, 0, 0), stop);
        if (*stop) {
            acedCommand(RTSTR, L"_.PSPACE", RTNONE);
            return 0;
        }
    }
    if (GetDmCtData()->GetBzStyle()->nBzStyle2 == kBzStyleCd) origin.y -= mm(7);
    // A plan strip lies under the profile, its start chainage under the profile's.
    const AcGePoint3d insert = planSheet ? origin + AcGeVector3d(std::max(rg + hw, po), m_pData->dViewHeight + rg, 0)
                                         : origin + AcGeVector3d(rg + hw, 0, 0);
    engine.Draw(insert);
    return 1;
}

int CDraw::DrawSheetFrame(double fw, double fh, AcGePoint3d& origin, double& sheetWidth, double& sheetHeight,
                          int isLastSheet) {
    const stuDmPubParam& pub = *m_pPub;
    const stuDmCtParam& ct = *m_pCt;
    const auto mm = [&pub](double paper) { return CDmCalc::PaperMmToDrawing(paper, pub); };
    const bool withTitle = !(pub.bLastDrawTq && !isLastSheet);
    sheetWidth = fw;
    sheetHeight = fh;
    origin = *insertPoint;
    if (pub.bNoDivide || !pub.nPubFlag1) return 1;

    double length = ct.dSheetLength, width = ct.dSheetWidth;
    if (ct.bCutByLines == 1 &&
        !GetStdSheetSize(CDmCalc::DrawingToPaperMm(fw, pub), CDmCalc::DrawingToPaperMm(fh, pub) + 10, ct.nFrameDir,
                         length, width)) {
        acutPrintf(L"不能计算出合适大小的图框");
        return 0;
    }

    CString project, title;
    const bool cdTitles = GetDmCtData()->GetBzStyle()->nBzStyle2 == kBzStyleCd;
    if (cdTitles) FormatSheetTitles(project, title);
    AcGePoint3d outer, c;
    double a = 0, b = 0, c1 = 0, d1 = 0;
    if (!DrawTukuang(*insertPoint, ct, pub, length, width, outer, c, a, b, c1, d1, withTitle,
                     cdTitles ? static_cast<LPCTSTR>(project) : nullptr,
                     cdTitles ? static_cast<LPCTSTR>(title) : nullptr)) {
        acutPrintf(L"\n 由某未知原因,绘图框失败!");
        return 0;
    }
    sheetWidth = mm(length);
    sheetHeight = mm(width);
    if (ct.nFrameDir == 1) std::swap(sheetWidth, sheetHeight);

    const int style = TitleStyle(ct);
    const double block = std::min(c1, d1);
    AcGePoint3d q = c + AcGeVector3d(a, b, 0);
    if (style == 2) q.y -= block;
    if (TitleBlockAtSide(style)) q.x -= block;
    if (!cdTitles) {
        DrawSheetNumber(q);
        if (pub.nSectionType == kDmPlanProfile) DrawNorthBlock(q);
    }

    double p = TitleBlockAtSide(style) ? (a - fw - block) / 2 : (a - fw) / 2;
    if (p < 0) p = mm(10);
    // The bottom title bar and the smaller sheets take one more block height of margin each.
    const int bottomBars = (style == 1) + (ct.nStdSheet == 4) + (ct.nStdSheet == 3) +
                           (ct.nStdSheet == 2 && ct.nFrameDir == 1);
    const double r = mm(10) + bottomBars * block;
    origin = c + AcGeVector3d(p, r, 0);
    sheetWidth = std::max(sheetWidth, fw);
    sheetHeight = std::max(sheetHeight, fh);
    return 1;
}

void CDraw::DrawSheetNumber(const AcGePoint3d& q) {
    const auto mm = [this](double paper) { return CDmCalc::PaperMmToDrawing(paper, *m_pPub); };
    const AcGePoint3d m = q - AcGeVector3d(mm(20), mm(26), 0);
    const double radius = mm(6);
    AppendUnrecorded(std::make_unique<AcDbCircle>(m, AcGeVector3d::kZAxis, radius));
    AppendUnrecorded(std::make_unique<AcDbLine>(m - AcGeVector3d(radius, 0, 0), m + AcGeVector3d(radius, 0, 0)));
    CString number;
    number.Format(L"%d", sheetNo);
    AddCentredText(number, m + AcGeVector3d(0, mm(2.5 + 1), 0), 0, mm(5));
    number.Format(L"%d", lastSheetNo);
    AddCentredText(number, m - AcGeVector3d(0, mm(3.5), 0), 0, mm(5));
}

void CDraw::DrawNorthBlock(const AcGePoint3d& q) {
    const auto mm = [this](double paper) { return CDmCalc::PaperMmToDrawing(paper, *m_pPub); };
    CString path;
    path.Format(L"%sDwg\\qvtyzbzk\\CD10002.dwg", static_cast<LPCTSTR>(GetDmInstallDir()));
    InsertDwgByCommand(path, q - AcGeVector3d(mm(40), mm(26), 0), mm(1), mm(1), -m_pData->dViewAngle, false);
}

void CDraw::FormatSheetTitles(CString& project, CString& title) const {
    project = L"Kelvo工程";
    title.Format(L"%s纵断面图  第%d 张  共%d 张", L"Kelvo", sheetNo, lastSheetNo);
}

int CDraw::CutPlanViewport(const stuDmData& strip, AcGePoint3d corner, int* stop) {
    const auto escaped = [stop] {
        if (Vemk::PrintProcessAndCheckEcs(kCutPlanProgress, 1)) return false;
        *stop = 1;
        return true;
    };
    if (escaped()) return 0;
    const double w = strip.dViewWidth, h = strip.dViewHeight;
    if (w < 1 || h < 1) return 0;
    RegenModeOn regen;

    acedCommand(RTSTR, L"_.PSPACE", RTNONE);
    ads_point k1, k2;
    ToAds(QV::wcs2ucsPt3(corner), k1);
    ToAds(QV::wcs2ucsPt3(corner + AcGeVector3d(w, h, 0)), k2);
    acedCommand(RTSTR, L"_.zoom", RTSTR, L"W", RT3DPOINT, k1, RT3DPOINT, k2, RTNONE);
    if (Failed(acedCommand(RTSTR, L"_.MVIEW", RT3DPOINT, k1, RT3DPOINT, k2, RTNONE)))
        acutPrintf(L"_.MVIEW调用失败");
    if (escaped()) return 0;

    AcDbObjectId viewportId;
    ads_name last;
    if (acdbEntLast(last) == RTNORM && acdbGetObjectId(viewportId, last) == Acad::eOk) {
        AcDbObjectPointer<AcDbViewport> viewport(viewportId, AcDb::kForWrite);
        if (viewport.openStatus() == Acad::eOk) viewport->setOn();
        else viewportId = AcDbObjectId();
    }
    if (viewportId.isNull()) acutPrintf(L"取最近创建的视口失败");
    if (escaped()) return 0;

    if (Failed(acedCommand(RTSTR, L"_.MSPACE", RTNONE))) acutPrintf(L"_.MSPACE调用失败");
    acedCommand(RTSTR, L"_.UCS", RTSTR, L"World", RTNONE);
    acedCommand(RTSTR, L"_.UCS", RTSTR, L"New", RTSTR, L"Z", RTANG, strip.dViewAngle, RTNONE);
    acedCommand(RTSTR, L"_.PLAN", RTSTR, L"Current", RTNONE);
    if (escaped()) return 0;
    resbuf world{}, ucs{};
    world.restype = ucs.restype = RTSHORT;
    world.resval.rint = 0;
    ucs.resval.rint = 1;
    ads_point w1, w2, u1, u2;
    ToAds(strip.ptViewMin, w1);
    ToAds(strip.ptViewMax, w2);
    acedTrans(w1, &world, &ucs, 0, u1);
    acedTrans(w2, &world, &ucs, 0, u2);
    acedCommand(RTSTR, L"_.ZOOM", RTSTR, L"W", RT3DPOINT, u1, RT3DPOINT, u2, RTNONE);
    acedCommand(RTSTR, L"_.PSPACE", RTNONE);
    if (escaped()) return 0;

    if (!viewportId.isNull()) {
        AcDbObjectPointer<AcDbViewport> viewport(viewportId, AcDb::kForWrite);
        if (viewport.openStatus() == Acad::eOk) viewport->setLocked();
    }
    return escaped() ? 0 : 1;
}
