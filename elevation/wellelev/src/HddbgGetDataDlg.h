#pragma once
// CHddbgGetDataDlg: "提取数据", the road and its cross-section data files of
// the cross-section method. On OK the dialog itself asks for the wells and
// writes their design elevations: the road surface's at each well.
//
//   AcDbObjectId road;
//   Vemk::SelectAxis(road);             // a proposal; none is allowed
//   CHddbgGetDataDlg dlg(road);
//   dlg.DoModal();
//
// Another plug-in has a dialog of the same name: this one stays out of the
// plug-in's exported symbols, so the two never bind to each other.

#include "AcDbObjectId.h"
#include "AcUi.h"

class CDlHdm;

class __attribute__((visibility("hidden"))) CHddbgGetDataDlg : public CAcUiDialog {
public:
    enum { IDD = 102 };

    // The template comes from the current resources unless `resources` is given.
    explicit CHddbgGetDataDlg(AcDbObjectId& road, CWnd* pParent = nullptr, HINSTANCE resources = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPickRoad();
    void OnBrowseHdm();
    void OnBrowseBgs();
    void OnBrowseCg();
    void OnBrowseJk();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // The road's name and stake code, and its files in the work directory
    // (stake code + ".hdm", ".bgs", ".cg", ".jk"), each kept only when it exists.
    void FillFromRoad();
    // An open-file dialog in the work directory; the choice goes to the member.
    void Browse(CString& member, const wchar_t* extension, const wchar_t* fileName, const wchar_t* filter);
    // The design elevations of the wells the user selects, after the dialog
    // closed, from the road data loaded.
    void WriteWellElevations(CDlHdm& road);

    CComboBox m_cmbWiden;
    CAcUiPickButton m_btnPick;
    CString m_strRoadName;
    CString m_strStakeCode;
    CString m_strHdmFile;
    CString m_strBgsFile;
    CString m_strJkFile;
    CString m_strCgFile;
    AcDbObjectId& m_road;
};
