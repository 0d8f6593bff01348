#pragma once
// The tree-list control kit: a tree whose rows carry text in several columns
// (window class "TurboDLL.TreeListCtrl"; a dialog template names it and the
// dialog attaches a CTreeListCtrl, or a class derived from it, to the
// control). Rows are kept in the object; a row is named by its handle.
// Rows are 16 pixels high under an 18-pixel header; a root's children show
// while it is expanded. Cells are edited in place: EditCell opens an edit box
// over the cell, Enter there keeps the text typed, Esc drops it.
//
//   CTreeListCtrl tree;   // in the dialog: DDX_Control(pDX, 109, tree)
//   tree.InsertColumn(0, L"规格属性", 160);
//   tree.InsertColumn(1, L"标高计算值", 80);
//   TLITEM root = tree.InsertItem(L"连接浅沟");
//   TLITEM row = tree.InsertItem(L"2×3", root);
//   tree.SetItemText(row, 1, L"0.25");
//   tree.Expand(root, true);
//
// The dialog driver's cell line (ID:ROW:COLUMN=VALUE, ROW a path of row
// texts joined by "/", or the index of a shown row) clicks the cell; a
// derived class decides in OnLButtonDown whether that starts an edit.

#include "AfxWin.h"

#include <memory>
#include <string>
#include <vector>

struct TreeListRow;
using TLITEM = TreeListRow*;

class CTreeListCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeListCtrl)

public:
    static constexpr const wchar_t* kClassName = L"TurboDLL.TreeListCtrl";
    static constexpr int kHeaderHeight = 18;
    static constexpr int kRowHeight = 16;

    // Registers the window class (once); true when it is there.
    static bool RegisterWindowClass();

    CTreeListCtrl();
    ~CTreeListCtrl() override;

    // Columns, left to right; the index of the new column or -1.
    int InsertColumn(int column, LPCTSTR text, int width);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    CString GetColumnText(int column) const;

    // A new row of the parent (null: a root) after `after` (null: last);
    // its text is column 0. Null when the parent or `after` is no row here.
    TLITEM InsertItem(LPCTSTR text, TLITEM parent = nullptr, TLITEM after = nullptr);
    void DeleteAllItems();
    bool SetItemText(TLITEM item, int column, LPCTSTR text);
    CString GetItemText(TLITEM item, int column) const;
    bool Expand(TLITEM item, bool expand);
    bool IsExpanded(TLITEM item) const;

    TLITEM GetRootItem() const;
    TLITEM GetChildItem(TLITEM item) const;
    TLITEM GetNextSiblingItem(TLITEM item) const;
    TLITEM GetParentItem(TLITEM item) const;
    bool SelectItem(TLITEM item);
    TLITEM GetSelectedItem() const { return m_selected; }

    // The shown row under a client point and, in column, the column there
    // (-1 beside the columns); null under the header or below the rows.
    TLITEM HitTest(CPoint point, int* column = nullptr) const;
    // The cell's rectangle in client coordinates; false when the row is not
    // shown or there is no such column.
    bool GetCellRect(TLITEM item, int column, CRect& rect) const;

    // Opens the edit box over the cell (an edit in progress is ended,
    // keeping its text); false when the cell is not shown.
    bool EditCell(TLITEM item, int column);
    // Ends the edit in progress: keep puts its text into the cell.
    void EndEdit(bool keep = true);
    bool IsEditing() const { return m_editor != nullptr; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Selects the row under the point; a derived class that handles the
    // click calls it first.
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    class CCellEdit;
    std::vector<TLITEM> ShownRows() const;
    std::vector<std::unique_ptr<TreeListRow>>& SiblingsOf(TLITEM parent);
    bool Owns(TLITEM item) const;
    TLITEM FindByPath(const std::wstring& path) const;

    struct Column {
        CString text;
        int width;
    };
    std::vector<Column> m_columns;
    std::vector<std::unique_ptr<TreeListRow>> m_roots;
    TLITEM m_selected = nullptr;
    std::unique_ptr<CCellEdit> m_editor;
    TLITEM m_editRow = nullptr;
    int m_editColumn = -1;
};
