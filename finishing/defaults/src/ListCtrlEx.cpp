/*
 * A report-view list that edits its cells in place: it opens an editor window over one cell, hears
 * the editor's end through WM_INPLACEEDIT, asks its own parent to accept the text and writes it
 * into the cell. The edited or keyboard-focused cell is the focused row with m_iFocusColumn, a
 * display position that columnAt turns into a column index. An optional number column at real
 * column 0 holds each row's place counting from 1; public row and column methods pass column
 * indices through shifted and unshifted, and renumber keeps the numbers in step. m_arraySortItem
 * holds one sort entry per real column for header clicks, and in keyboard mode custom draw paints
 * the focus cell.
 */
#include "ListCtrlEx.h"

#include <algorithm>
#include <vector>

#include "InPlaceButton.h"
#include "InPlaceComboBox.h"
#include "InPlaceDateTimeCtrl.h"
#include "InPlaceEdit.h"
#include "InPlaceEditInfo.h"
#include "WinCrt.h"

BEGIN_MESSAGE_MAP(CListCtrlEx, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY(HDN_ITEMCLICKA, 0, OnHeaderItemClick)
    ON_NOTIFY(HDN_ITEMCLICKW, 0, OnHeaderItemClick)
    ON_MESSAGE(WM_INPLACEEDIT, OnInPlaceEdit)
END_MESSAGE_MAP()

namespace {

// Editor windows' control ids.
constexpr UINT kEditId = 10001;
constexpr UINT kComboId = 10002;
constexpr UINT kButtonId = 10003;
constexpr UINT kDateId = 10004;
// A column narrower than this cannot take an editor.
constexpr int kNarrowest = 5;

// Rows count from 1 here: row 0 shows "1".
CString numberText(int row) {
    CString text;
    text.Format(L"%d", row + 1);
    return text;
}

// Recovers the SortContext whose address Sort passes to SortItems.
const SortContext& contextOf(LPARAM context) { return *reinterpret_cast<const SortContext*>(context); }

// Texts without regard to case; the direction by the order of the arguments.
int compareText(LPARAM first, LPARAM second, LPARAM context) {
    const SortContext& c = contextOf(context);
    // first and second are row places put into the item data by Sort, and c.column is a real list
    // column, so the base GetItemText is read without shifting.
    const CString a = c.list->CListCtrl::GetItemText(static_cast<int>(first), c.column);
    const CString b = c.list->CListCtrl::GetItemText(static_cast<int>(second), c.column);
    return c.ascending ? _wcsicmp(a, b) : _wcsicmp(b, a);
}

// Numbers, a text that is none counting 0. Equal values never answer "equal":
// the list's sort only asks whether the second goes before the first.
int compareNumber(LPARAM first, LPARAM second, LPARAM context) {
    const SortContext& c = contextOf(context);
    const double a = _wtof(c.list->CListCtrl::GetItemText(static_cast<int>(first), c.column));
    const double b = _wtof(c.list->CListCtrl::GetItemText(static_cast<int>(second), c.column));
    // Ascending, 2 against 10 gives -1, 10 against 2 gives 1, and 5 against 5 gives -1.
    if (c.ascending) return a > b ? 1 : -1;
    return a < b ? 1 : -1;
}

}  // namespace

// An editor still open is destroyed and deleted with the list.
CListCtrlEx::~CListCtrlEx() { DestroyEditor(); }

void CListCtrlEx::PreSubclassWindow() {
    // Forced to report view without the list's own label editing, since cells are edited by the
    // editor windows below.
    ModifyStyle(LVS_EDITLABELS | LVS_TYPEMASK, LVS_REPORT);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT |
                     LVS_EX_FLATSB | LVS_EX_INFOTIP);
    // The list's header is its child with id 0; subclassing it lets m_header work on it.
    if (HWND header = ::GetDlgItem(m_hWnd, 0)) m_header.SubclassWindow(header);
    if (m_nFlags & LVEX_HEADERTIPS) m_header.ModifyProperty(FH_PROPERTY_ENABLETOOLTIPS, TRUE);
    CListCtrl::PreSubclassWindow();
}

// --- Columns, rows and cells ---

