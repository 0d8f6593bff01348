#pragma once
// CStakeCreLineDlg: the parameters of the routes laid along a road stake
// line — trench or duct bank, existing line or not, specification, distance
// from the centre line and (duct banks only) minimum cover. All but the
// specification are kept as dialog data between uses.
//
//   CStakeCreLineDlg dlg;
//   dlg.m_bLockMidDist = n > 0;            // the offset stays once routes are laid
//   if (dlg.DoModal() != IDOK) return;
//   dlg.GetParams(lineType, offset, minCover, spec, existing);

#include "AcUi.h"
#include "SuperEdit.h"
#include "VemkBounds.h"

class CStakeCreLineDlg : public CAcUiDialog {
public:
    enum { IDD = 200 };
    enum { IDC_TRENCH = 200, IDC_DUCTBANK = 201, IDC_EXISTING = 202, IDC_SPEC = 204, IDC_OFFSET = 205,
           IDC_MIN_COVER = 206 };

    explicit CStakeCreLineDlg(CWnd* parent = nullptr);

    // Line type (0 trench, 1 duct bank), distance from the centre line,
    // minimum cover, specification, existing line.
    void GetParams(int& lineType, double& offset, double& minCover, CString& spec, bool& existing) const;

    // Set before showing the dialog: the offset field is then disabled.
    bool m_bLockMidDist = false;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnTrench();
    void OnDuctBank();
    void OnExisting();
    void OnSelChangeSpec();
    DECLARE_MESSAGE_MAP()

private:
    void ReadDialogData();
    // The number the dialog kept under the key, when it is one from 0 to
    // largest; otherwise the fallback, said with the profile and the key.
    double RememberedNumber(const wchar_t* key, const vemk::stuRange& range, double fallback);
    // The chosen kind's specifications in table order, the first selected.
    void FillSpecList();

    int m_nLineType = 0;
    int m_isNowRoad = 0;
    double m_dMinEarth = 0.7;
    double m_dMidDist = 7.0;
    CString m_strGg;
    CSuperEdit m_editMidDist;
    CSuperEdit m_editMinEarth;
    CListBox m_listGg;
};
