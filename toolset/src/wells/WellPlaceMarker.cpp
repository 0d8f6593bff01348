/*
 * Drives the marker a well drag shows. Each worldDraw finds the route nearest the cursor across
 * the road and records it in m_idNearest for the command to read. It moves the chainage window
 * beside the cursor and shows the chainage there, cut to whole metres when snapping.
 * OpenStakeDialog must run before the drag so the window exists. AcceptTypedChainage, called from
 * that window, ends the drag as accepted.
 */
#include "wells/WellPlaceMarker.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcDbXline.h"
#include "AcEdDisplay.h"
#include "AcApDocManager.h"
#include "AcEdScreen.h"
#include "HostServices.h"
#include "QvAcadUiBase.h"
#include "ResourceScope.h"
#include "plugin/ToolsetResources.h"
#include "VemkDraw.h"
#include "VemkStake.h"
#include "wells/WellPlaceStakeDlg.h"
#include "wells/WellPreview.h"
#include "wells/WellRouteOps.h"

#include <cmath>
#include <cwchar>

namespace {

// The crossings in plan of the curve with the infinite line, in order along the curve.
bool crossings(AcDbObjectId curveId, const AcGePoint3d& through, const AcGeVector3d& along, AcGePoint3dArray& points) {
    AcDbXline line;
    line.setBasePoint(through);
    return line.setUnitDir(along) == Acad::eOk && RouteCrossingsInPlan(curveId, line, AcDb::kOnBothOperands, points);
}

}  // namespace

CWellPlaceMarker::CWellPlaceMarker(const AcDbObjectIdArray& routes, CVemkStake* road, Vemk::WellType type, bool snap)
    : m_bSnap(snap), m_type(type), m_routes(routes), m_pRoad(road) {}

CWellPlaceMarker::~CWellPlaceMarker() {
    if (m_pWindow && m_pWindow->GetSafeHwnd()) m_pWindow->DestroyWindow();
}

bool CWellPlaceMarker::OpenStakeDialog() {
    POINT cursor{};
    GetCursorPos(&cursor);
    m_nViewport = acedGetWinNum(cursor.x, cursor.y);
    const CResourceScope resources(toolset::toolsetResources());
    // Any earlier window is destroyed before a new one is made, so only one follows the cursor.
    if (m_pWindow && m_pWindow->GetSafeHwnd()) m_pWindow->DestroyWindow();
    m_pWindow = std::make_unique<CWellPlaceStakeDlg>(this, acedGetAcadFrame());
    if (!m_pWindow->Create()) {
        m_pWindow.reset();
        return false;
    }
    m_pWindow->ShowWindow(SW_SHOW);
    ::SetFocus(adsw_acadMainWnd());
    CPoint pixel;
    if (WorldToScreen(m_nViewport, m_ptCurrent, pixel)) m_pWindow->MoveTo(pixel.x, pixel.y);
    return true;
}

bool CWellPlaceMarker::FindNearestRoute(const AcDbObjectIdArray& routes, const AcGePoint3d& cursor,
                                        AcGeVector3d& tangent, AcDbObjectId& route, AcGePoint3d& crossing) {
    route = AcDbObjectId();
    crossing = AcGePoint3d::kOrigin;
    if (routes.isEmpty()) return false;
    AcGeVector3d across;
    AcGePoint3d onRoad;
    if (!GetRoadNormalAt(*m_pRoad, cursor, across, onRoad)) return false;
    if (!FindRouteCrossing(routes, cursor, across, route, crossing) || route.isNull()) {
        crossing = AcGePoint3d::kOrigin;
        return false;
    }
    AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
    // When the route cannot be opened, the tangent keeps whatever the caller passed in and the
    // result is still true.
    if (curve.openStatus() == Acad::eOk) curve->getFirstDeriv(crossing, tangent);
    return true;
}

bool CWellPlaceMarker::GetChainageAt(const AcGePoint3d& point, double& zh) const {
    return m_pRoad->GetZhAtPoint(point, zh);
}

bool CWellPlaceMarker::AcceptTypedChainage(const CString& text) {
    m_dTypedZh = std::wcstod(text, nullptr);
    // When the drag cannot be ended, nothing is marked accepted and the window stays shown.
    if (!EndDragFromWindow()) return false;
    m_nAccepted = 1;
    if (m_pWindow) m_pWindow->ShowWindow(SW_HIDE);
    return true;
}

CString CWellPlaceMarker::chainageText() const { return m_pWindow ? m_pWindow->chainageText() : CString(); }

void CWellPlaceMarker::moveWindowBesideCursor() {
    double viewSize = 0;
    // The window sits 5% of VIEWSIZE right of and below the current point. With VIEWSIZE 200 and
    // the point at (100, 50), its lower-left corner goes to (110, 40). The offset is 0.075 when
    // VIEWSIZE cannot be read.
    const double offset = QvAcadUiBase::getSysVar(L"VIEWSIZE", viewSize) == Acad::eOk ? 0.05 * viewSize : 1.5 * 0.05;
    CPoint pixel;
    if (WorldToScreen(m_nViewport, AcGePoint3d(m_ptCurrent.x + offset, m_ptCurrent.y - offset, m_ptCurrent.z), pixel))
        m_pWindow->MoveTo(pixel.x, pixel.y);
}

bool CWellPlaceMarker::crossingAtChainage(double zh, AcGePoint3d& crossing) {
    AcGePoint3d road, onRoad;
    AcGeVector3d across;
    if (!m_pRoad->GetPointAtZh(zh, road) || !GetRoadNormalAt(*m_pRoad, road, across, onRoad)) return false;
    AcGePoint3dArray points;
    if (!crossings(m_idNearest, road, across, points) || points.isEmpty()) return false;
    crossing = points[0];
    return true;
}

Adesk::Boolean CWellPlaceMarker::worldDraw(AcGiWorldDraw* wd) {
    const double scale = Vemk::GetCtbl();
    const CVemkDraw draw(scale, wd);
    AcGeVector3d tangent;
    AcGePoint3d at;
    // Records the nearest route as a side effect; with none found, nothing is drawn this time.
    if (!FindNearestRoute(m_routes, m_ptCurrent, tangent, m_idNearest, at)) return Adesk::kTrue;
    if (m_pWindow && m_pWindow->GetSafeHwnd()) {
        moveWindowBesideCursor();
        double zh = 0;
        if (GetChainageAt(at, zh)) {
            if (m_bSnap) {
                // std::trunc cuts toward zero: 123.9 becomes 123 and -4.5 becomes -4.
                zh = std::trunc(zh);
                AcDbObjectPointer<AcDbCurve> nearest(m_idNearest, AcDb::kForRead);
                // A nearest route that no longer opens ends this draw without a preview.
                if (nearest.openStatus() != Acad::eOk) return Adesk::kTrue;
                nearest.close();
                AcGePoint3d snapped;
                // When the whole-metre chainage has no crossing, the preview stays at the
                // unsnapped point while the window shows the cut chainage.
                if (crossingAtChainage(zh, snapped)) at = snapped;
            }
            m_pWindow->ShowChainage(zh);
        }
    }
    DrawWellPreview(draw, m_type, at, tangent, scale);
    return Adesk::kTrue;
}
