/*
 * Holds the parameters for one "vemk_dyqg" call. OnInitDialog fills the specification list with
 * the shallow-trench specifications, passing section kSection along. OnOK reads the controls back
 * and closes only once TakeSpecification yields a specification. After IDOK, GetRouteParams packs
 * the fixed kind, the existing flag and that specification.
 */
#include "DyqgDlg.h"

#include "SpecificationList.h"
#include "TrenchDefResources.h"

using namespace trenchdef::res;

namespace {

const wchar_t* const kSection = L"VemkDyqg";

}  // namespace

CDyqgDlg::CDyqgDlg(CWnd* pParent, HINSTANCE resources) : CAcUiDialog(IDD, pParent, resources) {}

RouteParams CDyqgDlg::GetRouteParams() const {
    RouteParams params;
    // The kind is fixed here; the radio choice never changes it.
    params.kind = Vemk::QgXl;
    params.existing = GetIsOld();
    params.specification = m_strGg;
    return params;
}

void CDyqgDlg::DoDataExchange(CDataExchange* pDX) {
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_GG, m_lstGg);
    DDX_Radio(pDX, IDC_RADIO_QG, m_nRadio);
    DDX_Check(pDX, IDC_CHECK_OLD, m_nIsOld);
}

BOOL CDyqgDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // Set before UpdateData(FALSE), so the first radio button shows as chosen.
    m_nRadio = 0;
    CStringArray names;
    Vemk::GetAllQgGg(names);
    ShowSpecifications(m_lstGg, names, kSection);
    UpdateData(FALSE);
    return TRUE;
}

void CDyqgDlg::OnOK() {
    UpdateData(TRUE);
    // On a false return the dialog stays open.
    if (!TakeSpecification(m_lstGg, kSection, m_strGg)) return;
    EndDialog(IDOK);
}
