/*
 * A header control that paints its columns itself (flat face, dividers, sort arrow, image, bitmap,
 * text) and keeps an extension array beside the native items, holding width limits, fixed or
 * automatic width, tooltips and drag-outside style. The insert and delete handlers keep that array
 * index-aligned with the native items. HitTest caches the hot item for the mouse handlers: a press
 * on a divider starts a clipped resize track, and a press on an item can become a column drag
 * through BeginDrag, DragTo and EndDrag, with a CFHDragWnd picture and a CFHDropWnd marker.
 * AutoSize spreads the parent's width over the columns.
 */
#include "FlatHeaderCtrl.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

#include "FHDragWnd.h"
#include "FHDropWnd.h"
#include "MemDC.h"
#include "TextEncoding.h"

BEGIN_MESSAGE_MAP(CFlatHeaderCtrl, CHeaderCtrl)
    ON_MESSAGE(HDM_INSERTITEMA, OnInsertItem)
    ON_MESSAGE(HDM_INSERTITEMW, OnInsertItem)
    ON_MESSAGE(HDM_DELETEITEM, OnDeleteItem)
    ON_MESSAGE(HDM_SETIMAGELIST, OnSetImageList)
    ON_MESSAGE(HDM_SETHOTDIVIDER, OnSetHotDivider)
    ON_MESSAGE(HDM_LAYOUT, OnLayout)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_ERASEBKGND()
    ON_WM_CANCELMODE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The header's own tool id for its column tooltips.
constexpr UINT_PTR kToolId = 0x464C;
// A column without a maximum width.
constexpr int kNoMaximum = 16384;
// Item texts and tooltips are read through buffers of 80 characters.
constexpr int kTextBuffer = 80;

// A hit on an ordinary divider and a hit on the open divider of a zero-width column both count as
// being on a divider.
constexpr UINT kDividers = HHT_ONDIVIDER | HHT_ONDIVOPEN;

// Any maximum of zero or less reads as kNoMaximum, so the min and sum arithmetic needs no special
// case.
int maximumOf(const _HDITEMEX& ext) { return ext.iMaxWidth > 0 ? ext.iMaxWidth : kNoMaximum; }

}  // namespace

// The colours are read from the system here and again on WM_SYSCOLORCHANGE. The font is a copy of
// the default GUI font until WM_SETFONT replaces it. The hot item points at the member buffer so
// that GetItem can fill in its text.
CFlatHeaderCtrl::CFlatHeaderCtrl() {
    ReadSystemColours();
    LOGFONT lf{};
    ::GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    m_cfDefault.CreateFontIndirect(&lf);
    m_hdiHotItem.pszText = m_szHotItemText;
    m_hdiHotItem.cchTextMax = kTextBuffer;
}

CFlatHeaderCtrl::~CFlatHeaderCtrl() {
    if (m_pDragWnd) m_pDragWnd->DestroyWindow();
    if (m_pDropWnd) m_pDropWnd->DestroyWindow();
}

// Items that exist before subclassing each get a default extension, so the array indexes line up
// with the native items before any insert message arrives.
void CFlatHeaderCtrl::PreSubclassWindow() {
    // Items the header had before hold no extension yet.
    m_arrayHdrItemEx.SetSize(GetItemCount());
    CHeaderCtrl::PreSubclassWindow();
}

void CFlatHeaderCtrl::ReadSystemColours() {
    m_cr3DHighLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_cr3DShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_cr3DFace = ::GetSysColor(COLOR_BTNFACE);
    m_crBtnText = ::GetSysColor(COLOR_BTNTEXT);
}

// --- Properties and extensions ---

BOOL CFlatHeaderCtrl::ModifyProperty(WPARAM property, LPARAM value) {
    // The ARROW property packs the width in the low word and the height in the high word. AUTOSIZE
    // with the value 1 also spreads all columns at once; any other nonzero value only turns on
    // auto-size for later layouts and finished tracks.
    switch (property) {
    case FH_PROPERTY_SPACING: m_iSpacing = static_cast<int>(value); break;
    case FH_PROPERTY_ARROW: m_sizeArrow = CSize(LOWORD(value), HIWORD(value)); break;
    case FH_PROPERTY_STATICBORDER: m_bStaticBorder = static_cast<int>(value); break;
    case FH_PROPERTY_DONTDROPCURSOR: m_nDontDropCursor = static_cast<UINT>(value); break;
    case FH_PROPERTY_DROPTARGET: m_hDropTarget = reinterpret_cast<HWND>(value); break;
    case FH_PROPERTY_ENABLETOOLTIPS: EnableToolTips(value != 0); break;
    case FH_PROPERTY_AUTOSIZE:
        m_bAutoSize = static_cast<int>(value);
        if (value == 1) AutoSize(-1);
        break;
    // An unknown property returns FALSE without a repaint; every known property repaints the
    // control.
    default: return FALSE;
    }
    Invalidate();
    return TRUE;
}

BOOL CFlatHeaderCtrl::GetItemEx(int item, _HDITEMEX* extension) const {
    if (!extension || item < 0 || item >= m_arrayHdrItemEx.GetSize()) return FALSE;
    *extension = m_arrayHdrItemEx[item];
    // For a fixed-width column, the copy reports both minimum and maximum as the current width.
    // The stored extension keeps its own limits.
    if (extension->nStyle & HDF_EX_FIXEDWIDTH) {
        HDITEM hdi{};
        hdi.mask = HDI_WIDTH;
        GetItem(item, &hdi);
        extension->iMinWidth = extension->iMaxWidth = hdi.cxy;
    }
    return TRUE;
}

