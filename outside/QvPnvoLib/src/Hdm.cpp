/*
 * Reads cross-section and grade-point files and evaluates them at a chainage. ReadSesFile turns
 * SECTION, L and R records into sections of left and right blocks (width, height), and SesArrSort
 * orders them by chainage, rejecting duplicates and empty sides. FindSesData copies the section in
 * force at a chainage and stamps that chainage on the copy as m_calZh; FindCgData and FindJkData
 * read m_calZh to apply superelevation and widening, so they must run after it. CZdmSjgFile reads
 * grade points, sorts them by chainage and interpolates design elevation, optionally adding
 * parabolic vertical curves. Both readers report their faults in m_readError.
 */
#include "Hdm.h"

#include <algorithm>
#include <cmath>

#include "CgJk.h"
#include "ChainageRange.h"
#include "ElevFileRows.h"
#include "NoCase.h"
#include "RoadFileRecords.h"

namespace HDM {

// Accumulates blocks outwards from the centre line: inner is the node before the face and outer
// the node after it. For example, with blocks (2, 0.04) and (3, 0.10), face 1 gives inner dist 2
// and height 0.04, and outer dist 5, width 3, slope 0.02. A face out of range sets exists to false
// and leaves inner and outer untouched.
bool CSesData::GetFaceNode(int face, CNodeUnit& inner, CNodeUnit& outer, bool& exists, bool left) const {
    const auto& blocks = Blocks(left);
    exists = face >= 0 && face < static_cast<int>(blocks.size());
    if (!exists) return false;
    CNodeUnit node;  // the centre line
    for (int i = 0; i <= face; ++i) {
        inner = node;
        const CBlkData& b = blocks[i];
        node.dist += b.width;
        node.width = b.width;
        // Block heights are measured from the centre line, not from the previous block, so the
        // slope is the height difference over this block's width; a zero-width block gets slope 0
        // instead of a division by zero.
        node.slope = b.width > 0 ? (b.height - inner.height) / b.width : 0.0;
        node.height = b.height;
    }
    outer = node;
    return true;
}

// Clears the sections and the error first, so a failed read leaves no sections from this file or
// an earlier one.
bool CHdmDataFile::ReadSesFile(const CString& path) {
    m_sections.clear();
    m_readError.Empty();
    std::vector<QVOLD::RoadFileRecord> records;
    if (!QVOLD::ReadRoadFileRecords(path, records, m_readError)) return false;
    std::vector<double> values;
    // Yields an empty string for a good record and the reason otherwise. As a side effect it
    // appends sections and blocks, so records must be fed in file order.
    const auto fault = [&](const QVOLD::RoadFileRecord& record) -> CString {
        const std::wstring key = cadhost::upperCase(record.fields[0]);
        const bool block = key == L"L" || key == L"R";
        if (key != L"SECTION" && !block) return QVOLD::RoadFileLineFault(record.line, L"不是SECTION、L或R");
        // A block goes to the last section read, so it needs a SECTION line somewhere before it.
        if (block && m_sections.empty()) return QVOLD::RoadFileLineFault(record.line, L"的块前没有SECTION");
        // SECTION carries the keyword and a chainage; L and R carry the keyword, a width and a
        // height.
        if (record.fields.size() != (block ? 3u : 2u)) return QVOLD::RoadFileLineFault(record.line, L"数据项个数不对");
        CString why;
        if (!QVOLD::RoadFileRecordValues(record, 1, values, why)) return why;
        if (!block) {
            m_sections.emplace_back();
            m_sections.back().m_zh = values[0];
        } else if (!(values[0] >= kLeastBlockWidth)) {
            return QVOLD::RoadFileLineFault(record.line, L"块宽度小于0.001");
        } else {
            m_sections.back().Blocks(key == L"L").push_back({values[0], values[1]});
        }
        return CString();
    };
    for (const auto& record : records) {
        m_readError = fault(record);
        // The first bad record discards every section read so far.
        if (!m_readError.IsEmpty()) {
            m_sections.clear();
            return false;
        }
    }
    if (m_sections.empty()) m_readError = L"文件中没有断面";
    return !m_sections.empty();
}

// The stable sort keeps file order among equal chainages. The checks then stop at the first fault,
// leaving the sections sorted.
bool CHdmDataFile::SesArrSort() {
    std::stable_sort(m_sections.begin(), m_sections.end(),
                     [](const CSesData& a, const CSesData& b) { return a.m_zh < b.m_zh; });
    m_readError.Empty();
    for (size_t i = 0; i < m_sections.size(); ++i) {
        const CSesData& s = m_sections[i];
        if (i > 0 && s.m_zh == m_sections[i - 1].m_zh) m_readError.Format(L"桩号%g有两个断面", s.m_zh);
        // The side check only runs while no duplicate fault has been set for this section, so the
        // first fault found is the one reported.
        for (bool left : {true, false})
            if (m_readError.IsEmpty() && s.Blocks(left).empty())
                m_readError.Format(L"桩号%g的断面%s侧没有块", s.m_zh, left ? L"左" : L"右");
        if (!m_readError.IsEmpty()) return false;
    }
    return true;
}

// Expects sections in ascending chainage and returns the last one that starts before zh plus the
// tolerance, i.e. the section at or behind zh. With sections at 100 and 200, zh 150 gives index 0
// and zh 99 gives -1, leaving out untouched.
int CHdmDataFile::FindSesData(const std::vector<CSesData>& sections, CSesData& out, double zh) {
    int found = -1;
    // A chainage a hair before a section's (a well's, worked out from its
    // place) is at it.
    for (size_t i = 0; i < sections.size(); ++i)
        if (sections[i].m_zh < zh + QVOLD::kSameChainage) found = static_cast<int>(i);
    if (found < 0) return -1;
    out = sections[found];
    out.m_calZh = zh;
    return found;
}

// The first span covering m_calZh sets each block's height to the distance from the centre times
// the side's slope in percent. For example, a left slope of 2 with widths 3 and 4 gives heights
// 0.06 and 0.14. When no span matches, the result is false and the heights stay as they are.
bool FindCgData(CSesData& ses, const std::vector<CgJk::RoadSuper>& supers) {
    for (const auto& s : supers) {
        if (!QVOLD::ChainageOnFile(ses.m_calZh, s.startZh, s.endZh)) continue;
        for (bool left : {true, false}) {
            double dist = 0.0;
            for (auto& b : ses.Blocks(left)) {
                dist += b.width;
                b.height = dist * (left ? s.leftSlope : s.rightSlope) / 100.0;
            }
        }
        return true;
    }
    return false;
}

bool FindJkData(CSesData& ses, int type, const std::vector<CgJk::RoadWiden>& widens, double& left, double& right) {
    for (const auto& w : widens) {
        if (w.type != type || !QVOLD::ChainageOnFile(ses.m_calZh, w.startZh, w.endZh)) continue;
        left = w.left;
        right = w.right;
        for (bool side : {true, false}) {
            auto& blocks = ses.Blocks(side);
            if (blocks.empty() || !(blocks[0].width > 0)) continue;
            const double extra = side ? w.left : w.right;
            // The carriageway keeps its cross fall; the blocks beyond move with its edge.
            const double rise = blocks[0].height * extra / blocks[0].width;
            blocks[0].width += extra;
            for (auto& b : blocks) b.height += rise;
        }
        return true;
    }
    return false;
}

}  // namespace HDM

