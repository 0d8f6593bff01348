/*
 * Collects the parameters for routes laid along a road stake line. OnInitDialog sets the float
 * ranges of the two edit fields, loads the remembered dialog data, pushes the values into the
 * controls and fills the specification list for the remembered kind. The kind radios refill that
 * list and enable the cover field only for duct banks. OnOK checks both numbers against their
 * ranges and stores the kind, the existing flag, the cover and the offset as dialog data before
 * closing, and GetParams hands the members out afterwards.
 */
#include "StakeCreLineDlg.h"

#include "AfxWinApp.h"
#include "Vemk.h"
#include "VemkBounds.h"
#include "WinCrt.h"

namespace {

constexpr double kDefaultMinEarth = 0.7;
constexpr double kDefaultMidDist = 7.0;

}  // namespace

BEGIN_MESSAGE_MAP(CStakeCreLineDlg, CAcUiDialog)
    ON_BN_CLICKED(IDC_TRENCH, OnTrench)
    ON_BN_CLICKED(IDC_DUCTBANK, OnDuctBank)
    ON_BN_CLICKED(IDC_EXISTING, OnExisting)
    ON_LBN_SELCHANGE(IDC_SPEC, OnSelChangeSpec)
END_MESSAGE_MAP()

CStakeCreLineDlg::CStakeCreLineDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

void CStakeCreLineDlg::GetParams(int& lineType, double& offset, double& minCover, CString& spec,
                                 bool& existing) const {
    lineType = m_nLineType;
    offset = m_dMidDist;
    minCover = m_dMinEarth;
    spec = m_strGg;
    existing = m_isNowRoad != 0;
}

void CStakeCreLineDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OFFSET, m_editMidDist);
    DDX_Control(dx, IDC_MIN_COVER, m_editMinEarth);
    DDX_Control(dx, IDC_SPEC, m_listGg);
    DDX_Radio(dx, IDC_TRENCH, m_nLineType);
    DDX_Check(dx, IDC_EXISTING, m_isNowRoad);
    DDX_Text(dx, IDC_OFFSET, m_dMidDist);
    DDX_Text(dx, IDC_MIN_COVER, m_dMinEarth);
}

void CStakeCreLineDlg::ReadDialogData() {
    CString value;
    GetDialogData(L"m_nLineType", value, L"0");
    // Any stored kind other than 1 reads as trench, and any nonzero existing flag reads as 1.
    m_nLineType = _wtoi(value) == 1 ? 1 : 0;
    GetDialogData(L"m_isNowRoad", value, L"0");
    m_isNowRoad = _wtoi(value) != 0 ? 1 : 0;
    m_dMinEarth = RememberedNumber(L"m_dMinEarth", vemk::kCover, kDefaultMinEarth);
    m_dMidDist = RememberedNumber(L"m_dMidDist", vemk::kRoadLength, kDefaultMidDist);
}

double CStakeCreLineDlg::RememberedNumber(const wchar_t* key, const vemk::stuRange& range, double fallback) {
    CString text;
    // A missing or empty entry gives the fallback without a message; any other text is judged by
    // SettingNumber, which is given the profile path and a "[DialogData\name] key" label.
    if (!GetDialogData(key, text) || text.IsEmpty()) return fallback;
    // Dialog data lives in the application profile, a section for each dialog.
    const CString where = L"[DialogData\\" + GetDialogName() + L"] " + key;
    return vemk::SettingNumber(cadhost::profileFilePath().c_str(), where, text, range, fallback);
}

BOOL CStakeCreLineDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();  // subclasses the fields
    m_editMinEarth.SetInputFloat(kDefaultMinEarth, vemk::kCover.lowest, vemk::kCover.highest, 0, 1, nullptr);
    m_editMidDist.SetInputFloat(kDefaultMidDist, vemk::kRoadLength.lowest, vemk::kRoadLength.highest, 0, 1, nullptr);
    // The remembered values are read before UpdateData(FALSE), so they, not the member defaults,
    // reach the controls.
    ReadDialogData();
    GotoDlgCtrl(GetDlgItem(m_nLineType == 1 ? IDC_DUCTBANK : IDC_TRENCH));
    GetDlgItem(IDC_MIN_COVER)->EnableWindow(m_nLineType == 1);
    UpdateData(FALSE);
    // The list is filled for the remembered kind with its first entry selected, so m_strGg holds
    // that entry even if the user never changes the selection.
    FillSpecList();
    GetDlgItem(IDC_OFFSET)->EnableWindow(!m_bLockMidDist);
    return FALSE;  // the focus is on the radio of the kind
}

void CStakeCreLineDlg::FillSpecList() {
    CStringArray names;
    if (m_nLineType == 1) Vemk::GetAllPgGg(names);
    else Vemk::GetAllQgGg(names);
    m_listGg.ResetContent();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_listGg.AddString(names.GetAt(i));
    m_listGg.SetCurSel(0);
    // When the kind has no specifications, the list stays empty and m_strGg is empty.
    m_strGg = names.IsEmpty() ? CString() : names.GetAt(0);
}

void CStakeCreLineDlg::OnTrench() {
    m_nLineType = 0;
    GetDlgItem(IDC_MIN_COVER)->EnableWindow(FALSE);
    FillSpecList();
}

void CStakeCreLineDlg::OnDuctBank() {
    m_nLineType = 1;
    GetDlgItem(IDC_MIN_COVER)->EnableWindow(TRUE);
    FillSpecList();
}

// This flips the member on each click, and UpdateData(TRUE) in OnOK then reads the check box
// itself through DDX_Check.
void CStakeCreLineDlg::OnExisting() { m_isNowRoad = m_isNowRoad ? 0 : 1; }

void CStakeCreLineDlg::OnSelChangeSpec() {
    const int selected = m_listGg.GetCurSel();
    // With no selection (−1), m_strGg keeps its value.
    if (selected >= 0) m_listGg.GetText(selected, m_strGg);
}

void CStakeCreLineDlg::OnOK() {
    // UpdateData(TRUE) reads the radios, the check box and both numbers. If it fails, or a number
    // is out of range, the dialog stays open and nothing is stored.
    if (!UpdateData(TRUE) || !vemk::KeepsToRange(m_dMinEarth, vemk::kCover, L"排管最小覆土") ||
        !vemk::KeepsToRange(m_dMidDist, vemk::kRoadLength, L"距中心线距离"))
        return;
    CString value;
    value.Format(L"%d", m_nLineType);
    SetDialogData(L"m_nLineType", value);
    value.Format(L"%d", m_isNowRoad);
    SetDialogData(L"m_isNowRoad", value);
    // Numbers are kept to three decimals, so a cover of 0.7 is stored as "0.700".
    value.Format(L"%.3f", m_dMinEarth);
    SetDialogData(L"m_dMinEarth", value);
    value.Format(L"%.3f", m_dMidDist);
    SetDialogData(L"m_dMidDist", value);
    EndDialog(IDOK);
}
