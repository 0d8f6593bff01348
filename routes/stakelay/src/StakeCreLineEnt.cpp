/*
 * Keeps the dragged segment in step with the cursor: each worldDraw moves the chainage window
 * beside the cursor, projects the cursor onto the guide curve, rebuilds the vertices from the
 * start to that projection, and draws them with a short line from the cursor to the projection.
 */
#include "StakeCreLineEnt.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "HostServices.h"
#include "StakeShowDlg.h"
#include "Vemk.h"
#include "VemkDraw.h"
#include "VemkStake.h"

CStakeCreLineEnt::CStakeCreLineEnt(const AcDbObjectId& guide, int lineType) : m_guideId(guide), m_nLineType(lineType) {}

void CStakeCreLineEnt::SetTypedPoint(const AcGePoint3d& point) {
    m_ptTyped = point;
    // The flag stays set until ClearTyped: UseTypedPoint leaves it as it is, so the caller clears
    // it after use.
    m_bTyped = true;
}

void CStakeCreLineEnt::UseTypedPoint() {
    m_ptCursor = m_ptTyped;
    Recompute();
}

void CStakeCreLineEnt::Recompute() {
    AcDbObjectPointer<AcDbCurve> guide(m_guideId, AcDb::kForRead);
    if (guide.openStatus() == Acad::eOk) guide->getClosestPointTo(m_ptCursor, m_ptProjected);
    CStakeCreLinePub::GetSegmentVertices(m_nLineType, m_guideId, m_ptStart, m_ptProjected, m_vertices, m_bStraight);
}

void CStakeCreLineEnt::FollowWithShowDlg() {
    CPoint screen;
    if (CStakeShowDlg::ScreenPointOf(m_ptCursor, screen)) {
        // The window is a child of the main window: it moves in its client area.
        acedGetAcadFrame()->ScreenToClient(&screen);
        CRect area;
        m_pShowDlg->GetWindowRect(&area);
        m_pShowDlg->MoveWindow(screen.x, screen.y, area.Width(), area.Height());
    }
    m_pShowDlg->ShowWindow(SW_SHOWNA);
    double cursorZh = 0.0, startZh = 0.0;
    // Only when both chainages are found does the window get the cursor's chainage and its
    // distance from the start; e.g. 120.5 and 100.0 give 120.5 and 20.5.
    if (m_pStake && m_pStake->GetZhAtPoint(m_ptCursor, cursorZh) && m_pStake->GetZhAtPoint(m_ptStart, startZh))
        m_pShowDlg->UpdateZh(cursorZh, cursorZh - startZh);
}

Adesk::Boolean CStakeCreLineEnt::worldDraw(AcGiWorldDraw* draw) {
    if (m_pShowDlg) FollowWithShowDlg();
    Recompute();
    AcDbObjectId none;
    AcGePoint3d end;
    CStakeCreLinePub::BuildSegmentPolyline(m_vertices, draw, none, end);
    CVemkDraw preview(Vemk::GetCtbl(), draw);
    preview.DrawLine(m_ptCursor, m_ptProjected, -1);
    return Adesk::kTrue;
}
