#include "WellPlaceMarker.h"

#include "AcDbCircle.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbXline.h"
#include "AcEdDisplay.h"
#include "AcApDocManager.h"
#include "AcEdScreen.h"
#include "HostServices.h"
#include "QvAcadUiBase.h"
#include "ResourceScope.h"
#include "ToolsetResources.h"
#include "VemkDraw.h"
#include "VemkStake.h"
#include "WellPlaceStakeDlg.h"

#include <cmath>
#include <cwchar>

namespace {

// The crossings of the curve with the infinite line, in order along the curve.
bool crossings(AcDbObjectId curveId, const AcGePoint3d& through, const AcGeVector3d& along, AcGePoint3dArray& points) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcDbXline line;
    line.setBasePoint(through);
    if (line.setUnitDir(along) != Acad::eOk) return false;
    return curve->intersectWith(&line, AcDb::kOnBothOperands, points) == Acad::eOk;
}

// The perpendicular, in plan, of the road's direction of increasing
// chainage at the point.
bool acrossRoad(CVemkStake& road, const AcGePoint3d& point, AcGeVector3d& across, AcGePoint3d& onRoad) {
    AcGeVector3d direction;
    bool reversed = false;
    double zh = 0;
    if (!road.GetDirectionForwardZh(point, direction, reversed, zh, onRoad)) return false;
    across = AcGeVector3d(-direction.y, direction.x, 0);
    return !across.isZeroLength();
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
    if (m_pWindow && m_pWindow->GetSafeHwnd()) m_pWindow->DestroyWindow();
    m_pWindow = std::make_unique<CWellPlaceStakeDlg>(this, acedGetAcadFrame());
    if (!m_pWindow->Create()) {
        m_pWindow.reset();
        return false;
    }
    m_pWindow->ShowWindow(SW_SHOW);
    ::SetFocus(adsw_acadMainWnd());
    const ads_point at = {m_ptCurrent.x, m_ptCurrent.y, m_ptCurrent.z};
    CPoint pixel;
    if (acedCoordFromWorldToPixel(m_nViewport, at, pixel)) {
        acedGetAcadDwgView()->ClientToScreen(&pixel);
        m_pWindow->MoveTo(pixel.x, pixel.y);
    }
    return true;
}

bool CWellPlaceMarker::FindNearestRoute(const AcDbObjectIdArray& routes, const AcGePoint3d& cursor,
                                        AcGeVector3d& tangent, AcDbObjectId& route, AcGePoint3d& crossing) {
    route = AcDbObjectId();
    crossing = AcGePoint3d::kOrigin;
    if (routes.isEmpty()) return false;
    AcGeVector3d across;
    AcGePoint3d onRoad;
    if (!acrossRoad(*m_pRoad, cursor, across, onRoad)) return false;
    double best = 0;
    for (const AcDbObjectId& id : routes) {
        AcGePoint3dArray points;
        if (!crossings(id, cursor, across, points) || points.isEmpty()) continue;
        AcGePoint3d candidate = points[0];
        for (const AcGePoint3d& p : points)
            if (p.distanceTo(cursor) < candidate.distanceTo(cursor)) candidate = p;
        const double distance = candidate.distanceTo(cursor);
        if (!route.isNull() && distance >= best) continue;
        best = distance;
        route = id;
        crossing = candidate;
    }
    if (route.isNull()) return false;
    AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
    if (curve.openStatus() == Acad::eOk) curve->getFirstDeriv(crossing, tangent);
    return true;
}

bool CWellPlaceMarker::GetChainageAt(const AcGePoint3d& point, double& zh) const {
    return m_pRoad->GetZhAtPoint(point, zh);
}

bool CWellPlaceMarker::AcceptTypedChainage(const CString& text) {
    m_dTypedZh = std::wcstod(text, nullptr);
    if (!acDocManager->curDocument()) return false;
    CWnd* view = acedGetAcadDwgView();
    if (!view || !view->GetSafeHwnd()) return false;
    // Esc to the drawing ends the drag as cancelled; the accepted flag tells it apart.
    view->SendMessage(WM_CHAR, 27, 0);
    acedPostCommandPrompt();
    m_nAccepted = 1;
    if (m_pWindow) m_pWindow->ShowWindow(SW_HIDE);
    return true;
}

CString CWellPlaceMarker::chainageText() const { return m_pWindow ? m_pWindow->chainageText() : CString(); }

void CWellPlaceMarker::moveWindowBesideCursor() {
    double viewSize = 0;
    const double offset = QvAcadUiBase::getSysVar(L"VIEWSIZE", viewSize) == Acad::eOk ? 0.05 * viewSize : 1.5 * 0.05;
    const ads_point at = {m_ptCurrent.x + offset, m_ptCurrent.y - offset, m_ptCurrent.z};
    CPoint pixel;
    if (!acedCoordFromWorldToPixel(m_nViewport, at, pixel)) return;
    acedGetAcadDwgView()->ClientToScreen(&pixel);
    m_pWindow->MoveTo(pixel.x, pixel.y);
}

bool CWellPlaceMarker::crossingAtChainage(double zh, AcGePoint3d& crossing) {
    AcGePoint3d road, onRoad;
    AcGeVector3d across;
    if (!m_pRoad->GetPointAtZh(zh, road) || !acrossRoad(*m_pRoad, road, across, onRoad)) return false;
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
    if (!FindNearestRoute(m_routes, m_ptCurrent, tangent, m_idNearest, at)) return Adesk::kTrue;
    if (m_pWindow && m_pWindow->GetSafeHwnd()) {
        moveWindowBesideCursor();
        double zh = 0;
        if (GetChainageAt(at, zh)) {
            if (m_bSnap) {
                zh = std::trunc(zh);
                AcDbObjectPointer<AcDbCurve> nearest(m_idNearest, AcDb::kForRead);
                if (nearest.openStatus() != Acad::eOk) return Adesk::kTrue;
                nearest.close();
                AcGePoint3d snapped;
                if (crossingAtChainage(zh, snapped)) at = snapped;
            }
            m_pWindow->ShowChainage(zh);
        }
    }
    if (m_type == Vemk::PgJcjWell) {
        draw.DrawEntity(new AcDbCircle(at, AcGeVector3d::kZAxis, scale * 0.0005), false);
        return Adesk::kTrue;
    }
    const AcGeVector3d t = tangent.isZeroLength() ? AcGeVector3d::kXAxis : tangent.normal();
    const AcGeVector3d q(-t.y, t.x, 0);
    auto* square = new AcDbPolyline;
    const AcGePoint3d corners[] = {at - 0.5 * t + 0.5 * q, at - 0.5 * t - 0.5 * q, at + 0.5 * t - 0.5 * q,
                                   at + 0.5 * t + 0.5 * q};
    for (unsigned i = 0; i < 4; ++i) square->addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y));
    square->setClosed(true);
    draw.DrawEntity(square, false);
    return Adesk::kTrue;
}
