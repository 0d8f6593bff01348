/*
 * Compiles a comma-separated pattern, upper-cased once, into alternatives of tokens, and matches
 * text against them. An alternative can be negated by a leading ~. One made only of literals is
 * compared as a whole string, ignoring case. matches accepts on the first alternative that hits,
 * so "A*,~B*" takes any text that begins with A or does not begin with B. Parsing never fails: an
 * unclosed bracket or a trailing backquote is read as a literal character.
 */
#include "Wildcard.h"

#include <cwctype>

#include "EdText.h"

namespace cadhost {

namespace {
// A Star never matches one character, because matchTokens deals with stars itself. "." matches any
// character that is not alphanumeric. A Set tests each range inclusively, then flips the result
// when negated.
bool tokenMatches(const auto& token, wchar_t c) {
    using Kind = typename std::remove_cvref_t<decltype(token)>::Kind;
    switch (token.kind) {
    case Kind::Literal: return token.c == c;
    case Kind::AnyChar: return true;
    case Kind::Digit: return std::iswdigit(c) != 0;
    case Kind::Alpha: return std::iswalpha(c) != 0;
    case Kind::Other: return !std::iswalnum(c);
    case Kind::Set: {
        bool in = false;
        for (auto [low, high] : token.ranges) in = in || (c >= low && c <= high);
        return in != token.negate;
    }
    case Kind::Star: return false;
    }
    return false;
}
}  // namespace

Wildcard::Wildcard(std::wstring_view pattern) {
    std::wstring upper = upperCase(pattern);
    Alternative current;
    std::size_t i = 0;
    auto finish = [&] {
        mAlternatives.push_back(std::move(current));
        current = {};
    };
    // The `<=` lets the end of the pattern close the last alternative. An empty pattern, or ",,",
    // yields empty alternatives, which hit only empty text.
    while (i <= upper.size()) {
        if (i == upper.size() || upper[i] == L',') {
            finish();
            ++i;
            continue;
        }
        wchar_t c = upper[i];
        Token token;
        // ~ negates only at the very start of an alternative; anywhere else it is a literal.
        if (c == L'~' && current.tokens.empty() && !current.negate) {
            current.negate = true;
            ++i;
            continue;
        }
        if (c == L'`' && i + 1 < upper.size()) {
            token.c = upper[i + 1];
            i += 2;
        } else if (c == L'[') {
            // The search starts at i+2, so a ']' right after '[' is a member. "[]]" is the set
            // holding ']'.
            std::size_t close = upper.find(L']', i + 2);
            if (close == std::wstring::npos) {
                token.c = c;  // an unclosed bracket is itself
                ++i;
            } else {
                token.kind = Token::Set;
                std::size_t j = i + 1;
                // In "[~]" nothing follows the ~, so ~ is itself the member.
                if (upper[j] == L'~' && j + 1 < close) {
                    token.negate = true;
                    ++j;
                }
                for (; j < close; ++j) {
                    // "A-C" is a range. A '-' first or last is itself: "[A-]" holds 'A' and '-'.
                    if (j + 2 < close && upper[j + 1] == L'-') {
                        token.ranges.emplace_back(upper[j], upper[j + 2]);
                        j += 2;
                    } else {
                        token.ranges.emplace_back(upper[j], upper[j]);
                    }
                }
                i = close + 1;
            }
        } else {
            token.kind = c == L'*'   ? Token::Star
                         : c == L'?' ? Token::AnyChar
                         : c == L'#' ? Token::Digit
                         : c == L'@' ? Token::Alpha
                         : c == L'.' ? Token::Other
                                     : Token::Literal;
            token.c = c;
            ++i;
        }
        // Literal characters build `text` for the whole-string comparison, and any other token
        // makes the alternative go through token matching.
        if (token.kind == Token::Literal) {
            current.text += token.c;
        } else {
            current.literal = false;
        }
        current.tokens.push_back(std::move(token));
    }
}

bool Wildcard::matchTokens(const std::vector<Token>& tokens, std::wstring_view text) {
    // Greedy with backtracking to the last star.
    std::size_t t = 0, s = 0, starToken = std::wstring::npos, starText = 0;
    while (s < text.size()) {
        if (t < tokens.size() && tokens[t].kind == Token::Star) {
            starToken = t++;
            starText = s;
        } else if (t < tokens.size() && tokenMatches(tokens[t], static_cast<wchar_t>(std::towupper(text[s])))) {
            ++t;
            ++s;
        } else if (starToken != std::wstring::npos) {
            t = starToken + 1;
            s = ++starText;
        } else {
            return false;
        }
    }
    while (t < tokens.size() && tokens[t].kind == Token::Star) ++t;
    return t == tokens.size();
}

bool Wildcard::matches(std::wstring_view text) const {
    for (const auto& alt : mAlternatives) {
        bool hit = alt.literal ? equalsNoCase(alt.text, text) : matchTokens(alt.tokens, text);
        // A negated alternative accepts exactly the text it does not match.
        if (hit != alt.negate) return true;
    }
    return false;
}

}  // namespace cadhost
