// The report list and its header: columns, cells, states, geometry, sorting,
// in-place editing of a cell, painting with custom draw, and the dialog
// driver's cell line and keys.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AcUi.h"
#include "DialogTemplate.h"
#include "UiHost.h"
#include "UiIo.h"

using ::testing::ElementsAre;

namespace {

// Control id of the report list, both in the host window and in the dialog template. Every
// ON_NOTIFY entry below matches on it, and the dialog's cell line can also address the list as
// "100".
constexpr int kListId = 100;

// A parent window holding one report list, which records what the list tells it.
class CListHost : public CWnd {
public:
    CListCtrl list;
    // Each handler appends one line such as "click 2:1" or "end 3:1 (cancelled)", so a test can
    // check the exact order of notifications with ElementsAre.
    std::vector<std::wstring> notices;
    // While true, OnBeginEdit returns nonzero for column 0, so a click on a first-column cell
    // selects the row but opens no edit box.
    bool refuseColumn0 = true;
    // Becomes OnEndEdit's result: TRUE stores the typed text in the cell, FALSE keeps the old text
    // even though the end notice still records what was typed.
    bool acceptEnd = true;

    // The list is 200 by 80 pixels. That is why fewer than five rows fit under the header and why
    // row 4 is neither visible nor painted until scrolled.
    explicit CListHost(DWORD listStyle = LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS) {
        CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0);
        list.CreateEx(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | listStyle, CRect(10, 10, 210, 90), this, kListId);
    }

