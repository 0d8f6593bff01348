#pragma once
// Where the application's own messages go: the command line.

#include <string_view>

namespace cadhost {
void hostPrint(std::wstring_view text);
}
