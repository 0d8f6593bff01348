#pragma once
// The host's wildcard patterns, compiled once and matched without regard to
// case: "*" any run, "?" any character, "#" a digit, "@" a letter, "." a
// character that is neither, "[...]" / "[~...]" a set (ranges "a-z"), "~" at
// the start negates, "`" takes the next character as itself, and "," separates
// alternatives.

#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

class Wildcard {
public:
    Wildcard() = default;
    explicit Wildcard(std::wstring_view pattern);
    bool matches(std::wstring_view text) const;

private:
    struct Token {
        enum Kind { Literal, AnyChar, Digit, Alpha, Other, Star, Set } kind = Literal;
        wchar_t c = 0;
        bool negate = false;
        std::vector<std::pair<wchar_t, wchar_t>> ranges;
    };
    struct Alternative {
        bool negate = false;
        bool literal = true;    // no wildcard: compared whole
        std::wstring text;      // upper case, escapes removed (literal alternatives)
        std::vector<Token> tokens;
    };
    static bool matchTokens(const std::vector<Token>& tokens, std::wstring_view text);
    std::vector<Alternative> mAlternatives;
};

}  // namespace cadhost
