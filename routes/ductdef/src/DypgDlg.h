#pragma once
// CDypgDlg: the parameters of the duct banks one "vemk_dypg" call defines:
// existing line or not, specification and cover. The last choices are kept
// in the application profile, section "VemkDypg" ("Ft" the cover, "Gg" the
// position in the sorted list).
//
//   CDypgDlg dlg(acedGetAcadFrame());
//   if (dlg.DoModal() == IDOK) define(dlg.GetRouteParams());

#include "AcUi.h"
#include "RouteParams.h"
#include "SuperEdit.h"

class CDypgDlg : public CAcUiDialog {
public:
    enum { IDD = 102 };

    // The template comes from the current resources unless `resources` is given.
    explicit CDypgDlg(CWnd* pParent = nullptr, HINSTANCE resources = nullptr);

    CString GetGg() const { return m_strGg; }
    double GetFt() const { return m_dFt; }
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
    CSuperEdit m_edtFt;
    double m_dFt = 0.0;
    int m_nIsOld = 0;   // check box "布置现状线路"
    int m_nRadio = -1;  // shows the kind only: never read
};
