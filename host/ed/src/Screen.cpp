// The drawing view's pixels and the window toolkit's link to the editor.

#include "AcEdScreen.h"

#include <cmath>

#include "AcEdSysVars.h"
#include "EdText.h"
#include "EditorWindows.h"
#include "NoCase.h"

namespace cadhost {

namespace {
// A function-local static holds the one pointer that setEditorWindows stores and editorWindows
// returns; it is null until something is linked.
EditorWindows*& linked() {
    static EditorWindows* windows = nullptr;
    return windows;
}

// Reads CVPORT, giving 0 when the read fails or does not yield a short; the window-number and
// coordinate functions below treat 0 as no window.
int currentViewportNumber() {
    resbuf value{};
    return acedGetVar(L"CVPORT", &value) == RTNORM && value.restype == RTSHORT ? value.resval.rint : 0;
}

// The view's X axis on the screen, in WCS (Y is it turned a quarter left).
AcGeVector3d screenXAxis(const ViewState& view) { return {std::cos(view.twist), -std::sin(view.twist), 0.0}; }
}  // namespace

void setEditorWindows(EditorWindows* windows) { linked() = windows; }
EditorWindows* editorWindows() { return linked(); }

// True when the trimmed line starts with '@' and then either holds '=' anywhere or is just ENTER
// or ESC in any case: "  @esc " and "@a=1" pass, "@" alone does not.
bool isFloatingWindowLine(std::wstring_view text) {
    text = trimBlanks(text);
    if (text.empty() || text.front() != L'@') return false;
    text.remove_prefix(1);
    return text.find(L'=') != std::wstring_view::npos || equalsNoCase(trimBlanks(text), L"ENTER") ||
           equalsNoCase(trimBlanks(text), L"ESC");
}

// Projects the offset from the view center onto the twisted screen axes, scales by pixelSize and
// puts the center mid-screen with pixel Y growing downward; with twist 0, center (0,0), pixelSize
// 1, point (10,5) lands at (kScreenWidth/2+10, kScreenHeight/2-5).
CPoint worldToViewPixel(const AcGePoint3d& point) {
    const ViewState view = currentView();
    const AcGeVector3d x = screenXAxis(view), y(-x.y, x.x, 0.0);
    const AcGeVector3d d = point - view.center;
    const double px = kScreenWidth / 2.0 + d.dotProduct(x) / view.pixelSize();
    const double py = kScreenHeight / 2.0 - d.dotProduct(y) / view.pixelSize();
    return CPoint(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
}

// Inverse of worldToViewPixel apart from its rounding; both axes lie in XY, so the result keeps
// view.center's Z.
AcGePoint3d viewPixelToWorld(const CPoint& pixel) {
    const ViewState view = currentView();
    const AcGeVector3d x = screenXAxis(view), y(-x.y, x.x, 0.0);
    const double dx = (pixel.x - kScreenWidth / 2.0) * view.pixelSize();
    const double dy = (kScreenHeight / 2.0 - pixel.y) * view.pixelSize();
    return view.center + x * dx + y * dy;
}

}  // namespace cadhost

using namespace cadhost;

// Screen coordinates are made relative to the view's screen origin ((0,0) when no windows are
// linked); a point inside the view gets the current viewport number, any other gets 0.
int acedGetWinNum(int x, int y) {
    const CPoint origin = editorWindows() ? editorWindows()->viewScreenOrigin() : CPoint();
    const int px = x - origin.x, py = y - origin.y;
    if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) return 0;
    return currentViewportNumber();
}

Adesk::Boolean acedCoordFromWorldToPixel(int windnum, const ads_point point, CPoint& pixel) {
    // Only the current viewport converts, and 0 is refused because it is the "no window" answer.
    if (windnum == 0 || windnum != currentViewportNumber()) return Adesk::kFalse;
    pixel = worldToViewPixel(asPnt3d(point));
    return Adesk::kTrue;
}

Adesk::Boolean acedCoordFromPixelToWorld(int windnum, const CPoint& pixel, ads_point point) {
    if (windnum == 0 || windnum != currentViewportNumber()) return Adesk::kFalse;
    const AcGePoint3d world = viewPixelToWorld(pixel);
    point[X] = world.x;
    point[Y] = world.y;
    point[Z] = world.z;
    return Adesk::kTrue;
}
