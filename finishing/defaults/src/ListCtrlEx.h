#pragma once
// CListCtrlEx: a report list whose cells are edited in place. The list edits
// nothing itself: a click on a cell, Enter or F2 asks its parent with
// LVN_BEGINLABELEDITW (item.iItem, item.iSubItem), and the parent answers by
// opening an editor with one of the Edit... operations. The editor reports
// through WM_INPLACEEDIT; the list asks its parent whether to accept the text
// (IPE_ENDEDIT: a nonzero answer rejects), stores it and destroys the editor.
//
//   void CMyDlg::OnListBeginEdit(NMHDR* nm, LRESULT* result) {
//       auto* di = reinterpret_cast<NMLVDISPINFO*>(nm);
//       m_list.EditCell(di->item.iItem, di->item.iSubItem);
//       *result = 0;
//   }
//
// Besides: moving the focus cell with the keys, sorting by a heading click,
// an optional row-number column (the caller's columns then start at 1, and
// the operations marked "shifted" add 1 to the column they are given), row
// moves, and a CFlatHeaderCtrl header with a tooltip per column.

#include "FlatHeaderCtrl.h"

class CInPlaceEdit;
class CInPlaceComboBox;
class CListCtrlEx;
class CInPlaceDateTimeCtrl;

// How a column sorts on a heading click.
enum : int {
    LVEX_NOSORT = 0,
    LVEX_CALLBACK = 1,  // the caller's comparison
    LVEX_SORTTEXT = 2,  // text without regard to case
    LVEX_SORTNUMBER = 3,
};

// The list's own flags (ModifyExStyle).
enum : BYTE {
    LVEX_HEADERTIPS = 1,    // each column's heading is its tooltip
    LVEX_NUMBERCOLUMN = 2,  // column 0 holds the row numbers
};

struct _SORTITEM {
    int nType = LVEX_NOSORT;
    PFNLVCOMPARE pfnCompare = nullptr;
    int nNextDirection = 1;  // 1 ascending, 0 descending
};

// What every comparison gets as its context.
struct SortContext {
    CListCtrlEx* list;
    int column;
    BOOL ascending;
};

class CListCtrlEx : public CListCtrl {
public:
    CListCtrlEx() = default;
    ~CListCtrlEx() override;

    // Shifted. With the number column on, inserting column 0 puts the number
    // column before it. The caller's index of the new column; -1 on failure.
    int InsertColumn(int column, const LVCOLUMN* description);
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    // With the number column on, the row gets its number and the following rows are renumbered.
    int InsertItem(const LVITEM* item);
    int InsertItem(int row, LPCTSTR text);
    int InsertItem(int row, LPCTSTR text, int image);
    int InsertItem(UINT mask, int row, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM data);
    // Shifted.
    BOOL SetItemText(int row, int column, LPCTSTR text);
    BOOL SetItem(const LVITEM* item);
    BOOL SetItem(int row, int column, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask, LPARAM data);
    CString GetItemText(int row, int column) const;
    int GetItemText(int row, int column, LPTSTR buffer, int size) const;
    BOOL DeleteItem(int row);

    // Row -1 is the first selected row. -1 when there is no such row; else the
    // row. The row's neighbour (or itself, moved) gets its focus and selection.
    int RemoveRow(int row = -1);
    int MoveRowUp(int row = -1);
    int MoveRowDown(int row = -1);

    // By a column's text (LVEX_SORTTEXT) or number (LVEX_SORTNUMBER, a text
    // that is no number counting 0); false for other types.
    BOOL SortByColumn(int column, int type, BOOL ascending);
    // The comparison gets the rows' places before the sort and a SortContext.
    BOOL SortByCallback(int column, PFNLVCOMPARE compare, BOOL ascending);
    // As the column's sort entry says; nothing for LVEX_NOSORT.
    BOOL SortColumn(int column, BOOL ascending);
    // False when the column has no entry (and, for the callback, when it is null).
    BOOL SetColumnSortType(int column, int type);
    BOOL SetColumnSortCallback(int column, PFNLVCOMPARE compare);

    // Shifted. Each opens an editor on the cell (which becomes the focus cell)
    // and returns it; a cell that cannot be shown gets it hidden.
    CInPlaceEdit* EditCell(int row, int column);
    CInPlaceEdit* EditCellWithButton(int row, int column);
    CInPlaceComboBox* EditCellCombo(int row, int column);
    CInPlaceDateTimeCtrl* EditCellDate(int row, int column);
    // A caller's window as the editor, laid over the cell; the list owns it.
    BOOL SetCellEditor(int row, int column, CWnd* editor);
    CWnd* GetCellEditor() const { return m_pEditor; }
    // Asks the parent whether to take the editor's text; true when taken.
    BOOL EndCellEdit(BOOL destroy);

    void ModifyExStyle(BYTE add, BYTE remove);
    int GetColumnCount() const;
    void SetColumnTip(int column, LPCTSTR text);
    // The style bits (HDF_EX_...) come from the high words.
    void ModifyColumnStyle(int column, DWORD add, DWORD remove);

    BOOL PreTranslateMessage(MSG* msg) override;
    // The owner-draw hook; the list is not owner-drawn, so it is not called.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);

protected:
    void PreSubclassWindow() override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnCustomDraw(NMHDR* notice, LRESULT* result);
    void OnHeaderItemClick(NMHDR* notice, LRESULT* result);
    LRESULT OnInPlaceEdit(WPARAM code, LPARAM info);
    DECLARE_MESSAGE_MAP()

private:
    int shifted(int column) const { return (m_nFlags & LVEX_NUMBERCOLUMN) ? column + 1 : column; }
    int unshifted(int column) const { return (m_nFlags & LVEX_NUMBERCOLUMN) ? column - 1 : column; }
    bool isNumberColumn(int column) const { return (m_nFlags & LVEX_NUMBERCOLUMN) && column == 0; }
    // The column shown at a display position, and the display position of a column.
    int columnAt(int position) const;
    int positionOf(int column) const;
    void renumber(int from);
    // Lays the current editor over the cell (column index); false when the cell cannot be shown.
    BOOL PlaceEditor(int row, int column);
    void ShowColumn(int column);
    // The editor becomes the current one, over the cell, which becomes the focus cell.
    BOOL TakeEditor(int row, int column, CWnd* editor);
    void DestroyEditor();
    void NotifyBeginEdit(int row, int column);
    int MoveRow(int row, int by);
    BOOL Sort(int column, PFNLVCOMPARE compare, BOOL ascending, bool renumbered);

    CWnd* m_pEditor = nullptr;
    BYTE m_nFlags = LVEX_HEADERTIPS;
    int m_bKeyboardMode = 0;
    int m_iFocusColumn = -1;
    CString m_strNumberTitle = L"序号";
    CArray<_SORTITEM> m_arraySortItem;
    CFlatHeaderCtrl m_header;
};
