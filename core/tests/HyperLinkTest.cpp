// The link control on a window of its own: fitted to its text, coloured and
// underlined while the mouse is over it, and a click that asks the shell to
// open the target and never starts a program.

#include "CoreDialogsFixture.h"
#include "HyperLink.h"
#include "UiHost.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// A shell that refuses every open request with one result, so that the
// fallback and the error report can be seen.
class CRefusedLink : public CHyperLink {
public:
    // 2 is the default refusal; ShellExecute reports failure with a value of 32 or less, and each
    // value picks the reason text checked below.
    int refusal = 2;

protected:
    // Returns the refusal in place of a real shell call, so no open request is recorded here and
    // the link takes its fallback or error path.
    HINSTANCE ShellOpen(LPCTSTR, int) override { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(refusal)); }
};

struct HyperLinkTest : CoreDialogTest {
    CWnd parent;

    // A visible popup at (100,100)-(500,400) that is the parent of every static the tests make.
    HyperLinkTest() { parent.Create(nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0); }
    ~HyperLinkTest() override { parent.DestroyWindow(); }

    // Every static is placed at (10,20) in the parent with size 200x30 and id 7, so the fit checks
    // compare against those edges.
    HWND makeStatic(const wchar_t* text, DWORD style = SS_LEFT) {
        return CreateWindowEx(0, L"Static", text, WS_CHILD | WS_VISIBLE | style, 10, 20, 200, 30, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(7)), nullptr, nullptr);
    }
    // A press and release at client point (2,2), then a message pump so the link handles the click
    // before the test checks.
    static void click(CWnd& link) {
        cadhost::sendInput(link, WM_LBUTTONDOWN, 1, MAKELPARAM(2, 2));
        cadhost::sendInput(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        cadhost::pumpMessages();
    }
    // A link with no font leaves the LOGFONT zeroed, which counts as not underlined.
    static bool underlined(CWnd& link) {
        LOGFONT lf{};
        if (CFont* font = link.GetFont()) font->GetLogFont(&lf);
        return lf.lfUnderline != 0;
    }
};

TEST_F(HyperLinkTest, SubclassingTakesTheTextAsTargetAndFitsTheText) {
    CHyperLink link;
    ASSERT_TRUE(link.SubclassWindow(makeStatic(L"https://example.org/")));
    EXPECT_EQ(link.GetURL(), CString(L"https://example.org/"));
    // A static control sends click notifications only if it has SS_NOTIFY, so subclassing must add
    // the style.
    EXPECT_TRUE(link.GetStyle() & SS_NOTIFY);
    CRect rect;
    link.GetWindowRect(rect);
    parent.ScreenToClient(rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(10, 20));  // left-aligned: the top-left corner stays
    // The box shrinks from 200x30 to the text's size.
    EXPECT_LT(rect.Width(), 200);
    EXPECT_LT(rect.Height(), 30);
    EXPECT_EQ(link.GetUnderline(), CHyperLink::ulHover);

    CHyperLink named;
    named.SetURL(L"https://example.org/a");
    ASSERT_TRUE(named.SubclassWindow(makeStatic(L"", SS_RIGHT)));
    CString text;
    named.GetWindowText(text);
    EXPECT_EQ(text, CString(L"https://example.org/a"));  // an empty text shows the target
    named.GetWindowRect(rect);
    parent.ScreenToClient(rect);
    // 10 + 200 = 210: the original right edge is kept while the width shrinks to the text.
    EXPECT_EQ(rect.right, 210);  // right-aligned: the right edge stays
}