    // Two columns of widths 50 and 60 and five rows "r0" ... "r4" with "v0" ... in column 1.
    void fill() {
        list.InsertColumn(0, L"比例", LVCFMT_LEFT, 50);
        list.InsertColumn(1, L"井大小", LVCFMT_LEFT, 60);
        for (int i = 0; i < 5; ++i) {
            list.InsertItem(i, (L"r" + std::to_wstring(i)).c_str());
            list.SetItemText(i, 1, (L"v" + std::to_wstring(i)).c_str());
        }
        // Cleared after filling so each test's notices start empty once the rows exist.
        notices.clear();
    }

protected:
    void OnBeginEdit(NMHDR* nm, LRESULT* result) {
        auto* di = reinterpret_cast<NMLVDISPINFO*>(nm);
        // The notice carries the cell's current text, e.g. "begin 2:1 v2".
        notices.push_back(L"begin " + cell(di) + L" " + di->item.pszText);
        *result = refuseColumn0 && di->item.iSubItem == 0;
    }
    void OnEndEdit(NMHDR* nm, LRESULT* result) {
        auto* di = reinterpret_cast<NMLVDISPINFO*>(nm);
        // A null pszText is how the end notice reports a cancelled edit (Esc). Any text, accepted
        // or not, is recorded as typed.
        notices.push_back(L"end " + cell(di) + L" " + (di->item.pszText ? di->item.pszText : L"(cancelled)"));
        *result = acceptEnd;
    }
    void OnClick(NMHDR* nm, LRESULT*) {
        auto* act = reinterpret_cast<NMITEMACTIVATE*>(nm);
        // iItem is -1 for a click below the last row, so the notice then reads "click -1:0".
        notices.push_back(L"click " + std::to_wstring(act->iItem) + L":" + std::to_wstring(act->iSubItem));
    }
    void OnColumnClick(NMHDR* nm, LRESULT*) {
        notices.push_back(L"column " + std::to_wstring(reinterpret_cast<NMLISTVIEW*>(nm)->iSubItem));
    }
    static std::wstring cell(const NMLVDISPINFO* di) {
        return std::to_wstring(di->item.iItem) + L":" + std::to_wstring(di->item.iSubItem);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListHost, CWnd)
    ON_NOTIFY(LVN_BEGINLABELEDITW, kListId, OnBeginEdit)
    ON_NOTIFY(LVN_ENDLABELEDITW, kListId, OnEndEdit)
    ON_NOTIFY(NM_CLICK, kListId, OnClick)
    ON_NOTIFY(LVN_COLUMNCLICK, kListId, OnColumnClick)
END_MESSAGE_MAP()

std::vector<std::wstring> column(const CListCtrl& list, int c) {
    // Collects column c of every row, top to bottom; used to compare whole columns with
    // ElementsAre.
    std::vector<std::wstring> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.emplace_back(list.GetItemText(i, c).GetString());
    return texts;
}

// A press followed by a release at the same client point, which the list sees as one click.
void clickAt(HWND h, CPoint p) {
    cadhost::sendInput(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    cadhost::sendInput(h, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

CPoint centreOf(const CListCtrl& list, int row, int sub) {
    CRect r;
    // For column 0 the label rectangle is used because the item's bounds span the whole 110-pixel
    // row; the label covers only x 0 to 50.
    if (sub == 0) list.GetItemRect(row, &r, LVIR_LABEL);
    else list.GetSubItemRect(row, sub, LVIR_BOUNDS, r);
    return r.CenterPoint();
}

TEST(ListCtrl, ColumnsCellsAndTheHeaderThatHoldsTheColumns) {
    CListHost host;
    host.fill();
    CListCtrl& list = host.list;
    EXPECT_EQ(list.GetItemCount(), 5);
    EXPECT_EQ(list.GetColumnWidth(1), 60);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    // The header has control id 0, which is why the list's GetDlgItem(0) finds it.
    EXPECT_EQ(header->GetDlgCtrlID(), 0);
    EXPECT_EQ(header->GetItemCount(), 2);
    EXPECT_EQ(list.GetDlgItem(0), header);

    // A column put between the two moves the cells of the second along with it.
    list.InsertColumn(1, L"middle", LVCFMT_RIGHT, 30);
    // The new column 1 takes the old index; the "v" texts now read from column 2 and the new
    // column is empty in every row.
    EXPECT_THAT(column(list, 2), ElementsAre(L"v0", L"v1", L"v2", L"v3", L"v4"));
    EXPECT_THAT(column(list, 1), ElementsAre(L"", L"", L"", L"", L""));
    LVCOLUMN col{};
    wchar_t heading[32];
    col.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    col.pszText = heading;
    col.cchTextMax = 32;
    ASSERT_TRUE(list.GetColumn(1, &col));
    EXPECT_EQ(std::wstring(heading), L"middle");
    EXPECT_EQ(col.fmt, LVCFMT_RIGHT);
    EXPECT_EQ(col.cx, 30);
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_THAT(column(list, 1), ElementsAre(L"v0", L"v1", L"v2", L"v3", L"v4"));

    // Items keep their values; deleting one moves the rest up.
    EXPECT_TRUE(list.SetItemData(3, 42));
    // Removing row 1 shifts rows 2 to 4 up, so the item that held 42 at row 3 now sits at row 2.
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(list.GetItemData(2), 42u);
    EXPECT_THAT(column(list, 0), ElementsAre(L"r0", L"r2", L"r3", L"r4"));
    // A row past the end is refused and reads as empty text rather than failing.
    EXPECT_FALSE(list.SetItemText(9, 0, L"x"));
    EXPECT_EQ(list.GetItemText(9, 0), L"");
}

TEST(ListCtrl, OneSelectedAndOneFocusedItemAndTheirNotices) {
    CListHost host;
    host.fill();
    CListCtrl& list = host.list;
    const UINT all = LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED;
    EXPECT_TRUE(list.SetItemState(1, all, all));
    EXPECT_TRUE(list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    // Single selection: giving row 3 the selected and focused states cleared them from row 1,
    // while drop-highlight stayed.
    EXPECT_EQ(list.GetItemState(1, all), LVIS_DROPHILITED);  // single selection: 3 took both
    EXPECT_EQ(list.GetItemState(3, all), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    EXPECT_EQ(list.GetNextItem(3, LVNI_SELECTED), -1);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    // Item -1 applies the change to every row, clearing the selection.
    EXPECT_TRUE(list.SetItemState(-1, 0, LVIS_SELECTED));
    EXPECT_EQ(list.GetSelectedCount(), 0u);
}

TEST(ListCtrl, RowsAndColumnsHaveFixedGeometryAndScroll) {
    CListHost host;
    host.fill();
    CListCtrl& list = host.list;
    CRect header, row0, row1, cell;
    list.GetHeaderCtrl()->GetWindowRect(&header);
    ASSERT_TRUE(list.GetItemRect(0, &row0, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, &row1, LVIR_BOUNDS));
    // Rows start right below the header; the row is 110 wide because the columns are 50 and 60.
    EXPECT_EQ(row0.top, header.Height());
    EXPECT_EQ(row1.top, row0.bottom);
    EXPECT_EQ(row0.Width(), 110);
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, cell));
    // Cell (1,1) spans x 50 to 110, exactly the second column.
    EXPECT_EQ(cell, CRect(50, row1.top, 110, row1.bottom));
    ASSERT_TRUE(list.GetItemRect(1, &cell, LVIR_LABEL));
    EXPECT_EQ(cell, CRect(0, row1.top, 50, row1.bottom));

    // x 70 lies inside column 1 (50 to 110), two pixels into row 1.
    LVHITTESTINFO hit{CPoint(70, row1.top + 2), 0, -1, -1};
    EXPECT_EQ(list.SubItemHitTest(&hit), 1);
    EXPECT_EQ(hit.iSubItem, 1);
    EXPECT_EQ(hit.flags, LVHT_ONITEMLABEL);
    // x 150 is past the last column's right edge at 110, so the hit test finds no cell.
    hit.pt = CPoint(150, row1.top);  // right of the last column
    EXPECT_EQ(list.SubItemHitTest(&hit), -1);
    EXPECT_EQ(hit.flags, LVHT_NOWHERE);

    // 80 pixels less the header leave room for fewer than five rows.
    const int page = list.GetCountPerPage();
    ASSERT_LT(page, 5);
    // Scrolls just far enough that row 4 is the last visible row. With three rows per page the top
    // index becomes 2 and row 4 sits two row heights below the header.
    EXPECT_TRUE(list.EnsureVisible(4, FALSE));
    EXPECT_EQ(list.GetTopIndex(), 5 - page);
    list.GetItemRect(4, &cell, LVIR_BOUNDS);
    EXPECT_EQ(cell.top, header.Height() + (page - 1) * row0.Height());
    // Scrolling up by more than the content clamps at the first row.
    list.Scroll(CSize(0, -100));
    EXPECT_EQ(list.GetTopIndex(), 0);

    list.DeleteItem(4);
    list.DeleteItem(3);
    list.DeleteItem(2);
    // Only rows 0 and 1 remain, so this point lies one pixel below row 1.
    hit.pt = CPoint(70, row0.top + 2 * row0.Height() + 1);  // below the last row
    EXPECT_EQ(list.SubItemHitTest(&hit), -1);
    EXPECT_EQ(hit.flags, LVHT_NOWHERE);
}

// Returns 1 only when a comes after b; equal values give -1, yet the sort below still keeps their
// order.
int byNumber(LPARAM a, LPARAM b, LPARAM) { return a > b ? 1 : -1; }  // never "equal"

TEST(ListCtrl, SortIsStableAndOnlyAsksWhetherTheSecondGoesFirst) {
    CListHost host;
    CListCtrl& list = host.list;
    list.InsertColumn(0, L"n", LVCFMT_LEFT, 50);
    // Sorted by value the rows are 1 and 4 (300), 0 and 2 (500), then 3 (1000), which the expected
    // column spells out.
    const int values[] = {500, 300, 500, 1000, 300};
    for (int i = 0; i < 5; ++i) {
        list.InsertItem(i, std::to_wstring(i).c_str());
        list.SetItemData(i, values[i]);
    }
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(list.SortItems(byNumber, 0));
    // Equal values keep their order; states travel with their items.
    EXPECT_THAT(column(list, 0), ElementsAre(L"1", L"4", L"0", L"2", L"3"));
    // Row 3 held 1000 and was selected; it sorts last, so the selection is found at index 4.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 4);
}

// Compares the rows' texts, finding the rows by the places they had before
// the sort, which the caller put into their item values.
int byTextAtPlace(LPARAM a, LPARAM b, LPARAM list) {
    // The list pointer arrives as the sort parameter.
    const auto* l = reinterpret_cast<const CListCtrl*>(list);
    // Looks rows up by their item values, which only works while the rows still stand where they
    // were when the values were set.
    return l->GetItemText(static_cast<int>(a), 0).Compare(l->GetItemText(static_cast<int>(b), 0)) > 0 ? 1 : -1;
}

TEST(ListCtrl, SortLeavesTheRowsInPlaceUntilTheOrderIsKnown) {
    CListHost host;
    CListCtrl& list = host.list;
    list.InsertColumn(0, L"n", LVCFMT_LEFT, 50);
    for (const wchar_t* text : {L"c", L"a", L"d", L"b"}) {
        const int row = list.InsertItem(list.GetItemCount(), text);
        // Each item's value is its insertion index: c=0, a=1, d=2, b=3.
        list.SetItemData(row, row);
    }
    // Because rows are found by their old places, any moving of rows during comparison would
    // corrupt the result; the sorted column shows they stayed put until the end.
    EXPECT_TRUE(list.SortItems(byTextAtPlace, reinterpret_cast<LPARAM>(&list)));
    EXPECT_THAT(column(list, 0), ElementsAre(L"a", L"b", L"c", L"d"));
}

// Draws nothing itself but skips the list's drawing of cell (1, 1), and
// records the stages it was asked about.
class CDrawingHost : public CListHost {
public:
    std::vector<std::wstring> stages;

protected:
    void OnCustomDraw(NMHDR* nm, LRESULT* result) {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(nm);
        const DWORD stage = cd->nmcd.dwDrawStage;
        const int row = static_cast<int>(cd->nmcd.dwItemSpec);
        *result = CDRF_DODEFAULT;
        if (stage == CDDS_PREPAINT) {
            *result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        } else if (stage == CDDS_ITEMPREPAINT && row == 1) {
            *result = CDRF_NOTIFYSUBITEMDRAW;
        } else if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
            stages.push_back(L"cell " + std::to_wstring(row) + L":" + std::to_wstring(cd->iSubItem));
            // Skipping default drawing of cell (1,1) is why "v1" is missing from the painted
            // texts.
            if (cd->iSubItem == 1) *result = CDRF_SKIPDEFAULT;
        } else if (stage == CDDS_POSTPAINT) {
            stages.push_back(L"done");
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDrawingHost, CListHost)
    ON_NOTIFY(NM_CUSTOMDRAW, kListId, OnCustomDraw)
END_MESSAGE_MAP()

TEST(ListCtrl, PaintsItsCellsAndLetsTheParentTakeOverAnyStage) {
    CDrawingHost host;
    host.fill();
    // Invalidating and then pumping messages makes the list paint once, recording its drawing
    // operations.
    host.list.Invalidate();
    cadhost::pumpMessages();
    std::vector<std::wstring> texts;
    for (const auto& op : cadhost::paintOps(host.list))
        if (op.kind == cadhost::PaintOp::Kind::Text) texts.push_back(op.text);
    // Row 4 lies below the list's client area: it is not painted.
    EXPECT_THAT(texts, ElementsAre(L"r0", L"v0", L"r1", L"r2", L"v2", L"r3", L"v3"));
    // Row 1's two cells are reported in column order, followed by the one post-paint stage.
    EXPECT_THAT(host.stages, ElementsAre(L"cell 1:0", L"cell 1:1", L"done"));
}

TEST(ListCtrl, ClickingACellAsksTheParentAndEditsItInPlace) {
    CListHost host;
    host.fill();
    CListCtrl& list = host.list;

    // Column 0 refused by the parent: selected, but no edit box.
    clickAt(list, centreOf(list, 2, 0));
    // The parent refused column 0, yet the click still selected and focused row 2.
    EXPECT_EQ(list.GetEditControl(), nullptr);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED | LVNI_FOCUSED), 2);

    clickAt(list, centreOf(list, 2, 1));
    CEdit* edit = list.GetEditControl();
    ASSERT_NE(edit, nullptr);
    // The edit box takes the focus and lies exactly over the cell's bounds.
    EXPECT_EQ(CWnd::GetFocus(), edit);
    CRect over, cell;
    edit->GetWindowRect(&over);
    list.ScreenToClient(&over);
    list.GetSubItemRect(2, 1, LVIR_BOUNDS, cell);
    EXPECT_EQ(over, cell);
    for (wchar_t c : std::wstring(L"12")) cadhost::sendInput(*edit, WM_CHAR, c, 1);  // replaces the selected text
    // Enter ends the edit. acceptEnd is true, so "12" is stored and the focus returns to the list.
    cadhost::pressKey(*edit, VK_RETURN);
    EXPECT_EQ(list.GetEditControl(), nullptr);
    EXPECT_EQ(list.GetItemText(2, 1), L"12");
    EXPECT_EQ(CWnd::GetFocus(), &list);

    // Esc cancels; a refused end keeps the text; losing the focus ends too.
    clickAt(list, centreOf(list, 3, 1));
    cadhost::sendInput(*list.GetEditControl(), WM_CHAR, L'x', 1);
    // Esc sends the end notice with no text, and row 3 keeps "v3".
    cadhost::pressKey(*list.GetEditControl(), VK_ESCAPE);
    host.acceptEnd = false;
    clickAt(list, centreOf(list, 4, 1));
    cadhost::sendInput(*list.GetEditControl(), WM_CHAR, L'y', 1);
    // Moving the focus to the host ends the edit too. The parent refuses it, so row 4 keeps "v4"
    // although "y" was typed.
    host.SetFocus();
    EXPECT_EQ(list.GetEditControl(), nullptr);
    EXPECT_THAT(column(list, 1), ElementsAre(L"v0", L"v1", L"12", L"v3", L"v4"));
    EXPECT_THAT(host.notices, ElementsAre(L"click 2:0", L"begin 2:0 r2", L"click 2:1", L"begin 2:1 v2", L"end 2:1 12",
                                          L"click 3:1", L"begin 3:1 v3", L"end 3:1 (cancelled)", L"click 4:1",
                                          L"begin 4:1 v4", L"end 4:1 y"));

    // A click below the last row selects nothing and edits nothing.
    list.DeleteItem(4);
    list.DeleteItem(3);
    list.DeleteItem(2);
    // Scrolls back to the top so the point computed below lies under the two remaining rows, not
    // on one of them.
    list.EnsureVisible(0, FALSE);
    host.notices.clear();
    CRect first;
    list.GetItemRect(0, &first, LVIR_BOUNDS);
    clickAt(list, CPoint(20, first.top + 2 * first.Height() + 1));
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    // The click is still reported, with row -1, and no edit begins.
    EXPECT_THAT(host.notices, ElementsAre(L"click -1:0"));
}

TEST(ListCtrl, HeaderClickIsAColumnClickForTheParent) {
    CListHost host;
    host.fill();
    CHeaderCtrl* header = host.list.GetHeaderCtrl();
    CRect item;
    ASSERT_TRUE(header->GetItemRect(1, &item));
    // Header item 1 covers x 50 to 110, matching the list's second column.
    EXPECT_EQ(item, CRect(50, 0, 110, item.bottom));
    // A click on the header reaches the host as the list's column click for column 1.
    clickAt(*header, item.CenterPoint());
    EXPECT_THAT(host.notices, ElementsAre(L"column 1"));

    // x 49 is one pixel left of the boundary at 50, so it counts as item 0's divider.
    HDHITTESTINFO hit{CPoint(49, 3), 0, -1};
    EXPECT_EQ(header->HitTest(&hit), 0);
    EXPECT_EQ(hit.flags, HHT_ONDIVIDER);
    int order[] = {1, 0};
    // The display order is column 1 then column 0, so item 0 now starts after column 1's 60
    // pixels.
    EXPECT_TRUE(header->SetOrderArray(2, order));
    EXPECT_EQ(header->OrderToIndex(0), 1);
    ASSERT_TRUE(header->GetItemRect(0, &item));
    EXPECT_EQ(item.left, 60);
    CRect cell;
    host.list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell);
    EXPECT_EQ(cell.left, 0);  // the cells follow the columns' display order
}

// A window with a header of two columns of 50 and 60 that records its notices;
// a width of 100 or more is refused.
class CHeaderHost : public CWnd {
public:
    CHeaderCtrl header;
    std::vector<std::wstring> notices;

    CHeaderHost() {
        CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0);
        // Header id 0 matches the ON_NOTIFY entries of this host.
        header.CreateEx(0, WC_HEADER, L"", WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 300, 20), this, 0);
        for (int width : {50, 60}) {
            HDITEM item{};
            item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
            item.cxy = width;
            item.pszText = const_cast<LPWSTR>(L"column");
            item.fmt = HDF_STRING;
            header.InsertItem(header.GetItemCount(), &item);
        }
    }
    int width(int item) {
        HDITEM hd{};
        hd.mask = HDI_WIDTH;
        header.GetItem(item, &hd);
        return hd.cxy;
    }
    // Turns a header x (at y 5) into screen coordinates, which moveMouseTo takes.
    POINT screen(int x) {
        CPoint p(x, 5);
        header.ClientToScreen(&p);
        return p;
    }

protected:
    void OnNotice(NMHDR* nm, LRESULT* result) {
        auto* h = reinterpret_cast<NMHEADER*>(nm);
        const std::pair<UINT, const wchar_t*> names[] = {{HDN_BEGINTRACKW, L"begin"}, {HDN_TRACKW, L"track"},
                                                         {HDN_ENDTRACKW, L"end"}, {HDN_DIVIDERDBLCLICKW, L"double"}};
        for (const auto& [code, name] : names)
            if (code == nm->code)
                notices.push_back(std::wstring(name) + L" " + std::to_wstring(h->iItem) +
                                  (h->pitem ? L" " + std::to_wstring(h->pitem->cxy) : L""));
        *result = h->pitem && h->pitem->cxy >= 100;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHeaderHost, CWnd)
    ON_NOTIFY(HDN_BEGINTRACKW, 0, OnNotice)
    ON_NOTIFY(HDN_TRACKW, 0, OnNotice)
    ON_NOTIFY(HDN_ENDTRACKW, 0, OnNotice)
    ON_NOTIFY(HDN_DIVIDERDBLCLICKW, 0, OnNotice)
END_MESSAGE_MAP()

TEST(HeaderCtrl, DividersAreTrackedWithTheirNotices) {
    CHeaderHost host;
    // x 51 is next to item 0's divider at 50, so the sizing cursor shows.
    cadhost::moveMouseTo(host.header, host.screen(51));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
    cadhost::sendInput(host.header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(51, 5));
    // The press starts tracking, reported as "begin 0 50", and the header captures the mouse.
    EXPECT_EQ(GetCapture(), host.header.m_hWnd);
    cadhost::moveMouseTo(host.header, host.screen(71));
    cadhost::moveMouseTo(host.header, host.screen(151));  // 130 wide: refused, the width stays
    // 71 gives 70, accepted. 151 would give 150 and is refused, so the width stays 70.
    EXPECT_EQ(host.width(0), 70);
    cadhost::sendInput(host.header, WM_LBUTTONUP, 0, MAKELPARAM(61, 5));
    // Releasing at 61 tracks to 60 and ends there, and the capture is released.
    EXPECT_EQ(host.width(0), 60);
    EXPECT_EQ(GetCapture(), nullptr);

    // Cancel mode puts the width back.
    cadhost::sendInput(host.header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 5));
    cadhost::moveMouseTo(host.header, host.screen(40));
    host.header.SendMessage(WM_CANCELMODE);
    // Dragging to 40 was accepted, but cancel mode ends the track at the starting width of 60.
    EXPECT_EQ(host.width(0), 60);
    // x 121 is next to item 1's divider at 60+60, so the double click is reported for item 1.
    cadhost::sendInput(host.header, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(121, 5));
    EXPECT_THAT(host.notices, ElementsAre(L"begin 0 50", L"track 0 70", L"track 0 150", L"track 0 60", L"end 0 60",
                                          L"begin 0 60", L"track 0 40", L"end 0 60", L"double 1"));
}

