#pragma once
// The value rule of every road file (the design and ground points, the
// composite stations, the cross sections, the superelevation and the
// widening), and the record lines of the cross-section, superelevation and
// widening files.
//
// A value is a field that is wholly a decimal number ("300", "-.5", "1e3"),
// finite and at most kLargestRoadFileValue in size; anything else refuses the
// file at that line, so that text read as a number never moves an elevation
// without a word:
//   "13OO", "8,5", "0x10", "nan", "inf", "-1<NUL>5"   not a number
//   "1e308", "-2e7"                                    beyond the range
//
//   std::vector<QVOLD::RoadFileRecord> records;
//   CString why;
//   if (!QVOLD::ReadRoadFileRecords(path, records, why)) return fail(why);
//   std::vector<double> values;
//   if (!QVOLD::RoadFileRecordValues(records[0], 1, values, why)) return fail(why);  // "第3行\"nan\"不是数字"

#include "CString.h"

#include <string>
#include <vector>

namespace QVOLD {

// No chainage, elevation, width or fall of a road reaches this size: beyond
// it (1e308 in a file) the elevations worked out of the file overflow. Every
// elevation the package keeps is held to the same range.
constexpr double kLargestRoadFileValue = 1e7;

enum class RoadValue { kNumber, kNotNumber, kOutOfRange };

// The field by the value rule; value is set for kNumber only.
RoadValue ReadRoadFileValue(const std::wstring& field, double& value);

// Why a field was refused, as the messages say it: "\"13OO\"不是数字",
// "1e308超出数值范围"; empty for kNumber.
CString RoadValueFault(RoadValue kind, const std::wstring& field);

// A line of a record file that holds fields: its number in the file (from 1)
// and its fields. "#" starts a comment; blanks, tabs, commas and parentheses
// separate fields; a line with no field is no record.
struct RoadFileRecord {
    int line = 0;
    std::vector<std::wstring> fields;
};

// False, with why ("文件不能读取: ..."), when the file cannot be read.
bool ReadRoadFileRecords(const CString& path, std::vector<RoadFileRecord>& records, CString& why);

// The lines of a road file; false, with why as ReadRoadFileRecords gives it
// ("文件不能读取: a directory, not a text file"), when it cannot be read.
bool ReadRoadFileLines(const CString& path, std::vector<std::wstring>& lines, CString& why);

// The record's fields from `first` on by the value rule; false at the first
// refused, with why naming the line ("第3行\"nan\"不是数字").
bool RoadFileRecordValues(const RoadFileRecord& record, std::size_t first, std::vector<double>& values, CString& why);

// "第<line>行<what>", the way every road-file message names its line.
CString RoadFileLineFault(int line, const CString& what);

}  // namespace QVOLD
