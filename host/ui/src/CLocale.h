#pragma once
// The C locale, for reading and printing numbers with '.' whatever locale
// the process runs in.

#include <locale.h>

namespace cadhost {

locale_t cLocale();

}  // namespace cadhost
