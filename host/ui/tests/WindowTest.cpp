// Windows, messages and the built-in controls without a dialog around them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AfxWin.h"
#include "DialogTemplate.h"
#include "LimitedRun.h"
#include "ScratchFolder.h"
#include "UiHost.h"

#include <sys/stat.h>

using ::testing::ElementsAre;

namespace {

// A plain parent window that counts what its controls tell it.
class CHost : public CWnd {
public:
    // Each entry is the notification code times 1000 plus the control id; for example, LBN_DBLCLK
    // from control 3 is stored as LBN_DBLCLK * 1000 + 3.
    std::vector<UINT> notices;
    // A borderless popup whose client origin is at screen 100,100; the geometry test's expected
    // screen points add offsets to that origin.
    CHost() { Create(nullptr, L"host", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0); }

    // Every control is placed at 10,20 with size 120 by 24. The id travels in the menu argument,
    // as child windows take it.
    HWND make(const wchar_t* cls, DWORD style, int id = 1, const wchar_t* text = L"") {
        return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 20, 120, 24, m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }

protected:
    // The high word of wParam is the notification code and the range handler supplies the id.
    void OnNotice(UINT id) { notices.push_back(HIWORD(GetCurrentMessage()->wParam) * 1000 + id); }
    DECLARE_MESSAGE_MAP()
};

// Only ids 1 to 9 are counted, which covers every id the tests give make.
BEGIN_MESSAGE_MAP(CHost, CWnd)
    ON_CONTROL_RANGE(EN_CHANGE, 1, 9, OnNotice)
    ON_CONTROL_RANGE(LBN_SELCHANGE, 1, 9, OnNotice)
    ON_CONTROL_RANGE(LBN_DBLCLK, 1, 9, OnNotice)
    ON_CONTROL_RANGE(STN_CLICKED, 1, 9, OnNotice)
END_MESSAGE_MAP()

std::wstring textOf(HWND h) {
    CString s;
    CWnd::FromHandle(h)->GetWindowText(s);
    return s.GetString();
}

TEST(EditControl, TypingSelectionUndoAndTheClipboard) {
    CHost host;
    auto* edit = static_cast<CEdit*>(CWnd::FromHandle(host.make(L"Edit", ES_AUTOHSCROLL)));
    for (wchar_t c : std::wstring(L"cable")) edit->SendMessage(WM_CHAR, c);
    EXPECT_EQ(textOf(*edit), L"cable");
    EXPECT_EQ(host.notices.size(), 5u);  // EN_CHANGE for each character

    // "cable" with selection 1 to 3 holds "ab"; cutting it leaves "cle" and puts "ab" on the
    // clipboard.
    edit->SetSel(1, 3);
    edit->Cut();
    EXPECT_EQ(textOf(*edit), L"cle");
    EXPECT_EQ(cadhost::clipboardText(), L"ab");
    // 0 to -1 selects everything, so the paste replaces the whole text.
    edit->SetSel(0, -1);
    edit->Paste();
    EXPECT_EQ(textOf(*edit), L"ab");
    EXPECT_TRUE(edit->Undo());
    EXPECT_EQ(textOf(*edit), L"cle");
    edit->SendMessage(WM_CHAR, VK_BACK);  // the undo restored the selection, which the backspace deletes
    EXPECT_EQ(textOf(*edit), L"");

    cadhost::setClipboardText(L"12\r\n34");
    edit->Paste();  // a single line keeps what comes before the line break
    EXPECT_EQ(textOf(*edit), L"12");

    // With "12" in the edit and a limit of 3, '3' fits and '4' is dropped with one beep.
    int beeps = cadhost::beepCount();
    edit->LimitText(3);
    edit->SendMessage(WM_CHAR, L'3');
    edit->SendMessage(WM_CHAR, L'4');
    EXPECT_EQ(textOf(*edit), L"123");
    EXPECT_EQ(cadhost::beepCount(), beeps + 1);

    // Read-only blocks both typing and Clear over a full selection; only SetWindowText still
    // changes the text.
    edit->SetReadOnly();
    edit->SetSel(0, -1);
    edit->SendMessage(WM_CHAR, L'x');
    edit->Clear();
    EXPECT_EQ(textOf(*edit), L"123");
    edit->SetWindowText(L"set by code");  // not limited, not undoable
    EXPECT_EQ(textOf(*edit), L"set by code");
    EXPECT_FALSE(edit->CanUndo());
}

TEST(ListBox, SortsAndSearchesByUtf16CodeUnitsCaseSensitively) {
    CHost host;
    auto* list = static_cast<CListBox*>(CWnd::FromHandle(host.make(L"ListBox", LBS_SORT | LBS_NOTIFY)));
    for (const wchar_t* s : {L"b", L"\uFF01", L"B", L"\U0001F600", L"a", L"Ab"}) list->AddString(s);
    std::vector<std::wstring> items;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString s;
        list->GetText(i, s);
        items.emplace_back(s.GetString());
    }
    // A character beyond the BMP sorts by its leading surrogate, before U+FF01.
    EXPECT_THAT(items, ElementsAre(L"Ab", L"B", L"a", L"b", L"\U0001F600", L"\uFF01"));
    // Exact search is case-sensitive, so "AB" does not match "Ab", while prefix search finds "Ab"
    // for "A".
    EXPECT_EQ(list->FindStringExact(-1, L"a"), 2);
    EXPECT_EQ(list->FindStringExact(-1, L"AB"), LB_ERR);
    EXPECT_EQ(list->FindString(-1, L"A"), 0);
    EXPECT_EQ(list->FindString(0, L"A"), 0);  // wraps round to the start
    // An empty prefix matches the first item. "b" selects index 3, not the "B" at 1, because
    // matching is case-sensitive.
    EXPECT_EQ(list->SelectString(-1, L""), 0);
    EXPECT_EQ(list->SelectString(-1, L"b"), 3);
    // Deleting index 0 moves the selected "b" from 3 to 2; deleting that item then leaves nothing
    // selected.
    list->DeleteString(0);
    EXPECT_EQ(list->GetCurSel(), 2);  // the selection stays on its item
    list->DeleteString(2);
    EXPECT_EQ(list->GetCurSel(), LB_ERR);
    EXPECT_TRUE(host.notices.empty());  // only a user's choice notifies
}