// --- The dialog driver's cell line ---

constexpr UINT kDialogId = 600;

HINSTANCE tableResources() {
    // Registered once and reused by every dialog test. The list is named "Table", the name cell
    // lines use.
    static HINSTANCE res = [] {
        HINSTANCE h = cadhost::newResourceHandle(L"TableTest");
        using namespace cadhost::dlg;
        cadhost::registerDialogTemplate(
            h, {kDialogId, L"Sizes", L"宋体", 9, 0, 0, 139, 129, cadhost::kModalDialogStyle,
                {
                    control(L"", kListId, WC_LISTVIEW, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL,
                            5, 15, 128, 83)
                        .named(L"Table"),
                    defPushButton(L"确定", IDOK, 21, 108, 42, 14),
                    pushButton(L"取消", IDCANCEL, 72, 108, 42, 14),
                }});
        return h;
    }();
    return res;
}

// An edit box the dialog lays over a cell itself; Enter puts its text into the cell.
class CCellEdit : public CEdit {
public:
    // The cell that Enter writes to, set by the dialog before the edit box is created.
    CListCtrl* list = nullptr;
    int row = 0, sub = 0;
    BOOL PreTranslateMessage(MSG* msg) override {
        // Only the Enter key-down is taken; every other message goes on to the edit box.
        if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN) return FALSE;
        CString text;
        GetWindowText(text);
        list->SetItemText(row, sub, text);
        // Destroying itself lets the dialog create the same editor again on the next click.
        DestroyWindow();
        return TRUE;
    }
};