BOOL CFlatHeaderCtrl::SetItemEx(int item, const _HDITEMEX* extension) {
    // The index must be valid in both the native header and the extension array.
    if (!extension || item < 0 || item >= GetItemCount() || item >= m_arrayHdrItemEx.GetSize()) return FALSE;
    HDITEM hdi{};
    hdi.mask = HDI_WIDTH | HDI_FORMAT;
    if (!GetItem(item, &hdi)) return FALSE;
    // With auto width, the width is measured from the content, including the arrow's room when the
    // style asks for it. The value -1 means keep the current width.
    const int wanted = (extension->nStyle & HDF_EX_AUTOWIDTH)
                           ? ContentWidth(item, (extension->nStyle & HDF_EX_INCLUDESORT) != 0)
                           : -1;
    int width = hdi.cxy;
    // A fixed width ignores the limits. Otherwise the limits clamp the width: for example, a
    // current width of 50 with no auto width, minimum 60 and maximum 0 becomes 60.
    if (extension->nStyle & HDF_EX_FIXEDWIDTH) {
        if (wanted >= 0) width = wanted;
    } else {
        width = wanted >= 0 ? wanted : width;
        width = std::max(width, extension->iMinWidth);
        if (extension->iMaxWidth > 0) width = std::min(width, extension->iMaxWidth);
    }
    // The width is sent to the native header only if it changed. The extension is stored after
    // resizing, whatever the width did.
    if (width != hdi.cxy) {
        HDITEM sized{};
        sized.mask = HDI_WIDTH;
        sized.cxy = width;
        SetItem(item, &sized);
    }
    m_arrayHdrItemEx[item] = *extension;
    return TRUE;
}

int CFlatHeaderCtrl::GetItemStyle(int item) const {
    // An index outside the array reads as style 0.
    return item >= 0 && item < m_arrayHdrItemEx.GetSize() ? m_arrayHdrItemEx[item].nStyle : 0;
}

BOOL CFlatHeaderCtrl::SetItemStyle(int item, int style) {
    if (item < 0 || item >= m_arrayHdrItemEx.GetSize()) return FALSE;
    _HDITEMEX extension = m_arrayHdrItemEx[item];
    extension.nStyle = style;
    // The change goes through SetItemEx, so switching a column to auto or fixed width also resizes
    // it.
    return SetItemEx(item, &extension);
}

// The width starts with one spacing, and each part that is present adds a spacing plus its own
// width. Example: spacing 6, a 16-pixel image, 40 pixels of text and no arrow give 6 + 22 + 46 =
// 74. The image counts only when an image list is set, and its size comes from OnSetImageList.
int CFlatHeaderCtrl::ContentWidth(int item, BOOL withArrow) {
    wchar_t text[kTextBuffer] = {};
    HDITEM hdi{};
    hdi.mask = HDI_FORMAT | HDI_TEXT | HDI_BITMAP | HDI_IMAGE;
    hdi.pszText = text;
    hdi.cchTextMax = kTextBuffer;
    GetItem(item, &hdi);
    int width = m_iSpacing;
    if ((hdi.fmt & HDF_IMAGE) && GetImageList()) width += m_iSpacing + m_sizeImage.cx;
    BITMAP bm{};
    if ((hdi.fmt & HDF_BITMAP) && hdi.hbm && ::GetObject(hdi.hbm, sizeof bm, &bm)) width += m_iSpacing + bm.bmWidth;
    if (withArrow) width += m_iSpacing + m_sizeArrow.cx;
    if ((hdi.fmt & HDF_STRING) && text[0]) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_cfDefault);
        width += dc.GetTextExtent(text, static_cast<int>(std::wcslen(text))).cx + m_iSpacing;
        dc.SelectObject(old);
    }
    return width;
}