int CListCtrlEx::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
    LVCOLUMN description{};
    description.mask = LVCF_TEXT | LVCF_FMT;
    description.pszText = const_cast<LPWSTR>(heading);
    description.fmt = format;
    // -1 for width or subItem leaves that field out of the mask.
    if (width != -1) {
        description.mask |= LVCF_WIDTH;
        description.cx = width;
    }
    if (subItem != -1) {
        description.mask |= LVCF_SUBITEM;
        description.iSubItem = subItem;
    }
    return InsertColumn(column, &description);
}

int CListCtrlEx::InsertColumn(int column, const LVCOLUMN* description) {
    if (!description) return -1;
    // Inserting at caller column 0 first puts the number column at real column 0, with its own
    // sort entry and a fixed automatic width.
    if ((m_nFlags & LVEX_NUMBERCOLUMN) && column == 0) {
        LVCOLUMN number{};
        number.mask = LVCF_TEXT | LVCF_FMT;
        number.fmt = LVCFMT_LEFT;
        number.pszText = const_cast<LPWSTR>(static_cast<LPCTSTR>(m_strNumberTitle));
        if (CListCtrl::InsertColumn(0, &number) == 0) {
            m_arraySortItem.InsertAt(0, _SORTITEM());
            m_header.SetItemStyle(0, HDF_EX_AUTOWIDTH | HDF_EX_FIXEDWIDTH);
            if (m_nFlags & LVEX_HEADERTIPS) SetColumnTip(0, m_strNumberTitle);
        }
    }
    const int at = CListCtrl::InsertColumn(shifted(column), description);
    if (at < 0) return -1;
    // The sort array follows real columns, so an index past its end appends.
    m_arraySortItem.InsertAt(std::min<INT_PTR>(at, m_arraySortItem.GetSize()), _SORTITEM());
    if ((m_nFlags & LVEX_HEADERTIPS) && (description->mask & LVCF_TEXT)) SetColumnTip(at, description->pszText);
    // Answers in the caller's column numbering, or -1 on failure.
    return unshifted(at);
}

void CListCtrlEx::renumber(int from) {
    if (!(m_nFlags & LVEX_NUMBERCOLUMN)) return;
    // Rewrites every number from the given row to the end; from 2, rows 2 and 3 show "3" and "4".
    for (int row = std::max(from, 0); row < GetItemCount(); ++row) CListCtrl::SetItemText(row, 0, numberText(row));
}

int CListCtrlEx::InsertItem(const LVITEM* item) {
    if (!item) return -1;
    if (!(m_nFlags & LVEX_NUMBERCOLUMN)) return CListCtrl::InsertItem(item);
    LVITEM numbered = *item;
    // The number is made for the requested row; if the list places the row elsewhere, renumber
    // below corrects it.
    const CString number = numberText(item->iItem);
    numbered.mask |= LVIF_TEXT;
    numbered.pszText = const_cast<LPWSTR>(static_cast<LPCTSTR>(number));
    const int at = CListCtrl::InsertItem(&numbered);
    if (at < 0) return -1;
    // The caller's text belongs to its first column, which is real column 1 here.
    if ((item->mask & LVIF_TEXT) && item->pszText) CListCtrl::SetItemText(at, 1, item->pszText);
    // Its own number when the list placed it elsewhere, and the rows after it.
    renumber(at);
    return at;
}

int CListCtrlEx::InsertItem(int row, LPCTSTR text) { return InsertItem(LVIF_TEXT, row, text, 0, 0, 0, 0); }

int CListCtrlEx::InsertItem(int row, LPCTSTR text, int image) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, row, text, 0, 0, image, 0);
}

int CListCtrlEx::InsertItem(UINT mask, int row, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM data) {
    LVITEM item{};
    item.mask = mask;
    item.iItem = row;
    item.pszText = const_cast<LPWSTR>(text);
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = data;
    return InsertItem(&item);
}

BOOL CListCtrlEx::SetItemText(int row, int column, LPCTSTR text) { return CListCtrl::SetItemText(row, shifted(column), text); }

BOOL CListCtrlEx::SetItem(const LVITEM* item) {
    if (!item) return FALSE;
    LVITEM moved = *item;
    moved.iSubItem = shifted(item->iSubItem);
    return CListCtrl::SetItem(&moved);
}

