#pragma once
// CDyqgDlg: the parameters of the trenches one "vemk_dyqg" call defines:
// existing line or not and specification. The last choice is kept in the
// application profile, section "VemkDyqg" ("Gg", the position in the sorted
// list).
//
//   CDyqgDlg dlg(acedGetAcadFrame());
//   if (dlg.DoModal() == IDOK) define(dlg.GetRouteParams());

#include "AcUi.h"
#include "RouteParams.h"

class CDyqgDlg : public CAcUiDialog {
public:
    enum { IDD = 102 };

    // The template comes from the current resources unless `resources` is given.
    explicit CDyqgDlg(CWnd* pParent = nullptr, HINSTANCE resources = nullptr);

    CString GetGg() const { return m_strGg; }
    bool GetIsOld() const { return m_nIsOld != 0; }
    // The choices as every route made from them carries them.
    RouteParams GetRouteParams() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_strGg;
    CAdUiListBox m_lstGg;
    int m_nRadio = -1;  // shows the kind only: never read
    int m_nIsOld = 0;   // check box "布置现状管道"
};