// With -1, all columns share the parent's client width. With an item, only the columns to its
// right in display order share what is left to the right of that item.
void CFlatHeaderCtrl::AutoSize(int item) {
    const int count = GetItemCount();
    CWnd* parent = GetParent();
    if (count == 0 || !parent) return;
    int start = 0;
    if (item >= 0) {
        const int position = DisplayPosition(item);
        if (position < 0 || position >= count - 1) item = -1;  // the last column leaves nothing to spread
        else start = position + 1;
    }
    CRect room;
    parent->GetClientRect(&room);
    // A parent with zero or negative width leaves the columns as they are.
    if (room.Width() <= 0) return;

    std::vector<structFHAutoSize> columns;
    int total = 0, sumMin = 0;
    // The columns are collected in display order with their current widths and limits.
    for (int position = start; position < count; ++position) {
        structFHAutoSize c;
        c.iItem = OrderToIndex(position);
        HDITEM hdi{};
        hdi.mask = HDI_WIDTH;
        GetItem(c.iItem, &hdi);
        _HDITEMEX extension;
        GetItemEx(c.iItem, &extension);
        c.iWidth = hdi.cxy;
        c.iMinWidth = extension.iMinWidth;
        c.iMaxWidth = maximumOf(extension);
        total += c.iWidth;
        sumMin += c.iMinWidth;
        columns.push_back(c);
    }
    // The total is kept at least 1 so the division below cannot divide by zero when every width is
    // 0. The target never falls below the sum of the minimums.
    total = std::max(total, 1);
    int target = std::max(room.Width(), sumMin);
    if (item >= 0) {
        CRect itemRect;
        GetItemRect(item, &itemRect);
        // Example: a parent 600 wide with the item's right edge at 200 leaves a target of 400 for
        // the columns to its right.
        target -= itemRect.right;
    }
    int sum = 0;
    for (structFHAutoSize& c : columns) {
        // Each width is scaled in proportion and clamped to its limits, with a 64-bit product to
        // avoid overflow. Example: widths 100 and 300 (total 400) with a target of 600 become 150
        // and 450.
        c.iWidth = std::min(std::max(static_cast<int>(static_cast<long long>(c.iWidth) * target / total), c.iMinWidth),
                            c.iMaxWidth);
        sum += c.iWidth;
    }
    // The division leaves the sum short or over: one pixel at a time on the
    // columns in turn, within their limits, until it adds up or none can move.
    for (bool moved = true; sum != target && moved;) {
        moved = false;
        for (structFHAutoSize& c : columns) {
            if (sum < target && c.iWidth < c.iMaxWidth) {
                ++c.iWidth;
                ++sum;
                moved = true;
            } else if (sum > target && c.iWidth > c.iMinWidth) {
                --c.iWidth;
                --sum;
                moved = true;
            }
            if (sum == target) break;
        }
    }
    // The new widths are written only after every column has been computed.
    m_bAutoSizing = TRUE;
    for (const structFHAutoSize& c : columns) {
        HDITEM hdi{};
        hdi.mask = HDI_WIDTH;
        hdi.cxy = c.iWidth;
        SetItem(c.iItem, &hdi);
    }
    m_bAutoSizing = FALSE;
}

void CFlatHeaderCtrl::SetSortColumn(int item, BOOL ascending) {
    // Only the marking and the repaint happen here; sorting the data is left to the caller.
    m_iSortColumn = item;
    m_bSortAscending = ascending;
    Invalidate();
}

int CFlatHeaderCtrl::GetSortColumn(BOOL* ascending) const {
    if (ascending) *ascending = m_bSortAscending;
    return m_iSortColumn;
}

int CFlatHeaderCtrl::GetHeight() const {
    // A fixed height takes precedence over the window's height.
    if (m_iFixedHeight > 0) return m_iFixedHeight;
    CRect rect;
    GetWindowRect(&rect);
    return rect.Height();
}

int CFlatHeaderCtrl::DisplayPosition(int item) const {
    HDITEM hdi{};
    hdi.mask = HDI_ORDER;
    // The result is -1 when GetItem fails, for example for an index outside the header.
    return GetItem(item, &hdi) ? hdi.iOrder : -1;
}

// --- Messages of the native header, with extensions kept alongside ---

LRESULT CFlatHeaderCtrl::OnInsertItem(WPARAM wParam, LPARAM) {
    // The extension goes in at the requested index, clamped to the array size, because the native
    // header appends any index past its end. A failed insert (-1) removes the extension again, so
    // the two counts stay equal.
    const INT_PTR at = std::min<INT_PTR>(static_cast<INT_PTR>(wParam), m_arrayHdrItemEx.GetSize());
    m_arrayHdrItemEx.InsertAt(std::max<INT_PTR>(at, 0), _HDITEMEX());
    const LRESULT inserted = Default();
    if (inserted < 0) m_arrayHdrItemEx.RemoveAt(std::max<INT_PTR>(at, 0));
    return inserted;
}

LRESULT CFlatHeaderCtrl::OnDeleteItem(WPARAM wParam, LPARAM) {
    const LRESULT deleted = Default();
    const auto item = static_cast<INT_PTR>(wParam);
    // The extension is removed only after the native delete succeeded.
    if (deleted && item >= 0 && item < m_arrayHdrItemEx.GetSize()) m_arrayHdrItemEx.RemoveAt(item);
    return deleted;
}

LRESULT CFlatHeaderCtrl::OnSetImageList(WPARAM, LPARAM lParam) {
    const LRESULT previous = Default();
    IMAGEINFO info{};
    // The size of image 0 is taken as the size of every image in the list. A list without image 0
    // leaves the old size in place.
    if (lParam && ImageList_GetImageInfo(reinterpret_cast<HIMAGELIST>(lParam), 0, &info))
        m_sizeImage = CRect(info.rcImage).Size();
    return previous;
}

LRESULT CFlatHeaderCtrl::OnLayout(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    // With a static border, the layout rectangle is widened by two border widths before the native
    // header lays out.
    if (layout && layout->prc && m_bStaticBorder) layout->prc->right += 2 * GetSystemMetrics(SM_CXBORDER);
    const LRESULT done = Default();
    // A fixed height overrides the native height, and the area below the header starts right under
    // it.
    if (layout && layout->prc && layout->pwpos && m_iFixedHeight > 0) {
        layout->pwpos->cy = m_iFixedHeight;
        layout->prc->top = layout->pwpos->y + m_iFixedHeight;
    }
    // Auto-size runs on each layout, but not while a divider is being tracked, when the width
    // follows the mouse.
    if (m_bAutoSize && !m_bTracking) AutoSize(-1);
    return done;
}

LRESULT CFlatHeaderCtrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
    LOGFONT lf{};
    // A null font, or one that cannot be read, keeps the current copy.
    if (wParam && ::GetObject(reinterpret_cast<HFONT>(wParam), sizeof lf, &lf)) {
        m_cfDefault.DeleteObject();
        m_cfDefault.CreateFontIndirect(&lf);
    }
    // The native header measures with the same copy.
    return DefWindowProc(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_cfDefault)), lParam);
}

