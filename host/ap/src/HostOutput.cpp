/*
 * Sends the application's own messages to the command line's output.
 */
#include "HostOutput.h"

#include "CommandLineOutput.h"

namespace cadhost {

void hostPrint(std::wstring_view text) { printText(text); }

}  // namespace cadhost
