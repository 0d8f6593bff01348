#pragma once
// CMrcsDlg: the default-parameter dialog "默认参数设置", which edits the
// well-symbol size table ([Swjcj] "Size" of the table file, pairs of output
// scale and size) in an editable list and makes the core read it again.

#include "AcUi.h"
#include "ListCtrlEx.h"

class CMrcsDlg : public CAcUiDialog {
public:
    explicit CMrcsDlg(CWnd* parent = nullptr);

    // False (with a message on the command line) when there is no such file.
    bool SetIniPath(const CString& path);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    // Sorts the rows by scale, checks each, writes the table and closes (a
    // file that cannot be written keeps nothing, which the host says); the
    // first bad cell is shown with its editor open and nothing is written.
    void OnOK() override;
    void OnCancel() override;
    void OnListBeginEdit(NMHDR* notice, LRESULT* result);
    LRESULT OnKeepFocus(WPARAM, LPARAM) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    CListCtrlEx m_list;
    CString m_strSize;
    CString m_strIniPath;
};