// The control's own copy of the font is returned, not the handle the caller passed to WM_SETFONT.
LRESULT CFlatHeaderCtrl::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(static_cast<HFONT>(m_cfDefault)); }

// --- The drop marker ---

int CFlatHeaderCtrl::PositionAt(CPoint screen) const {
    CPoint p = screen;
    ScreenToClient(&p);
    for (int position = 0; position < GetItemCount(); ++position) {
        CRect r;
        GetItemRect(OrderToIndex(position), &r);
        // The result is a divider position from 0 to count: the left half of a column maps to
        // before it and the right half to after it. Example: for a column spanning x 100 to 199,
        // the centre is 150, so x 150 gives the position before it and x 160 the position after
        // it. A point outside every column gives -1.
        if (p.x >= r.left && p.x < r.right) return p.x > r.CenterPoint().x ? position + 1 : position;
    }
    return -1;
}

LRESULT CFlatHeaderCtrl::OnSetHotDivider(WPARAM wParam, LPARAM lParam) {
    const int count = GetItemCount();
    // A nonzero wParam means lParam holds a screen point as two signed words; zero means lParam is
    // the position itself.
    const int position = wParam ? PositionAt(CPoint(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))))
                                : static_cast<int>(lParam);
    m_iHotDivider = position;
    // A negative position or an empty header destroys the marker and clears the hot divider.
    if (position < 0 || position > count + 1 || count == 0) {
        if (m_pDropWnd) m_pDropWnd->DestroyWindow();  // it deletes itself
        m_pDropWnd = nullptr;
        m_iHotDivider = -1;
        return position;
    }
    CRect client;
    GetClientRect(&client);
    if (!m_pDropWnd) {
        // The marker is created on first use and then only moved while the divider changes.
        m_pDropWnd = new CFHDropWnd(m_crHotDivider);
        if (!m_pDropWnd->Create(client.Height())) {
            delete m_pDropWnd;
            m_pDropWnd = nullptr;
            return position;
        }
    }
    // Before the item at the position, or after the last one.
    CRect item;
    int x = 0;
    if (position < count) {
        GetItemRect(OrderToIndex(position), &item);
        // One pixel left of the item's left edge is the shadow line that DrawCtrl draws at the
        // previous item's right edge minus one.
        x = item.left - 1;
    } else {
        GetItemRect(OrderToIndex(count - 1), &item);
        x = item.right - 1;
    }
    // The marker is centred on the header's vertical middle.
    CPoint at(x, client.Height() / 2);
    ClientToScreen(&at);
    m_pDropWnd->SetWindowPos(at.x, at.y);
    return position;
}

// --- Tooltips ---

INT_PTR CFlatHeaderCtrl::OnToolHitTest(CPoint point, TOOLINFO* info) const {
    // The native hit test runs first. Only when it finds no tool does the header offer one tool
    // over the item under the point.
    const INT_PTR own = CHeaderCtrl::OnToolHitTest(point, info);
    if (own != -1 || !info) return own;
    HDHITTESTINFO hit{point, 0, -1};
    const int item = static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (item < 0) return -1;
    GetItemRect(item, &info->rect);
    info->hwnd = m_hWnd;
    info->uId = kToolId;
    // The text comes by callback and is answered in OnToolTipText from the hot item's extension.
    info->lpszText = LPSTR_TEXTCALLBACK;
    // The item index is returned as the hit result, so moving to another column counts as a
    // different hit.
    return item;
}

BOOL CFlatHeaderCtrl::OnToolTipText(UINT, NMHDR* notice, LRESULT* result) {
    // Only the header's own tool id is answered, and only for a hot item that HitTest set from the
    // last mouse move.
    if (notice->idFrom != kToolId || m_iHotIndex < 0 || m_iHotIndex >= m_arrayHdrItemEx.GetSize()) return FALSE;
    CString tip = m_arrayHdrItemEx[m_iHotIndex].strToolTip;
    if (tip.IsEmpty()) return FALSE;
    // The tip is cut to 79 characters so it fits the 80-character szText together with its
    // terminator.
    tip = tip.Left(kTextBuffer - 1);
    if (notice->code == TTN_NEEDTEXTW) {
        auto* text = reinterpret_cast<TOOLTIPTEXTW*>(notice);
        std::wcsncpy(text->szText, tip, kTextBuffer - 1);
        text->szText[kTextBuffer - 1] = 0;
    } else {
        auto* text = reinterpret_cast<TOOLTIPTEXTA*>(notice);
        const std::string bytes = cadhost::wideToGbk(tip.GetString());
        std::strncpy(text->szText, bytes.c_str(), kTextBuffer - 1);
        text->szText[kTextBuffer - 1] = 0;
    }
    *result = 0;
    return TRUE;
}

// --- Mouse ---

int CFlatHeaderCtrl::HitTest(CPoint point) {
    // The hit-test info, the item with its text in m_szHotItemText, its display order and its
    // extension are all cached here, and a fixed-width column clears m_bResizing. A miss returns
    // -1 and leaves the other cached fields as they were.
    m_hdhtiHotItem = HDHITTESTINFO{point, 0, -1};
    m_iHotIndex = static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&m_hdhtiHotItem)));
    if (m_iHotIndex < 0) return -1;
    m_hdiHotItem.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP | HDI_IMAGE | HDI_ORDER;
    m_hdiHotItem.pszText = m_szHotItemText;
    m_hdiHotItem.cchTextMax = kTextBuffer;
    GetItem(m_iHotIndex, &m_hdiHotItem);
    m_iHotOrder = m_hdiHotItem.iOrder;
    m_hditemexHotItem = _HDITEMEX();
    GetItemEx(m_iHotIndex, &m_hditemexHotItem);
    m_bResizing = !(m_hditemexHotItem.nStyle & HDF_EX_FIXEDWIDTH);
    return m_iHotIndex;
}

