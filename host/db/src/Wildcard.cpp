/*
 * Compiles a comma-separated wildcard pattern once into alternatives of tokens, then tests text
 * against them. An alternative made only of literal tokens is compared as a whole string, the
 * others by a backtracking matcher. A leading '~' inverts one alternative, and any alternative
 * that hits makes the match. With kNoCase, pattern characters are folded when compiled and text
 * characters when matched.
 */
#include <cwchar>

#include "AcutWildcard.h"
#include "AdsCodes.h"
#include "NoCase.h"

namespace cadhost {

Wildcard::Wildcard(std::wstring_view pattern, Case rule) : mNoCase(rule == kNoCase) {
    const std::size_t n = pattern.size();
    Alternative current;
    std::size_t i = 0;
    while (true) {
        if (i == n || pattern[i] == L',') {
            mAlternatives.push_back(std::move(current));
            current = {};
            // The end closes the last alternative too, so an empty pattern or a trailing comma
            // leaves an empty alternative that matches only empty text.
            if (i++ == n) break;
            continue;
        }
        const wchar_t c = pattern[i];
        // Negates only as an alternative's first character; a second '~' is a literal.
        if (c == L'~' && current.tokens.empty() && !current.negate) {
            current.negate = true;
            ++i;
            continue;
        }
        Token token;
        // A lone backquote at the end is itself a literal.
        if (c == L'`' && i + 1 < n) {
            token.c = fold(pattern[i + 1]);
            i += 2;
        } else if (c == L'[') {
            // A set runs to the first unescaped ']'; without one, '[' is itself.
            std::size_t j = i + 1;
            if (j < n && pattern[j] == L'~') {
                token.negate = true;
                ++j;
            }
            auto character = [&] {
                if (pattern[j] == L'`' && j + 1 < n) ++j;
                return fold(pattern[j]);
            };
            while (j < n && pattern[j] != L']') {
                const wchar_t low = character();
                wchar_t high = low;
                // A '-' forms a range only between two characters: in "[a-]" it is a member. Under
                // kNoCase "[a-z]" is stored as A to Z.
                if (j + 2 < n && pattern[j + 1] == L'-' && pattern[j + 2] != L']') {
                    j += 2;
                    high = character();
                }
                token.ranges.emplace_back(low, high);
                ++j;
            }
            if (j < n) {
                token.kind = Token::Set;
                i = j + 1;
            } else {
                token = {};
                token.c = c;
                ++i;
            }
        } else {
            token.kind = c == L'*'   ? Token::Star
                         : c == L'?' ? Token::AnyChar
                         : c == L'#' ? Token::Digit
                         : c == L'@' ? Token::Letter
                         : c == L'.' ? Token::Other
                                     : Token::Literal;
            token.c = fold(c);
            ++i;
        }
        // Escaped characters are literals too, so "a`*b" stays a whole-string comparison with the
        // text a*b.
        if (token.kind == Token::Literal) current.text += token.c;
        else current.literal = false;
        current.tokens.push_back(std::move(token));
    }
}

wchar_t Wildcard::fold(wchar_t c) const { return mNoCase ? toUpperAscii(c) : c; }

bool Wildcard::matchTokens(const std::vector<Token>& tokens, std::wstring_view text) const {
    auto matchesOne = [this](const Token& token, wchar_t c) {
        switch (token.kind) {
        case Token::Literal: return token.c == fold(c);
        case Token::AnyChar: return true;
        case Token::Digit: return isNameDigit(c);
        case Token::Letter: return isNameLetter(c);
        case Token::Other: return !isNameDigit(c) && !isNameLetter(c);
        case Token::Set: {
            const wchar_t folded = fold(c);
            bool in = false;
            for (auto [low, high] : token.ranges) in = in || (folded >= low && folded <= high);
            return in != token.negate;
        }
        case Token::Star: break;
        }
        return false;
    };
    // Greedy, backing up to the last star: every token but a star takes one character.
    std::size_t t = 0, s = 0, starToken = std::wstring::npos, starText = 0;
    // With tokens a*b and text axb: 'a' matches, the star records position 1, 'b' fails on 'x', so
    // the star takes 'x' and 'b' matches the last character.
    while (s < text.size()) {
        if (t < tokens.size() && tokens[t].kind == Token::Star) {
            starToken = t++;
            starText = s;
        } else if (t < tokens.size() && matchesOne(tokens[t], text[s])) {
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
    for (const Alternative& alt : mAlternatives) {
        const bool hit = !alt.literal ? matchTokens(alt.tokens, text)
                         : mNoCase    ? equalsNoCase(alt.text, text)
                                      : alt.text == text;
        // A negated alternative hits on any text it does not match: "~abc" accepts all but abc.
        if (hit != alt.negate) return true;
    }
    return false;
}

std::wstring wcEscape(const ACHAR* text) {
    std::wstring out;
    for (const ACHAR* p = text; p && *p; ++p) {
        // Each character the parser treats specially gets a backquote, so the result as a pattern
        // matches the text literally; null text gives an empty string.
        if (std::wcschr(L"#@.*?~[]-,`", *p)) out += L'`';
        out += *p;
    }
    return out;
}

}  // namespace cadhost

// A mismatch gives RTERROR, not only a failure.
int acutWcMatch(const ACHAR* string, const ACHAR* pattern) { return cadhost::wcMatch(string, pattern) ? RTNORM : RTERROR; }
