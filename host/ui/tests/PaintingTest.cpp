// What windows draw (kept, not rasterised), regions, window classes of our
// own, mouse capture, the cursor clip, held keys and window tooltips.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AfxWin.h"
#include "DialogTemplate.h"
#include "UiHost.h"

using cadhost::PaintOp;
using Kind = cadhost::PaintOp::Kind;

namespace {

// Converts the kept rectangle to a CRect so the checks compare with CRect's equality and can use
// Width and Height.
CRect rectOf(const PaintOp& op) { return CRect(op.rect); }

// Paints through an off-screen context placed over its paint area, as
// flicker-free controls do.
class CPainted : public CWnd {
public:
    // Filled from a 32 by 16 strip cut into 16 by 16 images, so it holds images 0 and 1.
    CImageList images;
    CBitmap picture;
    // Too long for the 100-pixel text box it is drawn into, so the end-ellipsis flag has to
    // shorten it.
    CString caption = L"A caption that is far too long for its box";

    // The class brush is the button face, so erasing fills that colour before any paint op.
    CPainted() {
        CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), L"", WS_POPUP | WS_VISIBLE,
                 CRect(0, 0, 200, 100), nullptr, 0);
        images.Create(16, 16, ILC_COLOR24, 2, 1);
        CBitmap strip;
        // Registers resource 901 as a 32 by 16 bitmap; it must come before both LoadBitmap calls.
        cadhost::registerBitmapResource(AfxGetResourceHandle(), 901, 32, 16);
        strip.LoadBitmap(901);
        images.Add(&strip, static_cast<CBitmap*>(nullptr));
        picture.LoadBitmap(901);
    }

