// The tree-list kit: rows and cells, the shown rows and their hit test, cell
// edits in place and the dialog driver's cell point.

#include "TreeListCtrl.h"

#include "UiHost.h"

#include <gtest/gtest.h>

namespace {

class TreeList : public ::testing::Test {
protected:
    TreeList() {
        // A visible popup parent gives the control a window to live in, and the edit box it opens
        // can take focus.
        parent.CreateEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
        // The control is created by class name, which works because registration runs during
        // static initialisation.
        tree.CreateEx(0, CTreeListCtrl::kClassName, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 109);
        tree.InsertColumn(0, L"规格属性", 160);
        tree.InsertColumn(1, L"标高计算值", 80);
        trench = tree.InsertItem(L"连接浅沟");
        bank = tree.InsertItem(L"连接排管");
        a = tree.InsertItem(L"A", trench);
        c = tree.InsertItem(L"C", trench);
        // B goes after A, so the children of 连接浅沟 read A, B, C even though C was inserted first.
        b = tree.InsertItem(L"B", trench, a);
        tree.SetItemText(b, 1, L"0.25");
        d = tree.InsertItem(L"D", bank);
    }

    CWnd parent;
    CTreeListCtrl tree;
    TLITEM trench, bank, a, b, c, d;
};

TEST_F(TreeList, RowsKeepTheirOrderCellsAndParents) {
    EXPECT_EQ(tree.GetColumnCount(), 2);
    EXPECT_EQ(tree.GetColumnText(1), CString(L"标高计算值"));
    EXPECT_EQ(tree.GetRootItem(), trench);
    EXPECT_EQ(tree.GetNextSiblingItem(trench), bank);
    EXPECT_EQ(tree.GetNextSiblingItem(bank), nullptr);
    EXPECT_EQ(tree.GetChildItem(trench), a);
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(tree.GetNextSiblingItem(b), c);
    EXPECT_EQ(tree.GetParentItem(d), bank);
    EXPECT_EQ(tree.GetItemText(b, 0), CString(L"B"));
    EXPECT_EQ(tree.GetItemText(b, 1), CString(L"0.25"));
    EXPECT_EQ(tree.GetItemText(a, 1), CString(L""));
    EXPECT_FALSE(tree.SetItemText(b, 2, L"x"));
    EXPECT_EQ(tree.InsertItem(L"E", trench, d), nullptr);  // d is no child of trench
}

TEST_F(TreeList, OnlyExpandedRowsShowTheirChildren) {
    // Starting at -2 shows that HitTest writes -1 even when it finds no row.
    int column = -2;
    EXPECT_EQ(tree.HitTest(CPoint(10, 5), &column), nullptr);  // the header
    // y = 37 falls in row 1; with 连接浅沟 collapsed, the shown rows are just the two roots.
    EXPECT_EQ(tree.HitTest(CPoint(10, 18 + 16 + 3), &column), bank);
    EXPECT_EQ(column, 0);
    tree.Expand(trench, true);
    EXPECT_TRUE(tree.IsExpanded(trench));
    // With 连接浅沟 open, row 2 is B, and x = 170 falls in column 1, which spans 160 to 240.
    EXPECT_EQ(tree.HitTest(CPoint(170, 18 + 2 * 16 + 3), &column), b);
    EXPECT_EQ(column, 1);
    // x = 250 lies past the summed widths, 160 + 80 = 240.
    EXPECT_EQ(tree.HitTest(CPoint(250, 18 + 3), &column), trench);
    EXPECT_EQ(column, -1);  // beside the columns
    // Five rows are shown (连接浅沟, A, B, C, 连接排管), so index 5 is beyond them.
    EXPECT_EQ(tree.HitTest(CPoint(10, 18 + 5 * 16 + 3)), nullptr);
    CRect cell;
    EXPECT_TRUE(tree.GetCellRect(b, 1, cell));
    EXPECT_EQ(cell, CRect(160, 18 + 32, 240, 18 + 48));
    EXPECT_FALSE(tree.GetCellRect(d, 1, cell));  // its parent is closed
}

TEST_F(TreeList, ACellEditKeepsWhatEnterConfirmsAndDropsWhatEscLeaves) {
    tree.Expand(trench, true);
    ASSERT_TRUE(tree.EditCell(b, 1));
    EXPECT_TRUE(tree.IsEditing());
    // EditCell gives its box the focus, so the focused window is the editor.
    HWND editor = GetFocus();
    for (wchar_t ch : std::wstring(L"1.5")) cadhost::sendInput(editor, WM_CHAR, ch, 1);
    cadhost::pressKey(editor, VK_RETURN);
    EXPECT_FALSE(tree.IsEditing());
    EXPECT_EQ(tree.GetItemText(b, 1), CString(L"1.5"));

    ASSERT_TRUE(tree.EditCell(a, 1));
    editor = GetFocus();
    cadhost::sendInput(editor, WM_CHAR, L'9', 1);
    cadhost::pressKey(editor, VK_ESCAPE);
    EXPECT_FALSE(tree.IsEditing());
    EXPECT_EQ(tree.GetItemText(a, 1), CString(L""));
    EXPECT_FALSE(tree.EditCell(d, 1));  // not shown
}

TEST_F(TreeList, TheDialogDriverFindsACellByItsPathOrIndex) {
    struct Case {
        const wchar_t* row;
        int column;
        bool found;
        CPoint point;
    };
    const Case kCases[] = {
        {L"连接浅沟/B", 1, true, CPoint(200, 18 + 2 * 16 + 8)},
        {L"连接排管/D", 0, true, CPoint(80, 18 + 5 * 16 + 8)},
        {L"1", 0, true, CPoint(80, 18 + 16 + 8)},
        {L"连接浅沟/X", 1, false, {}},
        {L"连接浅沟/B", 2, false, {}},
        {L"9", 0, false, {}},
    };
    // The cases run in order and their expansions persist. The first opens 连接浅沟 and the second
    // opens 连接排管, which places D at shown row 5 and makes "1" name A; with six rows shown, "9"
    // finds nothing.
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.row);
        cadhost::CellPoint where{k.row, {}};
        const LRESULT answer =
            tree.SendMessage(cadhost::kCellPointMessage, k.column, reinterpret_cast<LPARAM>(&where));
        EXPECT_EQ(answer != 0, k.found);
        if (k.found) {
            // Points are cell centres: for example, B's cell (160, 50)–(240, 66) centres at (200,
            // 58).
            EXPECT_EQ(CPoint(where.point), k.point);
        }
    }
    EXPECT_TRUE(tree.IsExpanded(trench));  // opened to show the cell
    EXPECT_TRUE(tree.IsExpanded(bank));
}

}  // namespace
