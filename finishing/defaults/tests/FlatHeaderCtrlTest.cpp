// The flat header on a plain header window: properties, extensions, sizing,
// divider tracking, column drag and drop, the drop marker, tooltips, painting.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FlatHeaderCtrl.h"
#include "UiHost.h"

using ::testing::ElementsAre;
using Kind = cadhost::PaintOp::Kind;

namespace {

// A window 450 pixels wide with a header of three columns of 100, subclassed
// by the flat header; it answers the drag notices with its veto flags.
class CHeaderParent : public CWnd {
public:
    // The flat header under test. The constructor attaches it to a common-control header window,
    // so its message map handles that window's messages from then on.
    CFlatHeaderCtrl header;
    // OnNotice hands these back as the notice result. A true vetoBegin answers HDN_BEGINDRAG with
    // nonzero, and a true vetoEnd does the same for HDN_ENDDRAG.
    bool vetoBegin = false, vetoEnd = false;
    // Each drag or divider double-click notice is recorded as name, item and button, for example
    // "begin drag 0 1".
    std::vector<std::wstring> notices;

    // The parent popup sits at screen 100,100 and is 200 high. The header fills its width and is
    // 20 high. The three 100-pixel columns end at client x 300, so at the default width 450 there
    // are 150 pixels of header with no column.
    explicit CHeaderParent(DWORD headerStyle = HDS_BUTTONS | HDS_DRAGDROP, int width = 450) {
        CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(100, 100, 100 + width, 300), nullptr, 0);
        HWND h = CreateWindowEx(0, WC_HEADER, L"", WS_CHILD | WS_VISIBLE | headerStyle, 0, 0, width, 20, m_hWnd,
                                nullptr, nullptr, nullptr);
        header.SubclassWindow(h);
        for (const wchar_t* title : {L"A", L"B", L"C"}) add(title, 100);
    }
    // Appends at the current item count. A header item with no HDF_STRING format would paint no
    // text, so the format is set along with the text.
    void add(const wchar_t* title, int width) {
        HDITEM item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.cxy = width;
        item.pszText = const_cast<LPWSTR>(title);
        item.fmt = HDF_STRING | HDF_LEFT;
        header.InsertItem(header.GetItemCount(), &item);
    }
    // Reads only HDI_WIDTH, so cxy is the item's current width in pixels.
    int width(int item) const {
        HDITEM hdi{};
        hdi.mask = HDI_WIDTH;
        header.GetItem(item, &hdi);
        return hdi.cxy;
    }
    // Always reads items 0 to 2, so a test that inserts or deletes items must be back to three
    // before comparing widths.
    std::vector<int> widths() const { return {width(0), width(1), width(2)}; }
    // The order array maps display position to item index. For example, {1, 0, 2} means item 1 is
    // shown first.
    std::vector<int> order() {
        std::vector<int> o(static_cast<size_t>(header.GetItemCount()));
        header.GetOrderArray(o.data(), static_cast<int>(o.size()));
        return o;
    }
    // Returns screen coordinates because moveMouseTo takes screen points. The y default of 10 is
    // the middle of the 20-pixel header.
    POINT screen(int x, int y = 10) {
        CPoint p(x, y);
        header.ClientToScreen(&p);
        return p;
    }
    // Presses at one client x, moves to another, releases there.
    void drag(int fromX, int toX) {
        cadhost::sendInput(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fromX, 10));
        // Passing through the midpoint gives the header two moves, one to start the drag and one
        // to reach the target.
        cadhost::moveMouseTo(header, screen((fromX + toX) / 2));
        cadhost::moveMouseTo(header, screen(toX));
        cadhost::sendInput(header, WM_LBUTTONUP, 0, MAKELPARAM(toX, 10));
    }

