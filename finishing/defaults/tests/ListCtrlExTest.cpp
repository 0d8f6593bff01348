// The editable list under a parent that opens a plain editor on every cell it
// is asked about (as the default-parameter dialog does), and may reject texts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "InPlaceEdit.h"
#include "InPlaceEditInfo.h"
#include "ListCtrlEx.h"
#include "UiHost.h"

using ::testing::ElementsAre;
using Kind = cadhost::PaintOp::Kind;

namespace {

// Both the list's control id and the id the notify entry matches.
constexpr int kListId = 100;

class CListParent : public CWnd {
public:
    CListCtrlEx list;
    bool open = true;     // answers a begin-edit with an editor
    bool reject = false;  // rejects every ended text
    std::vector<std::wstring> heard;

    // Flags such as LVEX_NUMBERCOLUMN go to the list's own ModifyExStyle once it is attached.
    explicit CListParent(BYTE flags = 0) {
        CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0);
        HWND h = CreateWindowEx(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS,
                                10, 10, 200, 120, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                                nullptr, nullptr);
        list.SubclassWindow(h);
        list.ModifyExStyle(flags, 0);
    }
    // Five rows by two columns: "r0" ... "r4" and "v0" ... "v4".
    void fill() {
        list.InsertColumn(0, L"比例", LVCFMT_LEFT, 80);
        list.InsertColumn(1, L"井大小", LVCFMT_LEFT, 80);
        for (int i = 0; i < 5; ++i) {
            list.InsertItem(i, (L"r" + std::to_wstring(i)).c_str());
            list.SetItemText(i, 1, (L"v" + std::to_wstring(i)).c_str());
        }
    }
    CRect cell(int row, int column) {
        CRect r;
        // Sub-item 0's bounds span the whole row, so column 0 uses the label rectangle.
        if (column == 0) list.GetItemRect(row, &r, LVIR_LABEL);
        else list.GetSubItemRect(row, column, LVIR_BOUNDS, r);
        return r;
    }
    void click(int row, int column) {
        const CPoint p = cell(row, column).CenterPoint();
        cadhost::sendInput(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        cadhost::sendInput(list, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    // The focus cell as painted, or (-1, -1) when none is drawn.
    std::pair<int, int> paintedFocus() {
        list.Invalidate();
        cadhost::pumpMessages();
        for (const auto& op : cadhost::paintOps(list)) {
            if (op.kind != Kind::Frame || op.colour != GetSysColor(COLOR_3DDKSHADOW)) continue;
            for (int row = 0; row < list.GetItemCount(); ++row)
                for (int column = 0; column < 2; ++column) {
                    CRect inner = cell(row, column);
                    inner.DeflateRect(1, 1);
                    if (CRect(op.rect) == inner) return {row, column};
                }
        }
        return {-1, -1};
    }
    std::vector<std::wstring> column(int c) {
        std::vector<std::wstring> texts;
        for (int i = 0; i < list.GetItemCount(); ++i) texts.emplace_back(list.GetItemText(i, c).GetString());
        return texts;
    }

protected:
    // Records row and column as the begin notice gives them. With open set, it asks the list for
    // an editor on that cell.
    void OnBeginEdit(NMHDR* nm, LRESULT* result) {
        auto* di = reinterpret_cast<NMLVDISPINFO*>(nm);
        heard.push_back(L"begin " + std::to_wstring(di->item.iItem) + L":" + std::to_wstring(di->item.iSubItem));
        if (open) list.EditCell(di->item.iItem, di->item.iSubItem);
        *result = 0;
    }
    LRESULT OnInPlaceEdit(WPARAM code, LPARAM lParam) {
        // Only end reports are recorded. A nonzero return refuses the text, as
        // ARejectedTextKeepsItsEditorAndSwallowsTheClick shows.
        if (code != IPE_ENDEDIT) return 0;
        heard.push_back(L"end " + std::wstring(reinterpret_cast<InPlaceEditInfo*>(lParam)->text.GetString()));
        return reject;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListParent, CWnd)
    ON_NOTIFY(LVN_BEGINLABELEDITW, kListId, OnBeginEdit)
    ON_MESSAGE(WM_INPLACEEDIT, OnInPlaceEdit)
END_MESSAGE_MAP()

TEST(ListCtrlEx, MadeAReportListWithAFlatHeader) {
    CListParent parent;
    // The list ends up in report view without LVS_EDITLABELS, although it was created with it.
    EXPECT_EQ(parent.list.GetStyle() & (LVS_TYPEMASK | LVS_EDITLABELS), LVS_REPORT);
    EXPECT_EQ(parent.list.GetExtendedStyle(), LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT |
                                                  LVS_EX_FLATSB | LVS_EX_INFOTIP);
    HWND header = parent.list.GetHeaderCtrl()->m_hWnd;
    // The header's permanent MFC object is the flat header, so the list replaced the plain header
    // with it.
    EXPECT_NE(dynamic_cast<CFlatHeaderCtrl*>(CWnd::FromHandlePermanent(header)), nullptr);
    parent.fill();
    // x 100 falls in the second 80-pixel column (80 to 160).
    CPoint over(100, 5);
    ::ClientToScreen(header, &over);
    cadhost::moveMouseTo(CWnd::FromHandle(header)->m_hWnd, over);
    EXPECT_EQ(cadhost::toolTipOver(header), L"井大小");  // headings are the tooltips
}

TEST(ListCtrlEx, KeysMoveTheFocusCellRoundTheTable) {
    CListParent parent;
    parent.fill();
    parent.open = false;
    parent.click(4, 1);
    // A click asks the parent to edit even when no editor follows.
    EXPECT_THAT(parent.heard, ElementsAre(L"begin 4:1"));  // asked, though this parent opens nothing
    parent.heard.clear();
    EXPECT_EQ(parent.paintedFocus(), std::make_pair(-1, -1));  // drawn only in keyboard mode
    struct Step {
        UINT key;
        std::pair<int, int> cell;
    };
    // From the last cell (4,1), Right wraps to (0,0) and Left wraps back. Tab moves like Right. Up
    // at the top stays. End and Home keep the column and go to the last or first row.
    const Step kSteps[] = {{VK_RIGHT, {0, 0}}, {VK_LEFT, {4, 1}}, {VK_TAB, {0, 0}}, {VK_UP, {0, 0}},
                           {VK_DOWN, {1, 0}}, {VK_END, {4, 0}},  {VK_HOME, {0, 0}}};
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.key);
        cadhost::pressKey(parent.list, s.key);
        EXPECT_EQ(parent.paintedFocus(), s.cell);
        // The selected and focused row follows the focus cell's row.
        EXPECT_EQ(parent.list.GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED), s.cell.first);
    }
    cadhost::holdKey(VK_SHIFT, true);
    cadhost::pressKey(parent.list, VK_TAB);  // Shift+Tab is Left
    cadhost::holdKey(VK_SHIFT, false);
    EXPECT_EQ(parent.paintedFocus(), std::make_pair(4, 1));
    EXPECT_TRUE(parent.heard.empty());

    // Enter asks to edit the next cell, and on the last column that one again.
    cadhost::pressKey(parent.list, VK_RETURN);
    cadhost::pressKey(parent.list, VK_F2);
    // Both Enter and F2 on the last column of row 4 ask for 4:1.
    EXPECT_THAT(parent.heard, ElementsAre(L"begin 4:1", L"begin 4:1"));
}

TEST(ListCtrlEx, ClickingEditsACellAndArrowsCarryTheEditOn) {
    CListParent parent;
    parent.fill();
    parent.click(2, 1);
    auto* editor = dynamic_cast<CInPlaceEdit*>(parent.list.GetCellEditor());
    ASSERT_NE(editor, nullptr);
    CRect over;
    editor->GetWindowRect(&over);
    parent.list.ScreenToClient(&over);
    // The editor is placed at the clicked cell's top-left.
    EXPECT_EQ(over.TopLeft(), parent.cell(2, 1).TopLeft());
    for (wchar_t c : std::wstring(L"x")) cadhost::sendInput(*editor, WM_CHAR, c, 1);
    // Down commits the typed text to (2,1) and opens the next editor on (3,1) in the same column.
    cadhost::pressKey(*editor, VK_DOWN);
    EXPECT_EQ(parent.list.GetItemText(2, 1), L"x");
    ASSERT_NE(parent.list.GetCellEditor(), nullptr);
    parent.list.GetCellEditor()->GetWindowRect(&over);
    parent.list.ScreenToClient(&over);
    EXPECT_EQ(over.TopLeft(), parent.cell(3, 1).TopLeft());
    cadhost::pressKey(*parent.list.GetCellEditor(), VK_RETURN);
    EXPECT_EQ(parent.list.GetCellEditor(), nullptr);
    // Enter ends the last edit with the unchanged "v3" and opens nothing.
    EXPECT_THAT(parent.heard, ElementsAre(L"begin 2:1", L"end x", L"begin 3:1", L"end v3"));

    // A click below the last row does nothing at all.
    parent.heard.clear();
    const UINT before = parent.list.GetItemState(3, LVIS_SELECTED);
    CRect last = parent.cell(4, 1);
    cadhost::sendInput(parent.list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(last.left + 5, last.bottom + 10));
    EXPECT_TRUE(parent.heard.empty());
    // Neither a begin request nor a change in selection.
    EXPECT_EQ(parent.list.GetItemState(3, LVIS_SELECTED), before);
}

TEST(ListCtrlEx, ARejectedTextKeepsItsEditorAndSwallowsTheClick) {
    CListParent parent;
    parent.fill();
    parent.click(0, 1);
    CWnd* editor = parent.list.GetCellEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetWindowText(L"bad");
    parent.reject = true;
    parent.click(1, 1);
    // The refused text keeps the same editor open. The click on (1,1) asks for no edit, and the
    // old cell keeps "v0".
    EXPECT_EQ(parent.list.GetCellEditor(), editor);
    EXPECT_EQ(parent.list.GetItemText(0, 1), L"v0");
    EXPECT_THAT(parent.heard, ElementsAre(L"begin 0:1", L"end bad"));
}

TEST(ListCtrlEx, SortsByTextByNumberAndByHeadingClicks) {
    CListParent parent;
    parent.list.InsertColumn(0, L"比例", LVCFMT_LEFT, 80);
    for (const wchar_t* scale : {L"1000", L"300", L"500", L"x"}) parent.list.InsertItem(parent.list.GetItemCount(), scale);
    parent.list.SetItemData(0, 7);
    struct Case {
        int type;
        BOOL ascending;
        std::vector<std::wstring> order;
    };
    // A number sort counts "x" as 0, so it comes first ascending. A text sort compares strings,
    // which puts "1000" before "300".
    const Case kCases[] = {
        {LVEX_SORTNUMBER, TRUE, {L"x", L"300", L"500", L"1000"}},  // no number counts 0
        {LVEX_SORTNUMBER, FALSE, {L"1000", L"500", L"300", L"x"}},
        {LVEX_SORTTEXT, TRUE, {L"1000", L"300", L"500", L"x"}},
        {LVEX_SORTTEXT, FALSE, {L"x", L"500", L"300", L"1000"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type * 10 + c.ascending);
        EXPECT_TRUE(parent.list.SortByColumn(0, c.type, c.ascending));
        EXPECT_EQ(parent.column(0), c.order);
    }
    // LVEX_NOSORT is refused.
    EXPECT_FALSE(parent.list.SortByColumn(0, LVEX_NOSORT, TRUE));
    EXPECT_EQ(parent.list.GetItemData(0), 7u);  // values go back by place

    // The list has one column, so index 1 does not exist.
    EXPECT_FALSE(parent.list.SetColumnSortType(1, LVEX_SORTNUMBER));  // no such column
    EXPECT_FALSE(parent.list.SetColumnSortCallback(0, nullptr));
    ASSERT_TRUE(parent.list.SetColumnSortType(0, LVEX_SORTNUMBER));
    auto* header = dynamic_cast<CFlatHeaderCtrl*>(CWnd::FromHandlePermanent(parent.list.GetHeaderCtrl()->m_hWnd));
    ASSERT_NE(header, nullptr);
    CRect heading;
    header->GetItemRect(0, &heading);
    // A first heading click on the number-sorted column sorts ascending, and a second sorts
    // descending. The header's sort arrow matches each time.
    for (const auto& [order, ascending] : {std::pair{std::vector<std::wstring>{L"x", L"300", L"500", L"1000"}, TRUE},
                                           std::pair{std::vector<std::wstring>{L"1000", L"500", L"300", L"x"}, FALSE}}) {
        cadhost::sendInput(*header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(heading.CenterPoint().x, 5));
        cadhost::sendInput(*header, WM_LBUTTONUP, 0, MAKELPARAM(heading.CenterPoint().x, 5));
        EXPECT_EQ(parent.column(0), order);
        // Starts at −1 so the check shows GetSortColumn wrote it.
        BOOL shown = -1;
        EXPECT_EQ(header->GetSortColumn(&shown), 0);
        EXPECT_EQ(shown, ascending);
    }
}

TEST(ListCtrlEx, TheNumberColumnNumbersRowsAndHidesItself) {
    CListParent parent(LVEX_NUMBERCOLUMN);
    EXPECT_EQ(parent.list.InsertColumn(0, L"比例", LVCFMT_LEFT, 80), 0);
    // A number column is added, so the underlying control has two columns.
    EXPECT_EQ(parent.list.GetColumnCount(), 2);
    for (int i = 0; i < 5; ++i) parent.list.InsertItem(i, (L"s" + std::to_wstring(i)).c_str());
    EXPECT_EQ(parent.list.InsertItem(2, L"new"), 2);
    std::vector<std::wstring> numbers, texts;
    for (int i = 0; i < 6; ++i) {
        numbers.emplace_back(parent.list.CListCtrl::GetItemText(i, 0).GetString());
        // The base class reads the number column, while the list's GetItemText reads the user's
        // column 0.
        texts.emplace_back(parent.list.GetItemText(i, 0).GetString());
    }
    EXPECT_THAT(numbers, ElementsAre(L"1", L"2", L"3", L"4", L"5", L"6"));
    // Inserting at 2 renumbers every row, so the numbers stay 1 to 6.
    EXPECT_THAT(texts, ElementsAre(L"s0", L"s1", L"new", L"s2", L"s3", L"s4"));
    parent.list.DeleteItem(0);
    EXPECT_EQ(parent.list.CListCtrl::GetItemText(4, 0), L"5");

    // Sorted, the numbers stay in order; the number column asks for no edit.
    parent.list.SortByColumn(1, LVEX_SORTTEXT, FALSE);
    EXPECT_EQ(parent.list.CListCtrl::GetItemText(0, 0), L"1");
    EXPECT_EQ(parent.list.GetItemText(0, 0), L"s4");
    parent.open = false;
    parent.click(1, 0);
    parent.click(1, 1);
    // The click on the number cell asks nothing. The click on the text cell asks for column 0 as
    // the parent sees it.
    EXPECT_THAT(parent.heard, ElementsAre(L"begin 1:0"));
}

TEST(ListCtrlEx, RowsMoveAndGoWithTheirStates) {
    CListParent parent;
    parent.fill();
    parent.list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // −1 takes the selected row. Rows 2 and 1 swap, and the selection follows to row 1.
    EXPECT_EQ(parent.list.MoveRowUp(-1), 2);
    EXPECT_THAT(parent.column(0), ElementsAre(L"r0", L"r2", L"r1", L"r3", L"r4"));
    EXPECT_EQ(parent.list.GetNextItem(-1, LVNI_SELECTED | LVNI_FOCUSED), 1);
    // The bottom row has nowhere to go and stays at 4.
    EXPECT_EQ(parent.list.MoveRowDown(4), 4);  // the bottom row stays
    EXPECT_THAT(parent.column(1), ElementsAre(L"v0", L"v2", L"v1", L"v3", L"v4"));
    // Row 9 does not exist, so the answer is −1.
    EXPECT_EQ(parent.list.MoveRowUp(9), -1);
    // The selected row at 1 ("r2") is removed, and row 1, now "r1", is selected.
    EXPECT_EQ(parent.list.RemoveRow(-1), 1);
    EXPECT_THAT(parent.column(0), ElementsAre(L"r0", L"r1", L"r3", L"r4"));
    EXPECT_EQ(parent.list.GetNextItem(-1, LVNI_SELECTED | LVNI_FOCUSED), 1);
    parent.list.SetItemState(-1, 0, LVIS_SELECTED);
    // With nothing selected, −1 removes nothing.
    EXPECT_EQ(parent.list.RemoveRow(-1), -1);
}

TEST(ListCtrlEx, ANarrowColumnGetsAHiddenEditor) {
    CListParent parent;
    parent.fill();
    parent.list.SetColumnWidth(1, 3);
    // A 3-pixel column still gets an editor, but it is made hidden.
    CWnd* editor = parent.list.EditCell(0, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->IsWindowVisible());
    EXPECT_EQ(parent.list.GetCellEditor(), editor);
    // Editing another cell replaces the hidden editor with a visible one.
    CWnd* wide = parent.list.EditCell(0, 0);  // replaces it
    EXPECT_TRUE(wide->IsWindowVisible());
    EXPECT_EQ(parent.list.GetCellEditor(), wide);
}

}  // namespace
