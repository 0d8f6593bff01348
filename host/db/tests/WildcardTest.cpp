#include <gtest/gtest.h>

#include "AcutWildcard.h"
#include "AdsCodes.h"

namespace {
struct WcCase {
    const wchar_t* string;
    const wchar_t* pattern;
    bool matches;
};

const WcCase kCases[] = {
    {L"ABC", L"ABC", true},
    {L"ABC", L"abc", false},  // case-sensitive
    {L"ABC", L"A*", true},
    {L"", L"*", true},
    {L"ABC", L"*C", true},
    {L"ABC", L"*B*", true},
    {L"ABC", L"A?C", true},
    {L"AC", L"A?C", false},
    {L"A1", L"A#", true},
    {L"AB", L"A#", false},
    {L"A1", L"@1", true},
    {L"11", L"@1", false},
    {L"井1", L"@1", true},  // non-ASCII counts as a letter
    {L"A-B", L"A.B", true},
    {L"AXB", L"A.B", false},
    {L"ABC", L"~ABC", false},
    {L"ABD", L"~ABC", true},
    {L"B", L"[ABC]", true},
    {L"D", L"[ABC]", false},
    {L"D", L"[~ABC]", true},
    {L"Q", L"[A-Z]", true},
    {L"q", L"[A-Z]", false},
    {L"LINE", L"ARC,LINE,CIRCLE", true},
    {L"TEXT", L"ARC,LINE,CIRCLE", false},
    {L"A*B", L"A`*B", true},
    {L"AXB", L"A`*B", false},
    {L"A,B", L"A`,B", true},
    {L"K1+200", L"K1+200", true},
    {L"QG#1", L"QG`#1", true},
    {L"QG21", L"QG`#1", false},
    {L"[X", L"[X", true},  // an unclosed bracket stands for itself
    {L"StartElev", L"Start*,End*", true},
    {L"EndElev", L"~Start*", true},
    {L"管线－1", L"管线*", true},
};
}  // namespace

TEST(Wildcards, Table) {
    for (const WcCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "pattern index " << (&c - kCases));
        EXPECT_EQ(acutWcMatch(c.string, c.pattern), c.matches ? RTNORM : RTERROR);
    }
}

TEST(Wildcards, EscapedTextMatchesItselfOnly) {
    for (const wchar_t* text : {L"K1+200.5", L"a*b?c#d@e,f[g]~h`i", L"普通"}) {
        const std::wstring escaped = cadhost::wcEscape(text);
        EXPECT_TRUE(cadhost::wcMatch(text, escaped.c_str()));
    }
    EXPECT_FALSE(cadhost::wcMatch(L"K1X200", cadhost::wcEscape(L"K1.200").c_str()));
}
