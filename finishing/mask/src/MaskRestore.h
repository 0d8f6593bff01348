#pragma once
// What works on the masks afterwards: "resumetmcl" takes the masks of a
// region back, "delwipeout" erases wipeouts left without a group, "preview"
// draws (or clears) every well's real-size outline.

#include "AcDbObjectId.h"
#include "AfxCollections.h"
#include "CString.h"
#include "WellMaskGroup.h"

namespace wellmask {

using ::FindMaskGroup;
using ::IsWipeout;
// The well back at the symbol scale; false (with a message) when its block
// has no table line.
bool RestoreWellScale(AcDbObjectId well, const CStringArray& infoLines);

void RestoreMaskedWells();
void DeleteLooseWipeouts();
void PreviewWellOutlines();

}  // namespace wellmask