LRESULT CFlatHeaderCtrl::OnNcHitTest(CPoint point) {
    CRect window;
    GetWindowRect(&window);
    // The whole window rectangle counts as client area, so clicks on the border also reach the
    // client mouse handlers.
    return window.PtInRect(point) ? HTCLIENT : CHeaderCtrl::OnNcHitTest(point);
}

BOOL CFlatHeaderCtrl::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    CPoint p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    // On a fixed column's divider, with no track or press in progress, the arrow cursor replaces
    // the native sizing cursor.
    if (!m_bTracking && !m_bHotItemDown && HitTest(p) >= 0 && (m_hdhtiHotItem.flags & kDividers) && !m_bResizing) {
        ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
    return CHeaderCtrl::OnSetCursor(wnd, hitTest, message);
}

void CFlatHeaderCtrl::OnLButtonDown(UINT flags, CPoint point) {
    m_nClickFlags = flags;
    m_ptClickPoint = point;
    const int item = HitTest(point);
    if (item < 0) {
        CHeaderCtrl::OnLButtonDown(flags, point);
        return;
    }
    // A press on a divider of a fixed-width column is swallowed entirely, so no resize starts.
    if (m_hdhtiHotItem.flags & kDividers) {
        if (!m_bResizing) return;  // a fixed width: no sizing
        int minimum = m_hditemexHotItem.iMinWidth, maximum = m_hditemexHotItem.iMaxWidth;
        CRect itemRect, client;
        GetItemRect(item, &itemRect);
        GetClientRect(&client);
        const int count = GetItemCount();
        m_arrayAutoSizeWidths.RemoveAll();
        int rightMin = 0, rightMax = 0;
        // The columns to the right in display order add up their minimums and maximums for the
        // auto-size limits below.
        for (int position = m_iHotOrder + 1; position < count; ++position) {
            const int other = OrderToIndex(position);
            _HDITEMEX extension;
            GetItemEx(other, &extension);
            HDITEM hdi{};
            hdi.mask = HDI_WIDTH;
            GetItem(other, &hdi);
            m_arrayAutoSizeWidths.Add(hdi.cxy);
            rightMin += extension.iMinWidth;
            rightMax += maximumOf(extension);
        }
        // With auto-size on, the columns on the right keep their limits.
        if (m_bAutoSize && m_iHotOrder < count - 1) {
            // Example: with client.right 500, item left 100, right minimums summing to 150 and
            // right maximums summing to 200, the item may range from 201 to 251 wide, so the right
            // columns can still fit within their limits.
            const int fromRight = client.right - rightMin - itemRect.left + 1;
            maximum = maximum > 0 ? std::min(maximum, fromRight) : fromRight;
            minimum = std::max(minimum, client.right + 1 - rightMax - itemRect.left);
        }
        if (minimum > 0 || maximum > 0) {
            // The cursor is clipped horizontally from the left edge plus the minimum to the left
            // edge plus the maximum, plus one pixel. Vertically it may move over the full screen
            // height.
            CRect clip(itemRect.left + minimum, 0, itemRect.left + (maximum > 0 ? maximum : kNoMaximum) + 1, 0);
            ClientToScreen(&clip);
            clip.top = 0;
            clip.bottom = GetSystemMetrics(SM_CYSCREEN);
            ::ClipCursor(&clip);
        }
        // The native header then performs the actual tracking.
        m_bTracking = TRUE;
        CHeaderCtrl::OnLButtonDown(flags, point);
        return;
    }
    // A press on an item body is passed on to the native header and repainted, so DrawCtrl shows
    // the item inverted.
    m_bHotItemDown = TRUE;
    CHeaderCtrl::OnLButtonDown(flags, point);
    Invalidate();
}

void CFlatHeaderCtrl::OnMouseMove(UINT flags, CPoint point) {
    if (m_bHotItemDown) {
        // A drag starts only with the HDS_DRAGDROP style, and only once the mouse leaves the
        // system drag rectangle around the press point.
        if (!m_bDragging && (GetStyle() & HDS_DRAGDROP) &&
            (std::abs(point.x - m_ptClickPoint.x) > GetSystemMetrics(SM_CXDRAG) ||
             std::abs(point.y - m_ptClickPoint.y) > GetSystemMetrics(SM_CYDRAG)))
            BeginDrag(point);
        if (m_bDragging) DragTo(point);
        else CHeaderCtrl::OnMouseMove(flags, point);
        return;
    }
    if (m_bTracking) {
        // During a divider track, moves go straight to the native header.
        CHeaderCtrl::OnMouseMove(flags, point);
        return;
    }
    // Only noted, for the cursor and the tooltips: the native header hears nothing of it.
    HitTest(point);
}

