/*
 * Implements the tree-list control. Rows live in vectors of unique_ptr owned by their parent row
 * or by the control's root list, and most calls taking a handle first check with Owns that it
 * belongs here. What is on screen is derived on demand: ShownRows flattens the roots and the
 * children of expanded rows in order, and GetCellRect and HitTest turn a place in that list into
 * pixels using the fixed header and row heights. One CCellEdit at a time edits a cell; EndEdit
 * writes or drops its text and parks the destroyed box in a process-wide slot. WindowProc answers
 * the dialog driver's cell-point message through FindByPath.
 */
#include "TreeListCtrl.h"

#include "AfxControls.h"
#include "UiHost.h"

#include <algorithm>
#include <cwchar>

// cells starts with column 0 alone and grows through SetItemText; parent is null for a root. The
// row owns its children, so destroying a row destroys its whole subtree.
struct TreeListRow {
    std::vector<CString> cells;
    TLITEM parent = nullptr;
    bool expanded = false;
    std::vector<std::unique_ptr<TreeListRow>> children;
};

// The edit box over a cell: Enter keeps what was typed, Esc drops it.
class CTreeListCtrl::CCellEdit : public CEdit {
public:
    explicit CCellEdit(CTreeListCtrl& owner) : m_owner(owner) {}
    // Enter and Esc are caught before the edit box handles them, and TRUE marks the key as
    // handled.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
            // EndEdit moves this object into retired() instead of deleting it, so the object is
            // still alive when this call returns here.
            m_owner.EndEdit(msg->wParam == VK_RETURN);
            return TRUE;
        }
        return CEdit::PreTranslateMessage(msg);
    }

private:
    CTreeListCtrl& m_owner;
};

IMPLEMENT_DYNAMIC(CTreeListCtrl, CWnd)

BEGIN_MESSAGE_MAP(CTreeListCtrl, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
// Kept for the life of the process: registered with the class name by the
// first control made.
const bool kRegistered = CTreeListCtrl::RegisterWindowClass();

// An edit box ended from its own key handler is destroyed at once but
// deleted only at the next edit's end (or with its control).
std::unique_ptr<CEdit>& retired() {
    static std::unique_ptr<CEdit> last;
    return last;
}
}  // namespace

bool CTreeListCtrl::RegisterWindowClass() {
    WNDCLASS c{};
    // Only the procedure and the name are filled; the zeroed rest leaves style, cursor and
    // background unset.
    c.lpfnWndProc = ::DefWindowProc;
    c.lpszClassName = kClassName;
    return AfxRegisterClass(&c) != FALSE;
}

CTreeListCtrl::CTreeListCtrl() { (void)kRegistered; }

CTreeListCtrl::~CTreeListCtrl() {
    // The editor window is destroyed first; emptying retired() then deletes any earlier edit box
    // kept there.
    if (m_editor && m_editor->GetSafeHwnd()) m_editor->DestroyWindow();
    retired().reset();
}

int CTreeListCtrl::InsertColumn(int column, LPCTSTR text, int width) {
    if (column < 0) return -1;
    // A column past the end is appended: with 2 columns, InsertColumn(7, …) inserts at index 2 and
    // returns 2.
    column = std::min(column, GetColumnCount());
    m_columns.insert(m_columns.begin() + column, Column{text ? text : L"", width});
    return column;
}

CString CTreeListCtrl::GetColumnText(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columns[column].text : CString();
}

std::vector<std::unique_ptr<TreeListRow>>& CTreeListCtrl::SiblingsOf(TLITEM parent) {
    return parent ? parent->children : m_roots;
}

// Climbs to the top row, which must be one of m_roots, then checks that the item itself is among
// its parent's children. Each check is a linear search.
bool CTreeListCtrl::Owns(TLITEM item) const {
    if (!item) return false;
    TLITEM root = item;
    while (root->parent) root = root->parent;
    const auto& siblings = item->parent ? item->parent->children : m_roots;
    return std::any_of(m_roots.begin(), m_roots.end(), [&](const auto& r) { return r.get() == root; }) &&
           std::any_of(siblings.begin(), siblings.end(), [&](const auto& r) { return r.get() == item; });
}

