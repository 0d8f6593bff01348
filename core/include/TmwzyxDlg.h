#pragma once
// CTmwzyxDlg: lets the user choose one of the strings the caller offers (the
// layer that converted texts go to). The caller fills m_arrStrings and runs
// the dialog modally; on OK m_strLayer holds the chosen string.

#include "AfxWin.h"

class CTmwzyxDlg : public CDialog {
public:
    enum { IDD = 1000 };

    explicit CTmwzyxDlg(CWnd* pParent = nullptr);

    CStringArray m_arrStrings;  // offered, in the caller's order; the list shows them sorted
    CListBox m_listLayer;
    CString m_strLayer;  // the chosen string

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