protected:
    // All three mapped notices land here. Any code other than begin and end drag is labelled
    // "double". Returning TRUE marks the notice handled, so *result is what the header receives.
    BOOL OnNotice(UINT, NMHDR* nm, LRESULT* result) {
        auto* h = reinterpret_cast<NMHEADER*>(nm);
        const wchar_t* name = nm->code == HDN_BEGINDRAG ? L"begin drag" : nm->code == HDN_ENDDRAG ? L"end drag" : L"double";
        notices.push_back(std::wstring(name) + L" " + std::to_wstring(h->iItem) + L" " + std::to_wstring(h->iButton));
        *result = (nm->code == HDN_BEGINDRAG && vetoBegin) || (nm->code == HDN_ENDDRAG && vetoEnd);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// The header was created with no menu handle, so its control id is 0, which is the id these
// entries match.
BEGIN_MESSAGE_MAP(CHeaderParent, CWnd)
    ON_NOTIFY_EX(HDN_BEGINDRAG, 0, OnNotice)
    ON_NOTIFY_EX(HDN_ENDDRAG, 0, OnNotice)
    ON_NOTIFY_EX(HDN_DIVIDERDBLCLICKW, 0, OnNotice)
END_MESSAGE_MAP()

TEST(FlatHeaderCtrl, PropertiesAnswerTrueOnlyForTheirNumbers) {
    CHeaderParent parent;
    struct Case {
        WPARAM property;
        LPARAM value;
        BOOL result;
    };
    // Each named property is accepted. 0 and 8 are not properties and return FALSE, so the loop
    // checks the rejection path as well.
    const Case kCases[] = {{0, 1, FALSE}, {FH_PROPERTY_SPACING, 4, TRUE}, {FH_PROPERTY_ARROW, MAKELPARAM(10, 6), TRUE},
                           {FH_PROPERTY_STATICBORDER, 1, TRUE}, {FH_PROPERTY_DONTDROPCURSOR, 0, TRUE},
                           {FH_PROPERTY_DROPTARGET, 0, TRUE}, {FH_PROPERTY_ENABLETOOLTIPS, 1, TRUE},
                           {FH_PROPERTY_AUTOSIZE, 2, TRUE}, {8, 1, FALSE}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(parent.header.ModifyProperty(c.property, c.value), c.result);
    }
    // Auto-size 2 switches it on without sizing; 1 sizes at once.
    EXPECT_THAT(parent.widths(), ElementsAre(100, 100, 100));
    parent.header.ModifyProperty(FH_PROPERTY_AUTOSIZE, 1);
    // A value of 1 sizes at once and spreads the parent's 450 pixels over three columns: 450 / 3 =
    // 150 each.
    EXPECT_THAT(parent.widths(), ElementsAre(150, 150, 150));
}

TEST(FlatHeaderCtrl, ExtensionsFitFixOrClampTheWidth) {
    CHeaderParent parent;
    CFlatHeaderCtrl& header = parent.header;
    // Default-constructed, so only the members set below differ from the extension's defaults.
    _HDITEMEX ext;
    ext.nStyle = HDF_EX_AUTOWIDTH;
    ASSERT_TRUE(header.SetItemEx(0, &ext));
    EXPECT_EQ(parent.width(0), 6 + 7 + 6);  // spacing, "A" (0.6 of 12 pixels), spacing
    ext.nStyle = HDF_EX_AUTOWIDTH | HDF_EX_INCLUDESORT;
    header.SetItemEx(0, &ext);
    // 33 pixels: the 19 of the fitted text plus a 6-pixel gap and the 8-pixel sort arrow. These
    // are the gap and arrow width checked in TheSortArrowPointsUpOrDown.
    EXPECT_EQ(parent.width(0), 6 + 6 + 8 + 7 + 6);

    // Reset so the auto-width style does not carry over to item 1.
    ext = _HDITEMEX();
    ext.iMinWidth = 120;
    header.SetItemEx(1, &ext);
    // Setting a minimum above the current 100 widens the column at once.
    EXPECT_EQ(parent.width(1), 120);
    ext.iMinWidth = 0;
    // With the minimum back at 0, only the maximum applies, and it narrows the 120-pixel column to
    // 80.
    ext.iMaxWidth = 80;
    header.SetItemEx(1, &ext);
    EXPECT_EQ(parent.width(1), 80);

    // A fixed width pins both limits to the width the column has at that moment, which is 100.
    EXPECT_TRUE(header.SetItemStyle(2, HDF_EX_FIXEDWIDTH));
    _HDITEMEX read;
    ASSERT_TRUE(header.GetItemEx(2, &read));
    EXPECT_EQ(read.iMinWidth, 100);
    EXPECT_EQ(read.iMaxWidth, 100);
    EXPECT_EQ(header.GetItemStyle(2), HDF_EX_FIXEDWIDTH);
    // Index 3 is past the last item, so both the setter and the getter fail.
    EXPECT_FALSE(header.SetItemStyle(3, 0));
    EXPECT_FALSE(header.GetItemEx(3, &read));

    // Extensions follow inserted and deleted items.
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = 10;
    // Inserting in front shifts item 2's extension to index 3, and deleting shifts it back.
    // Extensions therefore follow their items by position.
    header.InsertItem(0, &item);
    EXPECT_EQ(header.GetItemStyle(3), HDF_EX_FIXEDWIDTH);
    header.DeleteItem(0);
    EXPECT_EQ(header.GetItemStyle(2), HDF_EX_FIXEDWIDTH);
}

TEST(FlatHeaderCtrl, AutoSizeSpreadsTheParentsWidthAndCorrectsTheRounding) {
    struct Case {
        int parentWidth;
        int item;
        std::vector<int> widths;
    };
    // 451 is 3 × 150 + 1, and 449 is 3 × 149 + 2. In both, the spare pixels land one each on the
    // first columns. For item 0, only the columns to its right share the remaining 450 − 100 =
    // 350, giving 175 each.
    const Case kCases[] = {
        {450, -1, {150, 150, 150}},
        {451, -1, {151, 150, 150}},  // a pixel left by the division goes to the first
        {449, -1, {150, 150, 149}},
        {450, 0, {100, 175, 175}},   // after the first column: what is right of it
        {450, 2, {150, 150, 150}},   // the last column: all of them
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.parentWidth);
        // The parent is rebuilt each case because its width fixes the pixels AutoSize spreads.
        CHeaderParent parent(HDS_BUTTONS, c.parentWidth);
        parent.header.AutoSize(c.item);
        EXPECT_EQ(parent.widths(), c.widths);
    }
}

