#include "DypgDlg.h"

#include "AfxWinApp.h"
#include "DuctDefResources.h"
#include "SpecificationList.h"
#include "VemkBounds.h"

using namespace ductdef::res;

namespace {

const wchar_t* const kSection = L"VemkDypg";
constexpr double kDefaultCover = 0.7;

}  // namespace

CDypgDlg::CDypgDlg(CWnd* pParent, HINSTANCE resources) : CAcUiDialog(IDD, pParent, resources) {}

RouteParams CDypgDlg::GetRouteParams() const {
    RouteParams params;
    params.kind = Vemk::PgXl;
    params.existing = GetIsOld();
    params.specification = m_strGg;
    params.cover = m_dFt;
    return params;
}

void CDypgDlg::DoDataExchange(CDataExchange* pDX) {
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_GG, m_lstGg);
    DDX_Control(pDX, IDC_EDIT_FUTU, m_edtFt);
    DDX_Text(pDX, IDC_EDIT_FUTU, m_dFt);
    DDX_Check(pDX, IDC_CHECK_OLD, m_nIsOld);
    DDX_Radio(pDX, IDC_RADIO_QG, m_nRadio);
}

BOOL CDypgDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_nRadio = 1;
    // A remembered cover no duct bank can have (nan, 1e308, a text) is said
    // and the first one offered instead.
    m_dFt = vemk::RememberedNumber(kSection, L"Ft", vemk::kCover, kDefaultCover);
    m_edtFt.SetInputFloat(m_dFt, vemk::kCover.lowest, vemk::kCover.highest, 0, 1, nullptr);
    CStringArray names;
    Vemk::GetAllPgGg(names);
    ShowSpecifications(m_lstGg, names, kSection);
    UpdateData(FALSE);
    return TRUE;
}

void CDypgDlg::OnOK() {
    // A cover that is no number has been reported by the exchange; the dialog
    // stays rather than store what the user did not choose.
    if (!UpdateData(TRUE) || !vemk::KeepsToRange(m_dFt, vemk::kCover, L"排管覆土")) return;
    if (!TakeSpecification(m_lstGg, kSection, m_strGg)) return;
    CString ft;
    ft.Format(L"%lf", m_dFt);
    AfxGetApp()->WriteProfileString(kSection, L"Ft", ft);
    EndDialog(IDOK);
}
