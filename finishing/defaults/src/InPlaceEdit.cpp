/*
 * An edit box laid over a list cell that hands navigation keys to its parent and reports the end
 * of the edit once, on losing the focus, through WM_INPLACEEDIT. m_bEnded guards that single
 * report against re-entry while the parent handles it, and m_bCommitOnKillFocus picks IPE_ENDEDIT
 * or IPE_CANCEL. In numeric mode OnChar checks the text after each typed character with
 * CheckWindowText and puts back the previous value when it is neither a number in range nor a lone
 * sign or point. The box owns an optional button, deleted in OnNcDestroy.
 */
#include "InPlaceEdit.h"

#include <algorithm>
#include <cwchar>

#include "InPlaceEditInfo.h"
#include "UiHost.h"

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_CLOSE()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

// The number of digits after the point that "%G" writes for a value.
int decimalsOfText(const wchar_t* text) {
    // Only the first point counts, and counting stops at the first non-digit: "1.25E+10" gives 2,
    // "12" gives 0.
    const wchar_t* point = std::wcschr(text, L'.');
    if (!point) return 0;
    int n = 0;
    for (const wchar_t* p = point + 1; *p >= L'0' && *p <= L'9'; ++p) ++n;
    return n;
}

}  // namespace

int CInPlaceEdit::OnCreate(LPCREATESTRUCT cs) {
    if (CEdit::OnCreate(cs) == -1) return -1;
    if (CWnd* parent = GetParent()) SetFont(parent->GetFont());
    // Holding the focus from the start is what lets a later loss of focus end the edit.
    SetFocus();
    return 0;
}

BOOL CInPlaceEdit::DestroyWindow() {
    m_bCommitOnKillFocus = FALSE;
    return CEdit::DestroyWindow();
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CEdit::PreTranslateMessage(msg);
    CWnd* parent = GetParent();
    const UINT key = static_cast<UINT>(msg->wParam);
    int start = 0, end = 0;
    GetSel(start, end);
    // The caret with no selection at either end of the text; e.g. "12" with the caret after the 2
    // is atEnd, so Right leaves the box for the next cell.
    const bool atStart = start == 0 && end == 0, atEnd = start == end && end == GetWindowTextLength();
    if (key == VK_TAB || key == VK_END || key == VK_HOME || key == VK_UP || key == VK_DOWN ||
        (key == VK_LEFT && atStart) || (key == VK_RIGHT && atEnd)) {
        // The list receives the key as its own key-down and moves the edit to another cell.
        if (parent) parent->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
    }
    // Returning TRUE stops these keys before any parent window's pre-translation, such as a
    // dialog's Enter or Esc handling.
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_DELETE || GetKeyState(VK_CONTROL) < 0) {
        ::TranslateMessage(msg);
        // A multi-line box gets only the character of Esc, which ends the edit.
        if (!(key == VK_ESCAPE && (GetStyle() & ES_MULTILINE))) ::DispatchMessage(msg);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(msg);
}

void CInPlaceEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    CWnd* parent = GetParent();
    if (ch == VK_ESCAPE) {
        // The focus move below reports IPE_CANCEL, on which the list destroys this box; Return
        // keeps the commit and reports IPE_ENDEDIT.
        m_bCommitOnKillFocus = FALSE;
        if (parent) parent->SetFocus();
        return;
    }
    if (ch == VK_RETURN) {
        if (parent) parent->SetFocus();
        return;
    }
    // Cell texts never hold a blank typed here.
    if (ch == L' ') return;
    // Taken before the character goes in, to restore on a bad one; it is the minimum when the box
    // held no number.
    const float previous = GetValue();
    CEdit::OnChar(ch, repeat, flags);
    if (m_bNumeric) {
        const int check = CheckWindowText();
        if (check == 0) {
            CString text;
            GetWindowText(text);
            // The decimals only grow, so later SetValue calls show at least as many as were typed:
            // "3.14" raises 0 to 2.
            m_nDecimals = static_cast<BYTE>(std::max<int>(m_nDecimals, decimalsOfText(text)));
        } else if (check != 3 && check != 4) {
            // A number out of range or a non-number is undone, the whole text selected and
            // characters already queued for the box dropped, so a held key does not repeat it.
            SetValue(previous);
            SetSel(0, -1);
            MSG waiting;
            while (::PeekMessage(&waiting, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
            }
        }
    }
    // A box with a button is not refitted while typing.
    if (!m_pButton) FitToText();
}

void CInPlaceEdit::OnKillFocus(CWnd* next) {
    CEdit::OnKillFocus(next);
    // Moving the focus to its own button is still editing; once reported, the box stays silent.
    if (m_bEnded || (next && next == m_pButton) || cadhost::windowBeingDestroyed(m_hWnd)) return;
    reportEnd(next);
}

void CInPlaceEdit::reportEnd(CWnd* next) {
    CWnd* parent = GetParent();
    if (!parent) return;
    // Set before the send: the parent's handling moves the focus and destroys the box, which would
    // otherwise re-enter here and report twice.
    m_bEnded = TRUE;
    InPlaceEditInfo info;
    GetWindowText(info.text);
    if (!m_bCommitOnKillFocus) {
        parent->SendMessage(WM_INPLACEEDIT, IPE_CANCEL, reinterpret_cast<LPARAM>(&info));
        return;
    }
    // Copied to locals because the accepted path deletes this object; only these are used after
    // the send.
    const HWND nextWindow = next ? next->m_hWnd : nullptr;
    const HWND self = m_hWnd;
    // An accepted text ends the edit: the list has destroyed and deleted this box.
    if (parent->SendMessage(WM_INPLACEEDIT, IPE_ENDEDIT, reinterpret_cast<LPARAM>(&info))) {
        // The list gave the focus to its own parent meanwhile.
        if (nextWindow && ::IsWindow(nextWindow)) ::SetFocus(nextWindow);
        return;
    }
    // Rejected: the box stays, and its next loss of focus reports again.
    if (::IsWindow(self)) m_bEnded = FALSE;
}