BOOL CListCtrlEx::SetItem(int row, int column, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask, LPARAM data) {
    return CListCtrl::SetItem(row, shifted(column), mask, text, image, state, stateMask, data);
}

CString CListCtrlEx::GetItemText(int row, int column) const { return CListCtrl::GetItemText(row, shifted(column)); }

int CListCtrlEx::GetItemText(int row, int column, LPTSTR buffer, int size) const {
    return CListCtrl::GetItemText(row, shifted(column), buffer, size);
}

BOOL CListCtrlEx::DeleteItem(int row) {
    if (!CListCtrl::DeleteItem(row)) return FALSE;
    // Rows after the deleted one move up, so their numbers are rewritten.
    renumber(row);
    return TRUE;
}

int CListCtrlEx::RemoveRow(int row) {
    // -1 means the first selected row.
    if (row == -1) row = GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= GetItemCount()) return -1;
    const UINT kept = GetItemState(row, LVIS_FOCUSED | LVIS_SELECTED);
    DeleteItem(row);
    // The focus and selection pass to the row that took its place, or to the new last row when the
    // last was removed: with 3 rows, removing row 2 moves them to row 1.
    const int next = row < GetItemCount() ? row : row - 1;
    if (next >= 0) {
        SetFocus();
        EnsureVisible(next, FALSE);
        SetItemState(next, kept, LVIS_FOCUSED | LVIS_SELECTED);
    }
    return row;
}

int CListCtrlEx::MoveRowUp(int row) { return MoveRow(row, -1); }
int CListCtrlEx::MoveRowDown(int row) { return MoveRow(row, 1); }

int CListCtrlEx::MoveRow(int row, int by) {
    if (row == -1) row = GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= GetItemCount()) return -1;
    // Clamped: moving row 0 up leaves target 0, so nothing is swapped and the row only gets the
    // focus again.
    const int target = std::clamp(row + by, 0, GetItemCount() - 1);
    const UINT states = LVIS_FOCUSED | LVIS_SELECTED;
    const UINT moving = GetItemState(row, states), staying = GetItemState(target, states);
    if (target != row) {
        // The row numbers stay in their places.
        for (int column = (m_nFlags & LVEX_NUMBERCOLUMN) ? 1 : 0; column < GetColumnCount(); ++column) {
            const CString a = CListCtrl::GetItemText(row, column), b = CListCtrl::GetItemText(target, column);
            CListCtrl::SetItemText(row, column, b);
            CListCtrl::SetItemText(target, column, a);
        }
        // Focus and selection states are swapped too, so they follow the moved texts.
        SetItemState(row, staying, states);
    }
    SetFocus();
    EnsureVisible(target, FALSE);
    SetItemState(target, moving, states);
    return row;
}

// --- Sorting ---

BOOL CListCtrlEx::Sort(int column, PFNLVCOMPARE compare, BOOL ascending, bool renumbered) {
    // Comparisons get the rows' places before the sort as their values.
    const int count = GetItemCount();
    // Each row's data is saved and replaced by its row index, since SortItems hands item data to
    // the compare function and the comparers read texts by that index.
    std::vector<DWORD_PTR> values(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        values[row] = GetItemData(row);
        SetItemData(row, static_cast<DWORD_PTR>(row));
    }
    SortContext context{this, column, ascending};
    const BOOL sorted = SortItems(compare, reinterpret_cast<DWORD_PTR>(&context));
    for (int row = 0; row < count; ++row) {
        // A row whose data differs from its place has moved and carries its old number: rows B, A
        // sorted put A at row 0 with data 1, so its number is rewritten as "1".
        if (renumbered && (m_nFlags & LVEX_NUMBERCOLUMN) && GetItemData(row) != static_cast<DWORD_PTR>(row))
            CListCtrl::SetItemText(row, 0, numberText(row));
        // Values go back by place: no caller here keeps any.
        SetItemData(row, values[row]);
    }
    return sorted;
}

BOOL CListCtrlEx::SortByColumn(int column, int type, BOOL ascending) {
    // Only text and number sorts; any other type fails.
    if (type != LVEX_SORTTEXT && type != LVEX_SORTNUMBER) return FALSE;
    return Sort(column, type == LVEX_SORTTEXT ? compareText : compareNumber, ascending, true);
}

