#pragma once
// The host's wildcard patterns (names in filters, table lookups by pattern):
//   #  a digit            @  a letter of any script (cadhost::isNameLetter)
//   .  a character that is neither letter nor digit
//   *  any run of characters, also none     ?  any one character
//   ~  at the start of an alternative: anything but it
//   [...]  one of the characters (ranges a-z), [~...] none of them
//   ,  separates alternatives        `  takes the next character literally
// acutWcMatch compares case-sensitively; names (selection filters, table
// lookups) compare without regard to case, as cadhost::equalsNoCase does.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "WinTypes.h"

// RTNORM when the string matches, RTERROR when not.
int acutWcMatch(const ACHAR* string, const ACHAR* pattern);

namespace cadhost {

// A pattern read once and matched against many names.
class Wildcard {
public:
    enum Case { kExact, kNoCase };
    Wildcard() = default;  // matches nothing
    explicit Wildcard(std::wstring_view pattern, Case rule = kExact);
    bool matches(std::wstring_view text) const;

private:
    struct Token {
        enum Kind { Literal, AnyChar, Digit, Letter, Other, Star, Set } kind = Literal;
        wchar_t c = 0;
        bool negate = false;                              // Set: [~...]
        std::vector<std::pair<wchar_t, wchar_t>> ranges;  // Set
    };
    struct Alternative {
        bool negate = false;
        bool literal = true;  // no wildcard: compared whole with text
        std::wstring text;    // literal alternatives, escapes removed
        std::vector<Token> tokens;
    };
    wchar_t fold(wchar_t c) const;
    bool matchTokens(const std::vector<Token>& tokens, std::wstring_view text) const;

    bool mNoCase = false;
    std::vector<Alternative> mAlternatives;
};

inline bool wcMatch(const ACHAR* string, const ACHAR* pattern) {
    return string && pattern && Wildcard(pattern).matches(string);
}
inline bool wcMatchNoCase(const ACHAR* string, const ACHAR* pattern) {
    return string && pattern && Wildcard(pattern, Wildcard::kNoCase).matches(string);
}
// The text with every wildcard character escaped, for matching it literally.
std::wstring wcEscape(const ACHAR* text);

}  // namespace cadhost