TEST(ListBox, ADoubleClickIsOnTheSelectedItem) {
    CHost host;
    auto* list = static_cast<CListBox*>(CWnd::FromHandle(host.make(L"ListBox", LBS_NOTIFY, 3)));
    list->AddString(L"a");
    // With no item selected the double-click is on no item, so no LBN_DBLCLK is sent.
    list->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON);
    EXPECT_TRUE(host.notices.empty());  // none selected: on no item
    list->SetCurSel(0);
    list->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON);
    EXPECT_THAT(host.notices, ElementsAre(LBN_DBLCLK * 1000 + 3));
}

TEST(ToolTip, ToolsAndTheTipUnderTheMouse) {
    CHost host;
    HWND edit = host.make(L"Edit", 0);
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(nullptr));  // before its owner exists, as a control's constructor does
    // -1 is the previous maximum, meaning none was set.
    EXPECT_EQ(tip.SetMaxTipWidth(400), -1);
    CRect all;
    ::GetClientRect(edit, &all);
    EXPECT_TRUE(tip.AddTool(CWnd::FromHandle(edit), L"最小值:0", all, 1));
    EXPECT_EQ(tip.GetToolCount(), 1);
    // A move at client 5,5 lies inside the tool's rectangle, which covers the whole edit, so
    // relaying it shows the tool's text.
    MSG move{edit, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {}};
    tip.RelayEvent(&move);
    EXPECT_EQ(cadhost::shownToolTip(tip), L"最小值:0");
    tip.UpdateTipText(L"最大值:1", CWnd::FromHandle(edit), 1);
    CString text;
    tip.GetText(text, CWnd::FromHandle(edit), 1);
    EXPECT_EQ(text, L"最大值:1");
    // Deactivating hides the shown tip; the tool stays registered until DelTool.
    tip.Activate(FALSE);
    EXPECT_EQ(cadhost::shownToolTip(tip), L"");
    tip.DelTool(CWnd::FromHandle(edit), 1);
    EXPECT_EQ(tip.GetToolCount(), 0);
}

// Hovering starts a timer that stops once the mouse has left, as link controls do.
class CHoverLabel : public CStatic {
public:
    int ticks = 0;
    int relayed = 0;
    int clicks = 0;
    // Counts each mouse move seen before dispatch; the timer test expects exactly one per
    // moveMouseTo.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_MOUSEMOVE) ++relayed;
        return CStatic::PreTranslateMessage(msg);
    }

