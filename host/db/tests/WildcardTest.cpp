#include <gtest/gtest.h>

#include "AcutWildcard.h"

// The patterns themselves are tested as one table with the selection filters,
// in the editor's tests.
TEST(Wildcards, EscapedTextMatchesItselfOnly) {
    for (const wchar_t* text : {L"K1+200.5", L"a*b?c#d@e,f[g]~h`i", L"普通"}) {
        const std::wstring escaped = cadhost::wcEscape(text);
        EXPECT_TRUE(cadhost::wcMatch(text, escaped.c_str()));
    }
    EXPECT_FALSE(cadhost::wcMatch(L"K1X200", cadhost::wcEscape(L"K1.200").c_str()));
}
