#pragma once
// The line rule of a road's elevation files, the design grade points (*.bgs)
// and the natural ground points (*.bgz), one rule for every reader of them.
//
// Fields are separated by blanks; "(" and ")" are dropped wherever they
// stand; "#" starts a comment that runs to the end of the line. A line is
// read by its first three fields, those the readers use (a fourth and later
// are kept only by their number):
//   "300 9.500 4000"         the numbers 300, 9.5 and 4000
//   "(0 8.000)"              0 and 8
//   "# JIANSHE profile"      skipped: a comment
//   "桩号 高程 半径"          skipped: a heading, no number among the three
//   "12" or "label"          skipped: a line of one field
//   "13OO 8.000"             refused: "13OO" is not wholly a number
//   "300 1e308"              refused: beyond kLargestRoadFileValue
// The values are read by the rule of every road file (RoadFileRecords.h).

#include "CString.h"
#include "RoadFileRecords.h"

#include <vector>

namespace QVOLD {

// The numbers of one line that the readers use, with its place in the file.
struct ElevFileRow {
    int line = 0;    // from 1
    int fields = 0;  // every field of the line, the unused ones too
    std::vector<double> values;  // the first three fields (fewer when the line has fewer)
};

enum class ElevLine { kSkipped, kRow, kRefused };

// One line of text by the rule above; row.values and row.fields are set for
// kRow (row.line is the caller's).
ElevLine ReadElevFileLine(const CString& text, ElevFileRow& row);

// Why a file was not read.
enum class ElevFileFault { kNone, kUnreadable, kBadLine };

// The rows of every line of the file that is not skipped, in file order.
// kUnreadable when the file cannot be read, with why when asked
// ("文件不能读取: a directory, not a text file"); kBadLine, with badLine its
// number and no rows, at the first line the rule refuses.
ElevFileFault ReadElevFileRows(const CString& path, std::vector<ElevFileRow>& rows, int& badLine,
                               CString* why = nullptr);

// One grade point of a design file.
struct GradePoint {
    double x = 0;  // chainage
    double y = 0;  // grade-line elevation
    double r = 0;  // vertical-curve radius; 0 = no curve
};

// The grade points of a design file in file order: a line of two numbers is
// (chainage, elevation) with no curve, of three or more (chainage,
// elevation, radius), of exactly four fields a step in the grade line, two
// points at one chainage (chainage, elevation 1) and (chainage, elevation 2),
// its fourth field unused. Faults as ReadElevFileRows; a negative radius is a
// bad line too (the curve's correction would come out NaN).
ElevFileFault ReadGradePoints(const CString& path, std::vector<GradePoint>& points, int& badLine,
                              CString* why = nullptr);

}  // namespace QVOLD
