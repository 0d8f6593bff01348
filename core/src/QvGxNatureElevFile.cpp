/*
 * Holds a ground-line profile read from an elevation file as sorted rows of chainage x, elevation
 * y and an optional second elevation z, whose presence is recorded in step. It answers ground
 * elevations at chainages by linear interpolation. GetBgz fills m_data, the list and range queries
 * build on the single-chainage GetBgzData, and print writes the rows to the command line.
 */
#include "QvGxNatureElevFile.h"

#include "AcEdDisplay.h"
#include "ElevFileLines.h"
#include "ElevFileRows.h"
#include "VIDora.h"

#include <algorithm>
#include <cmath>

CQvGxNatureElevFile::CQvGxNatureElevFile(const CString& path) {
    GetBgz(path);
    std::stable_sort(m_data.begin(), m_data.end());
}

bool CQvGxNatureElevFile::GetBgz(const CString& path) {
    m_data.clear();
    std::vector<QVOLD::ElevFileRow> rows;
    int badLine = 0;
    switch (QVOLD::ReadElevFileRows(path, rows, badLine)) {
    case QVOLD::ElevFileFault::kUnreadable: return false;
    // A malformed line is reported but the read still counts as successful, and m_data stays
    // empty.
    case QVOLD::ElevFileFault::kBadLine: RefuseElevFileLine(path, badLine); return true;
    case QVOLD::ElevFileFault::kNone: break;
    }
    for (const QVOLD::ElevFileRow& row : rows) {
        const std::vector<double>& f = row.values;
        if (f.size() == 2 || QV::IsDoubleEQ(f[1], f[2], -1))
            m_data.emplace_back(f[0], f[1], kMissing, false);
        else
            m_data.emplace_back(f[0], f[1], f[2], true);
    }
    return true;
}

bool CQvGxNatureElevFile::GetBgzData(double x, tdfBgzData& out, bool clamp) const {
    const int n = static_cast<int>(m_data.size());
    if (n == 0) return false;
    if (n == 1) {
        // With clamp, a single point answers every chainage; without clamp, it answers none.
        if (!clamp) return false;
        out = m_data.front();
        return true;
    }
    if (!clamp && !QVOLD::ChainageOnFile(x, m_data.front().x, m_data.back().x)) return false;
    x = std::clamp(x, m_data.front().x, m_data.back().x);
    for (int i = 0; i + 1 < n; ++i) {
        const tdfBgzData& a = m_data[i];
        const tdfBgzData& b = m_data[i + 1];
        if (std::fabs(x - a.x) < kSameChainage) {
            out = a;
            // Two lines at one chainage are a step in the ground line too.
            if (!a.step && std::fabs(b.x - a.x) < kSameChainage) {
                out.z = b.y;
                out.step = true;
            }
            return true;
        }
        // A match on b is taken only for the last pair; any other b is met on the next pass as a,
        // where its step is seen.
        if (std::fabs(b.x - x) < kSameChainage && i + 1 == n - 1) {
            out = b;
            return true;
        }
        if (a.x < x && x < b.x) {
            if (b.x - a.x <= 0) return false;
            // The ground leaves a step point at its second elevation.
            const double leaving = a.step ? a.z : a.y;
            // Leaving a step at x 100 with elevations 10 and 12 towards (200, 20), x = 150 gives
            // (50*20 + 50*12)/100 = 16.
            out = tdfBgzData(x, ((x - a.x) * b.y + (b.x - x) * leaving) / (b.x - a.x), kMissing,
                             false);
            return true;
        }
    }
    return false;
}

bool CQvGxNatureElevFile::GetBgzData(double x1, double x2, std::vector<tdfBgzData>& out) const {
    if (m_data.empty()) return false;
    // Range queries clamp, so chainages beyond the ends take the end points' values.
    const auto pointAt = [this](double x, tdfBgzData& point) { return GetBgzData(x, point, true); };
    LineBetween(m_data, x1, x2, pointAt, out);
    return true;
}

bool CQvGxNatureElevFile::GetBgzData(const std::vector<double>& chainages,
                                     std::vector<tdfBgzData>& out, bool clamp) const {
    // This overload clears out first, unlike the design file's list overload.
    out.clear();
    tdfBgzData point;
    for (double x : chainages) {
        if (GetBgzData(x, point, clamp)) out.push_back(point);
    }
    return true;
}

void CQvGxNatureElevFile::print() const {
    const CString rule(L'=', 51);
    acutPrintf(L"\n%s", rule);
    for (const tdfBgzData& p : m_data) acutPrintf(L"\n(%g, %g, %g)", p.x, p.y, p.z);
    acutPrintf(L"\n%s", rule);
}
