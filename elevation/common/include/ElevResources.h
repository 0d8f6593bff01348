#pragma once
// The resources of the elevation plug-in that links this library: its
// module handle when the host loaded it, else a handle made for it (tests).
// Each plug-in keeps its own copy of the library, so each finds its own.

#include "WinTypes.h"

HINSTANCE ElevPluginResources();
