/*
 * Checks DisSpaceString on ASCII blanks, the ideographic space, a single field and text holding no
 * field.
 */
#include "QVOLD.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DisSpaceString, SplitsAtRunsOfBlanks) {
    struct Case { const wchar_t* text; std::vector<std::wstring> fields; };
    const Case cases[] = {
        {L"100 12.5 500", {L"100", L"12.5", L"500"}},
        {L"  100\t\t12.5   500  ", {L"100", L"12.5", L"500"}},
        {L"桩号\u3000高程", {L"桩号", L"高程"}},
        {L"one", {L"one"}},
        {L"", {}},
        {L" \t ", {}},
    };
    for (const Case& c : cases) {
        CStringArray fields;
        // The stale entry shows the call replaces the array's content rather than appending; for
        // "" and " \t " the array must end empty.
        fields.Add(L"stale");
        EXPECT_EQ(QVOLD::DisSpaceString(c.text, fields), static_cast<int>(c.fields.size())) << c.text;
        std::vector<std::wstring> got;
        for (INT_PTR i = 0; i < fields.GetSize(); ++i) got.emplace_back(static_cast<LPCTSTR>(fields[i]));
        EXPECT_EQ(got, c.fields) << c.text;
    }
}

}  // namespace
