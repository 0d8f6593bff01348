#include "AcDbRToS.h"
#include "AdsCodes.h"

#include <gtest/gtest.h>

#include <limits>

TEST(AcDbRToS, DecimalModeKeepsItsDecimalsAndNeverWritesMinusZero) {
    struct Case {
        double value;
        int precision;
        const wchar_t* text;
    };
    const Case kCases[] = {
        {123.4567, 3, L"123.457"}, {2.5, 2, L"2.50"},      {0.004, 2, L"0.00"},
        {-0.004, 2, L"0.00"},      {-0.0, 0, L"0"},        {-1.25, 1, L"-1.2"},
        {7.0, 0, L"7"},            {1.0 / 3, 12, L"0.33333333"},  // held to 8 decimals
        {2.0, -1, L"2"},           {1e300, 0, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.precision);
        std::wstring text;
        ASSERT_EQ(acdbRToS(c.value, 2, c.precision, text), RTNORM);
        if (c.text) EXPECT_EQ(text, c.text);
        else EXPECT_EQ(text.size(), 301u);
    }
}

TEST(AcDbRToS, OtherModesAndNonNumbersLeaveTheTextAlone) {
    std::wstring text = L"kept";
    EXPECT_EQ(acdbRToS(1.5, 1, 2, text), RTERROR);
    EXPECT_EQ(acdbRToS(std::numeric_limits<double>::quiet_NaN(), 2, 2, text), RTERROR);
    EXPECT_EQ(acdbRToS(std::numeric_limits<double>::infinity(), 2, 2, text), RTERROR);
    EXPECT_EQ(text, L"kept");
}