BOOL CListCtrlEx::SortByCallback(int column, PFNLVCOMPARE compare, BOOL ascending) {
    // Callback sorts leave the numbers where they moved.
    return compare ? Sort(column, compare, ascending, false) : FALSE;
}

BOOL CListCtrlEx::SortColumn(int column, BOOL ascending) {
    if (column < 0 || column >= m_arraySortItem.GetSize()) return FALSE;
    const _SORTITEM& entry = m_arraySortItem[column];
    // The entry's type chooses the sort; LVEX_NOSORT and unknown types fail.
    if (entry.nType == LVEX_CALLBACK) return SortByCallback(column, entry.pfnCompare, ascending);
    if (entry.nType == LVEX_SORTTEXT || entry.nType == LVEX_SORTNUMBER) return SortByColumn(column, entry.nType, ascending);
    return FALSE;
}

BOOL CListCtrlEx::SetColumnSortType(int column, int type) {
    if (column < 0 || column >= m_arraySortItem.GetSize()) return FALSE;
    m_arraySortItem[column].nType = type;
    return TRUE;
}

BOOL CListCtrlEx::SetColumnSortCallback(int column, PFNLVCOMPARE compare) {
    if (!compare || column < 0 || column >= m_arraySortItem.GetSize()) return FALSE;
    m_arraySortItem[column].nType = LVEX_CALLBACK;
    m_arraySortItem[column].pfnCompare = compare;
    return TRUE;
}

void CListCtrlEx::OnHeaderItemClick(NMHDR* notice, LRESULT* result) {
    const auto* click = reinterpret_cast<NMHEADER*>(notice);
    const int column = click->iItem;
    // Taking the focus into the header ends any open edit through the editor's loss of focus.
    m_header.SetFocus();
    // Only left clicks on sortable columns other than the number column sort; the stored direction
    // flips after each sort, so the next click reverses it.
    if (click->iButton == 0 && !isNumberColumn(column) && column >= 0 && column < m_arraySortItem.GetSize() &&
        m_arraySortItem[column].nType != LVEX_NOSORT) {
        _SORTITEM& entry = m_arraySortItem[column];
        m_header.SetSortColumn(column, entry.nNextDirection);
        SortColumn(column, entry.nNextDirection);
        entry.nNextDirection = !entry.nNextDirection;
    }
    *result = 0;
}

// --- Editors ---

int CListCtrlEx::columnAt(int position) const {
    const int count = GetColumnCount();
    // A position outside the columns comes back unchanged, so -1 gives -1.
    if (position < 0 || position >= count) return position;
    std::vector<int> order(static_cast<size_t>(count));
    GetColumnOrderArray(order.data(), count);
    return order[position];
}

