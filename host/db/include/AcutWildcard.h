#pragma once
// The host's wildcard matching (names in filters, table lookups by pattern):
//   #  a digit            @  a letter (non-ASCII characters count as letters)
//   .  a character that is neither letter nor digit
//   *  any run of characters, also none     ?  any one character
//   ~  at the start of a pattern: anything but the pattern
//   [...]  one of the characters (ranges a-z), [~...] none of them
//   ,  separates alternatives        `  takes the next character literally
// Matching is case-sensitive; callers upper-case both sides when they need to.

#include <string>

#include "WinTypes.h"

// RTNORM when the string matches, RTERROR when not.
int acutWcMatch(const ACHAR* string, const ACHAR* pattern);

namespace cadhost {
bool wcMatch(const ACHAR* string, const ACHAR* pattern);
// The text with every wildcard character escaped, for matching it literally.
std::wstring wcEscape(const ACHAR* text);
}  // namespace cadhost
