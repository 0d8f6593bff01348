/*
 * The drag picture registers its own window class and then creates a disabled, non-activating,
 * topmost pop-up over the dragged column. It paints with the owning header's colours, font,
 * spacing and item drawing, so it looks like the column it stands for. Painting dereferences the
 * header pointer, so the header must outlive the window. The object deletes itself once its window
 * is destroyed.
 */
#include "FHDragWnd.h"

#include "FlatHeaderCtrl.h"
#include "MemDC.h"

BEGIN_MESSAGE_MAP(CFHDragWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
constexpr wchar_t kClassName[] = L"MFCFHDragWnd";
}  // namespace

BOOL CFHDragWnd::Create(CRect rect, CFlatHeaderCtrl* header, int item, const HDITEM* description) {
    WNDCLASS wndClass{CS_SAVEBITS, ::DefWindowProc, 0, 0, nullptr, nullptr, LoadCursor(nullptr, IDC_ARROW),
                      GetSysColorBrush(COLOR_BTNFACE), nullptr, kClassName};
    // A null header fails before any member is set.
    if (!header || !AfxRegisterClass(&wndClass)) return FALSE;
    m_pFlatHeaderCtrl = header;
    m_iItem = item;
    m_phdiItem = description;
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, nullptr, WS_POPUP | WS_DISABLED, rect, header, 0))
        return FALSE;
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CFHDragWnd::OnPaint() {
    CPaintDC dc(this);
    // The header's double-buffer setting also decides how the picture is painted.
    if (m_pFlatHeaderCtrl->m_bDoubleBuffer) {
        CMemDC memory(&dc);
        OnDraw(&memory);
    } else {
        OnDraw(&dc);
    }
}

void CFHDragWnd::OnDraw(CDC* dc) {
    CFlatHeaderCtrl& header = *m_pFlatHeaderCtrl;
    CRect rect;
    GetClientRect(&rect);
    dc->FillSolidRect(&rect, header.m_cr3DFace);
    dc->Draw3dRect(&rect, header.m_cr3DHighLight, header.m_cr3DShadow);
    CFont* old = dc->SelectObject(&header.m_cfDefault);
    dc->SetTextColor(header.m_crBtnText);
    dc->SetBkColor(header.m_cr3DFace);
    rect.DeflateRect(header.m_iSpacing, 0);
    // The item is copied because DrawItem takes a non-const pointer. The header's hot item, which
    // the pointer refers to, therefore stays unchanged.
    HDITEM item = *m_phdiItem;
    // The sort arrow appears in the picture only when the dragged item is the header's sort
    // column.
    header.DrawItem(dc, rect, &item, m_iItem == header.m_iSortColumn, header.m_bSortAscending);
    dc->SelectObject(old);
}

void CFHDragWnd::PostNcDestroy() { delete this; }