protected:
    // Every move over the label starts timer 100 at 100 ms, replacing it if already running.
    void OnMouseMove(UINT, CPoint) { SetTimer(100, 100); }
    void OnClicked() { ++clicks; }
    // Each tick checks the cursor against the client area and kills the timer once the cursor is
    // outside, so ticks stop one tick after the mouse leaves.
    void OnTimer(UINT_PTR id) {
        ++ticks;
        CPoint at;
        GetCursorPos(&at);
        ScreenToClient(&at);
        CRect r;
        GetClientRect(r);
        if (!r.PtInRect(at)) KillTimer(id);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHoverLabel, CStatic)
    ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(Reflection, AControlHandlingItsOwnNotificationKeepsItFromTheParent) {
    CHost host;
    CHoverLabel label;
    // Subclassing puts the reflected STN_CLICKED handler in front of the parent.
    ASSERT_TRUE(label.SubclassWindow(host.make(L"Static", SS_NOTIFY, 2, L"link")));
    HWND plain = host.make(L"Static", SS_NOTIFY, 3, L"plain");
    for (HWND h : {label.m_hWnd, plain}) cadhost::sendInput(h, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(label.clicks, 1);
    // Only the plain static's click, id 3, reaches the host; the label handled its own.
    EXPECT_THAT(host.notices, ElementsAre(STN_CLICKED * 1000 + 3));
}

TEST(Timers, FireAsTimePassesAndStopWhenKilled) {
    CHost host;
    CHoverLabel label;
    ASSERT_TRUE(label.SubclassWindow(host.make(L"Static", SS_NOTIFY, 2, L"link")));
    CRect r;
    label.GetWindowRect(r);
    // Trace: the move starts the timer; 250 ms gives ticks at 100 and 200. After the cursor
    // leaves, the tick at 300 finds it outside and kills the timer, so the count ends at 3.
    cadhost::moveMouseTo(label, r.CenterPoint());
    EXPECT_EQ(label.relayed, 1);
    cadhost::advanceTime(250);
    EXPECT_EQ(label.ticks, 2);
    cadhost::moveMouseTo(host, CPoint(0, 0));
    cadhost::advanceTime(1000);
    EXPECT_EQ(label.ticks, 3);
}

TEST(Geometry, DialogUnitsFramesAndScreenCoordinates) {
    EXPECT_EQ(cadhost::dialogUnitsToPixels(131), 197);
    CHost host;
    HWND edit = CreateWindowEx(0, L"Edit", L"", WS_CHILD | WS_BORDER, 10, 20, 100, 30, host, nullptr, nullptr, nullptr);
    CRect window, client;
    GetWindowRect(edit, &window);
    GetClientRect(edit, &client);
    EXPECT_EQ(window.Width() - client.Width(), 2);  // a one-pixel border each side
    CPoint p(0, 0);
    ClientToScreen(edit, &p);
    // The client origin is the host's 100, plus the edit's offset 10 or 20, plus the one-pixel
    // border.
    EXPECT_EQ(p, CPoint(100 + 10 + 1, 100 + 20 + 1));
    ScreenToClient(edit, &p);
    EXPECT_EQ(p, CPoint(0, 0));
    // Coordinates are in the host's client area, so 0,0 lands at screen 100,100 with size 50 by
    // 10.
    MoveWindow(edit, 0, 0, 50, 10, TRUE);
    GetWindowRect(edit, &window);
    EXPECT_EQ(window, CRect(100, 100, 150, 110));
}

TEST(Drawing, TextExtentFollowsTheTextWidthModel) {
    CHost host;
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"宋体"));
    LOGFONT lf{};
    font.GetLogFont(&lf);
    // 90 tenths of a point is 9 points, which at 96 pixels per inch is 12 pixels. The height is
    // negative, meaning it gives the character height.
    EXPECT_EQ(lf.lfHeight, -12);
    CClientDC dc(&host);
    dc.SelectObject(&font);
    // 0.6 + 0.6 + 1 times 12 is 26.4, reported as 26.
    EXPECT_EQ(dc.GetTextExtent(CString(L"ab中")), CSize(26, 12));  // (0.6 + 0.6 + 1) x 12
    CBrush red(RGB(255, 0, 0));
    LOGBRUSH lb{};
    red.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, RGB(255, 0, 0));
    LOGBRUSH hollow{};
    ::GetObject(GetStockObject(HOLLOW_BRUSH), sizeof hollow, &hollow);
    EXPECT_EQ(hollow.lbStyle, UINT{BS_NULL});
}

