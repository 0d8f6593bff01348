#pragma once
// CFlatHeaderCtrl: the editable list's column header, subclassing the list's
// own header window. It paints flat (with a sort arrow on the sort column),
// keeps an extension per column (style bits, minimum and maximum width,
// tooltip), limits column sizing to those widths, can spread its parent's
// width over the columns, shows a tooltip per column, and drags columns
// itself with a picture of the column (CFHDragWnd) and a drop marker
// (CFHDropWnd):
//
//   CFlatHeaderCtrl header;
//   header.SubclassWindow(list.GetHeaderCtrl()->m_hWnd);
//   header.ModifyProperty(FH_PROPERTY_ENABLETOOLTIPS, TRUE);
//   header.SetSortColumn(1, TRUE);

#include "AfxWin.h"

class CFHDragWnd;
class CFHDropWnd;

// The extension of one header item.
struct _HDITEMEX {
    int nStyle = 0;
    int iMinWidth = 0;
    int iMaxWidth = 0;  // 0 or less: no maximum (16384)
    CString strToolTip;
};

// Item style bits of an extension.
enum : int {
    HDF_EX_AUTOWIDTH = 0x0001,     // the width becomes the content width when the extension is set
    HDF_EX_INCLUDESORT = 0x0002,   // the content width counts the sort arrow
    HDF_EX_FIXEDWIDTH = 0x0004,    // the divider cannot be dragged; minimum = maximum = the width
    HDF_EX_TOOLTIP = 0x0008,
    HDF_EX_DRAGOUTSIDE = 0x0010,   // dragged outside the header, the drop result is 2
};

// Properties of ModifyProperty.
enum : WPARAM {
    FH_PROPERTY_SPACING = 1,
    FH_PROPERTY_ARROW = 2,            // low word width, high word height
    FH_PROPERTY_STATICBORDER = 3,
    FH_PROPERTY_DONTDROPCURSOR = 4,   // a cursor resource of the module, 0 for the system's "no"
    FH_PROPERTY_DROPTARGET = 5,       // a window handle
    FH_PROPERTY_ENABLETOOLTIPS = 6,
    FH_PROPERTY_AUTOSIZE = 7,         // 1 sizes every column at once
};

// Drop results of a column drag.
enum : int {
    FHDRAGRESULT_NOWHERE = -1,
    FHDRAGRESULT_REORDER = 0,
    FHDRAGRESULT_DROPTARGET = 1,
    FHDRAGRESULT_DRAGOUTSIDE = 2,
};

// One column as AutoSize works on it.
struct structFHAutoSize {
    int iItem = 0;
    int iWidth = 0;
    int iMinWidth = 0;
    int iMaxWidth = 0;
};

class CFlatHeaderCtrl : public CHeaderCtrl {
    friend class CFHDragWnd;

public:
    CFlatHeaderCtrl();
    ~CFlatHeaderCtrl() override;

    // False for an unknown property; else repaints and true.
    BOOL ModifyProperty(WPARAM property, LPARAM value);
    // False when the item has no extension; a fixed-width item's minimum and
    // maximum are its current width.
    BOOL GetItemEx(int item, _HDITEMEX* extension) const;
    // False when there is no such item; applies the width the extension asks.
    BOOL SetItemEx(int item, const _HDITEMEX* extension);
    int GetItemStyle(int item) const;
    BOOL SetItemStyle(int item, int style);
    // Spreads the parent's client width over the columns after the item's
    // display position (item -1: over all of them).
    void AutoSize(int item);
    void SetSortColumn(int item, BOOL ascending);
    int GetSortColumn(BOOL* ascending = nullptr) const;
    // -1 for the natural height.
    void SetFixedHeight(int height) { m_iFixedHeight = height; }
    int GetHeight() const;
    int GetDropResult() const { return m_iDropResult; }
    BOOL IsAutoSizing() const { return m_bAutoSizing; }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;

protected:
    void PreSubclassWindow() override;
    // The owner-draw hook: draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    // Draws one item in the rectangle: its image, bitmap, text and (on the sort
    // column) the sort arrow, placed by its justification.
    virtual void DrawItem(CDC* dc, CRect rect, LPHDITEM item, BOOL sortColumn, BOOL ascending);

    LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetHotDivider(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    BOOL OnToolTipText(UINT id, NMHDR* notice, LRESULT* result);
    LRESULT OnNcHitTest(CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnPaint();
    void OnSysColorChange();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnCancelMode();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DrawCtrl(CDC* dc);
    int DrawImage(CDC* dc, CRect rect, LPHDITEM item, BOOL right);
    int DrawBitmap(CDC* dc, CRect rect, LPHDITEM item, BOOL right);
    int DrawText(CDC* dc, CRect rect, LPHDITEM item);
    int DrawArrow(CDC* dc, CRect rect, BOOL ascending, BOOL right);
    int ContentWidth(int item, BOOL withArrow);
    // Reads the item under a point into the hot-item members; its index, -1 when none.
    int HitTest(CPoint point);
    int DisplayPosition(int item) const;
    void ReadSystemColours();
    void BeginDrag(CPoint point);
    void DragTo(CPoint point);
    void EndDrag(BOOL drop);
    int PositionAt(CPoint screen) const;

    int m_bDoubleBuffer = 1;
    int m_iSpacing = 6;
    CSize m_sizeImage;
    CSize m_sizeArrow{8, 8};
    int m_bStaticBorder = 0;
    UINT m_nDontDropCursor = 0;
    HWND m_hDropTarget = nullptr;
    CRect m_rcDropTarget;
    int m_iDropResult = 0;

    int m_iHotIndex = -1;
    int m_iHotOrder = 0;
    int m_bResizing = 0;
    HDHITTESTINFO m_hdhtiHotItem{};
    HDITEM m_hdiHotItem{};
    wchar_t m_szHotItemText[80] = {};
    _HDITEMEX m_hditemexHotItem;

    int m_bAutoSize = 0;
    int m_bAutoSizing = 0;
    int m_bTracking = 0;
    CArray<int, int> m_arrayAutoSizeWidths;
    int m_iHotDivider = -1;
    COLORREF m_crHotDivider = RGB(255, 0, 0);
    CFHDropWnd* m_pDropWnd = nullptr;

    int m_bHotItemDown = 0;
    int m_bDragging = 0;
    CFHDragWnd* m_pDragWnd = nullptr;
    UINT m_nClickFlags = 0;
    CPoint m_ptClickPoint;

    int m_bSortAscending = 0;
    int m_iSortColumn = -1;
    CArray<_HDITEMEX> m_arrayHdrItemEx;

    COLORREF m_cr3DHighLight = 0, m_cr3DShadow = 0, m_cr3DFace = 0, m_crBtnText = 0;
    CFont m_cfDefault;
    int m_iFixedHeight = -1;
};
