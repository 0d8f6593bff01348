#pragma once
// What the two road elevation files share beyond their line rule
// (ElevFileRows.h): the message of a refused line and the line between two
// chainages.

#include "CString.h"
#include "ChainageRange.h"

#include <algorithm>
#include <vector>

// The system's "no value".
constexpr double kMissing = -999999999;
using QVOLD::kSameChainage;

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