TLITEM CTreeListCtrl::InsertItem(LPCTSTR text, TLITEM parent, TLITEM after) {
    // after must be a sibling under the same parent, so inserting after a row of another parent
    // returns null.
    if ((parent && !Owns(parent)) || (after && (!Owns(after) || after->parent != parent))) return nullptr;
    auto& siblings = SiblingsOf(parent);
    auto row = std::make_unique<TreeListRow>();
    row->cells.push_back(text ? text : L"");
    row->parent = parent;
    const TLITEM made = row.get();
    // The new row goes right after a found `after`; without one it is appended.
    auto at = after ? std::find_if(siblings.begin(), siblings.end(), [&](const auto& r) { return r.get() == after; }) + 1
                    : siblings.end();
    siblings.insert(at, std::move(row));
    return made;
}

void CTreeListCtrl::DeleteAllItems() {
    // The edit is dropped, not kept, because its row is about to be destroyed.
    EndEdit(false);
    m_roots.clear();
    m_selected = nullptr;
}

bool CTreeListCtrl::SetItemText(TLITEM item, int column, LPCTSTR text) {
    // Column 0 is allowed even when there are no columns, so a row's own text can be set. Cells
    // grow with empty strings up to the column.
    if (!Owns(item) || column < 0 || column >= std::max(GetColumnCount(), 1)) return false;
    if (static_cast<int>(item->cells.size()) <= column) item->cells.resize(column + 1);
    item->cells[column] = text ? text : L"";
    return true;
}

CString CTreeListCtrl::GetItemText(TLITEM item, int column) const {
    // A cell never set reads as empty, as does a bad handle or column.
    if (!Owns(item) || column < 0 || column >= static_cast<int>(item->cells.size())) return CString();
    return item->cells[column];
}

bool CTreeListCtrl::Expand(TLITEM item, bool expand) {
    if (!Owns(item)) return false;
    item->expanded = expand;
    // Collapsing a row ends, without keeping its text, an edit open in one of the row's direct
    // children.
    if (!expand && m_editRow && m_editRow->parent == item) EndEdit(false);
    return true;
}

bool CTreeListCtrl::IsExpanded(TLITEM item) const { return Owns(item) && item->expanded; }

TLITEM CTreeListCtrl::GetRootItem() const { return m_roots.empty() ? nullptr : m_roots.front().get(); }

TLITEM CTreeListCtrl::GetChildItem(TLITEM item) const {
    return Owns(item) && !item->children.empty() ? item->children.front().get() : nullptr;
}

TLITEM CTreeListCtrl::GetNextSiblingItem(TLITEM item) const {
    if (!Owns(item)) return nullptr;
    const auto& siblings = item->parent ? item->parent->children : m_roots;
    auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& r) { return r.get() == item; });
    return at + 1 == siblings.end() ? nullptr : (at + 1)->get();
}

TLITEM CTreeListCtrl::GetParentItem(TLITEM item) const { return Owns(item) ? item->parent : nullptr; }

bool CTreeListCtrl::SelectItem(TLITEM item) {
    // Null is accepted and clears the selection.
    if (item && !Owns(item)) return false;
    m_selected = item;
    return true;
}

std::vector<TLITEM> CTreeListCtrl::ShownRows() const {
    std::vector<TLITEM> shown;
    // Depth-first in sibling order, each row followed by its children when it is expanded, so a
    // row's index in the result is its line below the header.
    auto walk = [&](auto& self, const std::vector<std::unique_ptr<TreeListRow>>& rows) -> void {
        for (const auto& row : rows) {
            shown.push_back(row.get());
            if (row->expanded) self(self, row->children);
        }
    };
    walk(walk, m_roots);
    return shown;
}

bool CTreeListCtrl::GetCellRect(TLITEM item, int column, CRect& rect) const {
    if (column < 0 || column >= GetColumnCount()) return false;
    const std::vector<TLITEM> shown = ShownRows();
    const auto at = std::find(shown.begin(), shown.end(), item);
    if (!item || at == shown.end()) return false;
    int left = 0;
    for (int i = 0; i < column; ++i) left += m_columns[i].width;
    // Example: with the first root expanded, the shown rows are root, A, B, C, second root. B is
    // index 2, so column 1 of B gives (160, 50, 240, 66).
    const int top = kHeaderHeight + static_cast<int>(at - shown.begin()) * kRowHeight;
    rect = CRect(left, top, left + m_columns[column].width, top + kRowHeight);
    return true;
}

