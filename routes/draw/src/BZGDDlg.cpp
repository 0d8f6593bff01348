/*
 * Runs the route dialog: OnInitDialog fills the controls from the application profile, the radio
 * handlers swap the specification list and enable the cover box only for duct banks, and OnOK
 * checks the entries, copies them into m_params and writes them back to the profile before
 * closing. The profile holds the kind and the check box as integers, the cover as text with three
 * decimals, and each kind's list position under its own key.
 */
#include "BZGDDlg.h"

#include "AfxWinApp.h"
#include "RouteDrawResources.h"
#include "VemkBounds.h"


using namespace routedraw::res;

namespace {

const wchar_t* const kSection = L"VemkVeve";
// The fallback handed to RememberedNumber when no usable cover is stored.
constexpr double kDefaultCover = 0.7;

int profileInt(const wchar_t* key, int defaultValue) {
    return static_cast<int>(AfxGetApp()->GetProfileInt(kSection, key, defaultValue));
}

}  // namespace

BEGIN_MESSAGE_MAP(CBZGDDlg, CAcUiDialog)
    ON_BN_CLICKED(IDC_RADIO_QG, OnRadioQg)
    ON_BN_CLICKED(IDC_RADIO_PG, OnRadioPg)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CBZGDDlg::CBZGDDlg(CWnd* pParent, HINSTANCE resources) : CAcUiDialog(IDD, pParent, resources) {}

void CBZGDDlg::DoDataExchange(CDataExchange* pDX) {
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_EDIT_FUTU, m_dFutu);
    DDX_Control(pDX, IDC_EDIT_FUTU, m_edtFutu);
    DDX_Check(pDX, IDC_CHECK_OLD, m_nIsOld);
    DDX_Control(pDX, IDC_LIST_GG, m_lstGg);
    DDX_Radio(pDX, IDC_RADIO_QG, m_nRadio);
}

BOOL CBZGDDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // The profile keeps the check box inverted: a stored 0 checks it, and the default 1 leaves it
    // clear; OnOK writes it back the same way.
    m_nIsOld = profileInt(L"IsOld", 1) == 0 ? 1 : 0;
    // A remembered cover no duct bank can have (nan, 1e308, a text) is said
    // and the first one offered instead.
    m_dFutu = vemk::RememberedNumber(kSection, L"Futu", vemk::kCover, kDefaultCover);
    m_edtFutu.SetInputFloat(m_dFutu, vemk::kCover.lowest, vemk::kCover.highest, 0, 1, nullptr);
    // Any stored value but 0 is the duct bank; the radio group only knows 0 and 1.
    m_nRadio = profileInt(L"XLType", 0) != 0 ? 1 : 0;
    Vemk::GetAllPgGg(m_arrPgGg);
    Vemk::GetAllQgGg(m_arrQgGg);
    // The trench kind (0) has no cover, so its edit box starts disabled.
    if (m_nRadio != 0) {
        ShowSpecifications(m_arrPgGg, L"PgGg");
    } else {
        ShowSpecifications(m_arrQgGg, L"QgGg");
        GetDlgItem(IDC_EDIT_FUTU)->EnableWindow(FALSE);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CBZGDDlg::ShowSpecifications(const CStringArray& names, const wchar_t* indexKey) {
    m_lstGg.ResetContent();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_lstGg.AddString(names.GetAt(i));
    // Each kind has its own stored position, so switching kinds shows the one last confirmed for
    // that kind.
    m_lstGg.SetCurSel(profileInt(indexKey, 0));
}

void CBZGDDlg::OnRadioPg() {
    ShowSpecifications(m_arrPgGg, L"PgGg");
    GetDlgItem(IDC_EDIT_FUTU)->EnableWindow(TRUE);
}

void CBZGDDlg::OnRadioQg() {
    ShowSpecifications(m_arrQgGg, L"QgGg");
    GetDlgItem(IDC_EDIT_FUTU)->EnableWindow(FALSE);
}

LRESULT CBZGDDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

void CBZGDDlg::OnOK() {
    // A cover that is no number has been reported by the exchange; the dialog
    // stays rather than store what the user did not choose.
    if (!UpdateData(TRUE) || !vemk::KeepsToRange(m_dFutu, vemk::kCover, L"排管覆土")) return;
    const int selected = m_lstGg.GetCurSel();
    if (selected < 0) {
        AfxMessageBox(L"没有选择管材类型!");
        return;
    }
    const bool ductBank = m_nRadio != 0;
    m_params.existing = m_nIsOld == 1;
    m_params.kind = ductBank ? Vemk::PgXl : Vemk::QgXl;
    // A trench leaves m_params.cover as it was, yet the typed cover is still written to the
    // profile below.
    if (ductBank) m_params.cover = m_dFutu;
    m_lstGg.GetText(selected, m_params.specification);

    CWinApp* app = AfxGetApp();
    CString futu;
    futu.Format(L"%.3f", m_dFutu);
    app->WriteProfileString(kSection, L"Futu", futu);
    app->WriteProfileInt(kSection, L"XLType", m_nRadio);
    app->WriteProfileInt(kSection, L"IsOld", m_nIsOld == 1 ? 0 : 1);
    // Only the chosen kind's list position is updated; the other kind keeps its earlier one.
    app->WriteProfileInt(kSection, ductBank ? L"PgGg" : L"QgGg", selected);
    EndDialog(IDOK);
}
