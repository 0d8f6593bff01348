#include "BzLsPgDlg.h"

#include "AfxWinApp.h"
#include "CrossingResources.h"
#include "Vemk.h"

#include <cwchar>

using namespace crossing::res;

namespace {

const wchar_t* const kSection = L"VemkBzLsPg";

// Not a number reads as 0, as the C library reads it.
double profileValue(const wchar_t* key, const wchar_t* defaultText) {
    return std::wcstod(AfxGetApp()->GetProfileString(kSection, key, defaultText), nullptr);
}

void writeValue(const wchar_t* key, double value) {
    CString text;
    text.Format(L"%.5f", value);
    AfxGetApp()->WriteProfileString(kSection, key, text);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBzLsPgDlg, CAcUiDialog)
    ON_BN_CLICKED(IDC_CHECK_GROUP, OnCheckGroup)
END_MESSAGE_MAP()

CBzLsPgDlg::CBzLsPgDlg(CWnd* pParent, HINSTANCE resources) : CAcUiDialog(IDD, pParent, resources) {}

void CBzLsPgDlg::DoDataExchange(CDataExchange* pDX) {
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EDIT_LENGTH, m_edtLength);
    DDX_Control(pDX, IDC_EDIT_SPACING, m_edtSpacing);
    DDX_Control(pDX, IDC_EDIT_COVER, m_edtCover);
    DDX_Control(pDX, IDC_EDIT_SLOPE, m_edtSlope);
    DDX_Control(pDX, IDC_LIST_GG, m_lstGg);
    DDX_Text(pDX, IDC_EDIT_LENGTH, m_dLength);
    DDX_Text(pDX, IDC_EDIT_SPACING, m_dSpacing);
    DDX_Text(pDX, IDC_EDIT_COVER, m_dCover);
    DDX_Text(pDX, IDC_EDIT_SLOPE, m_dSlope);
    DDX_Check(pDX, IDC_CHECK_SNAP, m_bSnap);
    DDX_Check(pDX, IDC_CHECK_GROUP, m_bGroup);
}

BOOL CBzLsPgDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_dLength = profileValue(L"PgCd", L"30");
    m_dSpacing = profileValue(L"BzJj", L"50");
    m_dSlope = profileValue(L"PgPd", L"0.003");
    m_dCover = profileValue(L"ZxFt", L"0.7");
    for (auto [edit, value] : {std::pair{&m_edtLength, m_dLength}, std::pair{&m_edtSpacing, m_dSpacing},
                               std::pair{&m_edtCover, m_dCover}, std::pair{&m_edtSlope, m_dSlope}})
        edit->SetInputFloat(value, 0, 1e30, 0, 1, nullptr);
    CWinApp* app = AfxGetApp();
    m_bSnap = app->GetProfileInt(kSection, L"Zzh", 0) != 0;
    m_bGroup = app->GetProfileInt(kSection, L"Czb", 0) != 0;
    GetDlgItem(IDC_EDIT_SPACING)->EnableWindow(m_bGroup);
    CStringArray names;
    Vemk::GetAllPgGg(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_lstGg.AddString(names.GetAt(i));
    // An index past the list selects nothing.
    m_lstGg.SetCurSel(static_cast<int>(app->GetProfileInt(kSection, L"PgGg", 0)));
    UpdateData(FALSE);
    return TRUE;
}

void CBzLsPgDlg::OnCheckGroup() {
    UpdateData(TRUE);
    GetDlgItem(IDC_EDIT_SPACING)->EnableWindow(IsDlgButtonChecked(IDC_CHECK_GROUP) == BST_CHECKED);
}

void CBzLsPgDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const int selected = m_lstGg.GetCurSel();
    if (selected < 0) {
        AfxMessageBox(L"请选择排管规格!");
        return;
    }
    m_param.group = m_bGroup != FALSE;
    m_param.snap = m_bSnap != FALSE;
    if (m_param.group) m_param.spacing = m_dSpacing;
    m_param.length = m_dLength;
    m_param.slope = m_dSlope;
    m_param.cover = m_dCover;
    m_lstGg.GetText(selected, m_param.spec);

    writeValue(L"PgCd", m_dLength);
    if (m_param.group) writeValue(L"BzJj", m_dSpacing);
    writeValue(L"PgPd", m_dSlope);
    writeValue(L"ZxFt", m_dCover);
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt(kSection, L"Zzh", m_param.snap ? 1 : 0);
    app->WriteProfileInt(kSection, L"Czb", m_param.group ? 1 : 0);
    app->WriteProfileInt(kSection, L"PgGg", selected);
    EndDialog(IDOK);
}