protected:
    // Each draw goes to the memory context; the test expects them kept in client coordinates and
    // in this order: fill, text, frame, line, invert, image, bitmap.
    void OnPaint() {
        CPaintDC target(this);
        CRect box;
        target.GetClipBox(&box);
        CDC memory;
        memory.CreateCompatibleDC(&target);
        CBitmap canvas;
        canvas.CreateCompatibleBitmap(&target, box.Width(), box.Height());
        CBitmap* old = memory.SelectObject(&canvas);
        // Moving the origin to the clip box's corner lets client coordinates be used unchanged;
        // without it a clip box not at 0,0 would shift every shape on the canvas.
        memory.SetWindowOrg(box.left, box.top);

        memory.FillSolidRect(CRect(10, 10, 60, 30), RGB(1, 2, 3));
        memory.SetTextColor(RGB(9, 9, 9));
        CRect text(10, 40, 110, 60);
        memory.DrawText(caption, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_CENTER);
        memory.Draw3dRect(CRect(0, 0, 200, 100), RGB(255, 255, 255), RGB(160, 160, 160));
        CPen pen(PS_SOLID, 1, RGB(4, 5, 6));
        CPen* oldPen = memory.SelectObject(&pen);
        memory.MoveTo(5, 80);
        memory.LineTo(25, 90);
        // The pen is a local, so it is deselected before it is destroyed at the end of the block.
        memory.SelectObject(oldPen);
        memory.InvertRect(CRect(70, 10, 90, 30));
        images.Draw(&memory, 1, CPoint(120, 10), ILD_NORMAL);
        CDC pictureDc;
        pictureDc.CreateCompatibleDC(&target);
        CBitmap* was = pictureDc.SelectObject(&picture);
        memory.BitBlt(150, 10, 32, 16, &pictureDc, 0, 0, SRCCOPY);
        pictureDc.SelectObject(was);

        // Copies the canvas back to the same place it was offset from, so the result lands at the
        // clip box.
        target.BitBlt(box.left, box.top, box.Width(), box.Height(), &memory, box.left, box.top, SRCCOPY);
        // Gives back the old bitmap before the canvas, a local, is destroyed.
        memory.SelectObject(old);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPainted, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(Painting, APaintKeepsWhatItDrewThroughAMemoryContext) {
    CPainted w;
    // Delivers the pending erase and paint messages, which are what fill the kept list.
    cadhost::pumpMessages();
    std::vector<PaintOp> ops = cadhost::paintOps(w);
    // Eight ops: the erase fill plus the seven drawn in OnPaint.
    ASSERT_EQ(ops.size(), 8u);
    // Erasing filled the class's background first.
    EXPECT_EQ(ops[0].kind, Kind::Fill);
    EXPECT_EQ(ops[0].colour, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(rectOf(ops[0]), CRect(0, 0, 200, 100));
    EXPECT_EQ(ops[1].kind, Kind::Fill);
    EXPECT_EQ(rectOf(ops[1]), CRect(10, 10, 60, 30));
    EXPECT_EQ(ops[1].colour, RGB(1, 2, 3));

    const PaintOp& text = ops[2];
    EXPECT_EQ(text.kind, Kind::Text);
    EXPECT_EQ(text.colour, RGB(9, 9, 9));
    EXPECT_EQ(text.text.substr(text.text.size() - 3), L"...");
    EXPECT_LE(rectOf(text).Width(), 100);
    EXPECT_EQ(rectOf(text).Height(), 12);
    // A 12-pixel line centred in the 20-pixel box from 40 to 60 starts at 40 + (20 - 12) / 2 = 44.
    EXPECT_EQ(rectOf(text).top, 44);  // centred in 40..60
    CDC* dc = w.GetDC();
    // The kept rectangle is the shortened text's measured extent, not the box it was drawn in.
    EXPECT_EQ(dc->GetTextExtent(text.text.c_str(), static_cast<int>(text.text.size())).cx, rectOf(text).Width());
    w.ReleaseDC(dc);

    EXPECT_EQ(ops[3].kind, Kind::Frame);
    EXPECT_EQ(ops[3].colour2, RGB(160, 160, 160));
    EXPECT_EQ(ops[4].kind, Kind::Line);
    EXPECT_EQ(rectOf(ops[4]), CRect(5, 80, 25, 90));
    EXPECT_EQ(ops[4].colour, RGB(4, 5, 6));
    EXPECT_EQ(ops[5].kind, Kind::Invert);
    EXPECT_EQ(ops[6].kind, Kind::Image);
    EXPECT_EQ(ops[6].image, 1);
    // The image op covers one 16 by 16 image placed at 120,10.
    EXPECT_EQ(rectOf(ops[6]), CRect(120, 10, 136, 26));
    EXPECT_EQ(ops[7].kind, Kind::Bitmap);
    // The bitmap op's size comes from the BitBlt width and height, 32 by 16.
    EXPECT_EQ(rectOf(ops[7]), CRect(150, 10, 182, 26));

    // The next paint replaces the last.
    w.Invalidate();
    cadhost::pumpMessages();
    // The same count after a second paint shows the list was replaced rather than appended to.
    EXPECT_EQ(cadhost::paintOps(w).size(), ops.size());
}

TEST(Painting, TextIsMeasuredWrappedAndPlaced) {
    CPainted w;
    CClientDC dc(&w);
    struct Case {
        const wchar_t* text;
        UINT format;
        CRect box, expected;
    };
    // Widths are rounded: "ab" is 2 × 7.2 = 14.4, giving 14. "a\nb" is two 12-pixel lines, so the
    // bottom is 5 + 24 = 29 and the right is 5 + 7. "&File" drops the prefix sign, so 4 × 7.2 =
    // 28.8 gives 29. With DT_NOPREFIX it counts 5 characters, giving 36. The wrapped case yields
    // three lines, 36 high.
    const Case kCases[] = {
        // An ASCII character is 0.6 of the 12-pixel height wide.
        {L"ab", DT_SINGLELINE | DT_CALCRECT, CRect(0, 0, 100, 0), CRect(0, 0, 14, 12)},
        {L"ab cd ef", DT_WORDBREAK | DT_CALCRECT, CRect(0, 0, 30, 0), CRect(0, 0, 22, 36)},
        {L"a\nb", DT_CALCRECT, CRect(5, 5, 100, 5), CRect(5, 5, 12, 29)},
        {L"&File", DT_SINGLELINE | DT_CALCRECT, CRect(0, 0, 100, 0), CRect(0, 0, 29, 12)},
        {L"&File", DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT, CRect(0, 0, 100, 0), CRect(0, 0, 36, 12)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        CRect r = c.box;
        dc.DrawText(c.text, -1, r, c.format);
        EXPECT_EQ(r, c.expected);
    }
    // DT_CALCRECT only measures, so no text op may be kept for these calls.
    EXPECT_TRUE(cadhost::paintOps(w).empty() || cadhost::paintOps(w).back().kind != Kind::Text);
}

TEST(Regions, PolygonsJoinedAndTheWindowsShape) {
    CPainted w;
    // Two seven-point arrows, one pointing down in rows 0 to 9 and one pointing up in rows 30 to
    // 40. They do not touch, so joining them gives a complex region.
    const POINT down[] = {{8, 0}, {8, 4}, {11, 4}, {6, 9}, {1, 4}, {4, 4}, {4, 0}};
    const POINT up[] = {{4, 40}, {4, 36}, {0, 36}, {6, 30}, {12, 36}, {8, 36}, {8, 40}};
    CRgn a, b, both;
    ASSERT_TRUE(a.CreatePolygonRgn(down, 7, ALTERNATE));
    ASSERT_TRUE(b.CreatePolygonRgn(up, 7, ALTERNATE));
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    // Detach hands the handle to the window, which owns the region once SetWindowRgn succeeds.
    EXPECT_EQ(SetWindowRgn(w, static_cast<HRGN>(both.Detach()), TRUE), 1);
    CRgn shape;
    // GetWindowRgn copies into an existing region, so one has to be created first.
    shape.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(w, shape), 0);
    EXPECT_TRUE(shape.PtInRegion(6, 2));    // the top arrow's shaft
    EXPECT_TRUE(shape.PtInRegion(6, 35));   // the bottom arrow's head
    EXPECT_FALSE(shape.PtInRegion(6, 20));  // between the arrows
    // 1,1 lies left of the shaft, which spans x 4 to 8.
    EXPECT_FALSE(shape.PtInRegion(1, 1));
}

// Keeps every mouse-move point it receives and counts the capture-changed messages.
class CCaptured : public CWnd {
public:
    std::vector<CPoint> moves;
    int captureLost = 0;
    explicit CCaptured(CRect r) { CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, r, nullptr, 0); }

protected:
    void OnMouseMove(UINT, CPoint p) { moves.push_back(p); }
    LRESULT OnCaptureChanged(WPARAM, LPARAM) {
        ++captureLost;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCaptured, CWnd)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

TEST(Mouse, CaptureTakesEveryMoveAndTheClipHoldsTheCursor) {
    CCaptured a(CRect(0, 0, 100, 100)), b(CRect(200, 0, 300, 100));
    SetCapture(a);
    // With a holding capture, a move over b reaches a. Because a sits at the origin, the point
    // reads 250,50 unchanged.
    cadhost::moveMouseTo(b, {250, 50});
    EXPECT_TRUE(b.moves.empty());
    EXPECT_THAT(a.moves, ::testing::ElementsAre(CPoint(250, 50)));
    const RECT clip{0, 0, 120, 100};
    ClipCursor(&clip);
    cadhost::moveMouseTo(b, {250, 50});
    // The clip's right edge, 120, is exclusive, so the cursor is held at x 119.
    EXPECT_EQ(a.moves.back(), CPoint(119, 50));
    ClipCursor(nullptr);
    ReleaseCapture();
    // Releasing capture notifies the former holder exactly once.
    EXPECT_EQ(a.captureLost, 1);
    EXPECT_EQ(GetCapture(), nullptr);
    cadhost::moveMouseTo(b, {250, 50});
    // Without capture, the move goes to the window under the cursor.
    EXPECT_EQ(b.moves.size(), 1u);
}

TEST(Keys, HeldKeysAndButtonsAsGetKeyStateTellsThem) {
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    cadhost::holdKey(VK_SHIFT, true);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    cadhost::holdKey(VK_SHIFT, false);
    CCaptured w(CRect(0, 0, 100, 100));
    // A button message through sendInput also updates the held state of VK_LBUTTON.
    cadhost::sendInput(w, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    cadhost::sendInput(w, WM_LBUTTONUP, 0, 0);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

// A window with two tools whose text it gives on request.
class CTipped : public CWnd {
public:
    CTipped() {
        CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 20), nullptr, 0);
        // Turns on the hit testing that toolTipOver relies on.
        EnableToolTips(TRUE);
    }
    // Hit test results: -1 at x 80 and beyond means no tool. Below that, both tools share id 7 and
    // callback text, and the return value 0 (x below 40) or 1 tells them apart.
    INT_PTR OnToolHitTest(CPoint p, TOOLINFO* info) const override {
        if (p.x >= 80) return -1;
        info->hwnd = m_hWnd;
        info->uId = 7;
        info->lpszText = LPSTR_TEXTCALLBACK;
        return p.x < 40 ? 0 : 1;
    }

protected:
    // The text is chosen from the current cursor position, converted to client coordinates, rather
    // than from the tool. Returning true only for id 7 marks the request handled.
    BOOL OnNeedText(UINT id, NMHDR* nm, LRESULT*) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(&p);
        auto* t = reinterpret_cast<TOOLTIPTEXTW*>(nm);
        wcscpy(t->szText, p.x < 40 ? L"left" : L"right");
        return id == 7;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipped, CWnd)
    ON_NOTIFY_EX(TTN_NEEDTEXTW, 7, OnNeedText)
END_MESSAGE_MAP()

TEST(ToolTips, TheToolUnderTheMouseAsksItsOwnerForItsText) {
    CTipped w;
    cadhost::moveMouseTo(w, {10, 5});
    EXPECT_EQ(cadhost::toolTipOver(w), L"left");
    cadhost::moveMouseTo(w, {50, 5});
    EXPECT_EQ(cadhost::toolTipOver(w), L"right");
    cadhost::moveMouseTo(w, {90, 5});
    // At x 90 the hit test finds no tool, so no text is asked for.
    EXPECT_EQ(cadhost::toolTipOver(w), L"");
}

TEST(WindowClasses, RegisteredOnceWithTheirCursorAndBackground) {
    WNDCLASS c{};
    c.style = CS_SAVEBITS;
    c.lpfnWndProc = ::DefWindowProc;
    c.hCursor = LoadCursor(nullptr, IDC_NO);
    c.hbrBackground = GetSysColorBrush(COLOR_HIGHLIGHT);
    c.lpszClassName = L"TestMarkerWnd";
    EXPECT_TRUE(AfxRegisterClass(&c));
    // Registering a class that already exists still succeeds through AfxRegisterClass, whereas the
    // plain RegisterClass call returns 0.
    EXPECT_TRUE(AfxRegisterClass(&c));  // present already
    EXPECT_EQ(RegisterClass(&c), 0);
    WNDCLASS found{};
    // The lowercase name still finds the class, so the lookup ignores case.
    ASSERT_TRUE(GetClassInfo(nullptr, L"testmarkerwnd", &found));
    EXPECT_EQ(found.style, CS_SAVEBITS);
    // The same style yields the same generated class name rather than a second class.
    EXPECT_EQ(AfxRegisterWndClass(CS_DBLCLKS), AfxRegisterWndClass(CS_DBLCLKS));

    CWnd w;
    ASSERT_TRUE(w.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"TestMarkerWnd", L"", WS_POPUP | WS_VISIBLE | WS_DISABLED,
                           CRect(10, 10, 22, 50), nullptr, 0));
    EXPECT_EQ(w.GetExStyle(), WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    cadhost::moveMouseTo(w, {15, 20});
    // A disabled window still shows its class cursor.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_NO));
    cadhost::pumpMessages();
    // The window has no paint handler, so the only kept op is the erase fill made with the class
    // brush.
    ASSERT_EQ(cadhost::paintOps(w).size(), 1u);
    EXPECT_EQ(cadhost::paintOps(w)[0].colour, GetSysColor(COLOR_HIGHLIGHT));
}

}  // namespace
