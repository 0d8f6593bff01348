/*
 * A date picker laid over a list cell that hands navigation keys to its parent and reports the end
 * of the edit through WM_INPLACEEDIT with an InPlaceEditInfo when it loses the focus.
 * m_bCommitOnKillFocus chooses between IPE_ENDEDIT with the formatted date and IPE_CANCEL; Esc and
 * DestroyWindow clear it before the focus moves. Its destruction is reported as IPE_DESTROYED, on
 * which CListCtrlEx drops its pointer without deleting.
 */
#include "InPlaceDateTimeCtrl.h"

#include "InPlaceEditInfo.h"
#include "UiHost.h"

BEGIN_MESSAGE_MAP(CInPlaceDateTimeCtrl, CDateTimeCtrl)
    ON_WM_CREATE()
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CInPlaceDateTimeCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CDateTimeCtrl::OnCreate(cs) == -1) return -1;
    if (CWnd* parent = GetParent()) SetFont(parent->GetFont());
    return 0;
}

BOOL CInPlaceDateTimeCtrl::DestroyWindow() {
    // Cleared first so that a focus loss during destruction reports IPE_CANCEL rather than ending
    // the edit with a date.
    m_bCommitOnKillFocus = FALSE;
    return CDateTimeCtrl::DestroyWindow();
}

BOOL CInPlaceDateTimeCtrl::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CDateTimeCtrl::PreTranslateMessage(msg);
    const UINT key = static_cast<UINT>(msg->wParam);
    if (key == VK_TAB || key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_RIGHT || key == VK_UP ||
        key == VK_DOWN) {
        // The list receives these as its own key-down, where CListCtrlEx::OnKeyDown moves to
        // another cell; the picker itself never handles them.
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
    }
    // Returning TRUE stops these keys before any parent window's pre-translation, such as a
    // dialog's Enter or Esc handling.
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_DELETE || GetKeyState(VK_CONTROL) < 0) {
        ::TranslateMessage(msg);
        // Escape is only translated: its WM_CHAR reaches OnChar, which cancels, while its key-down
        // is not dispatched.
        if (key != VK_ESCAPE) ::DispatchMessage(msg);
        return TRUE;
    }
    return CDateTimeCtrl::PreTranslateMessage(msg);
}

void CInPlaceDateTimeCtrl::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == VK_ESCAPE || ch == VK_RETURN) {
        // The focus move below then sends IPE_CANCEL; Return keeps the commit and sends
        // IPE_ENDEDIT.
        if (ch == VK_ESCAPE) m_bCommitOnKillFocus = FALSE;
        if (CWnd* parent = GetParent()) parent->SetFocus();
        return;
    }
    CDateTimeCtrl::OnChar(ch, repeat, flags);
}

void CInPlaceDateTimeCtrl::OnKillFocus(CWnd* next) {
    CDateTimeCtrl::OnKillFocus(next);
    CWnd* parent = GetParent();
    CMonthCalCtrl* calendar = GetMonthCalCtrl();
    // Going into its own calendar is still editing.
    if (!parent || (next && calendar && next->m_hWnd == calendar->m_hWnd) || cadhost::windowBeingDestroyed(m_hWnd))
        return;
    // On cancel the text stays empty; the list's IPE_CANCEL handling does not read it.
    InPlaceEditInfo info;
    if (m_bCommitOnKillFocus) {
        COleDateTime date;
        GetTime(date);
        if (date.GetStatus() == COleDateTime::null) date.SetStatus(COleDateTime::invalid);
        info.text = date.Format(L"%Y年%m月%d日");
    }
    // The list answers IPE_ENDEDIT with EndCellEdit(TRUE), which may destroy and delete this
    // picker, so nothing follows the send.
    parent->SendMessage(WM_INPLACEEDIT, m_bCommitOnKillFocus ? IPE_ENDEDIT : IPE_CANCEL, reinterpret_cast<LPARAM>(&info));
}

void CInPlaceDateTimeCtrl::OnDestroy() {
    if (CWnd* parent = GetParent()) {
        InPlaceEditInfo info;
        // The list clears its editor pointer without deleting and gives the focus to its own
        // parent.
        parent->SendMessage(WM_INPLACEEDIT, IPE_DESTROYED, reinterpret_cast<LPARAM>(&info));
    }
    CDateTimeCtrl::OnDestroy();
}
