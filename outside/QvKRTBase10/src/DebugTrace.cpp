/*
 * Sends a trace text unchanged to the host's debug output.
 */
#include "QvKRTBase.h"

#include "HostServices.h"

namespace QvKRTBase {

void DebugTraceText(const CString& text) { OutputDebugString(text); }

}  // namespace QvKRTBase
