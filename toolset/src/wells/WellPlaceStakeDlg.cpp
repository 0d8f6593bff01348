/*
 * Runs the modeless chainage window. The marker calls MoveTo and ShowChainage while it draws.
 * PreTranslateMessage catches Enter and Esc before the dialog's own handling and hands a valid
 * typed chainage to the marker.
 */
#include "wells/WellPlaceStakeDlg.h"

#include "HostServices.h"
#include "plugin/ToolsetResources.h"
#include "VIDora.h"
#include "wells/WellPlaceMarker.h"

using namespace toolset::res;

BEGIN_MESSAGE_MAP(CWellPlaceStakeDlg, CAcUiDialog)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
    ON_MESSAGE(WM_ACAD_MODALSTATE, OnModalState)
END_MESSAGE_MAP()

CWellPlaceStakeDlg::CWellPlaceStakeDlg(CWellPlaceMarker* marker, CWnd* parent)
    : CAcUiDialog(IDD, parent), m_pMarker(marker) {}

BOOL CWellPlaceStakeDlg::Create() { return CAcUiDialog::Create(IDD, m_pParentWnd); }

void CWellPlaceStakeDlg::DoDataExchange(CDataExchange* pDX) {
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WELL_STAKE, m_strZh);
}

LRESULT CWellPlaceStakeDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

LRESULT CWellPlaceStakeDlg::OnModalState(WPARAM begins, LPARAM) {
    // Disabled when a modal state begins, enabled again when it ends.
    EnableWindow(!begins);
    return 0;
}

void CWellPlaceStakeDlg::MoveTo(int x, int y) {
    if (!GetSafeHwnd()) return;
    CRect r;
    GetWindowRect(&r);
    // The top edge goes to y minus the height: a height of 30 at (400, 300) puts the top at 270.
    MoveWindow(x, y - r.Height(), r.Width(), r.Height());
}

void CWellPlaceStakeDlg::ShowChainage(double zh) {
    m_strZh.Format(L"%.3f", zh);
    SetDlgItemText(IDC_WELL_STAKE, m_strZh);
}

BOOL CWellPlaceStakeDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        ::SetFocus(adsw_acadMainWnd());
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        GetDlgItemText(IDC_WELL_STAKE, m_strZh);
        if (!QV::IsNum(m_strZh)) {
            QV::MsgOk(GetParent(), L"请输入一个数字!");
            return TRUE;
        }
        // When the marker cannot end the drag, Enter goes on to the default dialog handling.
        if (m_pMarker->AcceptTypedChainage(m_strZh)) return TRUE;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}