void CFlatHeaderCtrl::OnLButtonUp(UINT flags, CPoint point) {
    if (m_bTracking) {
        CHeaderCtrl::OnLButtonUp(flags, point);
        m_bTracking = FALSE;
        ::ClipCursor(nullptr);
        // After a track, auto-size spreads the remaining width over the columns to the right of
        // the one that was sized.
        if (m_bAutoSize) AutoSize(m_iHotIndex);
    } else if (m_bDragging) {
        EndDrag(TRUE);
    } else {
        CHeaderCtrl::OnLButtonUp(flags, point);
        Invalidate();
    }
    m_bHotItemDown = FALSE;
}

void CFlatHeaderCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
    // A double-click on a fixed column's divider is swallowed, so the native fit-to-content cannot
    // resize that column.
    if (HitTest(point) >= 0 && (m_hdhtiHotItem.flags & kDividers) && !m_bResizing) return;  // no fit to a fixed width
    CHeaderCtrl::OnLButtonDblClk(flags, point);
}

void CFlatHeaderCtrl::OnCancelMode() {
    // A cancelled drag ends without a drop, so no reorder happens. A cancelled track releases the
    // cursor clip.
    if (m_bDragging) EndDrag(FALSE);
    CHeaderCtrl::OnCancelMode();
    if (m_bTracking) {
        m_bTracking = FALSE;
        ::ClipCursor(nullptr);
    }
    m_bHotItemDown = FALSE;
}

void CFlatHeaderCtrl::OnDestroy() {
    // The clip is released, and both pointers are cleared after their windows go, so the
    // destructor does not destroy them a second time.
    if (m_bTracking) ::ClipCursor(nullptr);
    if (m_pDragWnd) m_pDragWnd->DestroyWindow();
    if (m_pDropWnd) m_pDropWnd->DestroyWindow();
    m_pDragWnd = nullptr;
    m_pDropWnd = nullptr;
    CHeaderCtrl::OnDestroy();
}

// --- Column drag and drop ---

void CFlatHeaderCtrl::BeginDrag(CPoint) {
    // The parent hears HDN_BEGINDRAG for the hot item, and any nonzero reply vetoes the drag.
    NMHEADER notice{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), HDN_BEGINDRAG}, m_iHotIndex, 1, &m_hdiHotItem};
    CWnd* parent = GetParent();
    if (parent && parent->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice))) {
        // Vetoed: nothing is dragged, the mouse stays held until the button comes up.
        m_bHotItemDown = FALSE;
        return;
    }
    CRect rect;
    GetItemRect(m_iHotIndex, &rect);
    ClientToScreen(&rect);
    // The picture is placed over the column's own screen rectangle.
    m_pDragWnd = new CFHDragWnd;
    if (!m_pDragWnd->Create(rect, this, m_iHotIndex, &m_hdiHotItem)) {
        delete m_pDragWnd;
        m_pDragWnd = nullptr;
        return;
    }
    m_rcDropTarget.SetRectEmpty();
    // The drop target's rectangle is taken only if the window exists and it or its parent is
    // visible. Otherwise the rectangle stays empty and no point falls inside it.
    if (m_hDropTarget && ::IsWindow(m_hDropTarget) &&
        (::IsWindowVisible(m_hDropTarget) || ::IsWindowVisible(::GetParent(m_hDropTarget))))
        ::GetWindowRect(m_hDropTarget, &m_rcDropTarget);
    ::SetCapture(m_hWnd);
    // Mouse capture makes moves outside the header still arrive here until the drag ends.
    m_bDragging = TRUE;
}

void CFlatHeaderCtrl::DragTo(CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect picture;
    m_pDragWnd->GetWindowRect(&picture);
    // The picture is centred on the cursor.
    m_pDragWnd->SetWindowPos(nullptr, screen.x - picture.Width() / 2, screen.y - picture.Height() / 2, 0, 0,
                             SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    int position = -1;
    HDHITTESTINFO hit{point, 0, -1};
    const int over = static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // Over the header, the drop position is before or after the item under the cursor, depending
    // on which side of its centre the cursor is.
    if (over >= 0 && (hit.flags & (HHT_ONHEADER | kDividers))) {
        CRect rect;
        GetItemRect(over, &rect);
        position = DisplayPosition(over) + (point.x > rect.CenterPoint().x ? 1 : 0);
        ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
        m_iDropResult = FHDRAGRESULT_REORDER;
    } else if (m_hditemexHotItem.nStyle & HDF_EX_DRAGOUTSIDE) {
        ::SetCursor(LoadCursor(nullptr, IDC_NO));
        m_iDropResult = FHDRAGRESULT_DRAGOUTSIDE;
    } else if (m_rcDropTarget.PtInRect(screen)) {
        ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
        m_iDropResult = FHDRAGRESULT_DROPTARGET;
    } else {
        ::SetCursor(m_nDontDropCursor ? LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(m_nDontDropCursor))
                                      : LoadCursor(nullptr, IDC_NO));
        m_iDropResult = FHDRAGRESULT_NOWHERE;
    }
    // Either gap beside the column itself moves nothing.
    if (position == m_iHotOrder || position == m_iHotOrder + 1) position = -1;
    // The message is sent only when the divider changes. Its handler moves the marker or, for -1,
    // destroys it.
    if (position != m_iHotDivider) SendMessage(HDM_SETHOTDIVIDER, FALSE, position);
}

