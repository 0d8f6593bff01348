#pragma once
// Standard cross sections (*.hdm) and the road profile (*.bgs) of a road
// (stand-in for the road design library). Formats: README.md.

#include <vector>

#include "CString.h"

namespace CgJk {
struct RoadSuper;
struct RoadWiden;
}  // namespace CgJk

namespace HDM {

// A point of a section's surface on one side.
struct CNodeUnit {
    double dist = 0.0;    // from the centre line, in plan
    double width = 0.0;   // of the block ending here
    double slope = 0.0;   // height change over that block's width
    double height = 0.0;  // relative to the centre-line design elevation
};

// A block of a section side: its width across the road and the surface
// height at its outer edge (relative to the centre line).
struct CBlkData {
    double width = 0.0;
    double height = 0.0;
};

class CSesData {
public:
    double m_zh = 0.0;     // the chainage from which the section applies
    double m_calZh = 0.0;  // the chainage it was looked up for
    std::vector<CBlkData> m_left, m_right;  // first and second block lists, centre outwards

    const std::vector<CBlkData>& Blocks(bool left) const { return left ? m_left : m_right; }
    std::vector<CBlkData>& Blocks(bool left) { return left ? m_left : m_right; }
    // Face i runs across block i: `inner` at its inner edge (the centre line
    // for i = 0), `outer` at its outer edge. False (nodes unchanged) when the
    // side has no block i.
    bool GetFaceNode(int face, CNodeUnit& inner, CNodeUnit& outer, bool& exists, bool left) const;
};

// No block of a section is narrower: a narrower one (1e-320 in a file) makes
// the heights across it overflow.
constexpr double kLeastBlockWidth = 0.001;

class CHdmDataFile {
public:
    // "SECTION chainage", then "L width height" and "R width height" lines;
    // values by the rule of every road file (QVOLD's RoadFileRecords.h). False
    // at the first line refused (GetReadError says which and why), or when
    // the file holds no section.
    bool ReadSesFile(const CString& path);
    // Sorts by chainage; false when two sections share a chainage or a side
    // has no block.
    bool SesArrSort();
    // Why ReadSesFile or SesArrSort failed: "第3行\"nan\"不是数字",
    // "桩号200的断面右侧没有块"; empty after a success.
    const CString& GetReadError() const { return m_readError; }
    const std::vector<CSesData>& Sections() const { return m_sections; }

    // The last section starting at or before zh copied into `out` (with
    // m_calZh = zh); its index, or -1 before the first section.
    static int FindSesData(const std::vector<CSesData>& sections, CSesData& out, double zh);

private:
    std::vector<CSesData> m_sections;
    CString m_readError;
};

// Replaces the block heights by the cross falls of the superelevation range
// holding the section's chainage; false when none holds it.
bool FindCgData(CSesData& ses, const std::vector<CgJk::RoadSuper>& supers);
// Widens the first block of each side by the widening of that type whose
// range holds the section's chainage, keeping the block's cross fall; the
// widths applied come back in left and right. False when none applies.
bool FindJkData(CSesData& ses, int type, const std::vector<CgJk::RoadWiden>& widens, double& left, double& right);

}  // namespace HDM

namespace ZDM {

// The profile: grade points "chainage elevation [vertical-curve radius]",
// read by the rule of the package's own reader (QVOLD's ElevFileRows.h).
class CZdmSjgFile {
public:
    // False when the file cannot be read, a line is refused, or it holds
    // fewer than two grade points; GetReadError then says which.
    bool Read(const CString& path);
    const CString& GetReadError() const { return m_readError; }
    // The design elevation at zh (with the vertical curves when withCurves);
    // false outside the grade points.
    bool ZdmCalSjElev(double zh, double& elevation, bool withCurves) const;

private:
    struct Point {
        double zh, elevation, radius;
    };
    std::vector<Point> m_points;
    CString m_readError;
};

}  // namespace ZDM
