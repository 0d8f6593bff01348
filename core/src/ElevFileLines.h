#pragma once
// What the two road elevation files share: lines of blank-separated numbers,
// optionally in parentheses, and the line between two chainages.

#include "CString.h"

#include <algorithm>
#include <vector>

// The system's "no value".
constexpr double kMissing = -999999999;
// Chainages closer than this name the same point of the road.
constexpr double kSameChainage = 0.001;

// No chainage, elevation or radius of a road reaches this size: beyond it
// (1e308 in a file) the elevations worked out of the file overflow.
constexpr double kLargestElevFileValue = 1e7;

// The numbers of one line of a road elevation file, with its place in the file.
struct ElevFileRow {
    int line = 0;  // from 1
    std::vector<double> values;
};

// Why a file was not read.
enum class ElevFileFault { kNone, kUnreadable, kBadLine };

// The numbers of each line that holds at least two fields; text that is no
// number reads 0. kUnreadable when the file cannot be read; kBadLine, with
// badLine its number, at the first line whose first three numbers (those the
// readers use) hold one that is not finite or larger in size than
// kLargestElevFileValue.
ElevFileFault ReadElevFileLines(const CString& path, std::vector<ElevFileRow>& rows, int& badLine);

// Says on the command line that the file was refused at the line, and why:
// "\n标高文件%s第%d行数据错误!".
void RefuseElevFileLine(const CString& path, int line);

// Records s..e between x1 and x2 with the interpolated end points that
// pointAt(x, out) gives; records are sorted by chainage `x`.
template <class Record, class PointAt>
void LineBetween(const std::vector<Record>& data, double x1, double x2, PointAt pointAt,
                 std::vector<Record>& out) {
    out.clear();
    if (x1 > x2) std::swap(x1, x2);
    const int n = static_cast<int>(data.size());

    int s = -1;
    bool startWanted = false;
    for (int i = 0; i < n && s < 0; ++i)
        if (data[i].x == x1) s = i;
    for (int i = 1; i < n && s < 0; ++i)
        if (data[i].x > x1) s = i, startWanted = true;
    if (s < 0) s = 0;

    int e = -1;
    bool endWanted = false;
    for (int i = n - 1; i >= 0 && e < 0; --i)
        if (data[i].x == x2) e = i;
    for (int i = n - 2; i >= 0 && e < 0; --i)
        if (data[i].x < x2) e = i, endWanted = true;
    if (e < 0) e = n - 1;

    Record point;
    if (startWanted && pointAt(x1, point)) out.push_back(point);
    for (int i = s; i <= e; ++i) out.push_back(data[i]);
    if (endWanted && pointAt(x2, point)) out.push_back(point);
}
