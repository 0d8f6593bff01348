#include <cwchar>
#include <vector>

#include "AcutWildcard.h"
#include "AdsCodes.h"

namespace {
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool isLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c >= 0x80; }

// A bracket class starting after '['; sets end to the character after ']'.
// Returns whether c is in the class; an unclosed bracket is a literal '['.
bool matchClass(const wchar_t* p, wchar_t c, const wchar_t*& end, bool& valid) {
    bool negate = false;
    if (*p == L'~') {
        negate = true;
        ++p;
    }
    bool found = false;
    while (*p && *p != L']') {
        wchar_t lo = *p;
        if (lo == L'`' && p[1]) lo = *++p;
        wchar_t hi = lo;
        if (p[1] == L'-' && p[2] && p[2] != L']') {
            p += 2;
            hi = *p;
            if (hi == L'`' && p[1]) hi = *++p;
        }
        if (c >= lo && c <= hi) found = true;
        ++p;
    }
    valid = *p == L']';
    end = valid ? p + 1 : p;
    return found != negate;
}

bool matchOne(const wchar_t* s, const wchar_t* p) {
    while (*p) {
        switch (*p) {
        case L'*':
            while (*p == L'*') ++p;
            if (!*p) return true;
            for (; *s; ++s)
                if (matchOne(s, p)) return true;
            return matchOne(s, p);
        case L'?':
            if (!*s) return false;
            ++s, ++p;
            break;
        case L'#':
            if (!isDigit(*s)) return false;
            ++s, ++p;
            break;
        case L'@':
            if (!*s || !isLetter(*s)) return false;
            ++s, ++p;
            break;
        case L'.':
            if (!*s || isLetter(*s) || isDigit(*s)) return false;
            ++s, ++p;
            break;
        case L'[': {
            const wchar_t* end = nullptr;
            bool valid = false;
            const bool in = *s && matchClass(p + 1, *s, end, valid);
            if (!valid) {  // a lone '[' stands for itself
                if (*s != L'[') return false;
                ++s, ++p;
                break;
            }
            if (!in) return false;
            ++s;
            p = end;
            break;
        }
        case L'`':
            if (p[1]) ++p;
            [[fallthrough]];
        default:
            if (*s != *p) return false;
            ++s, ++p;
            break;
        }
    }
    return *s == 0;
}

// Splits at top-level commas (not escaped, not inside brackets).
std::vector<std::wstring> alternatives(const wchar_t* pattern) {
    std::vector<std::wstring> out(1);
    bool inBracket = false;
    for (const wchar_t* p = pattern; *p; ++p) {
        if (*p == L'`' && p[1]) {
            out.back() += *p++;
            out.back() += *p;
            continue;
        }
        if (*p == L'[' && !inBracket) inBracket = std::wcschr(p + 1, L']') != nullptr;
        else if (*p == L']' && inBracket) inBracket = false;
        if (*p == L',' && !inBracket) {
            out.emplace_back();
            continue;
        }
        out.back() += *p;
    }
    return out;
}
}  // namespace

namespace cadhost {

bool wcMatch(const ACHAR* string, const ACHAR* pattern) {
    if (!string || !pattern) return false;
    for (const std::wstring& alt : alternatives(pattern)) {
        const bool negate = !alt.empty() && alt[0] == L'~';
        if (matchOne(string, alt.c_str() + (negate ? 1 : 0)) != negate) return true;
    }
    return false;
}

std::wstring wcEscape(const ACHAR* text) {
    std::wstring out;
    for (const ACHAR* p = text; p && *p; ++p) {
        if (std::wcschr(L"#@.*?~[]-,`", *p)) out += L'`';
        out += *p;
    }
    return out;
}

}  // namespace cadhost

int acutWcMatch(const ACHAR* string, const ACHAR* pattern) { return cadhost::wcMatch(string, pattern) ? RTNORM : RTERROR; }