void CInPlaceEdit::OnClose() {
    const HWND self = m_hWnd;
    if (CWnd* parent = GetParent()) parent->SetFocus();
    // Moving the focus may already have ended the edit and destroyed this box, so the base close
    // runs only while the handle exists and still maps to this object.
    if (::IsWindow(self) && CWnd::FromHandlePermanent(self) == this) CEdit::OnClose();
}

void CInPlaceEdit::OnNcDestroy() {
    // Taken out of the member before the button is destroyed and deleted, so the box never refers
    // to it afterwards.
    if (CWnd* button = std::exchange(m_pButton, nullptr)) {
        button->DestroyWindow();
        delete button;
    }
    CEdit::OnNcDestroy();
}

void CInPlaceEdit::GetRange(float& minimum, float& maximum) const {
    minimum = m_fMin;
    maximum = m_fMax;
}

void CInPlaceEdit::SetRange(float minimum, float maximum) {
    m_fMin = minimum;
    m_fMax = maximum;
}

int CInPlaceEdit::CheckText(LPCTSTR text) {
    const std::wstring t = text ? text : L"";
    int result = 0;
    if (t == L"+" || t == L"-") {
        result = 3;
    } else {
        wchar_t* end = nullptr;
        // wcstod must use the whole text: "12abc" stops at 'a' and gives 2, as does an empty text.
        const double value = std::wcstod(t.c_str(), &end);
        if (t.empty() || end == t.c_str() || *end != 0) result = 2;
        else if (value < m_fMin || value > m_fMax) result = 1;
    }
    if (m_bShowMessages && (result == 1 || result == 2))
        MessageBox(result == 1 ? L"Given value is out of range.\n" : L"Characters must be a number.\n", nullptr, MB_ICONERROR);
    return result;
}

int CInPlaceEdit::CheckWindowText() {
    CString text;
    GetWindowText(text);
    // Checked before CheckText so these partial numbers raise no message.
    if (text == L"." || text == L"-.") return 4;
    return CheckText(text);
}

int CInPlaceEdit::decimalsOf(float value) const {
    wchar_t text[64];
    // %G keeps six significant digits: 0.1f gives "0.1" and 1 decimal, 1234.5678f gives "1234.57"
    // and 2.
    std::swprintf(text, 64, L"%G", static_cast<double>(value));
    return decimalsOfText(text);
}

BOOL CInPlaceEdit::SetValue(float value) {
    if (value < m_fMin || value > m_fMax) return FALSE;
    m_nDecimals = static_cast<BYTE>(std::max(static_cast<int>(m_nDecimals), decimalsOf(value)));
    wchar_t format[16], text[128];
    // Builds the format "%.Nf" from the decimals count; with 2, the value 3 shows as "3.00".
    std::swprintf(format, 16, L"%%.%df", m_nDecimals);
    std::swprintf(text, 128, format, static_cast<double>(value));
    SetWindowText(text);
    return TRUE;
}

float CInPlaceEdit::GetValue() {
    // Asking quietly: a box in the middle of typing holds no number yet.
    const BOOL show = std::exchange(m_bShowMessages, FALSE);
    const bool number = CheckWindowText() == 0;
    m_bShowMessages = show;
    if (!number) return m_fMin;
    CString text;
    GetWindowText(text);
    return static_cast<float>(std::wcstod(text, nullptr));
}

void CInPlaceEdit::StepValue(int n) {
    // Clamped so SetValue never refuses: value 9, step 1, n 3 and maximum 10 give 10.
    SetValue(std::clamp(GetValue() + m_fStep * static_cast<float>(n), m_fMin, m_fMax));
}

void CInPlaceEdit::FitToText() {
    CWnd* parent = GetParent();
    if (!parent) return;
    CString text;
    GetWindowText(text);
    // An empty text is measured as one blank so the box keeps one line's height.
    if (text.IsEmpty()) text = L" ";
    CRect parentRect, rect;
    parent->GetClientRect(&parentRect);
    GetWindowRect(&rect);
    parent->ScreenToClient(&rect);

    CClientDC dc(this);
    CFont* old = dc.SelectObject(parent->GetFont());
    CRect inBox(0, 0, rect.Width(), 0), inParent(0, 0, parentRect.Width(), 0);
    dc.DrawText(text, inBox, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    dc.DrawText(text, inParent, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
    // The text is wrapped at the box's width and at the parent's width, and the layout needing
    // less height is used, so a long text may widen the box instead of making it tall.
    const CRect& needed = inBox.Height() <= inParent.Height() ? inBox : inParent;
    const int height = needed.Height() + 5, width = needed.Width();

    // The box only grows, to the right and down, and never past the parent less 2 pixels; the 5
    // pixels are a margin.
    const bool grows = rect.Width() < width + 5;
    if (grows) rect.right = rect.left + std::min(width + 5, parentRect.Width() - 2);
    if (rect.Height() < height) {
        const int limit = parentRect.Height() - 2;
        rect.bottom = rect.top + std::min(height, limit);
        // Text reaching the parent's height gets a vertical scroll bar.
        if (height >= limit) ModifyStyle(0, WS_VSCROLL);
    }
    // A box that grows leaves room for its "..." button, a square of its height.
    if (grows && m_pButton) rect.right -= rect.Height();
    MoveWindow(&rect);
}
