/*
 * Fills and reads the specification list of the curve dialogs, keeping the chosen position as the
 * profile integer "Gg" under the dialog's section.
 */
#include "SpecificationList.h"

#include "AfxWinApp.h"

void ShowSpecifications(CListBox& list, const CStringArray& names, const wchar_t* section) {
    list.ResetContent();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) list.AddString(names.GetAt(i));
    // A stored position past the end leaves nothing selected, since SetCurSel fails for it.
    list.SetCurSel(static_cast<int>(AfxGetApp()->GetProfileInt(section, L"Gg", 0)));
}

bool TakeSpecification(CListBox& list, const wchar_t* section, CString& specification) {
    const int selected = list.GetCurSel();
    if (selected < 0) {
        AfxMessageBox(L"请选择排管规格！");
        return false;
    }
    // Only the position is stored, so it names the same entry next time only if the list comes
    // back in the same order.
    AfxGetApp()->WriteProfileInt(section, L"Gg", selected);
    list.GetText(selected, specification);
    return true;
}