TEST(Drawing, BitmapsFromResourcesAndFiles) {
    CHost host;
    HINSTANCE pictures = cadhost::newResourceHandle(L"Pictures");
    cadhost::registerBitmapResource(pictures, 208, 120, 80);
    // The "#208" window text names bitmap resource 208, found through the resource handle current
    // while the control is created. The handle is set only around the CreateWindowEx call.
    AfxSetResourceHandle(pictures);
    auto* picture = static_cast<CStatic*>(
        CWnd::FromHandle(CreateWindowEx(0, L"Static", L"#208", WS_CHILD | SS_BITMAP, 0, 0, 10, 10, host, nullptr, nullptr, nullptr)));
    AfxSetResourceHandle(nullptr);
    BITMAP bm{};
    ASSERT_TRUE(::GetObject(picture->GetBitmap(), sizeof bm, &bm));
    EXPECT_EQ(CSize(bm.bmWidth, bm.bmHeight), CSize(120, 80));

    auto path = std::filesystem::temp_directory_path() / "vemk_ui_about.bmp";
    unsigned char header[26] = {'B', 'M'};
    header[14] = 40;  // an info header: width and height as 32-bit numbers
    // The width 3 sits at offset 18; the height's sign only orders the rows, so the loaded size is
    // 3 by 2.
    header[18] = 3;
    header[22] = 0xFE, header[23] = 0xFF, header[24] = 0xFF, header[25] = 0xFF;  // -2: top-down
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    HANDLE loaded = LoadImage(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    // The file is removed right after loading; the bitmap is still readable, and the second
    // LoadImage fails because the file is gone.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded);
    ::GetObject(loaded, sizeof bm, &bm);
    EXPECT_EQ(CSize(bm.bmWidth, bm.bmHeight), CSize(3, 2));
    DeleteObject(loaded);
    EXPECT_EQ(LoadImage(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}

// A splash picture named in the settings may be anything: a FIFO no one
// writes to is not waited for, a device not read.
TEST(Drawing, OnlyAFileLoadsAsAPicture) {
    ScratchFolder scratch;
    // Nothing ever writes to this FIFO. Both loads run inside runLimited, and the test requires
    // the lambda's "none" for the FIFO and for /dev/zero.
    ASSERT_EQ(::mkfifo((scratch.path() + "fifo.bmp").c_str(), 0600), 0);
    for (const std::string& path : {scratch.path() + "fifo.bmp", std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(runLimited([&path] {
                      // Each narrow char is widened by value to build the wide path.
                      const std::wstring name(path.begin(), path.end());
                      return std::string(LoadImage(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE) ? "loaded"
                                                                                                              : "none");
                  }),
                  "none");
    }
}

TEST(Windows, DestroyedWindowsAnswerNothing) {
    HWND h;
    {
        CHost host;
        // The handle is kept after host is destroyed at the end of this block.
        h = host;
        EXPECT_TRUE(host.IsKindOf(RUNTIME_CLASS(CWnd)));
        EXPECT_FALSE(host.IsKindOf(RUNTIME_CLASS(CEdit)));
    }
    DWORD_PTR result = 7;
    EXPECT_FALSE(IsWindow(h));
    // A message to a destroyed window returns 0 without touching result, and FromHandle gives no
    // wrapper for it.
    EXPECT_EQ(SendMessageTimeout(h, 0x8001, 0, 0, SMTO_BLOCK, 1, &result), 0);
    EXPECT_EQ(result, 7u);
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
}

// Counts the left-button messages it receives, with where they came.
class CClickCounter : public CWnd {
public:
    int downs = 0, ups = 0;
    CPoint last{-1, -1};

protected:
    // The point arrives in this window's client coordinates.
    void OnLButtonDown(UINT, CPoint at) { ++downs, last = at; }
    void OnLButtonUp(UINT, CPoint at) { ++ups, last = at; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClickCounter, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

TEST(Mouse, ASimulatedClickGoesToTheWindowOnTopUnderTheCursor) {
    CClickCounter below, above, child;
    ASSERT_TRUE(below.CreateEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300), nullptr, 0));
    ASSERT_TRUE(above.CreateEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, CRect(200, 200, 400, 400), nullptr, 0));
    ASSERT_TRUE(child.CreateEx(0, L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 60), &above, 1));
    // Trace: 150,150 is only inside below; 280,280 is inside both popups and above was shown
    // later; 220,230 falls in above's child, which spans screen 210 to 260.
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), below.m_hWnd);
    EXPECT_EQ(WindowFromPoint(POINT{280, 280}), above.m_hWnd);  // shown last, on top
    EXPECT_EQ(WindowFromPoint(POINT{220, 230}), child.m_hWnd);
    EXPECT_EQ(WindowFromPoint(POINT{5000, 5000}), nullptr);

    // 225,235 is inside the child, 15,25 from its client origin; both button events are only
    // posted.
    SetCursorPos(225, 235);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    EXPECT_EQ(child.ups, 0);  // posted: taken at the next pump
    cadhost::pumpMessages();
    EXPECT_EQ(child.downs, 1);
    EXPECT_EQ(child.ups, 1);
    EXPECT_EQ(child.last, CPoint(15, 25));  // in its client coordinates
    EXPECT_EQ(above.ups + below.ups, 0);

    // A window that captured the mouse gets the buttons wherever the cursor is.
    ::SetCapture(below.m_hWnd);
    // With capture set on below, the button-up goes there although the cursor is still over the
    // child.
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    cadhost::pumpMessages();
    ReleaseCapture();
    EXPECT_EQ(below.ups, 1);
    EXPECT_EQ(child.ups, 1);

    // Over no window nothing happens.
    SetCursorPos(5000, 5000);
    // Over no window both events are dropped, so the one earlier down on the child is the only
    // down counted.
    mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    cadhost::pumpMessages();
    EXPECT_EQ(below.downs + above.downs + child.downs, 1);
}

