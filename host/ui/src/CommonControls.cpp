// The report list and header classes: thin wrappers over their messages.

#include "AfxCmn.h"

#include <map>

// Wraps the image list, date-time picker, header and report list controls. Each method either
// calls a native function or packs its arguments into the LVITEM, LVCOLUMN or hit-test record that
// the matching message expects, then sends it to the control's window. The convenience overloads
// of InsertItem, SetItem and SetItemState all funnel into the overloads that take a record, and
// the string form of GetItemText calls its buffer form repeatedly. CImageList holds at most one
// handle at a time. Header and edit windows returned by the list control are turned into wrapper
// objects through FromHandle.
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    // A wrapper holds at most one list, so DeleteImageList must come before creating another;
    // Attach keeps the same rule.
    if (m_hImageList) return FALSE;
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    // The member is cleared before the destroy call, so the wrapper is empty afterwards whatever
    // that call returns, and a second call returns FALSE.
    return ImageList_Destroy(std::exchange(m_hImageList, nullptr));
}

BOOL CImageList::Attach(HIMAGELIST list) {
    if (m_hImageList || !list) return FALSE;
    m_hImageList = list;
    return TRUE;
}

CImageList* CImageList::FromHandle(HIMAGELIST list) {
    if (!list) return nullptr;
    // Keeps one wrapper per handle, so a repeated handle returns the same object; neither the map
    // nor the wrappers it holds are freed here.
    static auto& wrappers = *new std::map<HIMAGELIST, CImageList*>;
    // For a new handle, operator[] inserts a null entry, which the next lines fill in.
    CImageList*& w = wrappers[list];
    if (!w) {
        w = new CImageList;
        w->m_hImageList = list;
    }
    return w;
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& time) const {
    SYSTEMTIME t{};
    const DWORD result = GetTime(&t);
    // Maps the picker's result onto the date's status: GDT_NONE becomes null and any other failure
    // becomes invalid; only GDT_VALID returns TRUE.
    if (result == GDT_VALID) time = COleDateTime(t);
    else time.SetStatus(result == GDT_NONE ? COleDateTime::null : COleDateTime::invalid);
    return result == GDT_VALID;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& time) {
    SYSTEMTIME t{};
    // A null date is passed on as a null time pointer; a date that cannot convert to SYSTEMTIME
    // returns FALSE without touching the control.
    if (time.GetStatus() == COleDateTime::null) return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
    return time.GetAsSystemTime(t) ? SetTime(&t) : FALSE;
}

BOOL CHeaderCtrl::GetOrderArray(int* order, int count) const {
    // A negative count means all columns, taken from GetItemCount, so order must have room for
    // that many entries.
    if (count < 0) count = GetItemCount();
    return static_cast<BOOL>(SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}

int CListCtrl::InsertItem(int item, LPCTSTR text) { return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0); }

int CListCtrl::InsertItem(int item, LPCTSTR text, int image) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
}

int CListCtrl::InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM data) {
    LVITEM info{};
    info.mask = mask;
    info.iItem = item;
    // The const_cast is needed only to fit the record's non-const text field.
    info.pszText = const_cast<LPWSTR>(text);
    info.state = state;
    info.stateMask = stateMask;
    info.iImage = image;
    info.lParam = data;
    return InsertItem(&info);
}

BOOL CListCtrl::SetItem(int item, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask,
                        LPARAM data) {
    // The mask decides which of the following fields the control applies; the others are ignored.
    LVITEM info{};
    info.mask = mask;
    info.iItem = item;
    info.iSubItem = subItem;
    info.pszText = const_cast<LPWSTR>(text);
    info.iImage = image;
    info.state = state;
    info.stateMask = stateMask;
    info.lParam = data;
    return SetItem(&info);
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
    LVITEM info{};
    // LVM_SETITEMTEXT takes the row from wParam and reads only the column and text from the
    // record, so no mask is set.
    info.iSubItem = subItem;
    info.pszText = const_cast<LPWSTR>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    // Grows the buffer until the text fits, as the native call is used.
    for (int size = 256;; size *= 2) {
        std::wstring buffer(static_cast<size_t>(size), L'\0');
        const int n = GetItemText(item, subItem, buffer.data(), size);
        // The returned length excludes the terminator, and a result of size - 1 means the text may
        // have been cut off. Example: a 300-character text returns 255 at size 256, then 300 at
        // 512, which is kept.
        if (n < size - 1) return CString(buffer.c_str(), n);
    }
}

int CListCtrl::GetItemText(int item, int subItem, LPTSTR buffer, int size) const {
    LVITEM info{};
    info.iSubItem = subItem;
    info.pszText = buffer;
    // cchTextMax caps the copy, terminator included.
    info.cchTextMax = size;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    LVITEM info{};
    info.state = state;
    info.stateMask = mask;
    return SetItemState(item, &info);
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    // LVIF_PARAM is the only mask bit, so only lParam changes; the zero text, image and state
    // arguments are not applied.
    return SetItem(item, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
    LVITEM info{};
    info.mask = LVIF_PARAM;
    info.iItem = item;
    // A failed lookup, such as a row out of range, returns 0, the same as stored data of 0.
    return GetItem(&info) ? static_cast<DWORD_PTR>(info.lParam) : 0;
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
    LVCOLUMN info{};
    info.mask = LVCF_TEXT | LVCF_FMT;
    info.pszText = const_cast<LPWSTR>(heading);
    info.fmt = format;
    // Passing -1 for width or subItem leaves that field out of the mask, so the control never
    // receives it.
    if (width != -1) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    if (subItem != -1) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    return InsertColumn(column, &info);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    return static_cast<CHeaderCtrl*>(FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}

BOOL CListCtrl::GetColumnOrderArray(int* order, int count) const {
    if (count < 0) {
        CHeaderCtrl* header = GetHeaderCtrl();
        // Without a header, the count falls back to 0.
        count = header ? header->GetItemCount() : 0;
    }
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
    if (!rect) return FALSE;
    // LVM_GETITEMRECT reads which part to measure from left on input, then overwrites the whole
    // rect with the result.
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int code, CRect& rect) const {
    // On input, LVM_GETSUBITEMRECT takes the column in top and the part code in left.
    rect.top = subItem;
    rect.left = code;
    return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect)));
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    // Only the point is input; the control's flags are copied out when the caller asks for them.
    LVHITTESTINFO info{point, 0, -1, 0};
    const int item = HitTest(&info);
    if (flags) *flags = info.flags;
    return item;
}

CEdit* CListCtrl::EditLabel(int item) {
    return static_cast<CEdit*>(FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELW, static_cast<WPARAM>(item)))));
}

CEdit* CListCtrl::GetEditControl() const {
    return static_cast<CEdit*>(FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL))));
}
