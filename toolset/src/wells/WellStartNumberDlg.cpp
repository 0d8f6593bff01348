/*
 * Runs the modal start-number dialog. m_startNumbers holds the numbers the dialog opened with
 * until OK replaces them with the validated list; unticking "all from 1" refills the list from it.
 * m_lastRow is the row last highlighted, whose selection is cleared when another edit starts and
 * before OK reads the texts.
 */
#include "wells/WellStartNumberDlg.h"

#include "QvKRTBase.h"
#include "plugin/ToolsetResources.h"
#include "UiHost.h"
#include "WinCrt.h"

using namespace toolset::res;

BEGIN_MESSAGE_MAP(CWellStartNumberDlg, CAcUiDialog)
    ON_NOTIFY(LVN_BEGINLABELEDITW, IDC_START_NUMBERS, OnListBeginEdit)
    ON_NOTIFY(LVN_ENDLABELEDITW, IDC_START_NUMBERS, OnListEndEdit)
    ON_BN_CLICKED(IDC_ALL_FROM_ONE, OnAllFromOne)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

namespace {

// The states that make a row show as chosen: selected, focused and drop-highlighted together.
constexpr UINT kRowShown = LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED;

}  // namespace

CWellStartNumberDlg::CWellStartNumberDlg(const CStringArray& names, const CArray<int>& startNumbers, CWnd* parent)
    : CAcUiDialog(IDD, parent) {
    m_names.Copy(names);
    m_startNumbers.Copy(startNumbers);
}

void CWellStartNumberDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_START_NUMBERS, m_list);
}

BOOL CWellStartNumberDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    CRect client;
    m_list.GetClientRect(&client);
    const int width = client.Width();
    // The name column takes two thirds and the number column one third: a client width of 300
    // gives 200 and 100.
    m_list.InsertColumn(0, L"节点类型", LVCFMT_LEFT, 2 * (width / 3));
    m_list.InsertColumn(1, L"起始编号", LVCFMT_LEFT, width / 3);
    for (INT_PTR row = 0; row < m_names.GetSize(); ++row) m_list.InsertItem(static_cast<int>(row), m_names[row]);
    fillStartNumbers(m_startNumbers);
    if (m_list.GetItemCount() > 0) selectRow(0);
    return TRUE;
}

void CWellStartNumberDlg::fillStartNumbers(const CArray<int>& numbers) {
    // Stops at the shorter of the numbers and the rows; extra rows keep an empty number cell.
    for (INT_PTR row = 0; row < numbers.GetSize() && row < m_list.GetItemCount(); ++row) {
        CString text;
        text.Format(L"%d", numbers[row]);
        m_list.SetItemText(static_cast<int>(row), 1, text);
    }
}

void CWellStartNumberDlg::selectRow(int row) {
    m_list.SetItemState(row, kRowShown, kRowShown);
    m_lastRow = row;
}

void CWellStartNumberDlg::OnListBeginEdit(NMHDR* notice, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(notice);
    // Clears the earlier row's selection before recording the row now being edited.
    m_list.SetItemState(m_lastRow, 0, LVIS_SELECTED);
    m_lastRow = info->item.iItem;
    // Only the start number is edited; the type's name stays as it is.
    *result = info->item.iSubItem == 1 ? 0 : 1;
    // Subitem 0 is refused above and not selected again; other subitems select their row.
    if (info->item.iSubItem != 0) selectRow(info->item.iItem);
}

// TRUE accepts the text typed into the cell.
void CWellStartNumberDlg::OnListEndEdit(NMHDR*, LRESULT* result) { *result = TRUE; }

void CWellStartNumberDlg::OnAllFromOne() {
    const bool all = IsDlgButtonChecked(IDC_ALL_FROM_ONE) == BST_CHECKED;
    if (all) {
        for (int row = 0; row < m_list.GetItemCount(); ++row) m_list.SetItemText(row, 1, L"1");
    } else {
        // Unticking brings back the numbers the dialog opened with; edits made before the box was
        // ticked are lost.
        fillStartNumbers(m_startNumbers);
    }
    // While every row reads 1, the list cannot be edited.
    m_list.EnableWindow(!all);
}

void CWellStartNumberDlg::OnOK() {
    m_list.SetFocus();
    m_list.SetItemState(m_lastRow, 0, LVIS_SELECTED);
    CArray<int> numbers;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const CString text = m_list.GetItemText(row, 1);
        // "0" and "-3" fail the positive test, and "2.0" fails on its dot even though it is a
        // number.
        if (!QvKRTBase::IsNumber(text) || _wtoi(text) <= 0 || text.Find(L'.') >= 0) {
            selectRow(row);
            return;
        }
        numbers.Add(_wtoi(text));
    }
    // The stored numbers change only after every row has passed.
    m_startNumbers.Copy(numbers);
    CAcUiDialog::OnOK();
}
