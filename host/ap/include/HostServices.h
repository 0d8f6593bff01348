#pragma once
// What the host tells plug-ins about itself.

#include "WinTypes.h"

namespace cadhost {
// The host's version text, e.g. "0.1.0".
const ACHAR* hostVersion();
}  // namespace cadhost
