/*
 * Runs the modeless window beside a moved well's marker. m_strZh and m_strDiff are shared buffers
 * that each handler fills from the two edits before using them. Leaving one edit recomputes the
 * other against m_dBaseZh. PreTranslateMessage handles Esc and Enter before the dialog does and
 * passes the typed chainage to the marker.
 */
#include "wells/WellStakeEditDlg.h"

#include "HostServices.h"
#include "QvKRTBase.h"
#include "plugin/ToolsetResources.h"
#include "VIDora.h"
#include "wells/WellMoveMarker.h"
#include "WinCrt.h"

using namespace toolset::res;

BEGIN_MESSAGE_MAP(CWellStakeEditDlg, CAcUiDialog)
    ON_EN_KILLFOCUS(IDC_MOVE_ZH, OnChainageKillFocus)
    ON_EN_KILLFOCUS(IDC_MOVE_ZH_DIFF, OnDifferenceKillFocus)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CWellStakeEditDlg::CWellStakeEditDlg(CWellMoveMarker* marker, double baseChainage, CWnd* parent)
    : CAcUiDialog(IDD, parent), m_pMarker(marker), m_dBaseZh(baseChainage) {}

BOOL CWellStakeEditDlg::CreateModeless() { return CAcUiDialog::Create(IDD, m_pParentWnd); }

void CWellStakeEditDlg::MoveTo(int x, int y) {
    if (!GetSafeHwnd()) return;
    CRect r;
    GetWindowRect(&r);
    // y is taken as the bottom edge, so the top is y minus the height.
    MoveWindow(x, y - r.Height(), r.Width(), r.Height());
}

void CWellStakeEditDlg::ShowChainage(double zh) {
    m_strZh.Format(L"%.6lf", zh);
    // For example zh 105.25 with base 100 shows "105.250000" and "5.250000".
    m_strDiff.Format(L"%.6f", zh - m_dBaseZh);
    SetDlgItemText(IDC_MOVE_ZH, m_strZh);
    SetDlgItemText(IDC_MOVE_ZH_DIFF, m_strDiff);
}

void CWellStakeEditDlg::OnChainageKillFocus() {
    GetDlgItemText(IDC_MOVE_ZH, m_strZh);
    GetDlgItemText(IDC_MOVE_ZH_DIFF, m_strDiff);
    // Text that is not a number leaves the difference edit as it is.
    if (!QvKRTBase::IsNumber(m_strZh)) return;
    m_strDiff.Format(L"%.6f", _wtof(m_strZh) - m_dBaseZh);
    SetDlgItemText(IDC_MOVE_ZH_DIFF, m_strDiff);
}

void CWellStakeEditDlg::OnDifferenceKillFocus() {
    GetDlgItemText(IDC_MOVE_ZH, m_strZh);
    GetDlgItemText(IDC_MOVE_ZH_DIFF, m_strDiff);
    if (!QvKRTBase::IsNumber(m_strDiff)) return;
    m_strZh.Format(L"%.6f", _wtof(m_strDiff) + m_dBaseZh);
    SetDlgItemText(IDC_MOVE_ZH, m_strZh);
}

BOOL CWellStakeEditDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        ::SetFocus(adsw_acadMainWnd());
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // Through the chainage edit, so that a difference just typed becomes a chainage.
        if (::GetFocus()) GotoDlgCtrl(GetDlgItem(IDC_MOVE_ZH));
        GetDlgItemText(IDC_MOVE_ZH, m_strZh);
        GetDlgItemText(IDC_MOVE_ZH_DIFF, m_strDiff);
        // A non-number is reported and the key is consumed, so the window stays.
        if (!QV::IsNum(m_strZh)) {
            QV::MsgOk(GetParent(), L"请输入一个数字!");
            return TRUE;
        }
        // When the marker accepts, the key is consumed; otherwise Enter goes on to the base
        // dialog.
        if (m_pMarker->AcceptTypedChainage(m_strZh)) return TRUE;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}
