#pragma once
// CBzLsPgDlg: "布置临时过街排管", the placing parameters of temporary road
// crossings: length, snap to whole chainage, group and its spacing, minimum
// cover, slope and the duct-bank specification. The values confirmed last
// are offered again (application profile, section "VemkBzLsPg").
//
//   CBzLsPgDlg dlg(acedGetAcadFrame());
//   if (dlg.DoModal() == IDOK) place(dlg.GetParam());

#include "AcUi.h"
#include "BzPgParam.h"
#include "SuperEdit.h"

class CBzLsPgDlg : public CAcUiDialog {
public:
    enum { IDD = 102 };

    // The template comes from the current resources unless `resources` is given.
    explicit CBzLsPgDlg(CWnd* pParent = nullptr, HINSTANCE resources = nullptr);

    const stuBzPgParam& GetParam() const { return m_param; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCheckGroup();
    DECLARE_MESSAGE_MAP()

private:
    stuBzPgParam m_param;
    double m_dLength = 0;
    double m_dSpacing = 0;
    double m_dCover = 0;
    double m_dSlope = 0;
    BOOL m_bSnap = FALSE;
    BOOL m_bGroup = FALSE;
    CSuperEdit m_edtLength;
    CSuperEdit m_edtSpacing;
    CSuperEdit m_edtCover;
    CSuperEdit m_edtSlope;
    CAdUiListBox m_lstGg;
};