// Opens its own editor when the list tells it of a click on column 1, as lists
// that leave editing to their parent do; the list itself edits nothing.
class CSizesDlg : public CAcUiDialog {
public:
    CListCtrl list;
    CCellEdit editor;
    // When false, OnClick opens nothing and the list's own editing applies.
    bool ownEditor = true;
    // Filled in OnOK with column 1's texts, so results survive the dialog closing.
    std::vector<std::wstring> sizes;

    CSizesDlg() : CAcUiDialog(kDialogId, nullptr, tableResources()) {}

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kListId, list); }
    BOOL OnInitDialog() override {
        // The base call comes first so that the list, bound by DoDataExchange, is usable before it
        // is filled.
        CAcUiDialog::OnInitDialog();
        list.InsertColumn(0, L"比例", LVCFMT_LEFT, 50);
        list.InsertColumn(1, L"井大小", LVCFMT_LEFT, 60);
        // Eight rows, 100 to 800 in column 0 and "3.0" in column 1; row 7 lies below the visible
        // rows.
        for (int i = 0; i < 8; ++i) {
            list.InsertItem(i, std::to_wstring(100 * (i + 1)).c_str());
            list.SetItemText(i, 1, L"3.0");
        }
        return TRUE;
    }
    void OnOK() override {
        // Read before the base OnOK, while the list still holds the cells.
        sizes = column(list, 1);
        CAcUiDialog::OnOK();
    }
    void OnClick(NMHDR* nm, LRESULT*) {
        auto* act = reinterpret_cast<NMITEMACTIVATE*>(nm);
        // Only clicks on a real row in column 1 open an editor, so a click on column 0 opens none.
        if (!ownEditor || act->iItem < 0 || act->iSubItem != 1) return;
        CRect cell;
        list.GetSubItemRect(act->iItem, 1, LVIR_BOUNDS, cell);
        editor.list = &list;
        editor.row = act->iItem;
        editor.sub = 1;
        // The editor is a child of the list, placed over the cell's bounds and starting with the
        // cell's text.
        editor.Create(L"Edit", list.GetItemText(act->iItem, 1), WS_CHILD | WS_VISIBLE | WS_BORDER, cell, &list, 10001);
        editor.SetFocus();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSizesDlg, CAcUiDialog)
    ON_NOTIFY(NM_CLICK, kListId, OnClick)
