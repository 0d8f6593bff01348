#pragma once
// The profile plug-in's own resources: its dialogs are found under this
// handle (the plug-in's module handle when the host loaded it, else a handle
// made for it), with their templates registered under it on first use.
// Dialogs of the plug-in make it current around their run.

#include "WinTypes.h"

HINSTANCE DmResources();
