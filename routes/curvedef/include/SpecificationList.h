#pragma once
// The specification list of the curve-definition dialogs: the names in the
// list's own (sorted) order, the last choice kept as its position under "Gg"
// in the dialog's section of the application profile.

#include "AcUi.h"

// Fills the list and selects the stored position (default 0; nothing when
// it lies past the end).
void ShowSpecifications(CListBox& list, const CStringArray& names, const wchar_t* section);

// The selected entry's text, its position stored; false, after the message
// box "请选择排管规格！", when nothing is selected.
bool TakeSpecification(CListBox& list, const wchar_t* section, CString& specification);
