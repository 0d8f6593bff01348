/*
 * Lists the strings of m_arrStrings, preselects the first, and on OK returns the chosen text
 * through m_strLayer; with nothing selected the dialog ends as cancelled.
 */
#include "TmwzyxDlg.h"

#include "CoreDialogResources.h"

using vemk::res::IDC_LAYER_LIST;

CTmwzyxDlg::CTmwzyxDlg(CWnd* pParent) : CDialog(IDD, pParent) { SetTemplateResource(vemk::coreResources()); }

void CTmwzyxDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LAYER_LIST, m_listLayer);
    DDX_LBString(pDX, IDC_LAYER_LIST, m_strLayer);
}

BOOL CTmwzyxDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (INT_PTR i = 0; i < m_arrStrings.GetSize(); ++i) m_listLayer.AddString(m_arrStrings.GetAt(i));
    // With an empty list this selects nothing, so OnOK then ends the dialog with IDCANCEL.
    m_listLayer.SetCurSel(0);
    return TRUE;
}

void CTmwzyxDlg::OnOK() {
    // With nothing offered nothing can be chosen: an empty text is no answer.
    if (m_listLayer.GetCurSel() < 0) {
        EndDialog(IDCANCEL);
        return;
    }
    CDialog::OnOK();
}
