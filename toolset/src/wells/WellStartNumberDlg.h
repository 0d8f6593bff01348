#pragma once
// CWellStartNumberDlg: "设置井起始编号", the start number of each well type
// of an automatic numbering run, one row per type; column 1 is edited in
// place. "全部从1开始" sets every row to 1 and locks the list; cleared, the
// numbers the dialog opened with come back.
//
//   CResourceScope resources(toolset::toolsetResources());
//   CWellStartNumberDlg dlg(names, numbers, acedGetAcadFrame());
//   if (dlg.DoModal() == IDOK) use(dlg.startNumbers());

#include "AcUi.h"
#include "AfxCmn.h"

class CWellStartNumberDlg : public CAcUiDialog {
public:
    enum { IDD = 109 };

    CWellStartNumberDlg(const CStringArray& names, const CArray<int>& startNumbers, CWnd* parent = nullptr);

    // After OK: the confirmed start numbers, in row order.
    const CArray<int>& startNumbers() const { return m_startNumbers; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Refuses (the row selected, no message) a start number that is no
    // number, not above 0 or not whole.
    void OnOK() override;
    void OnListBeginEdit(NMHDR* notice, LRESULT* result);
    void OnListEndEdit(NMHDR* notice, LRESULT* result);
    void OnAllFromOne();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    void selectRow(int row);
    void fillStartNumbers(const CArray<int>& numbers);

    CListCtrl m_list;
    CStringArray m_names;
    CArray<int> m_startNumbers;
    int m_lastRow = 0;
};
