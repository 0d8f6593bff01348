/*
 * The drop marker is a pop-up 12 pixels wide and 20 pixels taller than the header. Its window
 * region is cut to two arrow polygons, so only the arrows show, and both the class brush and
 * OnEraseBkgnd fill them in the marker colour. The header creates the marker when it is first
 * needed, then centres it on each divider with SetWindowPos. The marker deletes itself when its
 * window goes.
 */
#include "FHDropWnd.h"

BEGIN_MESSAGE_MAP(CFHDropWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
constexpr wchar_t kClassName[] = L"MFCFHDropWnd";
constexpr int kWidth = 12;
}  // namespace

CFHDropWnd::CFHDropWnd(COLORREF colour) { m_brush.CreateSolidBrush(colour); }

BOOL CFHDropWnd::Create(int headerHeight) {
    WNDCLASS wndClass{CS_SAVEBITS, ::DefWindowProc, 0, 0, nullptr, nullptr, LoadCursor(nullptr, IDC_ARROW), m_brush,
                      nullptr, kClassName};
    if (!AfxRegisterClass(&wndClass)) return FALSE;
    // Centred on the header's middle, the extra 20 pixels leave 10 above and 10 below the header
    // for the arrow tips.
    m_iHeight = headerHeight + 20;
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, nullptr, WS_POPUP | WS_DISABLED,
                  CRect(0, 0, kWidth, m_iHeight), nullptr, 0))
        return FALSE;
    // A down arrow at the top and an up arrow at the bottom.
    const int h = m_iHeight;
    // The top arrow covers y 0 to 9 and the bottom arrow covers h-10 to h.
    const POINT top[] = {{8, 0}, {8, 4}, {11, 4}, {6, 9}, {1, 4}, {4, 4}, {4, 0}};
    const POINT bottom[] = {{4, h}, {4, h - 4}, {0, h - 4}, {6, h - 10}, {12, h - 4}, {8, h - 4}, {8, h}};
    CRgn upper;
    m_rgn.CreatePolygonRgn(top, 7, ALTERNATE);
    upper.CreatePolygonRgn(bottom, 7, ALTERNATE);
    m_rgn.CombineRgn(&m_rgn, &upper, RGN_OR);
    // The window owns its region from here.
    ::SetWindowRgn(m_hWnd, static_cast<HRGN>(m_rgn.Detach()), FALSE);
    return TRUE;
}

void CFHDropWnd::SetWindowPos(int x, int y) {
    // Example: with m_iHeight 50, a divider at (100, 15) puts the marker's top-left corner at (94,
    // -10), so the arrows stick out 10 pixels above and below.
    CWnd::SetWindowPos(nullptr, x - kWidth / 2, y - m_iHeight / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

BOOL CFHDropWnd::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillRect(&client, &m_brush);
    return TRUE;
}

void CFHDropWnd::PostNcDestroy() { delete this; }