namespace ZDM {

// The reader's x, y and r become chainage, elevation and radius. For an unreadable file,
// m_readError holds whatever the reader put there.
bool CZdmSjgFile::Read(const CString& path) {
    m_points.clear();
    m_readError.Empty();
    std::vector<QVOLD::GradePoint> points;
    int badLine = 0;
    switch (QVOLD::ReadGradePoints(path, points, badLine, &m_readError)) {
    case QVOLD::ElevFileFault::kNone: break;
    case QVOLD::ElevFileFault::kUnreadable: return false;
    case QVOLD::ElevFileFault::kBadLine: m_readError = QVOLD::RoadFileLineFault(badLine, L"数据错误"); return false;
    }
    for (const QVOLD::GradePoint& p : points) m_points.push_back({p.x, p.y, p.r});
    std::stable_sort(m_points.begin(), m_points.end(), [](const Point& a, const Point& b) { return a.zh < b.zh; });
    // Fewer give no elevation anywhere.
    if (m_points.size() < 2) m_readError = L"少于两个高程点";
    return m_points.size() >= 2;
}

// Chainages outside the points' range, as ChainageOnFile judges it, give false. Ones within its
// tolerance are clamped onto the end point.
bool CZdmSjgFile::ZdmCalSjElev(double zh, double& elevation, bool withCurves) const {
    const size_t n = m_points.size();
    if (n < 2 || !QVOLD::ChainageOnFile(zh, m_points.front().zh, m_points.back().zh)) return false;
    zh = std::clamp(zh, m_points.front().zh, m_points.back().zh);
    size_t i = 0;
    while (i + 2 < n && zh > m_points[i + 1].zh) ++i;
    const Point& a = m_points[i];
    const Point& b = m_points[i + 1];
    // For example, with a at (100, 10), b at (200, 12) and zh 150, the elevation is 11. A
    // zero-length segment takes a's elevation.
    elevation = b.zh > a.zh ? a.elevation + (b.elevation - a.elevation) * (zh - a.zh) / (b.zh - a.zh) : a.elevation;
    if (!withCurves) return true;
    // A parabolic vertical curve of radius R at each inner grade point.
    for (size_t k = 1; k + 1 < n; ++k) {
        const Point& p = m_points[k - 1];
        const Point& v = m_points[k];
        const Point& q = m_points[k + 1];
        if (v.radius <= 0 || v.zh <= p.zh || q.zh <= v.zh) continue;
        const double g1 = (v.elevation - p.elevation) / (v.zh - p.zh);
        const double g2 = (q.elevation - v.elevation) / (q.zh - v.zh);
        // T is the tangent length R|g2-g1|/2. Inside it the correction d²/2R rises for a sag and
        // falls for a crest. For example, R 10000, g1 0.01 and g2 -0.02 give T 150 and -1.125 at
        // the grade point itself. The corrections of overlapping curves add.
        const double t = v.radius * std::fabs(g2 - g1) / 2.0;
        const double d = t - std::fabs(zh - v.zh);
        if (d > 0) elevation += (g2 > g1 ? 1.0 : -1.0) * d * d / (2.0 * v.radius);
    }
    return true;
}

}  // namespace ZDM
