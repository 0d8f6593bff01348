/*
 * Handles the in-place combo box's keys, focus and lifetime. OnCreate takes the parent's font and
 * focuses the edit field, or the box itself. Keys either go to the parent list or end the edit by
 * handing the focus back, and OnKillFocus then reports the text, or a cancel once Esc has cleared
 * m_bCommitOnKillFocus.
 */
#include "InPlaceComboBox.h"

#include "InPlaceEditInfo.h"
#include "UiHost.h"

BEGIN_MESSAGE_MAP(CInPlaceComboBox, CComboBox)
    ON_WM_CREATE()
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_DESTROY()
    ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

namespace {

// The low two style bits give the combo type, and only a drop-down list has no edit field.
bool isDropDownList(const CWnd& combo) { return (combo.GetStyle() & 0x3) == CBS_DROPDOWNLIST; }

// The edit field of an editable combo box, when it has one.
HWND editOf(const CWnd& combo) {
    // Tries id 1001, then id 0, and accepts a child only when its MFC object is a CEdit.
    for (int id : {1001, 0}) {
        HWND child = ::GetDlgItem(combo, id);
        if (child && CWnd::FromHandle(child)->IsKindOf(RUNTIME_CLASS(CEdit))) return child;
    }
    return nullptr;
}

}  // namespace

int CInPlaceComboBox::OnCreate(LPCREATESTRUCT cs) {
    if (CComboBox::OnCreate(cs) == -1) return -1;
    if (CWnd* parent = GetParent()) SetFont(parent->GetFont());
    const HWND edit = isDropDownList(*this) ? nullptr : editOf(*this);
    if (edit) ::SetFocus(edit);
    else SetFocus();
    return 0;
}

BOOL CInPlaceComboBox::DestroyWindow() {
    m_bCommitOnKillFocus = FALSE;
    return CComboBox::DestroyWindow();
}

BOOL CInPlaceComboBox::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CComboBox::PreTranslateMessage(msg);
    CWnd* parent = GetParent();
    const UINT key = static_cast<UINT>(msg->wParam);
    // These keys are handled by the list rather than the box; up and down stay with the box while
    // its list is dropped down.
    const bool toParent = key == VK_TAB || key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_RIGHT ||
                          ((key == VK_UP || key == VK_DOWN) && !GetDroppedState());
    if (toParent) {
        if (parent) parent->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
    }
    if (key == VK_ESCAPE) {
        ::TranslateMessage(msg);
        ::DispatchMessage(msg);
        return TRUE;
    }
    if (key == VK_RETURN && parent) {
        // Moving the focus can end the edit and delete this object, so only the saved handle is
        // checked afterwards.
        const HWND self = m_hWnd;
        parent->SetFocus();
        if (CWnd::FromHandlePermanent(self) != this) return TRUE;  // the list ended the edit and deleted the box
    }
    return CComboBox::PreTranslateMessage(msg);
}

void CInPlaceComboBox::OnChar(UINT ch, UINT repeat, UINT flags) {
    CWnd* parent = GetParent();
    // Esc clears the commit flag first, so the focus loss that follows reports IPE_CANCEL; Enter
    // keeps the flag, so the text is committed.
    if (ch == VK_ESCAPE || ch == VK_RETURN) {
        if (ch == VK_ESCAPE) m_bCommitOnKillFocus = FALSE;
        if (parent) parent->SetFocus();
        return;
    }
    CComboBox::OnChar(ch, repeat, flags);
}

void CInPlaceComboBox::OnCloseUp() {
    CWnd* parent = GetParent();
    if (!parent) return;
    // A drop-down list ends the edit by giving the focus back. An editable box reports its text at
    // close-up and keeps the focus.
    if (isDropDownList(*this)) {
        parent->SetFocus();
    } else if (m_bCommitOnKillFocus) {
        InPlaceEditInfo info;
        GetWindowText(info.text);
        parent->SendMessage(WM_INPLACEEDIT, IPE_ENDEDIT, reinterpret_cast<LPARAM>(&info));
    }
}

void CInPlaceComboBox::OnKillFocus(CWnd* next) {
    CComboBox::OnKillFocus(next);
    CWnd* parent = GetParent();
    // No report is sent during destruction; OnDestroy sends IPE_DESTROYED instead.
    if (!parent || cadhost::windowBeingDestroyed(m_hWnd)) return;
    InPlaceEditInfo info;
    GetWindowText(info.text);
    parent->SendMessage(WM_INPLACEEDIT, m_bCommitOnKillFocus ? IPE_ENDEDIT : IPE_CANCEL, reinterpret_cast<LPARAM>(&info));
}

void CInPlaceComboBox::OnDestroy() {
    if (CWnd* parent = GetParent()) {
        InPlaceEditInfo info;
        parent->SendMessage(WM_INPLACEEDIT, IPE_DESTROYED, reinterpret_cast<LPARAM>(&info));
    }
    CComboBox::OnDestroy();
}