// The window menu, minimising from it, the window's icons, and a picture
// that takes the size of the bitmap it is given.
TEST(WindowMenu, ItemsAppendedAndCommandsRun) {
    CHost plain;
    EXPECT_EQ(plain.GetSystemMenu(FALSE), nullptr);  // no WS_SYSMENU
    CWnd framed;
    framed.CreateEx(0, L"Static", L"framed", WS_POPUP | WS_SYSMENU | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0);
    CMenu* menu = framed.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    const int standard = menu->GetMenuItemCount();
    EXPECT_EQ(menu->GetMenuItemID(standard - 1), SC_CLOSE);
    EXPECT_TRUE(menu->AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(menu->AppendMenu(MF_STRING, 0x10, L"About(&A)..."));
    EXPECT_EQ(framed.GetSystemMenu(FALSE)->GetMenuItemCount(), standard + 2);
    CString text;
    // 12 is the length of "About(&A)...", with the ampersand counted.
    EXPECT_EQ(menu->GetMenuString(0x10, text, MF_BYCOMMAND), 12);
    EXPECT_EQ(text, CString(L"About(&A)..."));
    // The appended separator reports id 0; an index past the last item reports -1.
    EXPECT_EQ(menu->GetMenuItemID(standard), 0u);
    EXPECT_EQ(menu->GetMenuItemID(standard + 2), static_cast<UINT>(-1));

    EXPECT_FALSE(framed.IsIconic());
    // SC_MINIMIZE sent as WM_SYSCOMMAND makes the window iconic and SC_RESTORE undoes it.
    framed.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_TRUE(framed.IsIconic());
    framed.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_FALSE(framed.IsIconic());

    HINSTANCE res = cadhost::newResourceHandle(L"IconTest");
    cadhost::registerIconResource(res, 128);
    const HICON icon = LoadIcon(res, MAKEINTRESOURCE(128));
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(res, MAKEINTRESOURCE(129)), nullptr);
    // SetIcon returns the big icon it replaces, none here; the small icon is left unset.
    EXPECT_EQ(framed.SetIcon(icon, TRUE), nullptr);
    EXPECT_EQ(framed.GetIcon(TRUE), icon);
    EXPECT_EQ(framed.GetIcon(FALSE), nullptr);

    framed.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    // SC_CLOSE from the window menu destroys the window, so the handle is no longer valid.
    EXPECT_FALSE(::IsWindow(framed.m_hWnd));
}

TEST(Picture, TakesTheSizeOfItsBitmap) {
    CHost host;
    HINSTANCE res = cadhost::newResourceHandle(L"PictureTest");
    cadhost::registerBitmapResource(res, 130, 64, 32);
    CStatic picture;
    picture.SubclassWindow(host.make(L"Static", SS_BITMAP));
    // The control was made 120 by 24; setting a bitmap resizes it to the bitmap's 64 by 32.
    picture.SetBitmap(LoadBitmap(res, MAKEINTRESOURCE(130)));
    CRect r;
    picture.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 64);
    EXPECT_EQ(r.Height(), 32);
    // SetBitmap returns the bitmap it replaces, which is deleted here.
    DeleteObject(picture.SetBitmap(nullptr));
}

}  // namespace
