/*
 * Maps each call to one message on the control's window, with the arguments cast into WPARAM and
 * LPARAM and the result cast back, so every wrapper returns what the control answers. Structures
 * such as HDITEM, LVITEM and LVCOLUMN go to the control by pointer, so the caller fills their mask
 * fields and, for reads, their text buffers. CImageList differs from the controls: it holds a
 * handle and deletes it when destroyed. The controls' SetImageList and GetImageList hand back
 * image lists through CImageList::FromHandle, which does not own them, so they are never deleted
 * through those pointers.
 */
#pragma once
// The common-control classes: the report list and its column header. Like
// the other controls, each only sends its window the control's messages, so
// a dialog item can be used through any of them.
//
//   CListCtrl list;                       // bound to a "SysListView32" dialog item
//   list.InsertColumn(0, L"比例", LVCFMT_LEFT, 50);
//   list.InsertItem(0, L"300");
//   list.SetItemText(0, 1, L"4.5");
//
// A list with LVS_EDITLABELS edits the cell a click lands on: it asks its
// parent with LVN_BEGINLABELEDIT (a nonzero answer refuses), lays an edit box
// over the cell, and on Enter or the box losing the focus asks again with
// LVN_ENDLABELEDIT (Esc: a null text); a nonzero answer stores the text.

#include "AfxControls.h"
#include "CommCtrl.h"
#include "OleDateTime.h"

// A strip of images of one size, owned unless detached.
class CImageList : public CObject {
public:
    // The owned handle, null when the object holds no list; Detach returns it and leaves null
    // here, so the caller takes it over.
    HIMAGELIST m_hImageList = nullptr;

    CImageList() = default;
    ~CImageList() override { DeleteImageList(); }
    // Copying is deleted because each copy's destructor would delete the same handle.
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach() { return std::exchange(m_hImageList, nullptr); }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }
    // A wrapper that does not own the list, kept for the process.
    static CImageList* FromHandle(HIMAGELIST list);

    // A null CBitmap pointer becomes a null HBITMAP, so an image can be added without a mask;
    // ImageList_Add returns the index of the first new image, or -1 when it fails.
    int Add(CBitmap* image, CBitmap* mask) {
        return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr, mask ? static_cast<HBITMAP>(*mask) : nullptr);
    }
    int Add(CBitmap* image, COLORREF) { return Add(image, static_cast<CBitmap*>(nullptr)); }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL GetImageInfo(int index, IMAGEINFO* info) const { return ImageList_GetImageInfo(m_hImageList, index, info); }
    // A null dc passes a null HDC to ImageList_Draw.
    BOOL Draw(CDC* dc, int index, POINT at, UINT style) {
        return ImageList_Draw(m_hImageList, index, dc ? dc->m_hDC : nullptr, at.x, at.y, style);
    }
};

// Wraps a header control, such as the one GetHeaderCtrl returns for a report list. Items are
// addressed by index, and OrderToIndex and the order arrays translate between index and position
// on screen.
class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)

public:
    int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
    int InsertItem(int index, HDITEM* item) {
        return static_cast<int>(SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(index))); }
    BOOL GetItem(int index, HDITEM* item) const {
        return static_cast<BOOL>(SendMessage(HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(int index, HDITEM* item) {
        return static_cast<BOOL>(SendMessage(HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    BOOL GetItemRect(int index, LPRECT rect) const {
        return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
    }
    // Takes a position as the user sees it after columns were dragged and gives the item index
    // shown there.
    int OrderToIndex(int order) const { return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(order))); }
    BOOL GetOrderArray(int* order, int count = -1) const;
    BOOL SetOrderArray(int count, int* order) {
        return static_cast<BOOL>(SendMessage(HDM_SETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
    }
    int HitTest(LPHDHITTESTINFO info) { return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
    BOOL Layout(HDLAYOUT* layout) { return static_cast<BOOL>(SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout))); }
    // HDM_SETIMAGELIST answers with the list that was set before, which comes back as a wrapper
    // that does not own it. A null list clears the header's list.
    CImageList* SetImageList(CImageList* list) {
        return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr))));
    }
    CImageList* GetImageList() const {
        return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST)));
    }
    // TRUE tells the header that lParam is a point, packed by MAKELPARAM with x in the low word
    // and y in the high word, so each must fit in 16 bits. For example, (120, 8) is sent as
    // 0x00080078.
    int SetHotDivider(CPoint screen) { return static_cast<int>(SendMessage(HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(screen.x, screen.y))); }
    // FALSE tells the header that lParam is a divider index, not a point.
    int SetHotDivider(int position) { return static_cast<int>(SendMessage(HDM_SETHOTDIVIDER, FALSE, position)); }
};

// Wraps a list view. Cells are addressed by item row and subItem column, and subItem 0 is the
// item's own label. Scrolling, drawing and editing are all delegated to the control.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)

