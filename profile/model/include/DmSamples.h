#pragma once
// The sample records of a profile (ground elevations, pipe lengths and road
// chainages against profile chainage) and the two sets of ground lines drawn
// in it. Plain values: copying copies everything.

#include "AcGePoint3d.h"
#include "AcGeVector3d.h"

#include <cassert>
#include <cstddef>
#include <vector>

// The profile's "no value": every double of a sample starts as it. A real is
// a value when it lies above -9999999 (Vemk::IsValidData).
inline constexpr double kDmNoValue = -999999999;

// One sample of a profile list before it becomes one of the records below.
struct stuDmSample {
    double dZh = kDmNoValue;
    double dValue = kDmNoValue;
    // A side of a jump: the ground just before or just after dZh, where the
    // road's data change at once. It is drawn, but the ground at dZh is the
    // sample beside it that is no side.
    bool bJumpSide = false;
};

// One sample of a walk along a chain of curves.
struct stuDmCurveSample {
    AcGePoint3d pt;                  // plan point
    int nIndex = -1;                 // of the curve in the chain
    double dDistOnCurve = kDmNoValue;  // along that curve, from where the walk enters it
    double dDist = kDmNoValue;       // from the start of the walk
    AcGeVector3d vDir;               // the walk leaves it zero
};

// A natural ground sample.
struct stuDmNeBgPt {
    double dZh = kDmNoValue;    // profile chainage
    double dElev = kDmNoValue;  // natural ground elevation
};

// A design ground sample with two values carried along (only dValue3 is
// stored with the profile). dValue3 is kDmJumpSide on a side of a jump
// (stuDmSample::bJumpSide), so that a profile read back answers as drawn.
struct stuDmDeBgPt {
    double dZh = kDmNoValue;
    double dElev = kDmNoValue;  // design ground elevation
    double dValue3 = kDmNoValue;
    double dValue4 = kDmNoValue;
};

inline constexpr double kDmJumpSide = 1;

inline bool IsDmJumpSide(const stuDmNeBgPt&) { return false; }
inline bool IsDmJumpSide(const stuDmDeBgPt& sample) { return sample.dValue3 == kDmJumpSide; }

// The index of the sample that gives the ground at the chainage of
// line[i]: i itself, or, on a side of a jump, the sample at the jump beside
// it (before or after: a walk may come upon the group anywhere).
template <class Point>
std::size_t DmSampleAtJump(const std::vector<Point>& line, std::size_t i, double tolerance) {
    if (!IsDmJumpSide(line[i])) return i;
    const auto near = [&](std::size_t k) {
        return line[k].dZh - line[i].dZh < tolerance && line[i].dZh - line[k].dZh < tolerance;
    };
    std::size_t first = i;
    while (first > 0 && near(first - 1)) --first;
    for (std::size_t k = first; k < line.size() && near(k); ++k)
        if (!IsDmJumpSide(line[k])) return k;
    return i;
}

// One entry of a segment's stake list.
struct stuDmZh {
    double dZh = kDmNoValue;      // profile chainage
    double dRoadZh = kDmNoValue;  // road chainage at the same place
};

// Plan length along a route at a profile position; in a segment's list the
// position counts from the segment's start well.
struct stuDmGdLong {
    double dZh = kDmNoValue;
    double dLong = kDmNoValue;
};

// Ground lines of one kind, each a list of samples in chainage order (one
// line per pipeline as the profile command builds them).
template <class Sample>
class CDmGroundLines {
public:
    using Line = std::vector<Sample>;

    virtual ~CDmGroundLines() = default;

    int GetSize() const { return static_cast<int>(vecLines.size()); }
    // i below GetSize(); anything else is the caller's error.
    Line& GetAt(int i) {
        assert(i >= 0 && static_cast<std::size_t>(i) < vecLines.size());
        return vecLines[static_cast<std::size_t>(i)];
    }
    const Line& GetAt(int i) const {
        assert(i >= 0 && static_cast<std::size_t>(i) < vecLines.size());
        return vecLines[static_cast<std::size_t>(i)];
    }

    std::vector<Line> vecLines;
};

// The natural ground lines of a profile.
class CNatureElevSet : public CDmGroundLines<stuDmNeBgPt> {};
// The design ground lines of a profile.
class CDesignElevSet : public CDmGroundLines<stuDmDeBgPt> {};