END_MESSAGE_MAP()

TEST(DialogCellLine, ClicksTheCellTypesIntoTheEditorThatOpensAndPressesEnter) {
    // The second line names the list by id 100 and sets row 7 to an empty value.
    cadhost::QueueUiIo io({L"Table:1:1=2.5", L"100:7:1=", L"OK"});
    cadhost::ScopedUiIo scope(io);
    CSizesDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Row 7 lay below the visible rows: the list was scrolled to it first.
    EXPECT_THAT(dlg.sizes, ElementsAre(L"3.0", L"2.5", L"3.0", L"3.0", L"3.0", L"3.0", L"3.0", L""));
    // No problem was reported for any line.
    EXPECT_EQ(io.output(), L"");
}

// A cell line that names no cell, or whose click opens no editor, is refused:
// a script's dialog ends there, a person at a terminal gives the next line.
TEST(DialogCellLine, ALineForNoCellIsRefused) {
    const struct {
        const wchar_t* line;
        const wchar_t* problem;
    } kCases[] = {
        {L"Table:9:1=1", L"No cell Table:9:1 in this dialog."},
        {L"Table:0:0=600", L"No editor opened on cell Table:0:0."},
        {L"Table:0=1", L"A cell is given as Table:ROW:COLUMN=VALUE."},
        {L"Nothing:0:1=1", L"No control Nothing in this dialog."},
        {L"Table:x:1=1", L"No cell Table:x:1 in this dialog."},
    };
    for (const auto& c : kCases) {
        for (const bool terminal : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.line << (terminal ? " at a terminal" : " in a script"));
            // In a script a refused line ends the dialog with IDCANCEL; at a terminal the problem
            // is printed and the next lines still apply.
            cadhost::QueueUiIo io({c.line, L"Table:1:1=2.5", L"OK"}, terminal);
            cadhost::ScopedUiIo scope(io);
            CSizesDlg dlg;
            EXPECT_EQ(dlg.DoModal(), terminal ? IDOK : IDCANCEL);
            EXPECT_NE(io.output().find(std::wstring(c.problem) + L"\n"), std::wstring::npos);
            EXPECT_EQ(io.refused(), terminal ? L"" : c.problem);
            if (terminal) {
                EXPECT_THAT(dlg.sizes, ElementsAre(L"3.0", L"2.5", L"3.0", L"3.0", L"3.0", L"3.0", L"3.0", L"3.0"));
            }
        }
    }
}

