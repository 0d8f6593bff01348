/*
 * Splits one profile's data into sheets between successive cut chainages, taken either from given
 * cut lines or laid out at a regular sheet length. Each sheet gets the pipe segments and the
 * natural and design elevation lines of its range, widened by dOverlap at both ends. The
 * calculation sample arrays are copied to each sheet whole. The drawing direction (nDrawDir 1:
 * chainage grows) decides what lies before a chainage in every clip, and the pub and ct parameters
 * come from GetDmCtData.
 */
#include "DmDivide.h"

#include "AcEdDisplay.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DmSampling.h"
#include "Vemk.h"

#include <algorithm>
#include <cmath>

namespace {

bool forward() { return GetDmCtData()->GetPubParam()->nDrawDir == 1; }
// a lies before b in the drawing direction.
bool precedes(double a, double b) { return forward() ? a < b : a > b; }

// The cut's elevation is linear between the neighbours only when both have one; otherwise the cut
// keeps its default elevation.
template <class Point>
Point interpolated(const Point& previous, const Point& point, double zh) {
    Point cut;
    cut.dZh = zh;
    if (previous.dElev != kDmNoValue && point.dElev != kDmNoValue)
        cut.dElev = Vemk::LineNC(previous.dZh, previous.dElev, point.dZh, point.dElev, zh);
    return cut;
}

template <class Set>
bool clipLinesAtZh(const Set& source, double zh, bool keepBefore, Set& out) {
    using Line = typename Set::Line;
    out.vecLines.clear();
    bool started = false;  // not keepBefore: the first crossing was met
    for (const Line& line : source.vecLines) {
        Line taken;
        bool endedEarly = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (keepBefore) {
                if (!precedes(zh, line[i].dZh)) {
                    taken.push_back(line[i]);
                    continue;
                }
                if (i > 0) taken.push_back(interpolated(line[i - 1], line[i], zh));
                // Set only when points remain after the crossing; a line ending at the crossing
                // lets later lines still be examined.
                endedEarly = i + 1 < line.size();
                break;
            }
            if (!precedes(line[i].dZh, zh)) {
                if (!started && i > 0) taken.push_back(interpolated(line[i - 1], line[i], zh));
                started = true;
                taken.push_back(line[i]);
            } else if (started) {
                taken.push_back(line[i]);
            }
        }
        if (!taken.empty()) out.vecLines.push_back(taken);
        if (endedEarly) break;
    }
    return out.GetSize() > 0;
}

// The start cut runs first, and the end cut works on its result.
template <class Set>
bool clipSet(const Set& source, double startZh, double endZh, Set& out) {
    Set afterStart;
    clipLinesAtZh(source, startZh, false, afterStart);
    return clipLinesAtZh(afterStart, endZh, true, out);
}

// Returns false so that a caller can return its result directly.
bool tooManySheets() {
    acutPrintf(L"\n图幅数超过%d幅，请加大单幅桩号数!", kMaxDmSheets);
    return false;
}

}  // namespace

bool CDivideDm::Divide(std::vector<stuDmData>& sheets) {
    sheets.clear();
    std::vector<stuDmCutLine> cuts;
    // Copied, so reversing never changes the caller's cut lines.
    if (m_pCutLines) cuts = *m_pCutLines;
    if (!m_pDmData) return false;
    const stuDmPubParam& pub = *GetDmCtData()->GetPubParam();
    const stuDmCtParam& ct = *GetDmCtData()->GetCtParam();

    const double start = CDmCalc::GetDmStartZh(*m_pDmData);
    const double length = CDmCalc::GetDmZhLength(*m_pDmData);
    if (start == kDmNoValue || length == kDmNoValue) return false;
    const double s = pub.nDrawDir == 1 ? 1 : -1;
    const double end = start + s * length;

    // Given cut lines are used as they stand, reversed when nDrawDir is 0.
    if (ct.bCutByLines != 0 || pub.bNoDivide) {
        if (pub.nDrawDir == 0) std::reverse(cuts.begin(), cuts.end());
    } else {
        const double sheetLength = ct.dSheetZhLength;
        if (sheetLength <= 0) {
            acutPrintf(L"单幅桩号数参数小于或等于0");
            return false;
        }
        // Said before a single cut is made: a tiny sheet length makes no end of them.
        if (!(length / sheetLength <= kMaxDmSheets)) return tooManySheets();
        cuts.clear();
        double last = end;
        // Forward, start 100, length 250, sheet 100: cuts fall at 100, 200 and 300, then the end
        // 350 is added when dOverlap is below the 50 left over. A zero length makes no cuts and
        // fails below.
        if (length > 0) {
            for (int k = 0;; ++k) {
                last = start + s * k * sheetLength;
                cuts.push_back({last, AcGePoint3d()});
                if (!((k + 1) * sheetLength < length)) break;
            }
        }
        if (std::fabs(last - end) > ct.dOverlap) cuts.push_back({end, AcGePoint3d()});
    }
    if (cuts.size() < 2) {
        acutPrintf(L"裁图线数目太少");
        return false;
    }
    if (cuts.size() - 1 > static_cast<std::size_t>(kMaxDmSheets)) return tooManySheets();

    for (std::size_t j = 1; j < cuts.size(); ++j) {
        // Esc ends the division with false, leaving the sheets made so far in sheets.
        if (!Vemk::PrintProcessAndCheckEcs(L"裁剪断面数据...", 1)) return false;
        stuDmData sheet;
        // Pairs that MakeSheet rejects are skipped, so there can be fewer sheets than pairs.
        if (MakeSheet(cuts[j - 1].dZh, cuts[j].dZh, *m_pDmData, sheet)) sheets.push_back(sheet);
    }
    return !sheets.empty();
}