TEST(FlatHeaderCtrl, AFixedDividerKeepsTheArrowAndTakesNoClick) {
    CHeaderParent parent;
    parent.header.SetItemStyle(0, HDF_EX_FIXEDWIDTH);
    // Client x 100 is the right edge of column 0, and that divider is fixed. The cursor stays the
    // arrow.
    cadhost::moveMouseTo(parent.header, parent.screen(100));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    cadhost::sendInput(parent.header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
    // No capture is taken, so no divider tracking starts.
    EXPECT_EQ(GetCapture(), nullptr);
    cadhost::sendInput(parent.header, WM_LBUTTONUP, 0, MAKELPARAM(130, 10));
    cadhost::sendInput(parent.header, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 10));
    // Neither the release nor the double click changes the width. No notice reaches the parent.
    EXPECT_EQ(parent.width(0), 100);
    EXPECT_TRUE(parent.notices.empty());

    // A resizable divider: the sizing cursor and a double click for the parent.
    cadhost::moveMouseTo(parent.header, parent.screen(200));
    // x 200 is column 1's divider, and column 1 is not fixed.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
    cadhost::sendInput(parent.header, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 10));
    // The double-click notice names item 1 with button 0.
    EXPECT_THAT(parent.notices, ElementsAre(L"double 1 0"));
}