TLITEM CTreeListCtrl::HitTest(CPoint point, int* column) const {
    if (column) *column = -1;
    if (point.y < kHeaderHeight) return nullptr;
    const std::vector<TLITEM> shown = ShownRows();
    // Integer division picks the line: y = 18 + 16 + 3 = 37 gives (37 − 18) / 16 = 1, the second
    // shown row.
    const size_t index = static_cast<size_t>((point.y - kHeaderHeight) / kRowHeight);
    if (index >= shown.size()) return nullptr;
    int left = 0;
    // A point beyond the summed widths leaves column at -1, but the row is still returned.
    for (int i = 0; column && i < GetColumnCount(); ++i) {
        if (point.x >= left && point.x < left + m_columns[i].width) *column = i;
        left += m_columns[i].width;
    }
    return shown[index];
}

bool CTreeListCtrl::EditCell(TLITEM item, int column) {
    CRect cell;
    // The window and a shown cell are checked before the running edit is ended, so a call that
    // fails here leaves that edit open.
    if (!GetSafeHwnd() || !GetCellRect(item, column, cell)) return false;
    EndEdit(true);
    m_editor = std::make_unique<CCellEdit>(*this);
    if (!m_editor->Create(L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell, this, 1)) {
        m_editor.reset();
        return false;
    }
    m_editRow = item;
    m_editColumn = column;
    // The box opens with the cell's current text, all of it selected, so typing replaces it.
    m_editor->SetWindowText(GetItemText(item, column));
    m_editor->SetFocus();
    m_editor->SetSel(0, -1);
    return true;
}

void CTreeListCtrl::EndEdit(bool keep) {
    if (!m_editor) return;
    CString text;
    m_editor->GetWindowText(text);
    if (keep) SetItemText(m_editRow, m_editColumn, text);
    m_editRow = nullptr;
    m_editColumn = -1;
    if (m_editor->GetSafeHwnd()) m_editor->DestroyWindow();
    // The object outlives its window in retired() because EndEdit may be running inside this box's
    // own PreTranslateMessage. The box retired earlier is deleted at this point.
    retired() = std::move(m_editor);
    if (GetSafeHwnd()) SetFocus();
}

void CTreeListCtrl::OnLButtonDown(UINT, CPoint point) {
    if (GetSafeHwnd() && GetFocus() != this) SetFocus();
    if (TLITEM row = HitTest(point)) SelectItem(row);
}

TLITEM CTreeListCtrl::FindByPath(const std::wstring& path) const {
    // A number names a shown row by its index.
    wchar_t* end = nullptr;
    // wcstol reads a leading number. Only when it uses up the whole non-empty path is the path an
    // index, so "1" is the second shown row while "1a" is looked up as a name.
    const long index = std::wcstol(path.c_str(), &end, 10);
    const std::vector<TLITEM> shown = ShownRows();
    if (!path.empty() && *end == 0) return index >= 0 && index < static_cast<long>(shown.size()) ? shown[index] : nullptr;
    const std::vector<std::unique_ptr<TreeListRow>>* level = &m_roots;
    TLITEM found = nullptr;
    size_t from = 0;
    for (;;) {
        const size_t slash = path.find(L'/', from);
        // Each segment is matched against the column-0 text of the rows at the current level, and
        // the first match wins when rows share a name.
        const std::wstring name = path.substr(from, slash == std::wstring::npos ? std::wstring::npos : slash - from);
        auto at = std::find_if(level->begin(), level->end(),
                               [&](const auto& r) { return !r->cells.empty() && name == r->cells[0].GetString(); });
        if (at == level->end()) return nullptr;
        found = at->get();
        if (slash == std::wstring::npos) return found;
        level = &found->children;
        from = slash + 1;
    }
}

LRESULT CTreeListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != cadhost::kCellPointMessage) return CWnd::WindowProc(message, wParam, lParam);
    auto* where = reinterpret_cast<cadhost::CellPoint*>(lParam);
    TLITEM row = where && where->row ? FindByPath(where->row) : nullptr;
    if (!row) return 0;
    // Brought into view: its parents opened.
    for (TLITEM p = row->parent; p; p = p->parent) p->expanded = true;
    CRect cell;
    // wParam carries the column index.
    if (!GetCellRect(row, static_cast<int>(wParam), cell)) return 0;
    where->point = cell.CenterPoint();
    return 1;
}
