/*
 * Keeps the road, the routes at the well, the well's place and type, and the last cursor point,
 * and turns that point into the place where the well would land. The jig calls SetCurrentPoint on
 * each sample, and worldDraw then gets the landing place and direction from GetCandidate, draws
 * the well preview there, and moves and refreshes the chainage window. The window exists only
 * after OpenStakeDialog. The marker owns the window and destroys it with itself.
 * AcceptTypedChainage, called from the window, ends the drag and sets mode 1.
 */
#include "wells/WellMoveMarker.h"

#include "AcDbCurve.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcEdScreen.h"
#include "HostServices.h"
#include "QvAcadUiBase.h"
#include "ResourceScope.h"
#include "plugin/ToolsetResources.h"
#include "VemkDraw.h"
#include "wells/WellPreview.h"
#include "wells/WellRouteOps.h"
#include "wells/WellStakeEditDlg.h"

#include <cwchar>

CWellMoveMarker::CWellMoveMarker(AcDbObjectId axis, const AcDbObjectIdArray& routes, const AcGePoint3d& wellPos,
                                 AcDbObjectId well)
    : m_routes(routes), m_axis(axis), m_road(axis), m_ptWell(wellPos), m_ptCurrent(wellPos),
      m_type(Vemk::GetWellType(well)), m_well(well) {
    // When the road is not usable or has no chainage at the well, the base chainage stays 0;
    // worldDraw hands it to the window on every redraw.
    if (m_road.IsOk(true)) m_road.GetZhAtPoint(wellPos, m_dBaseZh);
}

CWellMoveMarker::~CWellMoveMarker() {
    if (m_pWindow && m_pWindow->GetSafeHwnd()) m_pWindow->DestroyWindow();
}

bool CWellMoveMarker::OpenStakeDialog() {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The viewport under the cursor is kept so that worldDraw places the window with the same
    // viewport's screen mapping.
    m_nViewport = acedGetWinNum(cursor.x, cursor.y);
    const CResourceScope resources(toolset::toolsetResources());
    // A second call replaces the earlier window rather than leaving two open.
    if (m_pWindow && m_pWindow->GetSafeHwnd()) m_pWindow->DestroyWindow();
    m_pWindow = std::make_unique<CWellStakeEditDlg>(this, m_dBaseZh, acedGetAcadFrame());
    if (!m_pWindow->CreateModeless()) {
        m_pWindow.reset();
        return false;
    }
    m_pWindow->ShowWindow(SW_SHOW);
    ::SetFocus(adsw_acadMainWnd());
    CPoint at;
    if (WorldToScreen(m_nViewport, m_ptWell, at)) m_pWindow->MoveTo(at.x, at.y);
    return true;
}

bool CWellMoveMarker::GetChainageAt(const AcGePoint3d& point, double& zh) const {
    return m_road.GetZhAtPoint(point, zh);
}

bool CWellMoveMarker::GetCandidate(const AcGePoint3d& point, AcGeVector3d& direction, AcDbObjectId& route,
                                   AcGePoint3d& candidate) {
    if (m_routes.isEmpty()) return false;
    AcGePoint3d onRoad;
    if (!GetRoadNormalAt(m_road, point, direction, onRoad)) return false;
    // With a single route the cross line is extended both ways, so a route that stops short of the
    // road's normal still gives its first crossing, and the direction stays the road normal.
    if (m_routes.length() == 1) {
        route = m_routes[0];
        const AcDbLine across(onRoad, onRoad + direction);
        AcGePoint3dArray points;
        if (!RouteCrossingsInPlan(route, across, AcDb::kExtendBoth, points) || points.isEmpty()) return false;
        candidate = points[0];
        return true;
    }
    // With several routes the direction becomes the chosen route's tangent at the crossing; if the
    // route cannot be opened it keeps the road normal.
    if (!FindRouteCrossing(m_routes, point, direction, route, candidate) || route.isNull()) return false;
    AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
    if (curve.openStatus() == Acad::eOk) curve->getFirstDeriv(candidate, direction);
    return true;
}

bool CWellMoveMarker::AcceptTypedChainage(const CString& text) {
    // wcstod gives 0 for text that does not start with a number, and the typed value is kept even
    // when the drag cannot be ended (the mode is then left unchanged).
    m_dTypedZh = std::wcstod(text, nullptr);
    if (!EndDragFromWindow()) return false;
    m_nMode = 1;
    return true;
}

Adesk::Boolean CWellMoveMarker::worldDraw(AcGiWorldDraw* wd) {
    const double scale = Vemk::GetCtbl();
    const CVemkDraw draw(scale, wd);
    AcGeVector3d direction;
    AcDbObjectId route;
    AcGePoint3d at;
    // Where the normal meets no route, nothing is drawn and the window is neither moved nor
    // updated.
    if (!GetCandidate(m_ptCurrent, direction, route, at)) return Adesk::kTrue;
    DrawWellPreview(draw, m_type, at, direction, scale);
    if (m_pWindow && m_pWindow->GetSafeHwnd()) {
        double viewSize = 0;
        if (QvAcadUiBase::getSysVar(L"VIEWSIZE", viewSize) != Acad::eOk) viewSize = 1.5;
        // The window sits 5% of the view height right of and below the cursor: for example
        // VIEWSIZE 100 gives 5 drawing units, and the fallback 1.5 gives 0.075.
        const double f = viewSize * 0.05;
        CPoint screen;
        if (WorldToScreen(m_nViewport, AcGePoint3d(m_ptCurrent.x + f, m_ptCurrent.y - f, m_ptCurrent.z), screen))
            m_pWindow->MoveTo(screen.x, screen.y);
        double zh = 0;
        // The chainage shown is that of the landing place, not of the cursor.
        if (GetChainageAt(at, zh)) {
            m_pWindow->SetBaseChainage(m_dBaseZh);
            m_pWindow->ShowChainage(zh);
        }
    }
    return Adesk::kTrue;
}
