#include "EditDlg.h"

#include "AcEdScreen.h"
#include "DialogTemplate.h"
#include "EditEntity.h"
#include "HostServices.h"
#include "VIDora.h"

BEGIN_MESSAGE_MAP(CDmFloatingDlg, CDialog)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

BOOL CDmFloatingDlg::Create(CWnd* parent) { return CDialog::Create(m_nIDTemplate, parent); }

LRESULT CDmFloatingDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

void CDmFloatingDlg::MoveToPoint(const AcGePoint3d& point, int viewport) {
    const ads_point at = {point.x, point.y, point.z};
    CPoint corner;
    if (!GetSafeHwnd() || !acedCoordFromWorldToPixel(viewport, at, corner)) return;
    acedGetAcadDwgView()->ClientToScreen(&corner);
    RECT r{};
    GetWindowRect(&r);
    MoveWindow(corner.x, corner.y - (r.bottom - r.top), r.right - r.left, r.bottom - r.top);
}

void CDmFloatingDlg::Activate() {
    ShowWindow(SW_SHOW);
    GotoDlgCtrl(GetDlgItem(IDC_ELEV));
}

BOOL CDmFloatingDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
    if (msg->wParam == VK_ESCAPE) {
        ::SetFocus(adsw_acadMainWnd());
        return TRUE;
    }
    if (msg->wParam != VK_RETURN) return CDialog::PreTranslateMessage(msg);
    UpdateData(TRUE);
    const HWND focus = ::GetFocus();
    const int field = focus && ::GetParent(focus) == m_hWnd ? ::GetDlgCtrlID(focus) : 0;
    CString text;
    GetDlgItemText(field, text);
    if (!QV::IsNum(text)) {
        QV::MsgOk(this, L"请输入一个数字!");
        return TRUE;
    }
    if (Enter(field, text) == 0) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CEditDlg::SetElevs(double left, double elev, double right) {
    m_strLeft.Format(L"%.3lf", left);
    m_strElev.Format(L"%.3lf", elev);
    m_strRight.Format(L"%.3lf", right);
    UpdateData(FALSE);
}

void CEditDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LEFT, m_edtLeft);
    DDX_Control(dx, IDC_ELEV, m_edtElev);
    DDX_Control(dx, IDC_RIGHT, m_edtRight);
    DDX_Text(dx, IDC_LEFT, m_strLeft);
    DDX_Text(dx, IDC_ELEV, m_strElev);
    DDX_Text(dx, IDC_RIGHT, m_strRight);
}

int CEditDlg::Enter(int field, const CString& text) {
    switch (field) {
    case IDC_LEFT: return m_pEnt->OnLeftElevText(text);
    case IDC_ELEV: return m_pEnt->OnElevText(text);
    case IDC_RIGHT: return m_pEnt->OnRightElevText(text);
    default: return -1;
    }
}

void CDmPdEditDlg::SetValues(double elev, double slope) {
    m_strElev.Format(L"%.3lf", elev);
    m_strSlope.Format(L"%.5lf", slope);
    UpdateData(FALSE);
}

void CDmPdEditDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ELEV, m_edtElev);
    DDX_Control(dx, IDC_SLOPE, m_edtSlope);
    DDX_Text(dx, IDC_ELEV, m_strElev);
    DDX_Text(dx, IDC_SLOPE, m_strSlope);
}

int CDmPdEditDlg::Enter(int field, const CString& text) {
    switch (field) {
    case IDC_ELEV: return m_pEnt->OnElevText(text);
    case IDC_SLOPE: return m_pEnt->OnSlopeText(text);
    default: return -1;
    }
}

void RegisterEditDlgs(HINSTANCE module) {
    using namespace cadhost::dlg;
    constexpr DWORD kFloatingStyle = DS_SETFONT | WS_POPUP;
    cadhost::registerDialogTemplate(module, {CEditDlg::IDD, L"", L"宋体", 9, 0, 0, 79, 45, kFloatingStyle,
                                             {
                                                 label(L"左端标高:", IDC_STATIC, 3, 5, 36, 8),
                                                 edit(CEditDlg::IDC_LEFT, 40, 3, 36, 12),
                                                 label(L"标高:", IDC_STATIC, 3, 19, 36, 8),
                                                 edit(CEditDlg::IDC_ELEV, 40, 17, 36, 12),
                                                 label(L"右端标高:", IDC_STATIC, 3, 33, 36, 8),
                                                 edit(CEditDlg::IDC_RIGHT, 40, 31, 36, 12),
                                             }});
    cadhost::registerDialogTemplate(module, {CDmPdEditDlg::IDD, L"", L"宋体", 9, 0, 0, 76, 31, kFloatingStyle,
                                             {
                                                 label(L"标高:", IDC_STATIC, 3, 5, 30, 8),
                                                 edit(CDmPdEditDlg::IDC_ELEV, 34, 3, 39, 12),
                                                 label(L"坡度:", IDC_STATIC, 3, 19, 30, 8),
                                                 edit(CDmPdEditDlg::IDC_SLOPE, 34, 17, 39, 12),
                                             }});
}
