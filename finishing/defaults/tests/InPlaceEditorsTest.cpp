// The in-place cell editors over a stand-in for the list: what they report,
// the keys they hand on, their number checks and the "..." button.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "InPlaceButton.h"
#include "InPlaceComboBox.h"
#include "InPlaceDateTimeCtrl.h"
#include "InPlaceEdit.h"
#include "InPlaceEditInfo.h"
#include "UiHost.h"
#include "UiIo.h"

using ::testing::ElementsAre;

namespace {

// Stands where the list stands: it owns the editor, hears its reports and the
// keys it hands on, and accepts an edit by destroying and deleting the editor.
class CFakeList : public CWnd {
public:
    // Owned by this window. drop destroys and deletes it, while a destroyed report only clears the
    // pointer.
    CWnd* editor = nullptr;
    // Returned for the end-edit report. When true, the editor is also dropped at once.
    bool accept = true;
    CString replacement;  // the text a button click puts in, when not empty
    std::vector<std::wstring> heard;

    explicit CFakeList(CWnd* host) {
        CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), host, 100);
    }
    ~CFakeList() override { drop(); }
    void drop() {
        // The pointer is cleared before DestroyWindow, so any report arriving during destruction
        // that calls drop again finds nothing to delete.
        CWnd* going = std::exchange(editor, nullptr);
        if (!going) return;
        going->DestroyWindow();
        delete going;
    }