int CListCtrlEx::positionOf(int column) const {
    const int count = GetColumnCount();
    std::vector<int> order(static_cast<size_t>(count));
    GetColumnOrderArray(order.data(), count);
    auto at = std::find(order.begin(), order.end(), column);
    // -1 when the column is not in the order.
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

void CListCtrlEx::ShowColumn(int column) {
    if (column < 0 || column >= GetColumnCount()) return;
    CRect cell, client;
    GetSubItemRect(0, column, LVIR_BOUNDS, cell);
    CRect row;
    // With no rows there is no row rectangle to measure, and nothing scrolls.
    if (GetItemCount() == 0 || !GetItemRect(GetTopIndex(), &row, LVIR_BOUNDS)) return;
    // The row's left bound is negative when scrolled right, so x is the column's left edge in
    // client coordinates: row.left -100 and 80 pixels of earlier columns give -20, and Scroll
    // moves 20 pixels left.
    int x = row.left;
    const int position = positionOf(column);
    for (int p = 0; p < position; ++p) x += GetColumnWidth(columnAt(p));
    GetClientRect(&client);
    if (x < 0 || x + GetColumnWidth(column) > client.right) Scroll(CSize(x, 0));
}

BOOL CListCtrlEx::PlaceEditor(int row, int column) {
    // Fails when there is no editor, the row cannot be made visible, or the column is missing or
    // narrower than kNarrowest.
    if (!m_pEditor || !EnsureVisible(row, TRUE)) return FALSE;
    if (column < 0 || column >= GetColumnCount() || GetColumnWidth(column) < kNarrowest) return FALSE;
    ShowColumn(column);
    // Measured again after any scrolling: the scroll may stop short of the left edge.
    CRect rect, client;
    GetItemRect(row, &rect, LVIR_BOUNDS);
    GetClientRect(&client);
    int x = rect.left;
    const int position = positionOf(column);
    for (int p = 0; p < position; ++p) x += GetColumnWidth(columnAt(p));
    rect.left = x;
    // The editor is cut at the client's right edge; the row's top and bottom are kept.
    rect.right = std::min<LONG>(x + GetColumnWidth(column), client.right);
    m_pEditor->MoveWindow(&rect);
    m_pEditor->Invalidate();
    return TRUE;
}

void CListCtrlEx::DestroyEditor() {
    // Taken out first, so messages sent while the editor is destroyed, its focus loss and
    // IPE_DESTROYED, find no current editor.
    CWnd* editor = std::exchange(m_pEditor, nullptr);
    if (!editor) return;
    editor->DestroyWindow();
    delete editor;
}

BOOL CListCtrlEx::TakeEditor(int row, int column, CWnd* editor) {
    // A different current editor is destroyed first; passing the current one again only moves it.
    if (editor != m_pEditor) DestroyEditor();
    m_pEditor = editor;
    // The edited cell is the focus cell: the text it ends with goes there.
    if (row >= 0 && row < GetItemCount()) SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
    // m_iFocusColumn is a display position, not a column index.
    m_iFocusColumn = positionOf(column);
    if (PlaceEditor(row, column)) return TRUE;
    // Hiding takes the focus from the editor, which then reports its end: it
    // is hidden while it is not yet the current one, so that report ends nothing.
    m_pEditor = nullptr;
    editor->ShowWindow(SW_HIDE);
    m_pEditor = editor;
    return FALSE;
}

CInPlaceEdit* CListCtrlEx::EditCell(int row, int column) {
    column = shifted(column);
    DestroyEditor();
    auto* edit = new CInPlaceEdit;
    edit->Create(L"Edit", L"",
                 WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN,
                 CRect(0, 0, 0, 0), this, kEditId);
    // Fitted only when placed, since FitToText works from the box's placed rectangle.
    if (TakeEditor(row, column, edit)) edit->FitToText();
    // The text is read from the real column, already shifted above.
    edit->SetWindowText(CListCtrl::GetItemText(row, column));
    edit->SetSel(0, -1);
    return edit;
}

CInPlaceEdit* CListCtrlEx::EditCellWithButton(int row, int column) {
    column = shifted(column);
    DestroyEditor();
    auto* edit = new CInPlaceEdit;
    edit->Create(L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, kEditId);
    auto* button = new CInPlaceButton(row, column);
    button->Create(L"Button", L"...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kButtonId);
    edit->SetButton(button);
    button->SetEdit(edit);
    if (TakeEditor(row, column, edit)) {
        edit->FitToText();
        CRect rect;
        edit->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The button is a square of the box's height at its right edge, where FitToText left room
        // when it grew the box.
        button->MoveWindow(rect.right, rect.top, rect.Height(), rect.Height());
    } else {
        // An unplaced editor is hidden, and so is its button.
        button->ShowWindow(SW_HIDE);
    }
    edit->SetWindowText(CListCtrl::GetItemText(row, column));
    edit->SetSel(0, -1);
    return edit;
}

CInPlaceComboBox* CListCtrlEx::EditCellCombo(int row, int column) {
    column = shifted(column);
    DestroyEditor();
    auto* combo = new CInPlaceComboBox;
    combo->Create(L"ComboBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL,
                  CRect(0, 0, 0, 0), this, kComboId);
    if (TakeEditor(row, column, combo)) {
        // Room for the list when it drops.
        CRect rect, item;
        combo->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // One list row's height is the unit: the combo is 12 rows tall in all.
        GetItemRect(row, &item, LVIR_BOUNDS);
        rect.bottom = rect.top + 12 * item.Height();
        combo->MoveWindow(&rect);
    }
    return combo;
}

CInPlaceDateTimeCtrl* CListCtrlEx::EditCellDate(int row, int column) {
    column = shifted(column);
    DestroyEditor();
    auto* picker = new CInPlaceDateTimeCtrl;
    picker->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_LONGDATEFORMAT | DTS_RIGHTALIGN, CRect(0, 0, 0, 0), this,
                   kDateId);
    if (TakeEditor(row, column, picker)) {
        CRect rect, item;
        picker->GetWindowRect(&rect);
        ScreenToClient(&rect);
        GetItemRect(row, &item, LVIR_BOUNDS);
        // One and a half rows tall; 16-pixel rows give 24.
        rect.bottom = rect.top + static_cast<int>(item.Height() * 1.5);
        picker->MoveWindow(&rect);
    }
    // The picker takes the focus even when it could not be placed.
    picker->SetFocus();
    return picker;
}

BOOL CListCtrlEx::SetCellEditor(int row, int column, CWnd* editor) {
    // The list now owns the editor: DestroyEditor later destroys and deletes it.
    if (!editor) return FALSE;
    return TakeEditor(row, column, editor);
}

BOOL CListCtrlEx::EndCellEdit(BOOL destroy) {
    CWnd* editor = m_pEditor;
    if (!editor) return FALSE;
    // The cell is the focused row and the column at m_iFocusColumn's position, whichever editor is
    // open.
    const int row = GetNextItem(-1, LVNI_FOCUSED), column = columnAt(m_iFocusColumn);
    InPlaceEditInfo info;
    info.row = row;
    info.column = unshifted(column);
    info.editor = editor;
    editor->GetWindowText(info.text);
    CWnd* parent = GetParent();
    // A nonzero answer rejects: the cell keeps its text, the editor stays, and FALSE goes back to
    // the editor as not accepted.
    if (parent && parent->SendMessage(WM_INPLACEEDIT, IPE_ENDEDIT, reinterpret_cast<LPARAM>(&info))) return FALSE;
    // The parent may have changed info.text; that text is what goes into the cell.
    if (row >= 0 && column >= 0) CListCtrl::SetItemText(row, column, info.text);
    if (destroy) {
        DestroyEditor();
        if (parent) parent->SetFocus();
    }
    return TRUE;
}

LRESULT CListCtrlEx::OnInPlaceEdit(WPARAM code, LPARAM lParam) {
    auto* info = reinterpret_cast<InPlaceEditInfo*>(lParam);
    if (!info) return 0;
    // Every code first gets the edited cell and the current editor filled in, so the parent sees
    // them too.
    info->row = GetNextItem(-1, LVNI_FOCUSED);
    info->column = unshifted(columnAt(m_iFocusColumn));
    info->editor = m_pEditor;
    CWnd* parent = GetParent();
    switch (code) {
    case IPE_BUTTONCLICK:
        if (parent) parent->SendMessage(WM_INPLACEEDIT, code, lParam);
        return 0;
    case IPE_ENDEDIT:
        // Accepting writes the text and destroys the editor; the answer tells the editor whether
        // it was accepted.
        return EndCellEdit(TRUE);
    case IPE_DESTROYED:
        m_pEditor = nullptr;  // going by itself: its owner deletes nothing
        if (parent) parent->SetFocus();
        return 0;
    case IPE_CANCEL:
        // The text is discarded and the editor destroyed and deleted.
        DestroyEditor();
        if (parent) parent->SetFocus();
        return 0;
    default:
        return 0;
    }
}

void CListCtrlEx::NotifyBeginEdit(int row, int column) {
    // The number column and cells outside the list never begin an edit.
    if (row < 0 || column < 0 || isNumberColumn(column)) return;
    CString text = CListCtrl::GetItemText(row, column);
    NMLVDISPINFO info{};
    // The parent hears a begin-label-edit notification for the cell in the caller's column
    // numbering, with a copy of the cell's text.
    info.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), LVN_BEGINLABELEDITW};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row;
    info.item.iSubItem = unshifted(column);
    info.item.pszText = text.GetBuffer();
    info.item.cchTextMax = text.GetLength();
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
    text.ReleaseBuffer();
}