TEST_F(HyperLinkTest, HoverColoursAndUnderlinesUntilTheMouseLeaves) {
    CHyperLink link;
    ASSERT_TRUE(link.SubclassWindow(makeStatic(L"target")));
    // Lets the first paint happen, so lastPaint shows the resting colour.
    cadhost::pumpMessages();
    EXPECT_EQ(cadhost::lastPaint(link).text, link.GetLinkColour());
    EXPECT_FALSE(underlined(link));

    const HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    link.SetLinkCursor(hand);
    CRect rect;
    link.GetWindowRect(rect);
    cadhost::moveMouseTo(link, rect.CenterPoint());
    cadhost::pumpMessages();
    EXPECT_EQ(GetCursor(), hand);
    EXPECT_EQ(cadhost::lastPaint(link).text, link.GetHoverColour());
    EXPECT_TRUE(underlined(link));

    // 250 ms with the mouse still inside: the hover state is kept past any timed check.
    cadhost::advanceTime(250);  // still over it
    cadhost::pumpMessages();
    EXPECT_EQ(cadhost::lastPaint(link).text, link.GetHoverColour());

    // 50 pixels below the link, then 100 ms and a pump, give the link time to see that the mouse
    // has left.
    cadhost::moveMouseTo(parent, CPoint(rect.left, rect.bottom + 50));
    cadhost::advanceTime(100);
    cadhost::pumpMessages();
    EXPECT_EQ(cadhost::lastPaint(link).text, link.GetLinkColour());
    EXPECT_FALSE(underlined(link));

    // With ulAlways the font is underlined at once, without any hover.
    link.SetUnderline(CHyperLink::ulAlways);
    EXPECT_TRUE(underlined(link));
    link.SetColours(0x111111, 0x222222);
    // When only two colours are given, the hover colour is the system highlight colour, not either
    // value passed.
    EXPECT_EQ(link.GetHoverColour(), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(HyperLinkTest, ClickRecordsTheOpenRequestAndMarksTheLinkVisited) {
    CHyperLink link;
    ASSERT_TRUE(link.SubclassWindow(makeStatic(L"帮助")));
    // The space, quotes and ampersand must reach the request unchanged.
    link.SetURL(L"https://example.org/a b?x=1&y=\"2\"");
    click(link);
    EXPECT_EQ(requestsOf(L"ShellExecute"), L"open https://example.org/a b?x=1&y=\"2\"\n");
    EXPECT_EQ(requestsOf(L"WinExec"), L"");
    EXPECT_TRUE(link.GetVisited());
    // After a click the link paints in the visited colour.
    EXPECT_EQ(cadhost::lastPaint(link).text, link.GetVisitedColour());
}

TEST_F(HyperLinkTest, RefusedTargetGoesToTheWebPageProgramAsOneArgument) {
    // Maps .htm to the htmlfile class, whose open command is used when the shell refuses the
    // target.
    cadhost::setRegistryString(HKEY_CLASSES_ROOT, L".htm", L"", L"htmlfile");
    cadhost::setRegistryString(HKEY_CLASSES_ROOT, L"htmlfile\\shell\\open\\command", L"",
                               L"\"C:\\Program Files\\Web\\web.exe\" -nohome \"%1\" & del *");
    CRefusedLink link;
    ASSERT_TRUE(link.SubclassWindow(makeStatic(L"https://example.org/page")));
    click(link);
    // The program path loses its quotes, %1 becomes the target in one pair of quotes, and the text
    // after the quoted %1 is not part of the request.
    EXPECT_EQ(requestsOf(L"ShellExecute"), L"open C:\\Program Files\\Web\\web.exe -nohome \"https://example.org/page\"\n");
    EXPECT_EQ(requestsOf(L"WinExec"), L"");
    EXPECT_TRUE(link.GetVisited());

    // Cleared so that only the second click's request is compared.
    cadhost::clearOutsideRequests();
    cadhost::setRegistryString(HKEY_CLASSES_ROOT, L"htmlfile\\shell\\open\\command", L"", L"web.exe -new %1");
    click(link);
    // An unquoted %1 is still handed on inside quotes, so the target stays one argument.
    EXPECT_EQ(requestsOf(L"ShellExecute"), L"open web.exe -new \"https://example.org/page\"\n");
}

TEST_F(HyperLinkTest, FailureBeepsReportsTheReasonAndLeavesTheLinkUnvisited) {
    struct Case {
        int refusal;
        bool association;
        const wchar_t* target;
        const wchar_t* reason;
    };
    // Refusals 2, 31 and 0 have their own reason texts; any other value, such as 7, is reported
    // with its number.
    const Case cases[] = {
        {2, false, L"x.htm", L"The specified file was not found."},
        {31, false, L"x.htm", L"There is no application associated\nwith the given filename extension."},
        {0, false, L"x.htm", L"The operating system is out\nof memory or resources."},
        {7, false, L"x.htm", L"Unknown Error (7) occurred."},
        // A target with a quote would break out of its argument: not handed on.
        {2, true, L"x\" & del *", L"The specified file was not found."},
    };
    for (const Case& c : cases) {
        cadhost::clearRegistry();
        cadhost::clearOutsideRequests();
        // Only the quoted-target case registers a program, to show that a registered program is
        // still not used for that target.
        if (c.association) {
            cadhost::setRegistryString(HKEY_CLASSES_ROOT, L".htm", L"", L"htmlfile");
            cadhost::setRegistryString(HKEY_CLASSES_ROOT, L"htmlfile\\shell\\open\\command", L"", L"web.exe %1");
        }
        CRefusedLink link;
        link.refusal = c.refusal;
        ASSERT_TRUE(link.SubclassWindow(makeStatic(c.target)));
        // Counted before the click, so exactly one more beep is expected from it.
        const int beeps = cadhost::beepCount();
        // Drops earlier output, so the check sees only this click's report.
        io.takeOutput();
        click(link);
        EXPECT_EQ(cadhost::beepCount(), beeps + 1);
        EXPECT_THAT(io.output(), HasSubstr(L"Unable to open hyperlink:\n\n" + std::wstring(c.reason) + L"\n"));
        EXPECT_FALSE(link.GetVisited());
        // A failed open records no request at all, neither the refused shell call nor a fallback.
        EXPECT_EQ(requestsOf(L"ShellExecute"), L"");
        // Every case makes its static with the same id and position, so the old one is removed
        // first.
        link.DestroyWindow();
    }
}

}  // namespace
