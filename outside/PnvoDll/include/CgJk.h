#pragma once
// Superelevation (*.cg) and widening (*.jk) files of a road, and the record
// lines all road files share (stand-in for the road design companion library).

#include <vector>

#include "CString.h"

namespace CgJk {

// Cross falls over a chainage range, in percent: positive rises away from the
// centre line. They replace the standard section's block heights.
struct RoadSuper {
    double startZh = 0.0, endZh = 0.0;
    double leftSlope = 0.0, rightSlope = 0.0;
};

// Extra width of the carriageway (the first block of each side) over a
// chainage range, for one widening type.
struct RoadWiden {
    double startZh = 0.0, endZh = 0.0;
    int type = 0;
    double left = 0.0, right = 0.0;
};

// False with a message naming the file and line when the file cannot be read
// or a record is malformed; the list then holds nothing.
bool ReadSupFile(const CString& path, CString& msg, std::vector<RoadSuper>& list);
bool ReadWidenFile(const CString& path, CString& msg, std::vector<RoadWiden>& list);

}  // namespace CgJk

namespace Pnvo {

// One record line: its number in the file and its fields ("#" starts a
// comment; fields are separated by blanks, commas or parentheses).
struct RecordLine {
    int number = 0;
    std::vector<std::wstring> fields;
};

bool ReadRecordLines(const CString& path, std::vector<RecordLine>& lines);
// The fields from `first` on as numbers; false when one is no number.
bool ToNumbers(const RecordLine& line, size_t first, std::vector<double>& numbers);

}  // namespace Pnvo
