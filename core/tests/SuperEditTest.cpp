// The validating edit box driven as a user drives it: typed characters, pasted
// and set text, focus changes, and the parent's part in the verdict.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxWin.h"
#include "SuperEdit.h"
#include "UiHost.h"

namespace {

// A parent window holding one edit box; it may give a custom verdict and
// records the validity notices.
class CParent : public CWnd {
public:
    // Returned from the validate handler; with custom validation on, it becomes the edit's state.
    LRESULT verdict = 0;
    // lParam of each validity-change notice, in arrival order.
    std::vector<LPARAM> changes;
    std::wstring askedText;

    CParent() { Create(nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0); }
    HWND makeEdit(int id = 7) {
        // The default id 7 is the nID that OnValidate expects in the notice.
        return CreateWindowEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 20, 120, 24, m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }

protected:
    LRESULT OnValidate(WPARAM w, LPARAM l) {
        // wParam points at the notice, and lParam at the text being judged.
        EXPECT_EQ(reinterpret_cast<CSuperEdit::VVEnotify*>(w)->nID, 7);
        askedText = reinterpret_cast<const wchar_t*>(l);
        return verdict;
    }
    LRESULT OnChanged(WPARAM, LPARAM l) {
        changes.push_back(l);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParent, CWnd)
    ON_MESSAGE(WM_SUPEREDIT_VALIDATE, OnValidate)
    ON_MESSAGE(WM_SUPEREDIT_VALIDCHANGED, OnChanged)
END_MESSAGE_MAP()

struct Fixture {
    CParent parent;
    CSuperEdit edit;
    // Subclassing routes the edit's messages through CSuperEdit, which is why WM_CHAR reaches its
    // filter.
    Fixture() { EXPECT_TRUE(edit.SubclassWindow(parent.makeEdit())); }
    void type(const std::wstring& text) {
        // Characters are sent one at a time so the filter judges each one.
        for (wchar_t c : text) cadhost::sendInput(edit, WM_CHAR, c, 0);
    }
    std::wstring text() const {
        CString s;
        edit.GetWindowText(s);
        return s.GetString();
    }
    // The background of the last paint, which shows the state's colour.
    COLORREF shown() const { return cadhost::lastPaint(edit).background; }
};

// COLORREF is 0x00BBGGRR, so 0x0000FF is red and 0x80FFFF is a light yellow.
constexpr COLORREF kRed = 0x0000FF, kYellow = 0x80FFFF;

struct Typed {
    const wchar_t* text;
    // The value GetState is expected to return; valid is the value IsValid is expected to return.
    int state;
    int valid;
};

TEST(SuperEdit, FloatFieldStatesWhileTyping) {
    const Typed cases[] = {
        {L"", 8, 0},         // empty not allowed counts as below the minimum
        {L"-", 4, 0},        // a sign waits for digits
        {L"1e400", 7, 0},    // beyond a double
        {L"1e-400", 7, 0},   // underflow
        {L"E5", 7, 0},       // valid syntax, no number
        {L"-1", 8, 0},       // below the minimum
        {L"5", 2, 1},        {L"-.", 2, 1}, {L".5", 2, 1}, {L"5.", 2, 1}, {L"1e5", 2, 1},
        {L"1e", 4, 0},       {L"1e+", 4, 0}, {L".", 4, 0},
        {L"5 ", 3, 0},       // a trailing blank is a syntax error
        {L"1e31", 9, 0},     // above the maximum
    };
    for (const Typed& c : cases) {
        Fixture f;
        // Default 0.7 with range 0 to 1e30, as the cases show: -1 gives 8, below the minimum, and
        // 1e31 gives 9, above the maximum.
        f.edit.SetInputFloat(0.7, 0, 1e30, 0, 1, nullptr);
        f.edit.SetWindowText(L"");
        f.type(c.text);
        // Pasting bypasses the filter, so texts the filter would stop are set directly.
        if (f.text() != c.text) f.edit.SetWindowText(c.text);
        // Handles queued messages before the state is read.
        cadhost::pumpMessages();
        EXPECT_EQ(f.edit.GetState(), c.state) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(f.edit.IsValid(), c.valid) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(SuperEdit, ColoursShowTheVerdictAndLeavingRestoresTheDefault) {
    Fixture f;
    f.edit.SetInputFloat(0.7, 0, 1e30, 0, 1, nullptr);
    EXPECT_EQ(f.text(), L"0.7");  // an empty text that is not allowed takes the default
    f.edit.SetSel(0, -1);
    f.edit.Clear();
    // An empty text counts as below the minimum, so it shows red; a lone sign is incomplete and
    // shows yellow.
    EXPECT_EQ(f.shown(), kRed);
    f.type(L"-");
    EXPECT_EQ(f.shown(), kYellow);
    f.type(L"1");
    EXPECT_EQ(f.shown(), kRed);
    f.edit.SetFocus();
    // Leaving with an invalid text puts back the default and the window colour.
    f.parent.SetFocus();
    EXPECT_EQ(f.text(), L"0.7");
    EXPECT_EQ(f.shown(), GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(f.edit.IsValid());
}

TEST(SuperEdit, TypingIsFilteredByTheCharacterSet) {
    Fixture f;
    // The signed-integer set is used here, so letters and non-ASCII characters are refused.
    f.edit.SetInputSInt(0, -10, 10, 1, 0, nullptr);
    int beeps = cadhost::beepCount();
    f.type(L"5x-3\x4e2d\x0135");  // a wide character is not taken for its low byte ('5')
    EXPECT_EQ(f.text(), L"5-3");
    // One beep for each of the three refused characters: 'x', U+4E2D and U+0135.
    EXPECT_EQ(cadhost::beepCount(), beeps + 3);
    EXPECT_EQ(f.edit.GetState(), 3);  // a sign after the first character

    f.edit.SetWindowText(L"+");
    EXPECT_EQ(f.edit.GetState(), 4);
    f.edit.SetWindowText(L"7\x0137");  // pasted: judged, never changed
    EXPECT_EQ(f.edit.GetState(), 3);
    EXPECT_EQ(f.text(), L"7\x0137");
}

TEST(SuperEdit, EmptyTextAndLengthBounds) {
    Fixture f;
    f.edit.SetValidCharSet(CSuperEdit::vsAlpha, nullptr);
    f.edit.SetEnableLengthCheck(1);
    f.edit.SetTextLenMinMax(1, 3);
    // Runs validation on the still-empty text.
    f.edit.DoValidation(1);
    EXPECT_EQ(f.edit.GetState(), 0);  // a positive minimum length wins over empty being valid
    EXPECT_FALSE(f.edit.IsValid());
    f.type(L"ab");
    EXPECT_EQ(f.edit.GetState(), 2);
    f.edit.SetWindowText(L"abcd");
    // State 6 is "above the maximum length"; "a1" holds a digit outside the alphabetic set, which
    // is a syntax error.
    EXPECT_EQ(f.edit.GetState(), 6);
    f.edit.SetWindowText(L"a1");
    EXPECT_EQ(f.edit.GetState(), 3);
}

TEST(SuperEdit, TypeRangesOfTexts) {
    struct Case {
        CSuperEdit::VVEset set;
        const wchar_t* text;
        int result;
    };
    const Case cases[] = {
        {CSuperEdit::vsHex, L"0000ffffffff", 0},  {CSuperEdit::vsHex, L"1ffffffff", 1},
        {CSuperEdit::vsOctal, L"40000000000", 1}, {CSuperEdit::vsOctal, L"37777777777", 0},
        {CSuperEdit::vsOctal, L"100000000000", 1}, {CSuperEdit::vsBinary, L"111111111111111111111111111111111", 1},
        {CSuperEdit::vsUnsigned, L"4294967295", 0}, {CSuperEdit::vsUnsigned, L"4294967296", 1},
        {CSuperEdit::vsUnsigned, L"-1", -1},        {CSuperEdit::vsSigned, L"-2147483649", -1},
        {CSuperEdit::vsSigned, L"000000000000000000005", 0}, {CSuperEdit::vsSigned, L"123456789012", 1},
        {CSuperEdit::vsFloat, L"1e400", 1},         {CSuperEdit::vsFloat, L"1e-400", -1},
        {CSuperEdit::vsFloat, L"0.0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSuperEdit::CheckRange(c.set, c.text), c.result) << c.set << " " << testing::PrintToString(std::wstring(c.text));
}

TEST(SuperEdit, RangesBoundsAndColoursAreStoredInOrder) {
    CSuperEdit edit;
    double def = 0, min = 0, max = 0;
    // Returns 0 while value checking is off.
    EXPECT_EQ(edit.GetAllValue(def, min, max), 0);  // no value check yet
    edit.SetEableValueCheck(1);
    // The smaller of the two bounds becomes the minimum, so (5, 10, 1) reads back as default 5,
    // minimum 1 and maximum 10.
    edit.SetAllValue(5, 10, 1);
    edit.GetAllValue(def, min, max);
    EXPECT_EQ(def, 5);
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 10);
    edit.SetAllValue(20, 1, 10);
    edit.GetAllValue(def, min, max);
    // A default outside 1..10 reads back as 1.
    EXPECT_EQ(def, 1);

    edit.SetTextLenMinMax(10, 2);
    EXPECT_EQ(edit.GetTextMinLen(), 2);
    EXPECT_EQ(edit.GetTextMaxLen(), 10);
    // Length bounds are put in order and limited to 0..65535.
    edit.SetTextLenMinMax(-1, 70000);
    EXPECT_EQ(edit.GetTextMinLen(), 0);
    EXPECT_EQ(edit.GetTextMaxLen(), 65535);

    EXPECT_EQ(edit.GetBrushColour(CSuperEdit::vbAboveMax), kRed);
    edit.SetBrushColour(CSuperEdit::vbCustomError2, 0x123456);
    EXPECT_EQ(edit.GetBrushColour(CSuperEdit::vbCustomError2), 0x123456u);

    CString chars;
    edit.SetValidCharSet(CSuperEdit::vsAlphaNum, nullptr);
    edit.GetValidChars(chars);
    EXPECT_EQ(std::wstring(chars.GetString()), L" 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Choosing a character set leaves range checking off.
    EXPECT_EQ(edit.GetEnableRangeCheck(), 0);
    edit.SetValidCharSet(CSuperEdit::vsCustom, nullptr);  // empties the table, keeps the set
    EXPECT_EQ(edit.GetValidSet(), CSuperEdit::vsAlphaNum);
}

TEST(SuperEdit, TheParentsVerdictDecidesAndHearsOfChanges) {
    Fixture f;
    // Custom validation makes each change ask the parent for a verdict on the text.
    f.edit.SetCustomValidation(1);
    f.parent.verdict = CSuperEdit::vbCustomError1;
    f.type(L"ab");
    EXPECT_EQ(f.parent.askedText, L"ab");
    EXPECT_EQ(f.edit.GetState(), 10);
    // Custom error 1 has its own colour, and it counts as invalid until SetCustomErrorIsValid
    // marks it valid.
    EXPECT_EQ(f.shown(), 0xC4C4FFu);
    EXPECT_FALSE(f.edit.IsValid());
    f.edit.SetCustomErrorIsValid(1, 1);
    f.type(L"c");
    EXPECT_TRUE(f.edit.IsValid());
    f.parent.verdict = CSuperEdit::vbSyntaxError;
    f.type(L"d");
    EXPECT_EQ(f.edit.GetState(), 3);
    EXPECT_FALSE(f.edit.IsValid());
    // Only the two flips are reported: to valid after "c" and to invalid after "d".
    EXPECT_EQ(f.parent.changes, (std::vector<LPARAM>{1, 0}));
}

TEST(SuperEdit, EditCommandsAndTheRangeTip) {
    Fixture f;
    f.edit.SetInputFloat(2, 1, 3, 0, 1, nullptr);
    f.edit.SetFocus();
    // The tip lists the minimum, maximum and default on separate lines.
    EXPECT_EQ(f.edit.GetTipText(), CString(L"最小值:1\n最大值:3\n默认值:2"));
    f.edit.SendMessage(WM_COMMAND, 32778);  // select all
    f.edit.SendMessage(WM_COMMAND, 32774);  // cut
    EXPECT_EQ(f.text(), L"");
    // Cut leaves the removed "2" on the clipboard, and undo puts it back.
    EXPECT_EQ(cadhost::clipboardText(), L"2");
    f.edit.SendMessage(WM_COMMAND, 32773);  // undo
    EXPECT_EQ(f.text(), L"2");
}

}  // namespace
