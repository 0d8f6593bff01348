/*
 * Two list dialogs of specification names. CStandarDlg fills one list for the kind in m_strKind,
 * preselects m_strGg and, on Accept or a double-click with an entry selected, copies it into
 * m_strSelGg. CXlStandarDlg fills a duct-bank and a trench list, preselects m_strPgGg and
 * m_strQgGg, and on Accept needs both selected, writing them back to those fields, which callers
 * read after IDOK.
 */
#include "ductbanks/StandarDlg.h"

#include "AfxDlgs.h"
#include "Vemk.h"

namespace {

void fill(CListBox& list, const CStringArray& names) {
    list.ResetContent();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) list.AddString(names.GetAt(i));
}

// The selected entry's text; false when nothing is selected.
bool selectedText(const CListBox& list, CString& text) {
    const int selected = list.GetCurSel();
    if (selected < 0) return false;
    list.GetText(selected, text);
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CStandarDlg, CAcUiDialog)
    ON_LBN_SELCHANGE(IDC_SPEC_LIST, OnSelChangeSpec)
    ON_LBN_DBLCLK(IDC_SPEC_LIST, OnOK)
    ON_BN_CLICKED(IDC_ACCEPT, OnOK)
    ON_BN_CLICKED(IDC_REFUSE, OnCancel)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CStandarDlg::CStandarDlg(CWnd* pParent) : CAcUiDialog(IDD, pParent) {}

void CStandarDlg::DoDataExchange(CDataExchange* pDX) {
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPEC_LIST, m_listGg);
}

BOOL CStandarDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    CStringArray names;
    // Any other kind leaves the list empty, so Accept stays disabled.
    if (m_strKind.CompareNoCase(L"kPg") == 0)
        Vemk::GetAllPgGg(names);
    else if (m_strKind.CompareNoCase(L"kQg") == 0)
        Vemk::GetAllQgGg(names);
    fill(m_listGg, names);
    // SelectString searches the whole list for the first entry beginning with the text, without
    // regard to case; Accept is enabled only when one was found.
    m_listGg.SelectString(-1, m_strGg);
    GetDlgItem(IDC_ACCEPT)->EnableWindow(m_listGg.GetCurSel() >= 0);
    return TRUE;
}

void CStandarDlg::OnSelChangeSpec() { GetDlgItem(IDC_ACCEPT)->EnableWindow(m_listGg.GetCurSel() >= 0); }

void CStandarDlg::OnOK() {
    // A double-click or Accept without a selection leaves the dialog open.
    if (!selectedText(m_listGg, m_strSelGg)) return;
    CAcUiDialog::OnOK();
}

LRESULT CStandarDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

BEGIN_MESSAGE_MAP(CXlStandarDlg, CAcUiDialog)
    ON_BN_CLICKED(IDC_ACCEPT, OnOK)
    ON_BN_CLICKED(IDC_REFUSE, OnCancel)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CXlStandarDlg::CXlStandarDlg(CWnd* pParent) : CAcUiDialog(IDD, pParent) {}

void CXlStandarDlg::DoDataExchange(CDataExchange* pDX) {
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DUCT_LIST, m_listPg);
    DDX_Control(pDX, IDC_TRENCH_LIST, m_listQg);
}

BOOL CXlStandarDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    CStringArray names;
    Vemk::GetAllPgGg(names);
    fill(m_listPg, names);
    names.RemoveAll();
    Vemk::GetAllQgGg(names);
    fill(m_listQg, names);
    m_listPg.SelectString(-1, m_strPgGg);
    m_listQg.SelectString(-1, m_strQgGg);
    return TRUE;
}

void CXlStandarDlg::OnOK() {
    // The duct-bank list is checked first; when only the trench list lacks a selection, m_strPgGg
    // is already overwritten while the dialog stays open.
    if (!selectedText(m_listPg, m_strPgGg)) {
        AfxMessageBox(L"排管规格列表选项不能为空!", MB_OK);
        return;
    }
    if (!selectedText(m_listQg, m_strQgGg)) {
        AfxMessageBox(L"浅沟规格列表选项不能为空!", MB_OK);
        return;
    }
    CAcUiDialog::OnOK();
}

LRESULT CXlStandarDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }
