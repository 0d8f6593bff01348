#pragma once
// Older string helpers of the package's own toolkit.

#include "AfxCollections.h"
#include "CString.h"

namespace QVOLD {

// Splits text at runs of blanks (ASCII white space and the ideographic
// space of Chinese text); leading and
// trailing blanks give no empty field. Fields replace the array's content;
// returns their number.
int DisSpaceString(const CString& text, CStringArray& fields);

}  // namespace QVOLD
