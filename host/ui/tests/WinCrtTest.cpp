/*
 * Checks the wide-character C runtime functions the UI code uses. Number readers take only the
 * leading number, skip leading blanks, and clamp integers to the int range, while 64-bit readers
 * keep larger values. The printf variants take wide strings, narrow strings through %S, and a
 * CString. The text helpers compare without case, map case in place, search, copy with a bound,
 * and classify characters.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

#include "CString.h"
#include "WinCrt.h"

namespace {

TEST(WinCrt, NumbersReadTheLeadingNumber) {
    struct Case {
        const wchar_t* text;
        double real;
        int integer;
    };
    // "1e3" is 1000 as a real but 1 as an integer, since the integer read stops at 'e'.
    // 99999999999 does not fit an int and clamps to INT_MAX, or to INT_MIN when negative.
    const Case cases[] = {
        {L"", 0, 0},          {L"abc", 0, 0},          {L" 12.5x", 12.5, 12},
        {L"-3", -3, -3},      {L"1e3", 1000, 1},       {L"\t+7", 7, 7},
        {L"99999999999", 99999999999.0, INT_MAX},      {L"-99999999999", -99999999999.0, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(_wtof(c.text), c.real) << c.text;
        EXPECT_EQ(_wtoi(c.text), c.integer) << c.text;
    }
    EXPECT_EQ(_wtoi(nullptr), 0);
    EXPECT_EQ(_wtof(nullptr), 0.0);
    // _wtol clamps at INT_MAX just as _wtoi does, while _wtoi64 keeps a value beyond 32 bits.
    EXPECT_EQ(_wtol(L"99999999999"), INT_MAX);
    EXPECT_EQ(_wtoi64(L"-9000000000"), -9000000000LL);
    wchar_t* end = nullptr;
    // Base 16 reads "ff" as 255 and stops at ';', leaving end pointing there; _tcstod likewise
    // stops at 'm'.
    EXPECT_EQ(_wcstoi64(L"ff;", &end, 16), 255);
    EXPECT_EQ(*end, L';');
    EXPECT_DOUBLE_EQ(_tcstod(L"2.5m", &end), 2.5);
    EXPECT_EQ(*end, L'm');
}

TEST(WinCrt, PrintfTakesWideStrings) {
    wchar_t buffer[32];
    // %s takes a wide string and %S a narrow one; the result counts characters written, without
    // the terminator.
    EXPECT_EQ(_stprintf_s(buffer, 32, L"%s-%S-%d", L"a", "b", 3), 5);
    EXPECT_STREQ(buffer, L"a-b-3");
    EXPECT_EQ(_stprintf(buffer, L"%s", CString(L"array")), 5);
    EXPECT_STREQ(buffer, L"array");
    EXPECT_EQ(swprintf(buffer, 32, L"%5.2f", 1.0f), 5);
    EXPECT_STREQ(buffer, L" 1.00");
    wchar_t small[4];
    // "too long" needs 9 characters with its terminator but the buffer holds 4, so the call
    // returns -1 and leaves an empty string.
    EXPECT_EQ(_stprintf_s(small, L"%s", L"too long"), -1);
    EXPECT_STREQ(small, L"");
}

TEST(WinCrt, TextFunctions) {
    EXPECT_EQ(_tcsicmp(L"Sys", L"SYS"), 0);
    EXPECT_LT(_wcsicmp(L"abc", L"ABD"), 0);
    EXPECT_EQ(_tcsnicmp(L"UserX", L"userY", 4), 0);
    wchar_t text[] = L"aBc中";
    // Both calls change the array in place and return it; the CJK character has no case and stays
    // as it is.
    EXPECT_STREQ(_tcsupr(text), L"ABC中");
    EXPECT_STREQ(_tcslwr(text), L"abc中");
    EXPECT_STREQ(_tcsstr(text, L"bc"), L"bc中");
    EXPECT_STREQ(_tcsrchr(L"a.b.c", L'.'), L".c");

    wchar_t dest[4] = L"old";
    EXPECT_EQ(wcscpy_s(dest, L"abc"), 0);
    EXPECT_STREQ(dest, L"abc");
    // "abcd" needs five characters with the terminator in a four-character buffer: ERANGE, and the
    // destination is emptied. A null source gives EINVAL.
    EXPECT_EQ(wcscpy_s(dest, L"abcd"), ERANGE);
    EXPECT_STREQ(dest, L"");
    EXPECT_EQ(wcscpy_s(dest, 4, nullptr), EINVAL);

    EXPECT_TRUE(_istdigit(L'7') && !_istdigit(L'a'));
    // U+3000, the ideographic space, counts as a space as well as the ASCII tab.
    EXPECT_TRUE(_istspace(L'\t') && _istspace(0x3000) && !_istspace(L'x'));
    EXPECT_TRUE(_istalpha(L'Q') && !_istalpha(L'1'));
    EXPECT_EQ(_totupper(L'q'), static_cast<wint_t>(L'Q'));
    EXPECT_EQ(_totlower(L'Q'), static_cast<wint_t>(L'q'));
}

}  // namespace
