#pragma once
// CHddbgGetDataDlg: "选择横断面文件", the four road files of the design
// method from road cross sections and the widening type. OK needs the
// cross-section and the longitudinal file to exist; a missing
// superelevation or widening file is left out. OK reads the files (CDlHdm's
// InitData, which keeps them for the profile's sampling): a refused one is
// shown with its line and why, and the dialog stays open.
//
//   CHddbgGetDataDlg dlg;
//   if (dlg.DoModal() == IDOK) param.strHdmFile = dlg.m_strHdmFile; ...
//
// Another plug-in has a dialog of the same name: this one stays out of the
// plug-in's exported symbols, so the two never bind to each other.

#include "AcUi.h"

class __attribute__((visibility("hidden"))) CHddbgGetDataDlg : public CAcUiDialog {
public:
    enum { IDD = 107 };

    // The template comes from the current resources unless `resources` is given.
    explicit CHddbgGetDataDlg(CWnd* pParent = nullptr, HINSTANCE resources = nullptr);

    CComboBox m_cmbWiden;
    CString m_strHdmFile;  // cross section (*.hdm)
    CString m_strZdmFile;  // longitudinal design elevation (*.Bgs)
    CString m_strCgFile;   // superelevation (*.cg)
    CString m_strJkFile;   // widening (*.jk)
    int m_nWidenType = 0;  // 0 "线形加宽", 1 "高次抛物线加宽"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowseHdm();
    void OnBrowseZdm();
    void OnBrowseCg();
    void OnBrowseJk();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // An open-file dialog in the work directory; the choice goes to the member.
    void Browse(CString& member, const wchar_t* extension, const wchar_t* fileName, const wchar_t* filter);
};

// Registers the dialog's template under the plug-in's resource handle.
void RegisterHddbgGetDataDlg(HINSTANCE resources);
