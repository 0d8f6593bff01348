// The slide viewer control's class: its text is the slide file; the button
// going down is its click event, a double click its double-click event.

#include "SlideViewer.h"

#include "WindowSystem.h"

namespace cadhost::win {

LRESULT slideViewerProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    const Window* w = find(h);
    const bool enabled = w && !(w->style & WS_DISABLED);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (enabled) notifyParent(h, SLN_CLICK);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (enabled) notifyParent(h, SLN_DBLCLK);
        return 0;
    case WM_PAINT:
        paintWithParentColours(h, WM_CTLCOLORSTATIC);
        return 0;
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace cadhost::win
