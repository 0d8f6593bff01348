#pragma once
// The command line's printers inside the editor.

#include <string>
#include <string_view>

namespace cadhost {
void printUtf8(std::string_view text);
// The line the output holds back (not live sinks).
const std::string& unfinishedLine();
}  // namespace cadhost
