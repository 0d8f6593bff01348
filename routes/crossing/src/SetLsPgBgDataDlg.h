#pragma once
// CSetLsPgBgDataDlg: "设置自动定过街排管标高数据", the elevation offsets of
// temporary crossings by specification, one table for ends at a shallow
// trench ("连接浅沟") and one for ends at a duct bank ("连接排管"), edited in
// a two-column tree. OK stores both tables and closes (a settings file that
// cannot be written keeps none, which the host says); a value that is no
// number keeps it open, as does a tree without specifications; Cancel stores
// nothing.

#include "AcUi.h"
#include "LsPgBgData.h"
#include "TreeListCtrl.h"

#include <vector>

// The tree of the dialog: a click in the value column of a specification
// row edits that value; anywhere else in the column it ends an edit.
class CMyTreeListCtrl : public CTreeListCtrl {
public:
    std::vector<stuLsPgBgData> m_trenchTable;
    std::vector<stuLsPgBgData> m_ductBankTable;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CSetLsPgBgDataDlg : public CAcUiDialog {
public:
    enum { IDD = 104, IDC_TREE = 109 };

    // The template comes from the current resources unless `resources` is given.
    explicit CSetLsPgBgDataDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CMyTreeListCtrl m_tree;
};

// The dialog over the host's main window, the plug-in's resources current.
void ShowLsPgBgDataDlg();