TEST(FlatHeaderCtrl, TrackingADividerKeepsTheWidthWithinItsLimits) {
    CHeaderParent parent;
    _HDITEMEX ext;
    ext.iMinWidth = 80;
    ext.iMaxWidth = 130;
    parent.header.SetItemEx(0, &ext);
    cadhost::sendInput(parent.header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
    RECT clip;
    GetClipCursor(&clip);
    // While tracking, the cursor is clipped between the column's left edge plus its minimum width
    // (80) and one past its maximum (131), so x 130 itself stays reachable.
    EXPECT_EQ(clip.left, parent.screen(80).x);
    EXPECT_EQ(clip.right, parent.screen(131).x);
    // The move to 300 is held at the clip edge, so the release at 130 leaves width 130.
    cadhost::moveMouseTo(parent.header, parent.screen(300));  // held at 130
    cadhost::sendInput(parent.header, WM_LBUTTONUP, 0, MAKELPARAM(130, 10));
    EXPECT_EQ(parent.width(0), 130);
    GetClipCursor(&clip);
    // The release lifts the clip. GetClipCursor reports the whole screen again.
    EXPECT_EQ(clip.right, GetSystemMetrics(SM_CXSCREEN));  // released
}

TEST(FlatHeaderCtrl, DraggedColumnsLandWhereTheMarkerShows) {
    struct Case {
        int fromX, toX;
        std::vector<int> order;
        int dropResult;
    };
    // The gap is chosen by the half of the column the pointer is in. For example, 240 is in the
    // left half of column 2 (200 to 300), so the gap is before position 2. A column's own gaps
    // leave the order alone but still count as a reorder. Past client x 300 there are no columns.
    const Case kCases[] = {
        {50, 240, {1, 0, 2}, FHDRAGRESULT_REORDER},  // position 0 to the gap before position 2: lands at 1
        {250, 20, {2, 0, 1}, FHDRAGRESULT_REORDER},  // position 2 to the gap before position 0
        {150, 120, {0, 1, 2}, FHDRAGRESULT_REORDER}, // its own left gap: no move
        {150, 180, {0, 1, 2}, FHDRAGRESULT_REORDER}, // its own right gap
        {150, 400, {0, 1, 2}, FHDRAGRESULT_NOWHERE}, // beyond the columns
    };
    for (const Case& c : kCases) {
        // One number traces both ends, for example 50240 for a drag from 50 to 240.
        SCOPED_TRACE(c.fromX * 1000 + c.toX);
        CHeaderParent parent;
        cadhost::sendInput(parent.header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.fromX, 10));
        cadhost::moveMouseTo(parent.header, parent.screen(c.toX));
        // The drag image window, found by its class, exists once the pointer has moved.
        EXPECT_NE(FindWindow(L"MFCFHDragWnd", nullptr), nullptr);
        const bool moves = c.order != std::vector<int>{0, 1, 2};
        // The drop marker shows only where the drop would change the order.
        EXPECT_EQ(FindWindow(L"MFCFHDropWnd", nullptr) != nullptr, moves);
        cadhost::sendInput(parent.header, WM_LBUTTONUP, 0, MAKELPARAM(c.toX, 10));
        EXPECT_EQ(parent.order(), c.order);
        EXPECT_EQ(parent.header.GetDropResult(), c.dropResult);
        EXPECT_EQ(FindWindow(L"MFCFHDragWnd", nullptr), nullptr);
        EXPECT_EQ(FindWindow(L"MFCFHDropWnd", nullptr), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        // With 100-pixel columns, fromX / 100 is the dragged item. The begin notice carries button
        // 1 and the end notice button 0.
        EXPECT_THAT(parent.notices, ElementsAre(L"begin drag " + std::to_wstring(c.fromX / 100) + L" 1",
                                                L"end drag " + std::to_wstring(c.fromX / 100) + L" 0"));
    }
}

TEST(FlatHeaderCtrl, DroppedOutsideTheColumns) {
    CWnd target;
    target.CreateEx(0, nullptr, L"target", WS_POPUP | WS_VISIBLE, CRect(700, 100, 800, 200), nullptr, 0);
    CHeaderParent parent;  // at 100, 100; its columns end at 400 on the screen
    // The drop target's window handle is passed as the property value.
    parent.header.ModifyProperty(FH_PROPERTY_DROPTARGET, reinterpret_cast<LPARAM>(target.m_hWnd));
    // Client 650 is screen 750, inside the target at 700 to 800. Client 500 is screen 600, over
    // neither the columns nor the target.
    parent.drag(50, 650);  // over the drop target
    EXPECT_EQ(parent.header.GetDropResult(), FHDRAGRESULT_DROPTARGET);
    parent.drag(50, 500);  // nowhere
    EXPECT_EQ(parent.header.GetDropResult(), FHDRAGRESULT_NOWHERE);
    // The no-entry cursor shown over nowhere is still the cursor after the release.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_NO));
    parent.header.SetItemStyle(0, HDF_EX_DRAGOUTSIDE);
    // With HDF_EX_DRAGOUTSIDE on column 0, the result names the drag-outside case even over the
    // target. In none of the three drops does the order change.
    parent.drag(50, 650);  // a column that may leave wins over the target
    EXPECT_EQ(parent.header.GetDropResult(), FHDRAGRESULT_DRAGOUTSIDE);
    EXPECT_THAT(parent.order(), ElementsAre(0, 1, 2));
}

TEST(FlatHeaderCtrl, KeepsItsOwnCopyOfTheFont) {
    CHeaderParent parent;
    CFont font;
    font.CreatePointFont(120, L"宋体");
    // FALSE asks for no redraw.
    parent.header.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), FALSE);
    auto kept = reinterpret_cast<HFONT>(parent.header.SendMessage(WM_GETFONT));
    // The handle returned differs from the one given but has the same face name, so the header
    // made its own font from it.
    EXPECT_NE(kept, static_cast<HFONT>(font));
    LOGFONT lf{};
    ::GetObject(kept, sizeof lf, &lf);
    EXPECT_EQ(std::wstring(lf.lfFaceName), L"宋体");
    font.DeleteObject();
    // Deleting the caller's font leaves the header's copy valid.
    EXPECT_TRUE(::GetObject(kept, sizeof lf, &lf));  // still there

    // Insertion with a null item fails with -1. Item 2's style still lands on the third column, so
    // the failed insert added no extension entry that would shift the indices.
    EXPECT_EQ(parent.header.InsertItem(0, nullptr), -1);  // a failed insert leaves no extension behind
    parent.header.SetItemStyle(2, HDF_EX_FIXEDWIDTH);
    EXPECT_EQ(parent.header.GetItemStyle(2), HDF_EX_FIXEDWIDTH);
}