protected:
    LRESULT OnInPlaceEdit(WPARAM code, LPARAM lParam) {
        auto* info = reinterpret_cast<InPlaceEditInfo*>(lParam);
        // Indexed by code − IPE_BUTTONCLICK, so the four codes must be consecutive in this order.
        const wchar_t* names[] = {L"button", L"end", L"destroyed", L"cancel"};
        heard.push_back(std::wstring(names[code - IPE_BUTTONCLICK]) + L" " + info->text.GetString());
        // A non-empty replacement is written back into the report, and that is the text the editor
        // then shows.
        if (code == IPE_BUTTONCLICK && !replacement.IsEmpty()) info->text = replacement;
        if (code == IPE_ENDEDIT && accept) drop();
        if (code == IPE_CANCEL) drop();
        if (code == IPE_DESTROYED) editor = nullptr;
        return code == IPE_ENDEDIT ? accept : 0;
    }
    // Keys the editor hands on arrive here as key-downs and are recorded by virtual-key number,
    // for example VK_TAB as "key 9".
    void OnKeyDown(UINT key, UINT, UINT) { heard.push_back(L"key " + std::to_wstring(key)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFakeList, CWnd)
    ON_MESSAGE(WM_INPLACEEDIT, OnInPlaceEdit)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

struct Editors : ::testing::Test {
    cadhost::QueueUiIo io;
    // Declared after io so io exists when the scope is built. io.output() then holds what the
    // editors write.
    cadhost::ScopedUiIo scope{io};
    CWnd host;
    std::unique_ptr<CFakeList> list;
    // A separate focusable child, used to take the focus away from an editor.
    CWnd elsewhere;

    Editors() {
        host.CreateEx(0, nullptr, L"dialog", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0);
        list = std::make_unique<CFakeList>(&host);
        elsewhere.CreateEx(0, L"Button", L"", WS_CHILD | WS_VISIBLE, CRect(0, 250, 50, 270), &host, 7);
    }
    CInPlaceEdit* edit(const wchar_t* text, DWORD style = ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN) {
        auto* e = new CInPlaceEdit;
        // Registered before Create, so reports sent while the editor is made already find it.
        list->editor = e;
        e->Create(L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | style, CRect(10, 20, 60, 36), list.get(), 10001);
        e->SetWindowText(text);
        // The whole text is selected, so the first typed character replaces it.
        e->SetSel(0, -1);
        return e;
    }
    void type(CWnd* w, const std::wstring& text) {
        for (wchar_t c : text) cadhost::sendInput(*w, WM_CHAR, c, 1);
    }
    std::wstring textOf(CWnd* w) {
        CString s;
        w->GetWindowText(s);
        return s.GetString();
    }
};

TEST_F(Editors, TheEditBoxReportsHowItsEditEnded) {
    struct Case {
        const wchar_t* name;
        std::function<void(Editors&, CInPlaceEdit*)> act;
        std::vector<std::wstring> heard;
    };
    // Typing "1 2" over the selected "3.0" reports "12" because the blank is dropped. From caret
    // 1, the first Left only moves the caret. Right at 0 moves it inside the text. Only Left at
    // the start and Right at the end (3) are handed on.
    const Case kCases[] = {
        {L"Enter commits", [](Editors& t, CInPlaceEdit* e) { t.type(e, L"4.5"); cadhost::pressKey(*e, VK_RETURN); },
         {L"end 4.5"}},
        {L"Esc cancels", [](Editors& t, CInPlaceEdit* e) { t.type(e, L"4.5"); cadhost::pressKey(*e, VK_ESCAPE); },
         {L"cancel 4.5"}},
        {L"a blank is discarded", [](Editors& t, CInPlaceEdit* e) { t.type(e, L"1 2"); t.elsewhere.SetFocus(); },
         {L"end 12"}},
        {L"losing the focus commits once", [](Editors& t, CInPlaceEdit*) { t.elsewhere.SetFocus(); t.list->SetFocus(); },
         {L"end 3.0"}},
        {L"destroying is silent", [](Editors& t, CInPlaceEdit*) { t.list->drop(); t.elsewhere.SetFocus(); }, {}},
        {L"keys for the list",
         [](Editors&, CInPlaceEdit* e) {
             for (UINT key : {VK_TAB, VK_HOME, VK_END, VK_UP, VK_DOWN}) cadhost::pressKey(*e, key);
         },
         {L"key 9", L"key 36", L"key 35", L"key 38", L"key 40"}},
        {L"Left and Right only at the caret ends",
         [](Editors&, CInPlaceEdit* e) {
             e->SetSel(1, 1);
             cadhost::pressKey(*e, VK_LEFT);   // the caret moves to the start
             cadhost::pressKey(*e, VK_LEFT);   // at the start: the list's
             cadhost::pressKey(*e, VK_RIGHT);  // inside: the caret's
             e->SetSel(3, 3);
             cadhost::pressKey(*e, VK_RIGHT);
         },
         {L"key 37", L"key 39"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        list->heard.clear();
        CInPlaceEdit* e = edit(L"3.0");
        EXPECT_EQ(CWnd::GetFocus(), e);  // it takes the focus when made
        c.act(*this, e);
        EXPECT_EQ(list->heard, c.heard);
        // Harmless when the case already dropped the editor, since drop returns on null.
        list->drop();
    }
}

TEST_F(Editors, ARejectedTextReportsAgainOnTheNextLossOfFocus) {
    list->accept = false;
    CInPlaceEdit* e = edit(L"abc");
    elsewhere.SetFocus();
    // A rejected end report leaves the editor alive and registered.
    EXPECT_EQ(list->editor, e);  // rejected: still there
    e->SetFocus();
    type(e, L"7");
    list->accept = true;
    elsewhere.SetFocus();
    EXPECT_THAT(list->heard, ElementsAre(L"end abc", L"end 7"));
    EXPECT_EQ(list->editor, nullptr);
    // The second report is accepted and the editor goes. The window that took the focus keeps it.
    EXPECT_EQ(CWnd::GetFocus(), &elsewhere);  // the window taking the focus has it back
}

TEST_F(Editors, NumbersAreCheckedAgainstTheRange) {
    CInPlaceEdit* e = edit(L"");
    struct Case {
        const wchar_t* text;
        int check;
    };
    e->SetRange(0, 10);
    // From the cases: 0 is in range, 1 out of range, 2 not a number, 3 a lone sign, and an empty
    // text counts as not a number. "-0.5" is a number below 0.
    const Case kCases[] = {{L"-", 3}, {L"+", 3}, {L"12ab", 2}, {L"", 2}, {L"5", 0}, {L"10", 0}, {L"12", 1}, {L"-0.5", 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(e->CheckText(c.text), c.check);
    }
    e->SetWindowText(L".");
    // A lone point, with or without a sign, gives 4 when checking the window text.
    EXPECT_EQ(e->CheckWindowText(), 4);
    e->SetWindowText(L"-.");
    EXPECT_EQ(e->CheckWindowText(), 4);

    EXPECT_TRUE(e->SetValue(8));
    EXPECT_EQ(textOf(e), L"8");
    // An out-of-range value is refused and leaves the shown text as it was.
    EXPECT_FALSE(e->SetValue(12));
    EXPECT_EQ(textOf(e), L"8");
    // 8 + 5 = 13 is held at the maximum 10.
    e->StepValue(5);
    EXPECT_EQ(textOf(e), L"10");
    EXPECT_FLOAT_EQ(e->GetValue(), 10.0f);
    e->SetValue(2.25f);
    e->SetValue(3);
    EXPECT_EQ(textOf(e), L"3.00");  // the most decimals seen so far

    // With messages on, each failed check also writes its text to io.
    e->SetShowMessages(TRUE);
    EXPECT_EQ(e->CheckText(L"x"), 2);
    EXPECT_EQ(e->CheckText(L"11"), 1);
    EXPECT_THAT(io.output(), ::testing::HasSubstr(L"Characters must be a number.\n"));
    EXPECT_THAT(io.output(), ::testing::HasSubstr(L"Given value is out of range.\n"));

    // In numeric mode a character that spoils the number is taken back.
    e->SetShowMessages(FALSE);
    e->SetNumeric(TRUE);
    e->SetWindowText(L"4");
    e->SetSel(1, 1);
    type(e, L"x");
    // The typed x does not stay. The box is rewritten from its value with the two decimals seen
    // earlier.
    EXPECT_EQ(textOf(e), L"4.00");
}

TEST_F(Editors, TheButtonBesideTheBoxReplacesItsText) {
    CInPlaceEdit* e = edit(L"old", ES_AUTOHSCROLL);
    auto* button = new CInPlaceButton(2, 1);
    button->Create(L"Button", L"...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(60, 20, 76, 36), list.get(), 10003);
    button->SetEdit(e);
    // The links run both ways: the button knows its box and the box knows its button.
    e->SetButton(button);
    e->SetFocus();
    // Moving the focus to its own button is not an end of the edit, so nothing is reported.
    button->SetFocus();  // the box keeps editing
    EXPECT_TRUE(list->heard.empty());
    list->replacement = L"chosen";
    // A button-up alone triggers the click report, carrying the box's current text.
    cadhost::sendInput(*button, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(textOf(e), L"chosen");
    EXPECT_EQ(CWnd::GetFocus(), e);
    int start = -1, end = -1;
    e->GetSel(start, end);
    // The whole replacement, 6 characters, is selected in the box, which has the focus back.
    EXPECT_EQ(end - start, 6);
    EXPECT_THAT(list->heard, ElementsAre(L"button old"));

    // The box's going takes its button along.
    const HWND buttonWindow = button->m_hWnd;
    list->drop();
    // Dropping the box destroys the button's window too.
    EXPECT_FALSE(IsWindow(buttonWindow));
}

TEST_F(Editors, ADropDownListReportsItsChoiceAndItsEnd) {
    auto* combo = new CInPlaceComboBox;
    list->editor = combo;
    combo->Create(L"ComboBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(10, 20, 100, 200),
                  list.get(), 10002);
    EXPECT_EQ(CWnd::GetFocus(), combo);
    combo->AddString(L"DN150");
    combo->AddString(L"DN200");
    combo->SetCurSel(1);
    combo->ShowDropDown(TRUE);
    // While the list is down, Up is the combo's and is not handed on.
    cadhost::pressKey(*combo, VK_UP);  // the list is down: the combo's own
    combo->ShowDropDown(FALSE);        // closing up gives the focus to the list
    // The end report carries the chosen string. It is accepted, so drop destroys the combo, and
    // the destroyed report that follows carries an empty text.
    EXPECT_THAT(list->heard, ElementsAre(L"end DN200", L"destroyed "));
    EXPECT_EQ(list->editor, nullptr);
}

TEST_F(Editors, TheDatePickerReportsItsDateButNotItsOwnCalendar) {
    auto* picker = new CInPlaceDateTimeCtrl;
    list->editor = picker;
    picker->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_LONGDATEFORMAT | DTS_RIGHTALIGN, CRect(10, 20, 160, 44),
                   list.get(), 10004);
    picker->SetTime(COleDateTime(2024, 5, 6, 0, 0, 0));
    picker->SetFocus();
    // F4 opens the picker's month calendar.
    cadhost::pressKey(*picker, VK_F4);
    ASSERT_NE(picker->GetMonthCalCtrl(), nullptr);
    cadhost::sendInput(*picker->GetMonthCalCtrl(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    // A click inside its own calendar ends nothing.
    EXPECT_TRUE(list->heard.empty());
    cadhost::pressKey(*picker->GetMonthCalCtrl(), VK_RETURN);
    cadhost::pressKey(*picker, VK_RETURN);
    // Enter closes the calendar, and a second Enter in the picker ends the edit with the set date
    // in the long format.
    EXPECT_THAT(list->heard, ElementsAre(L"end 2024年05月06日", L"destroyed "));
}

}  // namespace
