/*
 * Draws the outline a well would take at a point, converts a drawing point to a screen pixel, and
 * ends a running drag by sending Esc to the drawing view. Each outline entity is handed to the
 * draw object with false as its second argument, so the drawing database is left to it.
 */
#include "wells/WellPreview.h"

#include "AcDbCircle.h"
#include "AcDbPolyline.h"
#include "AcGePoint2d.h"
#include "AcApDocManager.h"
#include "AfxWnd.h"
#include "AcEdDisplay.h"
#include "AcEdScreen.h"
#include "HostServices.h"
#include "VemkDraw.h"

void DrawWellPreview(const CVemkDraw& draw, Vemk::WellType type, const AcGePoint3d& at, const AcGeVector3d& direction,
                     double scale) {
    if (type == Vemk::PgJcjWell) {
        draw.DrawEntity(new AcDbCircle(at, AcGeVector3d::kZAxis, scale * 0.0005), false);
        return;
    }
    // A zero direction falls back to the X axis. e is d turned a quarter left in plan: d = (1,0,0)
    // gives e = (0,1,0), so the corners lie at (-0.5,0.5), (-0.5,-0.5), (0.5,-0.5) and (0.5,0.5)
    // from the point.
    const AcGeVector3d d = direction.isZeroLength() ? AcGeVector3d::kXAxis : direction.normal();
    const AcGeVector3d e(-d.y, d.x, 0);
    auto* square = new AcDbPolyline;
    const AcGePoint3d corners[] = {at - 0.5 * d + 0.5 * e, at - 0.5 * d - 0.5 * e, at + 0.5 * d - 0.5 * e,
                                   at + 0.5 * d + 0.5 * e};
    // Only x and y of each corner are kept, so the square is built from plan points and the
    // point's height is dropped.
    for (unsigned i = 0; i < 4; ++i) square->addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y));
    square->setClosed(true);
    draw.DrawEntity(square, false);
}

bool WorldToScreen(int viewport, const AcGePoint3d& point, CPoint& screen) {
    const ads_point at = {point.x, point.y, point.z};
    // false when the host cannot map the point into that viewport.
    if (!acedCoordFromWorldToPixel(viewport, at, screen)) return false;
    // The host's pixel is relative to the drawing view's client area; this turns it into screen
    // coordinates for placing a window.
    acedGetAcadDwgView()->ClientToScreen(&screen);
    return true;
}

bool EndDragFromWindow() {
    if (!acDocManager->curDocument()) return false;
    CWnd* view = acedGetAcadDwgView();
    if (!view || !view->GetSafeHwnd()) return false;
    // The drag ends as cancelled; the caller's marker tells it apart.
    view->SendMessage(WM_CHAR, 27, 0);
    // Brings the command prompt back after the Esc has ended the drag.
    acedPostCommandPrompt();
    return true;
}