// Rejects a pair lying within dOverlap of each other, or one running against the drawing
// direction, such as nDrawDir 1 with endZh below startZh.
bool MakeSheet(double startZh, double endZh, const stuDmData& source, stuDmData& sheet) {
    if (std::fabs(startZh - endZh) <= GetDmCtData()->GetCtParam()->dOverlap) return false;
    if ((endZh - startZh > 0 ? 1 : 0) != GetDmCtData()->GetPubParam()->nDrawDir) return false;
    const CCutData cut(&source, startZh, endZh, true);
    cut.ClipGxs(sheet);
    cut.ClipNatureSet(sheet.setNature);
    cut.ClipDesignSet(sheet.setDesign);
    sheet.vecNatureCalc = source.vecNatureCalc;
    sheet.vecDesignCalc = source.vecDesignCalc;
    sheet.vecGdLong = source.vecGdLong;
    return true;
}

// With widen, each end moves outward by dOverlap along the drawing: forward 100 to 200 with
// overlap 5 becomes 95 to 205, and backward 200 to 100 becomes 205 to 95.
CCutData::CCutData(const stuDmData* source, double startZh, double endZh, bool widen)
    : m_pDmData(source), m_dStartZh(startZh), m_dEndZh(endZh) {
    if (!widen) return;
    const double shift = (forward() ? 1 : -1) * GetDmCtData()->GetCtParam()->dOverlap;
    m_dStartZh -= shift;
    m_dEndZh += shift;
}

bool CCutData::ClipGxs(stuDmData& sheet) const {
    stuDmData afterStart;
    ClipGxsAtZh(*m_pDmData, m_dStartZh, false, afterStart);
    ClipGxsAtZh(afterStart, m_dEndZh, true, sheet);
    if (sheet.vecGx.empty()) return false;
    // Whole segments were kept: the sheet's ends cut into its first and
    // last one.
    if (!sheet.vecGx.front().vecGd.empty()) {
        CDmGd& first = sheet.vecGx.front().vecGd.front();
        // Set only when the kept segment starts before the sheet.
        if (precedes(first.GetStartJd()->dZh, m_dStartZh)) first.dClipStartZh = m_dStartZh;
    }
    if (!sheet.vecGx.back().vecGd.empty()) {
        CDmGd& last = sheet.vecGx.back().vecGd.back();
        if (precedes(m_dEndZh, last.GetEndJd()->dZh)) last.dClipEndZh = m_dEndZh;
    }
    return true;
}

bool CCutData::ClipNatureSet(CNatureElevSet& out) const {
    return clipSet(m_pDmData->setNature, m_dStartZh, m_dEndZh, out);
}

bool CCutData::ClipDesignSet(CDesignElevSet& out) const {
    return clipSet(m_pDmData->setDesign, m_dStartZh, m_dEndZh, out);
}

// Keeping before, segments are taken up to the one whose end reaches zh (within 1e-6), and later
// pipes are dropped. Keeping after, segments are taken from the first one whose end reaches zh
// onward, across all later pipes. Forward segments 0-50, 50-100 and 100-150 cut after 50 keep all
// three, including the first, which ends exactly there.
bool ClipGxsAtZh(const stuDmData& source, double zh, bool keepBefore, stuDmData& out) {
    out.vecGx.clear();
    const bool ascending = forward();
    bool found = false;  // not keepBefore: the first segment reaching zh was met
    for (const CDmGx& gx : source.vecGx) {
        std::vector<CDmGd> chosen;
        bool stoppedEarly = false;
        for (std::size_t i = 0; i < gx.vecGd.size(); ++i) {
            const CDmGd& gd = gx.vecGd[i];
            const double start = gd.GetStartJd()->dZh;
            const double end = gd.GetEndJd()->dZh;
            if (keepBefore) {
                if (ascending ? zh >= start - 1e-6 : zh <= start + 1e-6) chosen.push_back(gd);
                if (ascending ? zh <= end + 1e-6 : zh >= end - 1e-6) {
                    stoppedEarly = i + 1 < gx.vecGd.size();
                    break;
                }
            } else {
                if (ascending ? zh <= end : zh >= end) found = true;
                if (found) chosen.push_back(gd);
            }
        }
        if (!chosen.empty()) {
            CDmGx pipe;
            MakeGxPipeFromGds(chosen, pipe);
            out.vecGx.push_back(pipe);
        }
        if (stoppedEarly) break;
    }
    return !out.vecGx.empty();
}

bool ClipNatureLinesAtZh(const CNatureElevSet& source, double zh, bool keepBefore, CNatureElevSet& out) {
    return clipLinesAtZh(source, zh, keepBefore, out);
}

bool ClipDesignLinesAtZh(const CDesignElevSet& source, double zh, bool keepBefore, CDesignElevSet& out) {
    return clipLinesAtZh(source, zh, keepBefore, out);
}
