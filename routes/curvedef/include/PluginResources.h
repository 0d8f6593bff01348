#pragma once
// The dialog resources of a curve-definition plug-in.

#include "WinTypes.h"

// The plug-in's resource handle with its dialog templates registered under it
// by registerTemplates (once per handle): the module handle when the host
// loaded the plug-in holding registerTemplates, else one made under
// moduleName (tests that link the plug-in directly).
HINSTANCE CurveDefResources(const wchar_t* moduleName, void (*registerTemplates)(HINSTANCE));