// --- Mouse and keys ---

void CListCtrlEx::OnLButtonDown(UINT flags, CPoint point) {
    // A text the parent rejects keeps its editor, and the click is lost.
    if (m_pEditor && !EndCellEdit(TRUE)) return;
    LVHITTESTINFO hit{point, 0, -1, 0};
    SubItemHitTest(&hit);
    if (hit.iItem < 0) return;  // no cell: the list hears nothing of it
    // The clicked column becomes the focus column by its display position, and leaving keyboard
    // mode stops the focus-cell painting.
    m_iFocusColumn = positionOf(hit.iSubItem);
    ShowColumn(hit.iSubItem);
    m_bKeyboardMode = 0;
    CListCtrl::OnLButtonDown(flags, point);
    NotifyBeginEdit(hit.iItem, hit.iSubItem);
}

void CListCtrlEx::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    // Taking the focus ends an open edit through the editor's loss of focus before the cells move
    // under it.
    SetFocus();
    CListCtrl::OnHScroll(code, position, bar);
}

void CListCtrlEx::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    SetFocus();
    CListCtrl::OnVScroll(code, position, bar);
}

BOOL CListCtrlEx::PreTranslateMessage(MSG* msg) {
    // Only for keys on the list itself with no editor open; they turn on keyboard mode, which
    // paints the focus cell.
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd && GetFocus() == this && !m_pEditor) {
        m_bKeyboardMode = 1;
        const int row = GetNextItem(-1, LVNI_FOCUSED);
        if (msg->wParam == VK_RETURN) {
            // Return moves the focus cell one position right, stopping at the last, and asks the
            // parent to begin editing there instead of the list's own Return handling.
            m_iFocusColumn = std::min(m_iFocusColumn + 1, GetColumnCount() - 1);
            ShowColumn(columnAt(m_iFocusColumn));
            if (row >= 0) RedrawItems(row, row);
            if (row >= 0) NotifyBeginEdit(row, columnAt(m_iFocusColumn));
            return TRUE;
        }
        if (msg->wParam == VK_F2 && row >= 0 && m_iFocusColumn >= 0) NotifyBeginEdit(row, columnAt(m_iFocusColumn));
    }
    return CListCtrl::PreTranslateMessage(msg);
}

