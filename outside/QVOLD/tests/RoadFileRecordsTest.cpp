/*
 * Checks the shared value rule field by field, with the message for each refusal, and the record
 * reader on a scratch file, with its line numbers, separators and the message naming the line.
 */
#include "RoadFileRecords.h"

#include "ScratchFiles.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QVOLD::RoadValue;

// The value rule every road file is read by: a field is wholly a decimal
// number, finite and at most 1e7 in size, or it refuses its file.
TEST(RoadFileRecords, AFieldIsAValueOnlyWhenWhollyAFiniteNumberInRange) {
    struct Case {
        std::wstring field;
        RoadValue kind;
        double value = 0;
        const wchar_t* fault = L"";
    };
    // "1e999" is kNotNumber, not kOutOfRange, because it overflows to infinity and IsNumber
    // refuses it before the range is tested.
    const Case kCases[] = {
        {L"300", RoadValue::kNumber, 300},
        {L"-.5", RoadValue::kNumber, -0.5},
        {L"+2.", RoadValue::kNumber, 2},
        {L"1e3", RoadValue::kNumber, 1000},
        {L"-1e7", RoadValue::kNumber, -1e7},
        {L"1e7", RoadValue::kNumber, 1e7},
        {L"0x10", RoadValue::kNotNumber, 0, L"\"0x10\"不是数字"},
        {L"nan", RoadValue::kNotNumber, 0, L"\"nan\"不是数字"},
        {L"inf", RoadValue::kNotNumber, 0, L"\"inf\"不是数字"},
        {L"-inf", RoadValue::kNotNumber, 0, L"\"-inf\"不是数字"},
        {L"13OO", RoadValue::kNotNumber, 0, L"\"13OO\"不是数字"},
        {L"8,5", RoadValue::kNotNumber, 0, L"\"8,5\"不是数字"},
        {L"K0+000", RoadValue::kNotNumber, 0, L"\"K0+000\"不是数字"},
        {std::wstring(L"-1\0" L"5", 4), RoadValue::kNotNumber, 0, L"\"-1?5\"不是数字"},
        {L"1e308", RoadValue::kOutOfRange, 0, L"1e308超出数值范围"},
        {L"-1e308", RoadValue::kOutOfRange, 0, L"-1e308超出数值范围"},
        {L"1.0000001e7", RoadValue::kOutOfRange, 0, L"1.0000001e7超出数值范围"},
        {L"1e999", RoadValue::kNotNumber, 0, L"\"1e999\"不是数字"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.field));
        // -42 is a sentinel: the value must stay untouched for every refused field.
        double value = -42;
        EXPECT_EQ(QVOLD::ReadRoadFileValue(c.field, value), c.kind);
        EXPECT_EQ(value, c.kind == RoadValue::kNumber ? c.value : -42.0);
        EXPECT_EQ(std::wstring(QVOLD::RoadValueFault(c.kind, c.field).GetString()), c.fault);
    }
}

TEST(RoadFileRecords, RecordsKeepTheirLineAndRefuseAtTheFirstBadValue) {
    ScratchFiles files;
    std::vector<QVOLD::RoadFileRecord> records;
    CString why;
    ASSERT_TRUE(QVOLD::ReadRoadFileRecords(
        files.write("a.cg", L"# heading\n\n(360, 440)\t2 -2 # bend\nSECTION 1e308\n"), records, why));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].line, 3);
    EXPECT_EQ(records[0].fields, (std::vector<std::wstring>{L"360", L"440", L"2", L"-2"}));
    EXPECT_EQ(records[1].line, 4);

    std::vector<double> values;
    ASSERT_TRUE(QVOLD::RoadFileRecordValues(records[0], 0, values, why));
    EXPECT_EQ(values, (std::vector<double>{360, 440, 2, -2}));
    // Starting at field 1 passes over "SECTION", so the refusal comes from 1e308 and empties
    // values.
    EXPECT_FALSE(QVOLD::RoadFileRecordValues(records[1], 1, values, why));
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(std::wstring(why.GetString()), L"第4行1e308超出数值范围");

    EXPECT_FALSE(QVOLD::ReadRoadFileRecords(files.path("none.cg"), records, why));
    // Only the fixed prefix is compared; the host's reason may follow it.
    EXPECT_EQ(why.Left(6), CString(L"文件不能读取"));
}

}  // namespace