TEST(FlatHeaderCtrl, VetoesAndADragWithoutTheDragStyle) {
    CHeaderParent vetoed;
    vetoed.vetoBegin = true;
    vetoed.drag(50, 240);
    EXPECT_THAT(vetoed.order(), ElementsAre(0, 1, 2));
    // A vetoed begin stops the drag before any end notice.
    EXPECT_THAT(vetoed.notices, ElementsAre(L"begin drag 0 1"));

    CHeaderParent refused;
    refused.vetoEnd = true;
    refused.drag(50, 240);
    // A vetoed end leaves the columns where they were.
    EXPECT_THAT(refused.order(), ElementsAre(0, 1, 2));

    // Without HDS_DRAGDROP, pressing and moving neither notifies nor reorders.
    CHeaderParent plain(HDS_BUTTONS);
    plain.drag(50, 240);
    EXPECT_THAT(plain.order(), ElementsAre(0, 1, 2));
    EXPECT_TRUE(plain.notices.empty());

    // Cancel mode during a drag drops everything.
    CHeaderParent cancelled;
    cadhost::sendInput(cancelled.header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    cadhost::moveMouseTo(cancelled.header, cancelled.screen(240));
    // WM_CANCELMODE mid-drag removes the drag image and the marker, releases capture and moves
    // nothing.
    cancelled.header.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(FindWindow(L"MFCFHDragWnd", nullptr), nullptr);
    EXPECT_EQ(FindWindow(L"MFCFHDropWnd", nullptr), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_THAT(cancelled.order(), ElementsAre(0, 1, 2));
}

TEST(FlatHeaderCtrl, TheHotDividerMarkerAndItsShape) {
    CHeaderParent parent;
    struct Case {
        int position;
        int dividerX;  // client x of the divider; -1: no marker
    };
    // Gap 0 sits one pixel left of the client area (−1). Gap n sits one pixel left of column n's
    // left edge, so gap 1 is at 99 and gap 3 at 299. Gap 4 shares gap 3's place. Gaps −1 and 5
    // show no marker.
    const Case kCases[] = {{0, -1 + 0}, {1, 99}, {3, 299}, {4, 299}, {-1, -1}, {5, -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.position);
        // A FALSE wParam makes lParam a divider index rather than a point, and the message answers
        // with that index.
        EXPECT_EQ(parent.header.SendMessage(HDM_SETHOTDIVIDER, FALSE, c.position), c.position);
        HWND marker = FindWindow(L"MFCFHDropWnd", nullptr);
        if (c.position < 0 || c.position > 4) {
            EXPECT_EQ(marker, nullptr);
            continue;
        }
        ASSERT_NE(marker, nullptr);
        CRect r;
        GetWindowRect(marker, &r);
        // The marker is 12 wide and centred on the divider (left = x − 6). It is 40 high and
        // starts 20 above the header's middle line, so it reaches 10 pixels past both the top and
        // bottom of the 20-pixel header.
        EXPECT_EQ(r.Width(), 12);
        EXPECT_EQ(r.Height(), 20 + 20);
        EXPECT_EQ(r.left, parent.screen(c.dividerX).x - 6);
        EXPECT_EQ(r.top, parent.screen(0, 10).y - 20);
        EXPECT_EQ(GetWindowLong(marker, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
        // A disabled window takes no mouse input.
        EXPECT_FALSE(IsWindowEnabled(marker));
    }
    parent.header.SendMessage(HDM_SETHOTDIVIDER, FALSE, 1);
    HWND marker = FindWindow(L"MFCFHDropWnd", nullptr);
    CRgn shape;
    // An empty region is made only to receive a copy of the marker's shape. GetWindowRgn returns 0
    // on failure.
    shape.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(marker, shape), 0);
    // The shape is two arrows, one coming down from the top and one pointing up from the bottom,
    // with nothing in the middle or at the corners.
    EXPECT_TRUE(shape.PtInRegion(6, 2));    // the downward arrow's shaft
    EXPECT_TRUE(shape.PtInRegion(6, 6));    // its head
    EXPECT_TRUE(shape.PtInRegion(6, 33));   // the upward arrow's head
    EXPECT_FALSE(shape.PtInRegion(6, 20));  // nothing between
    EXPECT_FALSE(shape.PtInRegion(1, 1));
    // Hides the marker so no window with that class is left for later lookups.
    parent.header.SendMessage(HDM_SETHOTDIVIDER, FALSE, -1);
}

TEST(FlatHeaderCtrl, LongTextsAndTipsAreCutAt79Characters) {
    CHeaderParent parent;
    const std::wstring long90(90, L'x');
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.pszText = const_cast<LPWSTR>(long90.c_str());
    // The 1000-pixel width keeps the column width from cutting the text, so 79 characters is the
    // limit seen.
    item.cxy = 1000;
    parent.header.SetItem(0, &item);
    parent.header.Invalidate();
    cadhost::pumpMessages();
    std::vector<std::wstring> texts;
    for (const auto& op : cadhost::paintOps(parent.header))
        if (op.kind == Kind::Text) texts.push_back(op.text);
    EXPECT_THAT(texts, ElementsAre(std::wstring(79, L'x'), L"B", L"C"));

    _HDITEMEX ext;
    ext.strToolTip = long90.c_str();
    parent.header.SetItemEx(1, &ext);
    parent.header.ModifyProperty(FH_PROPERTY_ENABLETOOLTIPS, TRUE);
    // Column 0 spans 0 to 1000, so client x 1050 lies in column 1.
    cadhost::moveMouseTo(parent.header, parent.screen(1050));
    EXPECT_EQ(cadhost::toolTipOver(parent.header), std::wstring(79, L'x'));
    cadhost::moveMouseTo(parent.header, parent.screen(500));  // column 0 has no tip
    // An item with no tip gives an empty tooltip.
    EXPECT_EQ(cadhost::toolTipOver(parent.header), L"");
}

TEST(FlatHeaderCtrl, TheSortArrowPointsUpOrDown) {
    CHeaderParent parent;
    // The highlight and shadow colours the arrow's edges are drawn in.
    const COLORREF lit = GetSysColor(COLOR_BTNHIGHLIGHT), shaded = GetSysColor(COLOR_BTNSHADOW);
    auto arrow = [&](BOOL ascending) {
        parent.header.SetSortColumn(1, ascending);
        cadhost::pumpMessages();
        // The arrow's lines lie within column 1, clear of its separator.
        std::vector<std::pair<CRect, COLORREF>> lines;
        for (const auto& op : cadhost::paintOps(parent.header))
            if (op.kind == Kind::Line && op.rect.left > 100 && op.rect.left < 198) lines.emplace_back(CRect(op.rect), op.colour);
        return lines;
    };
    // "B" ends at 106 + 7: the arrow stands 6 further, 8 wide, in the middle of the 20-pixel height.
    const int x = 100 + 6 + 7 + 6, top = 6, bottom = 14;
    // Ascending: the apex is at the top middle. The left side is shaded, and the right side and
    // the base are lit.
    const std::vector<std::pair<CRect, COLORREF>> up = {{CRect(x + 4, top, x, bottom), shaded},
                                                        {CRect(x + 4, top, x + 8, bottom), lit},
                                                        {CRect(x + 8, bottom, x, bottom), lit}};
    // Descending: the apex is at the bottom middle. The right side is lit, and the left side and
    // the top edge are shaded.
    const std::vector<std::pair<CRect, COLORREF>> down = {{CRect(x + 8, top, x + 4, bottom), lit},
                                                          {CRect(x + 4, bottom, x, top), shaded},
                                                          {CRect(x, top, x + 8, top), shaded}};
    EXPECT_EQ(arrow(TRUE), up);
    EXPECT_EQ(arrow(FALSE), down);
    BOOL ascending = TRUE;
    // The sort column is returned and the direction is written through the pointer. The last call
    // asked for descending.
    EXPECT_EQ(parent.header.GetSortColumn(&ascending), 1);
    EXPECT_FALSE(ascending);
}

TEST(FlatHeaderCtrl, PaintsFlatWithSeparatorsAndAPressedItemInverted) {
    CHeaderParent parent;
    // The button is pressed inside column 1 and not released until the end, so the paint shows the
    // pressed state.
    cadhost::sendInput(parent.header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 10));
    cadhost::pumpMessages();
    const auto ops = cadhost::paintOps(parent.header);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.front().kind, Kind::Fill);
    EXPECT_EQ(ops.front().colour, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ops.back().kind, Kind::Frame);
    // The closing frame spans only the columns (0 to 300), not the whole 450-pixel header.
    EXPECT_EQ(CRect(ops.back().rect), CRect(0, 0, 300, 20));
    int inverted = 0, separators = 0;
    for (const auto& op : ops) {
        if (op.kind == Kind::Invert) {
            ++inverted;
            // The pressed item is inverted over column 1's full rectangle.
            EXPECT_EQ(CRect(op.rect), CRect(100, 0, 200, 20));
        }
        // Separators are the lines inset 2 pixels from the top and bottom of the 20-pixel header.
        if (op.kind == Kind::Line && op.rect.top == 2 && op.rect.bottom == 18) ++separators;
    }
    EXPECT_EQ(inverted, 1);
    EXPECT_EQ(separators, 4);  // shadow and highlight after each column but the last
    // Releases the press so no capture outlives the test.
    cadhost::sendInput(parent.header, WM_LBUTTONUP, 0, MAKELPARAM(150, 10));
}

}  // namespace