void CListCtrlEx::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const bool editing = m_pEditor != nullptr;
    // EndCellEdit(FALSE) writes the text but keeps the editor; it is destroyed below only if the
    // focus cell moves.
    if (editing && !EndCellEdit(FALSE)) return;  // rejected: the key is lost
    // Taken before the base handling, which may itself move the focused row.
    const int r0 = GetNextItem(-1, LVNI_FOCUSED), c0 = m_iFocusColumn;
    CListCtrl::OnKeyDown(key, repeat, flags);
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    // Tab moves like Right, Shift+Tab like Left.
    if (key == VK_TAB) key = shift ? VK_LEFT : VK_RIGHT;
    const int rows = GetItemCount(), columns = GetColumnCount();
    // While editing with a number column, crossing the row edge lands on position 1, not 0.
    const int first = (m_nFlags & LVEX_NUMBERCOLUMN) && editing ? 1 : 0;
    int r = r0, c = c0;
    switch (key) {
    case VK_UP: r = std::max(r0 - 1, 0); break;
    case VK_DOWN: r = std::min(r0 + 1, rows - 1); break;
    // Right past the last position wraps to the next row's first, and from the last row to row 0:
    // with 3 columns and 4 rows, (3, 2) becomes (0, first).
    case VK_RIGHT:
        if (++c > columns - 1) {
            c = first;
            r = r0 + 1 > rows - 1 ? 0 : r0 + 1;
        }
        break;
    case VK_LEFT:
        if (--c < first) {
            c = columns - 1;
            // Left mirrors it: from row 0 at first it goes to the last row's last position.
            r = r0 - 1 < 0 ? rows - 1 : r0 - 1;
        }
        break;
    case VK_HOME:
        r = 0;
        if (control) c = first;
        break;
    case VK_END:
        r = rows - 1;
        if (control) c = columns - 1;
        break;
    // Other keys keep only the base list's handling.
    default: return;
    }
    // No move, or no rows (Down in an empty list gives -1), changes nothing.
    if ((r == r0 && c == c0) || r < 0) return;
    m_iFocusColumn = c;
    if (editing) {
        DestroyEditor();
        SetFocus();
        SetItemState(r, LVIS_FOCUSED, LVIS_FOCUSED);
        // The edit moves: the old editor goes and the parent is asked to begin editing the new
        // cell.
        NotifyBeginEdit(r, columnAt(c));
    } else {
        SetItemState(r, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        ShowColumn(columnAt(c));
        // Redrawn so custom draw paints the new focus cell.
        RedrawItems(r, r);
    }
}

