#include <cwchar>

#include "DbInternal.h"

namespace cadhost {

// Returns a new[] array the caller frees with delete[]; a null input gives an empty string.
ACHAR* newString(const wchar_t* s) {
    const std::size_t n = s ? std::wcslen(s) : 0;
    ACHAR* copy = new ACHAR[n + 1];
    if (n) std::wmemcpy(copy, s, n);
    copy[n] = 0;
    return copy;
}

}  // namespace cadhost
