#pragma once
// Which picture file the about box shows instead of its built-in one.

#include "CString.h"

namespace vemk {

// The file named by "AboutBmp" (section "Other") of the settings file, in the
// Sys folder that holds the settings file; empty when none is named or when
// the name would lead out of that folder (such a name is reported).
CString aboutPictureFile(const CString& settingsFile);

}  // namespace vemk
