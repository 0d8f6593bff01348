#include "SetLsPgBgDataDlg.h"

#include "CrossingResources.h"
#include "HostServices.h"
#include "QvKRTBase.h"
#include "ResourceScope.h"
#include "VemkBounds.h"

#include <cmath>
#include <cwchar>

BEGIN_MESSAGE_MAP(CMyTreeListCtrl, CTreeListCtrl)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CMyTreeListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    CTreeListCtrl::OnLButtonDown(flags, point);
    int column = -1;
    const TLITEM row = HitTest(point, &column);
    if (column != 1) return;
    if (row && GetParentItem(row) && !GetItemText(row, 0).IsEmpty()) {
        SelectItem(row);
        EditCell(row, 1);
    } else {
        EndEdit();
    }
}

CSetLsPgBgDataDlg::CSetLsPgBgDataDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

void CSetLsPgBgDataDlg::DoDataExchange(CDataExchange* pDX) {
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TREE, m_tree);
}

BOOL CSetLsPgBgDataDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_tree.InsertColumn(0, L"规格属性", 160);
    m_tree.InsertColumn(1, L"标高计算值", 80);
    if (!ReadLsPgBgData(2, m_tree.m_ductBankTable) || !ReadLsPgBgData(1, m_tree.m_trenchTable)) return TRUE;
    for (auto [title, table] : {std::pair{L"连接浅沟", &m_tree.m_trenchTable}, std::pair{L"连接排管", &m_tree.m_ductBankTable}}) {
        const TLITEM root = m_tree.InsertItem(title);
        for (const stuLsPgBgData& entry : *table) {
            const TLITEM row = m_tree.InsertItem(entry.spec, root);
            m_tree.SetItemText(row, 1, FormatValue(entry.value, true));
        }
        m_tree.Expand(root, true);
    }
    return TRUE;
}

void CSetLsPgBgDataDlg::OnOK() {
    m_tree.EndEdit();  // a value being typed counts
    std::vector<stuLsPgBgData> tables[2];
    TLITEM root = m_tree.GetRootItem();
    for (int kind = 1; kind <= 2 && root; ++kind, root = m_tree.GetNextSiblingItem(root)) {
        for (TLITEM row = m_tree.GetChildItem(root); row; row = m_tree.GetNextSiblingItem(row)) {
            const CString spec = m_tree.GetItemText(row, 0);
            const CString value = m_tree.GetItemText(row, 1);
            // An offset goes into elevations and is held to their range: a
            // text, nan or 1e308 is said, and its cell opened for another.
            const double offset = value.IsEmpty()                 ? 0
                                  : QvKRTBase::IsNumber(value) ? std::wcstod(value, nullptr)
                                                               : std::nan("");
            if (!vemk::KeepsToRange(offset, vemk::kElevation, m_tree.GetItemText(root, 0) + spec + L"的标高计算值")) {
                m_tree.SelectItem(row);
                m_tree.EditCell(row, 1);
                return;
            }
            if (spec.IsEmpty()) continue;
            stuLsPgBgData entry;
            entry.kind = kind;
            entry.spec = spec;
            entry.value = offset;
            tables[kind - 1].push_back(entry);
        }
    }
    // Without a duct-bank specification there is no table to store: OK stays.
    if (tables[0].empty() || tables[1].empty()) return;
    // Both, in this order: the trench table first. A settings file that
    // cannot be written is the host's to name, once a run; the run goes on
    // without the tables kept, as after every setting it could not keep.
    WriteLsPgBgData(1, tables[0]);
    WriteLsPgBgData(2, tables[1]);
    EndDialog(IDOK);
}

void ShowLsPgBgDataDlg() {
    const CResourceScope resources(crossing::crossingResources());
    CSetLsPgBgDataDlg dlg(acedGetAcadFrame());
    dlg.DoModal();
}
