/*
 * Drives a modeless chainage box that follows the drag's arrow. FollowPoint writes the chainage
 * and moves the box. PreTranslateMessage sends Enter to EnterZh, which checks the typed text,
 * stores it on the entity and clicks at its road point so the drag receives that point. Esc gives
 * the keyboard back to the host's main window.
 */
#include "ZhDlg.h"

#include "AcEdScreen.h"
#include "BzPgEnt.h"
#include "HostServices.h"
#include "QvKRTBase.h"
#include "VemkStake.h"

#include <algorithm>
#include <cwchar>

namespace {

// The screen position of a drawing point in the view under the mouse; false
// when the mouse is over no drawing view.
bool screenPointOf(const AcGePoint3d& point, CPoint& screen) {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The view is chosen by where the mouse is, not by where the point is.
    const int window = acedGetWinNum(cursor.x, cursor.y);
    const ads_point at = {point.x, point.y, point.z};
    if (!acedCoordFromWorldToPixel(window, at, screen)) return false;
    acedGetAcadDwgView()->ClientToScreen(&screen);
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZhDlg, CAcUiDialog)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CZhDlg::CZhDlg(CBzPgEnt* entity, double minZh, double maxZh)
    : CAcUiDialog(IDD), m_pEnt(entity), m_dMinZh(minZh), m_dMaxZh(maxZh) {}

BOOL CZhDlg::Create(CWnd* parent) { return CAcUiDialog::Create(IDD, parent); }

BOOL CZhDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_edtZh.SubclassDlgItem(IDC_ZH, this);
    return TRUE;
}

// The object deletes itself here, so it must be made with new and never used after its window is
// destroyed.
void CZhDlg::PostNcDestroy() { delete this; }

LRESULT CZhDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

void CZhDlg::FollowPoint(const AcGePoint3d& lowerLeft, double zh) {
    CString text;
    text.Format(L"%.3f", zh);
    SetDlgItemText(IDC_ZH, text);
    CPoint corner;
    if (!screenPointOf(lowerLeft, corner)) return;
    RECT r{};
    GetWindowRect(&r);
    // The window keeps its size. Its bottom edge goes at the point's pixel, so its top is that y
    // less its height.
    MoveWindow(corner.x, corner.y - (r.bottom - r.top), r.right - r.left, r.bottom - r.top);
}

void CZhDlg::Activate() {
    ShowWindow(SW_SHOW);
    GotoDlgCtrl(GetDlgItem(IDC_ZH));
}

BOOL CZhDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        EnterZh();
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        ::SetFocus(adsw_acadMainWnd());
        return TRUE;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CZhDlg::Retype() {
    m_edtZh.SetFocus();
    m_edtZh.SetSel(0, -1);
}

void CZhDlg::EnterZh() {
    CString text;
    GetDlgItemText(IDC_ZH, text);
    if (!QvKRTBase::IsNumber(text)) {
        AfxMessageBox(L"请输入一个数字!");
        return Retype();
    }
    const double zh = std::wcstod(text, nullptr);
    CVemkStake* stake = m_pEnt->GetStake();
    double first = 0, last = 0;
    AcGePoint3d road;
    // Accepted values lie in [max(first, min), min(last, max)]. With a road of 0 to 200 and a
    // chain of 20 to 179.7 that is 20 to 179.7, so 195 is refused. A failed range lookup or road
    // point lookup is refused as well.
    if (!stake->GetStakeRange(first, last) || zh < std::max(first, m_dMinZh) || zh > std::min(last, m_dMaxZh) ||
        !stake->GetPointAtZh(zh, road)) {
        AfxMessageBox(L"输入的桩号不在范围内!");
        return Retype();
    }
    m_pEnt->SetTypedZh(zh);
    // The drag takes the chainage as a pick at its road point.
    CPoint screen;
    // With the road point in no view under the mouse, no click is sent, but the typed chainage has
    // already been stored.
    if (screenPointOf(road, screen)) {
        SetCursorPos(screen.x, screen.y);
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    }
    ::SetFocus(adsw_acadMainWnd());
    CWnd* view = acedGetAcadDwgView();
    POINT mouse{};
    GetCursorPos(&mouse);
    view->ScreenToClient(&mouse);
    view->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(mouse.x, mouse.y));
}
