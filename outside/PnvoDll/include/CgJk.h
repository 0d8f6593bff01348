#pragma once
// Superelevation (*.cg) and widening (*.jk) files of a road (stand-in for the
// road design companion library), read by the record and value rule of every
// road file (QVOLD's RoadFileRecords.h).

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

// False when the file cannot be read or a record is refused, with why in msg
// ("第2行\"nan\"不是数字", "第3行数据项个数不对"); the list then holds
// nothing. A widening type is 0 or 1, a range's end not before its start.
bool ReadSupFile(const CString& path, CString& msg, std::vector<RoadSuper>& list);
bool ReadWidenFile(const CString& path, CString& msg, std::vector<RoadWiden>& list);

}  // namespace CgJk