// The list edits its cells itself; the dialog accepts every text.
class CEditingDlg : public CSizesDlg {
public:
    // Turns off the dialog's own editor so that clicks reach only the list's editing.
    CEditingDlg() { ownEditor = false; }

protected:
    BOOL OnInitDialog() override {
        CSizesDlg::OnInitDialog();
        // Label editing is switched on after the dialog creates the list.
        list.ModifyStyle(0, LVS_EDITLABELS);
        return TRUE;
    }
    // Every ended edit is accepted, so the typed text is stored.
    void OnEndEdit(NMHDR*, LRESULT* result) { *result = TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEditingDlg, CSizesDlg)
    ON_NOTIFY(LVN_ENDLABELEDITW, kListId, OnEndEdit)
END_MESSAGE_MAP()

TEST(DialogCellLine, EditsTheListsOwnEditorAndTheFormShowsTheCells) {
    cadhost::QueueUiIo io({L"Table:0:1=4.5", L"OK"}, true);
    cadhost::ScopedUiIo scope(io);
    CEditingDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.sizes.front(), L"4.5");
    // At a terminal the form shows the list row by row as "column 0 | column 1 / ".
    EXPECT_THAT(io.output(), ::testing::HasSubstr(L"  Table        table    100 | 4.5 / 200 | 3.0 / "));
}

// Takes Enter and Esc itself before the dialog sees them, as a dialog that
// saves on Enter and never closes on Esc does.
class CKeyTakingDlg : public CSizesDlg {
public:
    std::vector<UINT> taken;

    CKeyTakingDlg() { ownEditor = false; }

protected:
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
            // Records the key and takes it, so neither Enter nor Esc reaches the dialog's own
            // handling.
            taken.push_back(static_cast<UINT>(msg->wParam));
            return TRUE;
        }
        return CSizesDlg::PreTranslateMessage(msg);
    }
};

TEST(DialogLines, EnterAndEscAreOfferedToPreTranslateMessageFirst) {
    // The test expects the empty line to arrive as Enter and "^C" as Esc; OK then closes the
    // dialog.
    cadhost::QueueUiIo io({L"", L"^C", L"OK"});
    cadhost::ScopedUiIo scope(io);
    CKeyTakingDlg dlg;
    // IDOK shows that the taken Enter and Esc closed nothing.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_THAT(dlg.taken, ElementsAre(VK_RETURN, VK_ESCAPE));
}

}  // namespace
