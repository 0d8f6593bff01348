#pragma once
// CMainDlg: the profile settings ("断面裁图"), a modal dialog holding a
// property sheet with the section page and, unless the profile is drawn as a
// single sheet, the cut-sheet page. OK confirms the cut-sheet page first,
// then the section page, and closes only when both take their values;
// Cancel confirms nothing.
//
//   CMainDlg dlg(type, singleSheet, acedGetAcadFrame());
//   CMyPropertyPageDm pageDm(type, stakeLine, drawDir, natureFile, &dlg);
//   CMyPropertyPageCt pageCt(type, &dlg);
//   dlg.m_pPageDm = &pageDm;
//   if (!singleSheet) dlg.m_pPageCt = &pageCt;
//   if (dlg.DoModal() == IDOK) { pub = pageDm.m_stuDmPubParam; ct = pageCt.m_stuDmCtParam; }

#include "AfxDialog.h"
#include "MyPropertySheet.h"

class CMyPropertyPageDm;
class CMyPropertyPageCt;

class CMainDlg : public CDialog {
public:
    enum { IDD = 102 };

    // singleSheet nonzero: no cut-sheet page.
    CMainDlg(int sectionType, int singleSheet, CWnd* pParent = nullptr);

    // The pages the caller made; the dialog does not own them.
    CMyPropertyPageDm* m_pPageDm = nullptr;
    CMyPropertyPageCt* m_pPageCt = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_nSectionType;
    int m_bSingleSheet;
    CMyPropertySheet m_sheet;
};
