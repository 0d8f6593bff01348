#include "HostOutput.h"

#include "TextEncoding.h"

#include <cstdio>

namespace cadhost {

void hostPrint(std::wstring_view text) {
    std::fputs(wideToUtf8(text).c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace cadhost
