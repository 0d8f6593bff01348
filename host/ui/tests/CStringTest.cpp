/*
 * Checks the CString class against expected text. The first four tests cover printf-style
 * formatting through Format, FormatV and AppendFormat. The rest cover construction and conversion,
 * clamped extraction, searching and tokenizing, edits that return counts, trimming, case and
 * comparison, concatenation and the GetBuffer/ReleaseBuffer protocol. Most tests build their cases
 * as CString values in an array first and then compare each one as text in a loop. So every call
 * has already run before the first assertion does.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>

#include "CString.h"

namespace {

// Turns FormatV into a variadic function so each case fits in one expression. va_end runs after
// FormatV has used the list and before the result is returned.
CString formatted(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    CString s;
    s.FormatV(format, args);
    va_end(args);
    return s;
}

// Holds the produced CString by value, so temporaries such as CString(...).Trim() are copied into
// the array and outlive its initialiser.
struct FormatCase {
    CString actual;
    const wchar_t* expected;
};

// Each row covers one family of specifiers. For example, %05d of -3 pads after the sign to width
// 5, giving -0003, and %.1f of -0.05 gives -0.1. %S and %hs take narrow strings and print them as
// wide text. A null string argument prints (null). %q, which is not a known specifier, is copied
// through as it stands.
TEST(CStringFormat, SpecifiersFollowTheHostConvention) {
    const char* gbkZhong = "\xD6\xD0\xCE\xC4";  // 中文 in GBK
    const FormatCase cases[] = {
        {formatted(L"%d|%i|%5d|%-5d|%05d|%+d", 42, -7, 3, 3, -3, 5), L"42|-7|    3|3    |-0003|+5"},
        {formatted(L"%ld|%lld|%I64d|%u", 123456L, 9000000000LL, -9000000000LL, 4000000000u),
         L"123456|9000000000|-9000000000|4000000000"},
        {formatted(L"%x|%X|%#x|%o|%08X", 255u, 255u, 255u, 8u, 0xABCDu), L"ff|FF|0xff|10|0000ABCD"},
        {formatted(L"%f|%lf|%.2f|%.0f|%.1f|%8.3f", 1.5, 2.25, 3.14159, 2.5, -0.05, 3.14159),
         L"1.500000|2.250000|3.14|2|-0.1|   3.142"},
        {formatted(L"%e|%g|%g|%0.8g|%G", 12345.678, 0.0001, 1e20, 1.0 / 3.0, 1e-10),
         L"1.234568e+04|0.0001|1e+20|0.33333333|1E-10"},
        {formatted(L"%s|%S|%c|%C|%%", L"wide", "narrow", L'中', 'n'), L"wide|narrow|中|n|%"},
        {formatted(L"%ls|%hs|%lc|%hc", L"l", "h", L'w', 'c'), L"l|h|w|c"},
        {formatted(L"[%6s][%-6s][%.2s][%3c]", L"ab", L"ab", L"abcdef", L'x'), L"[    ab][ab    ][ab][  x]"},
        {formatted(L"[%*d][%-*d][%.*f]", 4, 7, 4, 7, 2, 1.0), L"[   7][7   ][1.00]"},
        {formatted(L"%s=%S", L"名称", gbkZhong), L"名称=中文"},
        {formatted(L"[%s][%S]", static_cast<const wchar_t*>(nullptr), static_cast<const char*>(nullptr)),
         L"[(null)][(null)]"},
        {formatted(L"% d|%+.3e", 5, 0.0), L" 5|+0.000e+00"},
        // The host's long is 32 bits.
        {formatted(L"%ld|%lu|%ld|%lu", static_cast<long>(-1), static_cast<unsigned long>(0xFFFFFFFFu), LONG{-5},
                   DWORD{7}),
         L"-1|4294967295|-5|7"},
        {formatted(L"100%% %q"), L"100% %q"},
    };
    // EXPECT_STREQ sees each CString through its conversion to a wide C string, so the comparison
    // stops at the terminator.
    for (const auto& c : cases) EXPECT_STREQ(c.actual, c.expected);
}

// Output longer than any fixed buffer must come back whole. The expected length is 5000 x's plus
// the two angle brackets, a 400-wide field holding 1, the bar, and 1.0 to 300 places (one digit,
// the point and 300 zeros, 302 characters), 5705 in all.
TEST(CStringFormat, LongOutputIsNotCut) {
    std::wstring longText(5000, L'x');
    CString s;
    s.Format(L"<%s>%400d|%.300f", longText.c_str(), 1, 1.0);
    EXPECT_EQ(s.GetLength(), 5002 + 400 + 1 + 302);
    EXPECT_EQ(s.Left(3), L"<xx");
}

// Arguments that point into the string being rewritten must be read before it changes. Both %s
// slots get "ab". AppendFormat then appends the current text "ab-ab" followed by 1.
TEST(CStringFormat, AppendFormatAndSelfReference) {
    CString s(L"ab");
    s.Format(L"%s-%s", static_cast<const wchar_t*>(s), s.GetString());
    EXPECT_EQ(s, L"ab-ab");
    s.AppendFormat(L"+%s%d", s.GetString(), 1);
    EXPECT_EQ(s, L"ab-ab+ab-ab1");
}

// The CString object itself, not a pointer, goes through the variadic list for %s. It must still
// print as its text, whether it is a long named string or a temporary.
TEST(CStringFormat, CStringArgumentsPrintAsText) {
    CString name(L"a name longer than any small-string buffer");
    CString s;
    s.Format(L"[%s]", name);
    EXPECT_EQ(s, L"[a name longer than any small-string buffer]");
    s.AppendFormat(L"%s%d", CString(L"+"), 1);
    EXPECT_EQ(s.Right(3), L"]+1");
}

// A count limits narrow input ("abc" with 2 gives ab), and a null wide pointer gives empty text.
// GetAt at 9 on a four-character string yields a null character, and SetAt at -1 changes nothing,
// so only the first letter becomes n.
TEST(CString, ConstructionAndConversion) {
    EXPECT_EQ(CString("\xD6\xD0\xCE\xC4"), L"中文");  // GBK bytes
    EXPECT_EQ(CString("abc", 2), L"ab");
    EXPECT_EQ(CString(L'-', 3), L"---");
    EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
    CString s = L"text";
    CString moved = std::move(s);
    EXPECT_EQ(moved.GetLength(), 4);
    EXPECT_EQ(std::wcslen(moved), 4u);
    EXPECT_EQ(moved[1], L'e');
    EXPECT_EQ(moved.GetAt(9), L'\0');
    moved.SetAt(0, L'n');
    moved.SetAt(-1, L'x');
    EXPECT_EQ(moved, L"next");
}

// Extraction clamps instead of failing. A negative count yields empty text, and a count past the
// end stops at the end. A negative Mid start is taken as 0 without shortening the count, so
// Mid(-1, 2) is ab. Mid(2, INT_MAX) must still give the rest of the text. SpanIncluding takes the
// leading run of characters in the set, and SpanExcluding the leading run of characters not in it.
TEST(CString, PartsAreClampedToTheText) {
    CString s(L"abcdef");
    const FormatCase cases[] = {
        {s.Left(2), L"ab"},    {s.Left(-1), L""},       {s.Left(99), L"abcdef"}, {s.Right(2), L"ef"},
        {s.Right(99), L"abcdef"}, {s.Right(-3), L""},   {s.Mid(4), L"ef"},       {s.Mid(-2), L"abcdef"},
        {s.Mid(9), L""},       {s.Mid(1, 3), L"bcd"},   {s.Mid(4, 99), L"ef"},   {s.Mid(-1, 2), L"ab"},
        {s.Mid(2, -1), L""},   {s.Mid(2, INT_MAX), L"cdef"},
        {s.SpanIncluding(L"bac"), L"abc"}, {s.SpanExcluding(L"dx"), L"abc"},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.actual, c.expected);
}

// Find with a start past the text, or a negative start, returns -1 rather than searching from a
// clamped position. A substring search starting at the length also finds nothing. FindOneOf
// reports the first character from the set, b at 2.
TEST(CString, Find) {
    CString s(L"a,b,,c");
    EXPECT_EQ(s.Find(L','), 1);
    EXPECT_EQ(s.Find(L',', 2), 3);
    EXPECT_EQ(s.Find(L',', 99), -1);
    EXPECT_EQ(s.Find(L',', -1), -1);
    EXPECT_EQ(s.Find(L",,"), 3);
    EXPECT_EQ(s.Find(L"c", 6), -1);
    EXPECT_EQ(s.Find(L"x"), -1);
    EXPECT_EQ(s.ReverseFind(L','), 4);
    EXPECT_EQ(s.ReverseFind(L'x'), -1);
    EXPECT_EQ(s.FindOneOf(L"cb"), 2);

    // Tokenize skips the empty token between adjacent commas and sets pos to -1 once the text is
    // used up. The loop stops before appending that last result, so a,b,,c yields a|b|c|.
    std::wstring tokens;
    int pos = 0;
    for (CString t = s.Tokenize(L",", pos); pos != -1; t = s.Tokenize(L",", pos)) tokens += t + L"|";
    EXPECT_EQ(tokens, L"a|b|c|");
}

// Replace and Remove return how many they changed, while Insert and Delete return the new length.
// Replace with an empty search text does nothing and returns 0, and a null replacement deletes
// each match. Matches do not overlap: aaa with aa replaced by a changes once, giving aa.
TEST(CString, EditingReturnsCounts) {
    CString s(L"a-b-c");
    EXPECT_EQ(s.Replace(L'-', L'+'), 2);
    EXPECT_EQ(s, L"a+b+c");
    EXPECT_EQ(s.Replace(L"+", L"--"), 2);
    EXPECT_EQ(s, L"a--b--c");
    EXPECT_EQ(s.Replace(L"--", nullptr), 2);
    EXPECT_EQ(s, L"abc");
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    EXPECT_EQ(s.Replace(L"aa", L"x"), 0);
    CString aaa(L"aaa");
    EXPECT_EQ(aaa.Replace(L"aa", L"a"), 1);
    EXPECT_EQ(aaa, L"aa");

    CString r(L"x1x2x");
    EXPECT_EQ(r.Remove(L'x'), 3);
    EXPECT_EQ(r, L"12");
    EXPECT_EQ(r.Insert(1, L'-'), 3);
    // Out-of-range positions clamp. Inserting at 99 appends ("1-2end", 6), and inserting at -5
    // prepends ("<1-2end", 7). Then Delete(4, 99) cuts to "<1-2", Delete(9) removes nothing, and
    // Delete(-2, 1) removes the first character, leaving 1-2.
    EXPECT_EQ(r.Insert(99, L"end"), 6);
    EXPECT_EQ(r.Insert(-5, L"<"), 7);
    EXPECT_EQ(r, L"<1-2end");
    EXPECT_EQ(r.Delete(4, 99), 4);
    EXPECT_EQ(r.Delete(9), 4);
    EXPECT_EQ(r.Delete(-2, 1), 3);
    EXPECT_EQ(r, L"1-2");
}

// With no argument, Trim removes whitespace, including tab, CR, LF and the ideographic space
// U+3000. With a character or a set, it removes only those, and only from the ends asked for.
// All-blank text trims to empty.
TEST(CString, Trim) {
    const FormatCase cases[] = {
        {CString(L" \t a b \r\n").Trim(), L"a b"},
        {CString(L"\x3000中\x3000").Trim(), L"中"},
        {CString(L"  a  ").TrimLeft(), L"a  "},
        {CString(L"  a  ").TrimRight(), L"  a"},
        {CString(L"xxaxx").Trim(L'x'), L"a"},
        {CString(L"xyaxy").TrimLeft(L"yx"), L"axy"},
        {CString(L"xyaxy").TrimRight(L"yx"), L"xya"},
        {CString(L"   ").Trim(), L""},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.actual, c.expected);
}

// Case mapping changes Latin letters and leaves the CJK character as it is. CompareNoCase orders
// the shorter prefix first, so Dwg is after dw. Compare is case-sensitive, so Dwg sorts before
// dwg, and Compare against null returns 1.
TEST(CString, CaseAndComparison) {
    EXPECT_EQ(CString(L"aB中z").MakeUpper(), L"AB中Z");
    EXPECT_EQ(CString(L"aB中Z").MakeLower(), L"ab中z");
    EXPECT_EQ(CString(L"abc").MakeReverse(), L"cba");
    CString s(L"Dwg");
    EXPECT_EQ(s.CompareNoCase(L"DWG"), 0);
    EXPECT_LT(s.CompareNoCase(L"dwh"), 0);
    EXPECT_GT(s.CompareNoCase(L"dw"), 0);
    EXPECT_LT(s.Compare(L"dwg"), 0);
    EXPECT_EQ(s.Compare(nullptr), 1);
    EXPECT_TRUE(s == L"Dwg" && L"Dwg" == s && s != L"dwg" && s == CString(L"Dwg"));
    EXPECT_TRUE(s < L"E" && L"A" < s && s > L"C" && CString(L"a") < CString(L"b"));
}

// Operator + accepts a CString, a wide string or a single character on either side. += with narrow
// bytes converts them as the narrow constructor does.
TEST(CString, Concatenation) {
    CString s = CString(L"a") + L"b" + L'c';
    s = L'<' + s + CString(L">");
    s += L"!";
    s += L'?';
    s += CString(L"=");
    s += "\xD6\xD0";  // GBK
    EXPECT_EQ(s, L"<abc>!?=中");
    EXPECT_EQ(L"x" + CString(L"y"), L"xy");
}

// GetBuffer(n) gives room for at least n characters plus a terminator. ReleaseBuffer with no
// argument takes the length from the first null written; with a count, it sets that length.
// GetBuffer(0) keeps the existing text in place. After GetBufferSetLength(4), a count of 99 still
// leaves exactly the four characters written.
TEST(CString, GetBufferAndReleaseBuffer) {
    CString s(L"abc");
    wchar_t* buffer = s.GetBuffer(10);
    std::wcscpy(buffer, L"0123456789");
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"0123456789");
    buffer = s.GetBuffer(0);
    buffer[3] = L'\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"012");
    s.GetBuffer(5);
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, L"01");
    std::wcscpy(s.GetBufferSetLength(4), L"wxyz");
    s.ReleaseBuffer(99);
    EXPECT_EQ(s, L"wxyz");
}

}  // namespace