// --- The focus cell, drawn in keyboard mode ---

void CListCtrlEx::OnCustomDraw(NMHDR* notice, LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(notice);
    *result = CDRF_DODEFAULT;
    // Outside keyboard mode the list draws itself unchanged.
    if (!m_bKeyboardMode) return;
    const int item = static_cast<int>(draw->nmcd.dwItemSpec);
    const bool focused = (GetItemState(item, LVIS_FOCUSED) & LVIS_FOCUSED) != 0;
    switch (draw->nmcd.dwDrawStage) {
    // Asks for item notifications, then sub-item ones only for the focused row, then a post-paint
    // for each of its sub-items.
    case CDDS_PREPAINT: *result = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT:
        if (focused) *result = CDRF_NOTIFYSUBITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: *result = CDRF_NOTIFYPOSTPAINT | CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM: break;
    default: return;
    }
    // Only the focus cell is painted over, after the list has drawn it.
    if (!focused || draw->iSubItem != columnAt(m_iFocusColumn)) return;
    CDC dc(draw->nmcd.hdc);
    CRect cell;
    // Sub-item 0 uses the label rectangle, which leaves out its icon area.
    if (draw->iSubItem == 0) GetItemRect(item, &cell, LVIR_LABEL);
    else GetSubItemRect(item, draw->iSubItem, LVIR_BOUNDS, cell);
    dc.FillSolidRect(&cell, ::GetSysColor(COLOR_BTNFACE));
    // The text is inset by two blanks' width on each side.
    const int blanks = 2 * dc.GetTextExtent(L" ", 1).cx;
    CRect text = cell;
    text.DeflateRect(blanks, 0);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(CListCtrl::GetItemText(item, draw->iSubItem), &text,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // Two nested frames, darker at top and left, give the cell a sunken look.
    dc.Draw3dRect(&cell, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNFACE));
    cell.DeflateRect(1, 1);
    dc.Draw3dRect(&cell, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    *result = CDRF_SKIPDEFAULT;
}

void CListCtrlEx::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    CDC dc(drawItem->hDC);
    dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc.SetBkColor(RGB(255, 255, 255));
}

// --- The list's flags and the header's columns ---

void CListCtrlEx::ModifyExStyle(BYTE add, BYTE remove) {
    // Added bits go in first and removed ones come out last, so a bit in both ends cleared: flags
    // 0x01 with add 0x06 and remove 0x02 give 0x05.
    m_nFlags = static_cast<BYTE>((m_nFlags | add) & ~remove);
    // Header tips follow LVEX_HEADERTIPS once the header has been subclassed.
    if (m_header.m_hWnd) m_header.ModifyProperty(FH_PROPERTY_ENABLETOOLTIPS, (m_nFlags & LVEX_HEADERTIPS) != 0);
}

int CListCtrlEx::GetColumnCount() const {
    CHeaderCtrl* header = GetHeaderCtrl();
    // 0 when the list has no header.
    return header ? header->GetItemCount() : 0;
}

void CListCtrlEx::SetColumnTip(int column, LPCTSTR text) {
    _HDITEMEX extension;
    // A column the header cannot describe is left unchanged.
    if (!m_header.GetItemEx(column, &extension)) return;
    extension.strToolTip = text;
    m_header.SetItemEx(column, &extension);
}

void CListCtrlEx::ModifyColumnStyle(int column, DWORD add, DWORD remove) {
    _HDITEMEX extension;
    if (!m_header.GetItemEx(column, &extension)) return;
    // Only the high words of add and remove reach the column style, so flags must go in the high
    // word; low words are dropped.
    extension.nStyle = static_cast<int>((static_cast<DWORD>(extension.nStyle) | HIWORD(add)) & ~static_cast<DWORD>(HIWORD(remove)));
    m_header.SetItemEx(column, &extension);
}
