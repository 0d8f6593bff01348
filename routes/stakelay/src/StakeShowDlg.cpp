#include "StakeShowDlg.h"

#include "AcApDocManager.h"
#include "AcEdDisplay.h"
#include "AcEdScreen.h"
#include "HostServices.h"
#include "StakeCreLineEnt.h"
#include "StakeCreLineJig.h"
#include "Vemk.h"
#include "VemkStake.h"
#include "WinCrt.h"

BEGIN_MESSAGE_MAP(CStakeShowDlg, CDialog)
    ON_EN_CHANGE(IDC_ZH, OnChangeZh)
    ON_EN_CHANGE(IDC_ZH_DIFF, OnChangeZhDiff)
END_MESSAGE_MAP()

CStakeShowDlg::CStakeShowDlg(CVemkStake* stake, CStakeCreLineJig* jig, CWnd* parent)
    : CDialog(IDD, parent), m_pStake(stake), m_pJig(jig) {}

BOOL CStakeShowDlg::Create() {
    if (!CDialog::Create(IDD, nullptr)) return FALSE;
    SetParent(CWnd::FromHandle(adsw_acadMainWnd()));
    ::SetFocus(adsw_acadMainWnd());
    return TRUE;
}

void CStakeShowDlg::PostNcDestroy() { delete this; }

BOOL CStakeShowDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_editZh.SubclassDlgItem(IDC_ZH, this);
    m_editZhDiff.SubclassDlgItem(IDC_ZH_DIFF, this);
    double first = 0.0, last = 0.0;
    m_pStake->GetStakeRange(first, last);
    // The checks may put their defaults into the fields: no typing, that.
    m_bShowing = true;
    m_editZh.SetInputFloat(0, first, last, 0, 1, nullptr);
    m_editZhDiff.SetInputFloat(0, -1e30, 1e30, 0, 1, nullptr);
    m_bShowing = false;
    return TRUE;
}

void CStakeShowDlg::UpdateZh(double zh, double diff) {
    m_dZh = zh;
    m_dZhDiff = diff;
    // The difference may take the segment's start anywhere on the road.
    const double start = zh - diff;
    double first = 0.0, last = 0.0;
    m_pStake->GetStakeRange(first, last);
    m_bShowing = true;
    m_editZhDiff.SetAllValue(start, first - start, last - start);
    m_strZh.Format(L"%.3f", m_dZh);
    m_strZhDiff.Format(L"%.3f", m_dZhDiff);
    SetDlgItemText(IDC_ZH, m_strZh);
    SetDlgItemText(IDC_ZH_DIFF, m_strZhDiff);
    m_bShowing = false;
}

double CStakeShowDlg::FieldValue(int id) const {
    CString text;
    GetDlgItemText(id, text);
    return _wtof(text);
}

// Either field keeps the segment's start where it was and moves the other.
void CStakeShowDlg::OnChangeZh() {
    if (m_bShowing) return;
    const double start = m_dZh - m_dZhDiff;
    m_dZh = FieldValue(IDC_ZH);
    m_dZhDiff = m_dZh - start;
    m_strZhDiff.Format(L"%.3f", m_dZhDiff);
    m_bShowing = true;
    SetDlgItemText(IDC_ZH_DIFF, m_strZhDiff);
    m_bShowing = false;
}

void CStakeShowDlg::OnChangeZhDiff() {
    if (m_bShowing) return;
    const double start = m_dZh - m_dZhDiff;
    m_dZhDiff = FieldValue(IDC_ZH_DIFF);
    m_dZh = m_dZhDiff + start;
    m_strZh.Format(L"%.3f", m_dZh);
    m_bShowing = true;
    SetDlgItemText(IDC_ZH, m_strZh);
    m_bShowing = false;
}

BOOL CStakeShowDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        ::SetFocus(adsw_acadMainWnd());
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        EnterZh();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// The point at the typed chainage goes to the drag as if typed there.
void CStakeShowDlg::EnterZh() {
    // Read before the focus leaves: the field then puts its default in place
    // of a chainage beyond the road.
    const double zh = FieldValue(IDC_ZH), diff = FieldValue(IDC_ZH_DIFF);
    ::SetFocus(adsw_acadMainWnd());
    m_dZh = zh;
    m_dZhDiff = diff;
    AcGePoint3d point;
    // A chainage the road cannot place sends nothing: said, as the wells'
    // placement by chainage says it, and the drag asks again.
    if (!m_pStake->GetPointAtZh(zh, point)) {
        acutPrintf(L"\n输入的桩号超出桩号定义范围。");
        acedPostCommandPrompt();
        return;
    }
    m_bZhEntered = true;
    double lowerLeft[3], upperRight[3];
    Vemk::screenpt(lowerLeft, upperRight);
    m_ptLowerLeft.set(lowerLeft[0], lowerLeft[1], lowerLeft[2]);
    m_ptUpperRight.set(upperRight[0], upperRight[1], upperRight[2]);
    m_ptZh = point;
    CPoint screen;
    if (ScreenPointOf(point, screen)) SetCursorPos(screen.x, screen.y);
    m_pJig->GetEntity()->SetTypedPoint(point);
    CString typed;
    typed.Format(L"%lf,%lf,%f ", point.x, point.y, point.z);
    acDocManager->sendStringToExecute(acDocManager->curDocument(), typed, /*activate=*/true,
                                      /*wrapUpInactiveDoc=*/false, /*echoString=*/false);
}

bool CStakeShowDlg::TakeEnteredZh(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight, AcGePoint3d& point) {
    if (!m_bZhEntered) return false;
    m_bZhEntered = false;
    lowerLeft = m_ptLowerLeft;
    upperRight = m_ptUpperRight;
    point = m_ptZh;
    return true;
}

bool CStakeShowDlg::ScreenPointOf(const AcGePoint3d& point, CPoint& screen) {
    POINT cursor{};
    GetCursorPos(&cursor);
    const int window = acedGetWinNum(cursor.x, cursor.y);
    const ads_point flat = {point.x, point.y, 0.0};
    if (!acedCoordFromWorldToPixel(window, flat, screen)) return false;
    acedGetAcadDwgView()->ClientToScreen(&screen);
    return true;
}
