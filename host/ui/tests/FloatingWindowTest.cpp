// Floating windows: modeless dialogs that take lines while the command line
// reads on, and child dialogs that live in the main window.

#include <gtest/gtest.h>

#include "AfxWin.h"
#include "DialogTemplate.h"
#include "UiHost.h"
#include "UiIo.h"
#include "WinCrt.h"

namespace {

constexpr UINT kFloatingId = 600;
constexpr UINT kChildId = 601;
enum : int { IDC_ZH = 206, IDC_DIFF = 207 };

HINSTANCE floatingResources() {
    static HINSTANCE res = [] {
        HINSTANCE h = cadhost::newResourceHandle(L"FloatingTest");
        using namespace cadhost::dlg;
        const std::vector<cadhost::DialogControl> controls = {
            label(L"桩号：", IDC_STATIC, 2, 2, 24, 8),
            edit(IDC_ZH, 28, 2, 60, 12).named(L"Zh"),
            label(L"桩号差：", IDC_STATIC, 2, 16, 24, 8),
            edit(IDC_DIFF, 28, 16, 60, 12).named(L"Diff"),
        };
        cadhost::registerDialogTemplate(h, {kFloatingId, L"Floating", L"宋体", 9, 0, 0, 90, 30,
                                            WS_POPUP | WS_VISIBLE | DS_SETFONT, controls});
        cadhost::registerDialogTemplate(h, {kChildId, L"", L"宋体", 9, 0, 0, 90, 30, cadhost::kChildDialogStyle,
                                            controls});
        return h;
    }();
    return res;
}

// A chainage window in small: typing a chainage shows the difference from
// 100, Enter and Esc are taken before the controls see them.
class CChainageWnd : public CDialog {
public:
    int enters = 0, escapes = 0, keysSeen = 0;
    CChainageWnd() { SetTemplateResource(floatingResources()); }

    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
        ++keysSeen;
        if (msg->wParam == VK_RETURN) ++enters;
        else if (msg->wParam == VK_ESCAPE) ++escapes;
        else return FALSE;
        return TRUE;
    }

protected:
    void OnChangeZh() {
        CString text;
        GetDlgItemText(IDC_ZH, text);
        CString diff;
        diff.Format(L"%.3f", _wtof(text) - 100.0);
        SetDlgItemText(IDC_DIFF, diff);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChainageWnd, CDialog)
    ON_EN_CHANGE(IDC_ZH, OnChangeZh)
END_MESSAGE_MAP()

CString textOf(CWnd& window, int id) {
    CString text;
    window.GetDlgItemText(id, text);
    return text;
}

bool apply(const wchar_t* line, std::wstring* problem = nullptr) {
    std::wstring why;
    const bool applied = cadhost::applyFloatingWindowLine(line, why);
    if (problem) *problem = why;
    return applied;
}

TEST(FloatingWindow, LinesGoToTheWindowWithTheFocusElseToTheOneShownLast) {
    CChainageWnd first, second;
    ASSERT_TRUE(first.Create(kFloatingId));
    ASSERT_TRUE(second.Create(kFloatingId));
    first.GetDlgItem(IDC_DIFF)->SetFocus();

    EXPECT_TRUE(apply(L"206=1234.5"));
    EXPECT_EQ(textOf(first, IDC_ZH), CString(L"1234.5"));
    EXPECT_EQ(textOf(first, IDC_DIFF), CString(L"1134.500"));  // typed as a user types: the window heard it
    EXPECT_EQ(textOf(second, IDC_ZH), CString(L""));
    EXPECT_TRUE(apply(L" enter "));
    EXPECT_EQ(first.enters, 1);
    EXPECT_EQ(first.keysSeen, 1);  // the key went down once; its release is no key-down

    ::SetFocus(nullptr);
    EXPECT_TRUE(apply(L"Diff= 7"));  // by template name; the blank is typed
    EXPECT_EQ(textOf(second, IDC_DIFF), CString(L" 7"));
    EXPECT_TRUE(apply(L"ESC"));
    EXPECT_EQ(second.escapes, 1);
    EXPECT_EQ(first.escapes, 0);

    second.ShowWindow(SW_HIDE);  // a hidden window takes nothing: the other one was shown last before it
    EXPECT_TRUE(apply(L"Zh=5"));
    EXPECT_EQ(textOf(first, IDC_ZH), CString(L"5"));
}

TEST(FloatingWindow, LinesNoWindowCanTakeDoNothingAndSayWhy) {
    std::wstring problem;
    EXPECT_FALSE(apply(L"206=1", &problem));
    EXPECT_EQ(problem, L"No floating window is open.");

    CChainageWnd window;
    ASSERT_TRUE(window.Create(kFloatingId));
    window.GetDlgItem(IDC_DIFF)->EnableWindow(FALSE);
    const struct {
        const wchar_t* line;
        const wchar_t* problem;
    } kCases[] = {
        {L"206", L"A floating window takes ID=VALUE, NAME=VALUE, ENTER or ESC."},
        {L"OK", L"A floating window takes ID=VALUE, NAME=VALUE, ENTER or ESC."},
        {L"999=1", L"No control 999 in \"Floating\"."},
        {L"Diff=1", L"Diff is disabled."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(apply(c.line, &problem));
        EXPECT_EQ(problem, c.problem);
    }
    EXPECT_EQ(textOf(window, IDC_DIFF), CString(L""));
    EXPECT_EQ(window.keysSeen, 0);
}

HWND fakeMain() {
    static HWND main = CreateWindowEx(0, L"FakeFrame", L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
                                      nullptr, nullptr, nullptr, nullptr);
    return main;
}

TEST(FloatingWindow, ChildDialogWithoutParentIsMadeInTheMainWindowAndCanMove) {
    const cadhost::MainWindowSource application = cadhost::setMainWindowSource(nullptr);
    CChainageWnd orphan;
    EXPECT_FALSE(orphan.Create(kChildId));  // no main window: a child cannot stand alone

    cadhost::setMainWindowSource(&fakeMain);
    EXPECT_EQ(AfxGetMainWnd()->GetSafeHwnd(), fakeMain());
    CChainageWnd child;
    ASSERT_TRUE(child.Create(kChildId, nullptr));
    EXPECT_EQ(::GetParent(child), fakeMain());

    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 200),
                               AfxGetMainWnd(), 5));
    EXPECT_EQ(child.SetParent(&other)->GetSafeHwnd(), fakeMain());
    EXPECT_EQ(child.GetParent(), &other);
    EXPECT_EQ(::GetDlgItem(other, 0), child.GetSafeHwnd());   // one of its children now
    EXPECT_EQ(::GetDlgItem(fakeMain(), 0), nullptr);
    EXPECT_EQ(::SetParent(other, child), nullptr);            // never inside its own child
    EXPECT_EQ(::SetParent(child, nullptr), nullptr);          // a child keeps a parent
    EXPECT_EQ(::GetParent(child), other.GetSafeHwnd());
    cadhost::setMainWindowSource(application);
}

}  // namespace