void CFlatHeaderCtrl::EndDrag(BOOL drop) {
    if (drop) {
        NMHEADER notice{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), HDN_ENDDRAG}, m_iHotIndex, 0, &m_hdiHotItem};
        CWnd* parent = GetParent();
        // A nonzero reply from the parent vetoes the reorder, but the cleanup below still runs.
        const bool vetoed = parent && parent->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
        const int count = GetItemCount();
        if (!vetoed && m_iHotDivider >= 0 && count > 0) {
            std::vector<int> order(static_cast<size_t>(count));
            GetOrderArray(order.data(), count);
            const int from = m_iHotOrder, to = m_iHotDivider;
            const int moved = order[from];
            order.erase(order.begin() + from);
            // Example: with order [a,b,c,d], dragging b (from 1) to divider 3 erases it to give
            // [a,c,d] and inserts it at 2, giving [a,c,b,d]. Dragging c (from 2) to divider 0
            // inserts it at 0.
            order.insert(order.begin() + std::min<int>(from < to ? to - 1 : to, static_cast<int>(order.size())), moved);
            SetOrderArray(count, order.data());
        }
    }
    if (m_pDragWnd) m_pDragWnd->DestroyWindow();  // it deletes itself
    m_pDragWnd = nullptr;
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // Setting the divider to -1 destroys the drop marker. The parent is repainted because its
    // columns may have moved.
    SendMessage(HDM_SETHOTDIVIDER, FALSE, -1);
    Invalidate();
    if (CWnd* parent = GetParent()) parent->Invalidate();
}

// --- Painting ---

void CFlatHeaderCtrl::OnSysColorChange() {
    // The cached colours are refreshed before the native header handles the change.
    ReadSystemColours();
    CHeaderCtrl::OnSysColorChange();
}

void CFlatHeaderCtrl::OnPaint() {
    CPaintDC dc(this);
    // With double buffering, drawing goes to an off-screen CMemDC first.
    if (m_bDoubleBuffer) {
        CMemDC memory(&dc);
        DrawCtrl(&memory);
    } else {
        DrawCtrl(&dc);
    }
}

void CFlatHeaderCtrl::DrawCtrl(CDC* dc) {
    CRect clip, client;
    dc->GetClipBox(&clip);
    GetClientRect(&client);
    // The whole clip box is first filled with the face colour, so the area beyond the last column
    // is left blank.
    dc->FillSolidRect(&clip, m_cr3DFace);
    CFont* oldFont = dc->SelectObject(&m_cfDefault);
    dc->SetTextColor(m_crBtnText);
    dc->SetBkColor(m_cr3DFace);
    CPen shadow(PS_SOLID, 1, m_cr3DShadow), highlight(PS_SOLID, 1, m_cr3DHighLight);
    CPen* oldPen = dc->SelectObject(&shadow);

    const int count = GetItemCount();
    int width = 0;
    // Columns are drawn in display order, and width tracks the rightmost column edge for the outer
    // frame.
    for (int position = 0; position < count; ++position) {
        const int index = OrderToIndex(position);
        wchar_t text[kTextBuffer] = {};
        HDITEM hdi{};
        hdi.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP | HDI_IMAGE | HDI_ORDER;
        hdi.pszText = text;
        hdi.cchTextMax = kTextBuffer;
        GetItem(index, &hdi);
        CRect rect;
        GetItemRect(index, &rect);
        width = std::max(width, static_cast<int>(rect.right));
        // Owner-draw columns are routed to DrawItem(LPDRAWITEMSTRUCT), which draws nothing in this
        // class.
        if (hdi.fmt & HDF_OWNERDRAW) {
            DRAWITEMSTRUCT draw{ODT_HEADER, static_cast<UINT>(GetDlgCtrlID()), static_cast<UINT>(index), ODA_DRAWENTIRE,
                                0, m_hWnd, dc->m_hDC, rect, static_cast<UINT_PTR>(hdi.lParam)};
            DrawItem(&draw);
        } else {
            CRect inner = rect;
            inner.DeflateRect(m_iSpacing, 0);
            DrawItem(dc, inner, &hdi, index == m_iSortColumn, m_bSortAscending);
            // The pressed item is inverted only while the button is held on its body and no drag
            // is running.
            if (m_bHotItemDown && !m_bDragging && index == m_iHotIndex && (m_hdhtiHotItem.flags & HHT_ONHEADER))
                dc->InvertRect(&rect);
        }
        // Each divider is a shadow line and a highlight line, inset 2 pixels at the top and
        // bottom. None is drawn after the last column.
        if (position < count - 1) {
            dc->SelectObject(&shadow);
            dc->MoveTo(rect.right - 1, rect.top + 2);
            dc->LineTo(rect.right - 1, rect.bottom - 2);
            dc->SelectObject(&highlight);
            dc->MoveTo(rect.right, rect.top + 2);
            dc->LineTo(rect.right, rect.bottom - 2);
        }
    }
    // The 3D frame encloses only the columns, up to the rightmost edge.
    if (width > 0) dc->Draw3dRect(0, 0, width, client.Height(), m_cr3DHighLight, m_cr3DShadow);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}

void CFlatHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// Parts are laid out inward from the edges: the image from the left, the bitmap and arrow from the
// right, and the text in the space left over. Each draw routine returns the width it used plus the
// spacing.
void CFlatHeaderCtrl::DrawItem(CDC* dc, CRect rect, LPHDITEM item, BOOL sortColumn, BOOL ascending) {
    const bool image = (item->mask & HDI_IMAGE) && (item->fmt & HDF_IMAGE);
    const bool bitmap = (item->mask & HDI_BITMAP) && (item->fmt & HDF_BITMAP) && item->hbm;
    const bool text = (item->mask & HDI_TEXT) && (item->fmt & HDF_STRING) && item->pszText;
    const bool bitmapOnRight = (item->fmt & HDF_BITMAP_ON_RIGHT) != 0;
    CRect room = rect;
    switch (item->fmt & HDF_JUSTIFYMASK) {
    case HDF_RIGHT:
        if (bitmap && !bitmapOnRight) room.left += DrawBitmap(dc, room, item, FALSE);
        if (image) {
            const int used = DrawImage(dc, room, item, FALSE);
            // An image index that the list cannot draw stops the whole item from being drawn.
            if (used < 0) return;
            room.left += used;
        }
        if (bitmap && bitmapOnRight) room.right -= DrawBitmap(dc, room, item, TRUE);
        if (sortColumn) room.right -= DrawArrow(dc, room, ascending, TRUE);
        if (text) DrawText(dc, room, item);
        break;
    case HDF_CENTER:
        if (image) {
            const int used = DrawImage(dc, room, item, FALSE);
            if (used < 0) return;
            room.left += used;
        }
        if (bitmap) room.right -= DrawBitmap(dc, room, item, TRUE);
        if (sortColumn) room.right -= DrawArrow(dc, room, ascending, TRUE);
        if (text) DrawText(dc, room, item);
        break;
    default: {
        if (image) {
            const int used = DrawImage(dc, room, item, FALSE);
            if (used < 0) return;
            room.left += used;
        }
        if (bitmap) room.right -= DrawBitmap(dc, room, item, TRUE);
        // The text leaves room for the arrow, which follows it.
        CRect textRoom = room;
        if (sortColumn) textRoom.right -= m_sizeArrow.cx + m_iSpacing;
        // In left-aligned columns, the arrow is drawn right after the text's width.
        if (text) room.left += DrawText(dc, textRoom, item);
        if (sortColumn) DrawArrow(dc, room, ascending, FALSE);
        break;
    }
    }
}

int CFlatHeaderCtrl::DrawImage(CDC* dc, CRect rect, LPHDITEM item, BOOL right) {
    CImageList* images = GetImageList();
    // The result is -1 with no image list or an index outside it. Otherwise the image is clipped
    // to the available width.
    if (!images || item->iImage < 0 || item->iImage >= images->GetImageCount()) return -1;
    const int width = std::min(static_cast<int>(m_sizeImage.cx), rect.Width());
    if (width <= 0) return 0;
    const CPoint at(right ? rect.right - width : rect.left, rect.top + (rect.Height() - m_sizeImage.cy) / 2);
    images->Draw(dc, item->iImage, at, ILD_TRANSPARENT);
    return width + m_iSpacing;
}

int CFlatHeaderCtrl::DrawBitmap(CDC* dc, CRect rect, LPHDITEM item, BOOL right) {
    BITMAP bm{};
    if (!::GetObject(item->hbm, sizeof bm, &bm) || bm.bmWidth > rect.Width()) return 0;  // only whole
    CDC source;
    source.CreateCompatibleDC(dc);
    CBitmap* old = source.SelectObject(CBitmap::FromHandle(item->hbm));
    const int x = right ? rect.right - bm.bmWidth : rect.left;
    dc->BitBlt(x, rect.top + (rect.Height() - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
    return bm.bmWidth + m_iSpacing;
}

int CFlatHeaderCtrl::DrawText(CDC* dc, CRect rect, LPHDITEM item) {
    if (rect.Width() <= 0) return 0;
    // The text is cut to 79 characters and ended with an ellipsis if it does not fit. The returned
    // width is never more than the rectangle, plus the spacing.
    const CString text = CString(item->pszText).Left(kTextBuffer - 1);
    UINT align = DT_LEFT;
    if ((item->fmt & HDF_JUSTIFYMASK) == HDF_RIGHT) align = DT_RIGHT;
    else if ((item->fmt & HDF_JUSTIFYMASK) == HDF_CENTER) align = DT_CENTER;
    dc->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | align);
    return std::min(static_cast<int>(dc->GetTextExtent(text).cx), rect.Width()) + m_iSpacing;
}

int CFlatHeaderCtrl::DrawArrow(CDC* dc, CRect rect, BOOL ascending, BOOL right) {
    const int w = m_sizeArrow.cx, h = m_sizeArrow.cy;
    // The arrow is drawn only if its full width fits; otherwise it takes no room.
    if (rect.Width() < w) return 0;
    const int x = right ? rect.right - w : rect.left, y = rect.top + (rect.Height() - h) / 2;
    CPen light(PS_SOLID, 1, m_cr3DHighLight), shade(PS_SOLID, 1, m_cr3DShadow);
    CPen* old = dc->SelectObject(&shade);
    if (ascending) {
        // Pointing up: the left edge in shade, the right edge and the base lit.
        dc->MoveTo(x + w / 2, y);
        dc->LineTo(x, y + h);
        dc->SelectObject(&light);
        dc->MoveTo(x + w / 2, y);
        dc->LineTo(x + w, y + h);
        dc->LineTo(x, y + h);
    } else {
        // Pointing down: the right edge lit, the left edge and the top in shade.
        dc->SelectObject(&light);
        dc->MoveTo(x + w, y);
        dc->LineTo(x + w / 2, y + h);
        dc->SelectObject(&shade);
        dc->LineTo(x, y);
        dc->LineTo(x + w, y);
    }
    dc->SelectObject(old);
    return w + m_iSpacing;
}
