#pragma once
// CBZGDDlg: the parameters of the routes one "vemk_veve" call draws: trench
// or duct bank, existing line or not, specification and (duct banks only)
// cover. The last choices are kept in the application profile, section
// "VemkVeve"; list indexes there are positions in the sorted list.
//
//   CBZGDDlg dlg(acedGetAcadFrame());
//   if (dlg.DoModal() == IDOK) draw(dlg.GetRouteParams());

#include "AcUi.h"
#include "RouteParams.h"
#include "SuperEdit.h"

class CBZGDDlg : public CAcUiDialog {
public:
    enum { IDD = 102 };

    // The template comes from the current resources unless `resources` is given.
    explicit CBZGDDlg(CWnd* pParent = nullptr, HINSTANCE resources = nullptr);

    RouteParams GetRouteParams() const { return m_params; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnRadioQg();
    void OnRadioPg();
    // The host leaves the keyboard focus in the dialog while it answers TRUE.
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // Refills the list with one kind's names and selects that kind's stored
    // index (none when the index is past the end).
    void ShowSpecifications(const CStringArray& names, const wchar_t* indexKey);

    double m_dFutu = 0.0;
    CSuperEdit m_edtFutu;
    CAdUiListBox m_lstGg;
    CStringArray m_arrQgGg;
    CStringArray m_arrPgGg;
    RouteParams m_params;
    int m_nIsOld = 0;    // check box "布置现状线路"
    int m_nRadio = -1;   // 0 shallow trench, 1 duct bank
};
