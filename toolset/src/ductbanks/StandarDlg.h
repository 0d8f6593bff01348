#pragma once
// The route specification dialogs of "QgDyGG": CStandarDlg offers the
// specifications of one route kind, CXlStandarDlg those of both kinds side by
// side for a mixed selection. Each preselects the first entry beginning with
// the current specification.
//
//   CResourceScope resources(toolset::toolsetResources());
//   CStandarDlg dlg(acedGetAcadFrame());
//   dlg.m_strGg = current;
//   dlg.m_strKind = L"kPg";
//   if (dlg.DoModal() == IDOK) write(dlg.m_strSelGg);

#include "AcUi.h"

class CStandarDlg : public CAcUiDialog {
public:
    enum { IDD = 107 };
    enum { IDC_SPEC_LIST = 106, IDC_ACCEPT = 108, IDC_REFUSE = 109 };

    explicit CStandarDlg(CWnd* pParent = nullptr);

    CString m_strGg;     // the current specification (may be empty)
    CString m_strKind;   // "kPg" duct banks, "kQg" shallow trenches (any case)
    CString m_strSelGg;  // the chosen one, after OK

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Also Enter: without a selection nothing happens, as on the disabled button.
    void OnOK() override;
    void OnSelChangeSpec();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CListBox m_listGg;
};

class CXlStandarDlg : public CAcUiDialog {
public:
    enum { IDD = 108 };
    enum { IDC_TRENCH_LIST = 107, IDC_ACCEPT = 108, IDC_REFUSE = 109, IDC_DUCT_LIST = 111 };

    explicit CXlStandarDlg(CWnd* pParent = nullptr);

    CListBox m_listPg;  // 111
    CListBox m_listQg;  // 107
    CString m_strPgGg;  // duct banks: the current specification in, the chosen one out
    CString m_strQgGg;  // shallow trenches, likewise

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Both lists need a selection: a message box says which is missing.
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
