#pragma once
// The dialog templates of the plug-in, registered under its own resource handle.

#include "WinTypes.h"

namespace stakelay {

// The plug-in's resource handle, its templates registered on first use.
HINSTANCE stakeLayResources();

}  // namespace stakelay
