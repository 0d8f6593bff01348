#pragma once
// CDlgAboutMe: the about box of the package (command "AboutVemk"): product
// title, version, picture, links and the update log, which the user shows
// and hides.

#include "AfxWin.h"
#include "HyperLink.h"

class CDlgAboutMe : public CDialog {
public:
    enum { IDD = 201 };

    explicit CDlgAboutMe(CWnd* pParent = nullptr);

    CButton m_btnShowHide;
    CButton m_btnClose;
    CHyperLink m_linkHelp;
    CHyperLink m_linkFolder;
    CStatic m_picture;
    CString m_strVersion;
    CString m_strUpdateLog;
    int m_nGrowHeight = 0;  // pixels the dialog grows by when the log shows

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnShowHide();
    DECLARE_MESSAGE_MAP()

private:
    void LoadPicture();
    void LoadUpdateLog(const CString& installDir);
    CBitmap m_bmpFromFile;  // the "AboutBmp" picture, when one was loaded
};
