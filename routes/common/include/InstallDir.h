#pragma once
// The installation folder as the route plug-ins build file paths from it.

#include "CString.h"

// The installation folder with its trailing separator; empty when it cannot
// be found, so that a path built from it stays relative instead of failing.
CString GetInstallDirOrEmpty();