public:
    // Items and cells.
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // The control answers with the index it actually used, which can differ from item.iItem in a
    // sorted list, or -1 on failure.
    int InsertItem(const LVITEM* item) { return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item))); }
    int InsertItem(int item, LPCTSTR text);
    int InsertItem(int item, LPCTSTR text, int image);
    int InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM data);
    BOOL DeleteItem(int item) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    BOOL GetItem(LVITEM* item) const { return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item))); }
    BOOL SetItem(const LVITEM* item) { return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item))); }
    BOOL SetItem(int item, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask, LPARAM data);
    BOOL SetItemText(int item, int subItem, LPCTSTR text);
    CString GetItemText(int item, int subItem) const;
    int GetItemText(int item, int subItem, LPTSTR buffer, int size) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    BOOL SetItemState(int item, LVITEM* info) {
        return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(info)));
    }
    UINT GetItemState(int item, UINT mask) const {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
    }
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    // The flags go in the low word of lParam. An item of -1 searches from the start, so
    // GetNextItem(-1, LVNI_SELECTED) gives the first selected row, or -1 when there is none.
    int GetNextItem(int item, int flags) const {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(item), MAKELPARAM(static_cast<DWORD>(flags), 0)));
    }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    int GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
    int SetSelectionMark(int item) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, item)); }
    // Sorts by the items' values; compare answers negative, zero or positive.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR context) {
        // LVM_SORTITEMS takes the context in wParam and the function in lParam, the reverse of
        // this method's order. compare receives two items' lParam values plus the context.
        return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, context, reinterpret_cast<LPARAM>(compare)));
    }

    // Columns.
    int InsertColumn(int column, const LVCOLUMN* info) {
        // Returns the new column's index, or -1 when the insert fails.
        return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)));
    }
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column))); }
    BOOL GetColumn(int column, LVCOLUMN* info) const {
        return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)));
    }
    BOOL SetColumn(int column, const LVCOLUMN* info) {
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)));
    }
    int GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))); }
    BOOL SetColumnWidth(int column, int width) {
        // Only the low 16 bits of width reach the list, because MAKELPARAM packs it with a zero
        // high word.
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(static_cast<DWORD>(width), 0)));
    }
    CHeaderCtrl* GetHeaderCtrl() const;
    BOOL GetColumnOrderArray(int* order, int count = -1) const;
    BOOL SetColumnOrderArray(int count, int* order) {
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
    }

    // Styles.
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    // With wParam 0 no mask is given, so every extended style is replaced by style. To add one
    // style, OR it with GetExtendedStyle() first. The return value is the previous set of styles.
    DWORD SetExtendedStyle(DWORD style) { return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style)); }

    // Geometry, scrolling and hit tests, in client coordinates.
    BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
    BOOL GetSubItemRect(int item, int subItem, int code, CRect& rect) const;
    // The caller sets info->pt in client coordinates; the control fills in the flags and returns
    // the item index, or -1 when no item is hit.
    int HitTest(LVHITTESTINFO* info) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    // Like HitTest, but the control also fills info->iSubItem, which gives the column a point
    // falls in.
    int SubItemHitTest(LPLVHITTESTINFO info) {
        return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }
    // With partialOk nonzero, an item that is already partly visible is left where it is instead
    // of being scrolled fully into view.
    BOOL EnsureVisible(int item, BOOL partialOk) {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk));
    }
    // cx scrolls horizontally and cy vertically; both are packed into the message's two
    // parameters.
    BOOL Scroll(CSize size) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy)); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
    // Only marks rows first through last for repainting; they are drawn on the next paint, not
    // during this call.
    BOOL RedrawItems(int first, int last) {
        return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), last));
    }

    // which selects the list slot, such as LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE. The list set
    // before in that slot comes back as a wrapper that does not own it.
    CImageList* SetImageList(CImageList* list, int which) {
        return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
            SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr))));
    }
    CImageList* GetImageList(int which) const {
        return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(which))));
    }

    // Editing: the list's own edit box over column 0 of an item, or null.
    CEdit* EditLabel(int item);
    CEdit* GetEditControl() const;
};

// The drop-down calendar of a date picker, while it is down.
class CMonthCalCtrl : public CWnd {
    DECLARE_DYNAMIC(CMonthCalCtrl)

public:
    BOOL GetCurSel(SYSTEMTIME* day) const { return static_cast<BOOL>(SendMessage(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(day))); }
    BOOL SetCurSel(const SYSTEMTIME* day) { return static_cast<BOOL>(SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(day))); }
};

// A date picker ("SysDateTimePick32"): its text is the date's long form.
class CDateTimeCtrl : public CWnd {
    // The window text is the date's long form, so code that reads the text gets a formatted date.
    // GetTime and SetTime are the way to read and set the date itself.
    DECLARE_DYNAMIC(CDateTimeCtrl)

public:
    // Created with no extended style and no text; DATETIMEPICK_CLASS names the date-picker window
    // class.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateEx(0, DATETIMEPICK_CLASS, nullptr, style, rect, parent, id);
    }
    // GDT_VALID with the date, GDT_NONE when unset.
    DWORD GetTime(SYSTEMTIME* time) const {
        return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
    }
    // A date picker without a date gives a null value.
    BOOL GetTime(COleDateTime& time) const;
    BOOL SetTime(const SYSTEMTIME* time) {
        // A null time sends GDT_NONE, which clears the date. The picker only takes that when it
        // was created with DTS_SHOWNONE.
        return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, time ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(time)));
    }
    BOOL SetTime(const COleDateTime& time);
    CMonthCalCtrl* GetMonthCalCtrl() const {
        // The handle exists only while the calendar is down, so the returned pointer should not be
        // kept past the drop-down.
        return static_cast<CMonthCalCtrl*>(FromHandle(reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL))));
    }
};
