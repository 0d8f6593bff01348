#include <gtest/gtest.h>

#include "LispValue.h"

#include <cmath>

using cadhost::LispValue;
using cadhost::printLisp;
using cadhost::readLisp;

namespace {

std::wstring roundTrip(std::wstring_view text) {
    std::size_t pos = 0;
    std::wstring error;
    auto value = readLisp(text, pos, error);
    return value ? printLisp(*value) : L"error: " + error;
}

TEST(LispPrinter, PrintsAsTheHost) {
    struct Case {
        LispValue value;
        const wchar_t* printed;
    } cases[] = {
        {LispValue::nil(), L"nil"},
        {LispValue::t(), L"T"},
        {LispValue::noValue(), L""},
        {LispValue::integer(-12), L"-12"},
        {LispValue::real(12.5), L"12.5"},
        {LispValue::real(1.0), L"1.0"},
        {LispValue::real(1.0 / 3), L"0.333333"},
        {LispValue::real(1e6), L"1.0e+06"},
        {LispValue::real(-0.25), L"-0.25"},
        {LispValue::real(HUGE_VAL), L"1.#INF"},
        {LispValue::real(-HUGE_VAL), L"-1.#INF"},
        {LispValue::real(std::nan("")), L"1.#QNAN"},
        {LispValue::string(L"a \"q\"\\\n\u4e2d"), L"\"a \\\"q\\\"\\\\\\n\u4e2d\""},
        {LispValue::point(1, 2), L"(1.0 2.0)"},
        {LispValue::point(1, 2.5, 0), L"(1.0 2.5 0.0)"},
        {LispValue::entityName(0x1234, 0x2f), L"<Entity name: 2f>"},
        {LispValue::list({LispValue::integer(1), LispValue::string(L"x"), LispValue::list({LispValue::t()})}),
         L"(1 \"x\" (T))"},
        {LispValue::list({}), L"nil"},
        {LispValue::symbol(L"abc"), L"ABC"},
    };
    for (const auto& c : cases) EXPECT_EQ(printLisp(c.value), c.printed);
}

TEST(LispReader, ReadsWhatUsersType) {
    struct Case {
        const wchar_t* text;
        const wchar_t* printed;
    } cases[] = {
        {L"12", L"12"},
        {L"-3", L"-3"},
        {L"12.5", L"12.5"},
        {L".5", L"0.5"},
        {L"1e3", L"1000.0"},
        {L"nil", L"nil"},
        {L"t", L"T"},
        {L"\"a\\\"b\\n\"", L"\"a\\\"b\\n\""},
        {L"'(1 2)", L"(QUOTE (1 2))"},
        {L"  (f  (g \"x\") 1.5 '(1 2 3))", L"(F (G \"x\") 1.5 (QUOTE (1 2 3)))"},
        {L"()", L"nil"},
        {L"(handent \"2F\")", L"(HANDENT \"2F\")"},
        {L"1+", L"1+"},
        // Beyond the range of a real: infinite, printed so that it reads back.
        {L"1e999", L"1.#INF"},
        {L"(-1e999 . 1.#inf)", L"(-1.#INF . 1.#INF)"},
        {L"-1.#IND", L"-1.#IND"},
        {L"'.", L"error: misplaced dot on input"},
        {L"(. a)", L"error: misplaced dot on input"},
        {L"(a . .)", L"error: misplaced dot on input"},
        {L"(a .b .5)", L"(A .B 0.5)"},
        {L"\"unclosed", L"error: malformed string on input"},
        {L"(f 1", L"error: malformed list on input"},
        {L")", L"error: extra right paren on input"},
        {L"", L"error: malformed list on input"},
    };
    for (const auto& c : cases) EXPECT_EQ(roundTrip(c.text), c.printed) << c.text;
}

TEST(LispReader, StopsAfterOneExpression) {
    std::wstring text = L"(a) (b)";
    std::size_t pos = 0;
    std::wstring error;
    auto first = readLisp(text, pos, error);
    ASSERT_TRUE(first);
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(printLisp(*readLisp(text, pos, error)), L"(B)");
}

}  // namespace
