/*
 * Handles the button's click and focus loss: the click handler clears m_bCloseOnKillFocus while
 * the list answers and the edit is refocused, so OnKillFocus does not destroy the button during
 * those focus moves.
 */
#include "InPlaceButton.h"

#include "InPlaceEditInfo.h"

BEGIN_MESSAGE_MAP(CInPlaceButton, CButton)
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CInPlaceButton::OnClicked() {
    CWnd* parent = GetParent();
    if (!parent || !m_pEdit) return;
    // Handling the click moves the focus about: the button stays meanwhile.
    m_bCloseOnKillFocus = FALSE;
    InPlaceEditInfo info;
    info.row = m_iRow;
    info.column = m_iColumn;
    m_pEdit->GetWindowText(info.text);
    if (parent->SendMessage(WM_INPLACEEDIT, IPE_BUTTONCLICK, reinterpret_cast<LPARAM>(&info)) == 0)
        m_pEdit->SetWindowText(info.text);
    m_pEdit->SetFocus();
    static_cast<CEdit*>(m_pEdit)->SetSel(0, -1);
    m_bCloseOnKillFocus = TRUE;
}

void CInPlaceButton::OnKillFocus(CWnd* next) {
    CButton::OnKillFocus(next);
    // Focus passing to the edit keeps the button, so the user can move between the two.
    if (m_bCloseOnKillFocus && next != m_pEdit) DestroyWindow();
}
