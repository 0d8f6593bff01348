/*
 * Holds the grade points of a design elevation file, each with chainage x, elevation y and the
 * value read as r, stored in z and used as a curve radius, and answers elevation and
 * vertical-curve questions about them. The constructor reads the file through GetBgs, sorts the
 * points and keeps whether at least two came out in m_ok. GetBgsData interpolates straight grade
 * lines between points. GetGrades feeds GetAngle, which feeds GetT, GetK and GetE; GetE then
 * drives GetRange, GetDeltaX and GetDeltaY for each interior point's curve. CalDeltaY joins
 * GetPosition and GetDeltaY to give the curve's correction at a chainage.
 */
#include "QvGxDesignElevFile.h"

#include "ElevFileLines.h"
#include "ElevFileRows.h"
#include "HostPath.h"
#include "TextFile.h"
#include "VIDora.h"

#include <algorithm>
#include <cmath>

CQvGxDesignElevFile::CQvGxDesignElevFile(const CString& path) : m_path(path) {
    // The file is sorted after reading, so points listed out of order still work; stable_sort
    // keeps equal points in file order.
    m_ok = GetBgs();
    std::stable_sort(m_data.begin(), m_data.end());
}

bool CQvGxDesignElevFile::GetBgs() {
    m_data.clear();
    std::vector<QVOLD::GradePoint> points;
    int badLine = 0;
    switch (QVOLD::ReadGradePoints(m_path, points, badLine)) {
    case QVOLD::ElevFileFault::kUnreadable: return false;
    // A malformed line is reported through RefuseElevFileLine, and the object is left with no
    // data.
    case QVOLD::ElevFileFault::kBadLine: RefuseElevFileLine(m_path, badLine); return false;
    case QVOLD::ElevFileFault::kNone: break;
    }
    for (const QVOLD::GradePoint& p : points) m_data.emplace_back(p.x, p.y, p.r);
    // No elevation comes out of fewer: every query would fail.
    return m_data.size() >= 2;
}

bool CQvGxDesignElevFile::GetBgsData(double x, tdfBgsData& out) const {
    const int n = static_cast<int>(m_data.size());
    // Chainages that ChainageOnFile rejects fail; the clamp then keeps x between the first and
    // last chainage.
    if (n < 2 || !QVOLD::ChainageOnFile(x, m_data.front().x, m_data.back().x)) return false;
    x = std::clamp(x, m_data.front().x, m_data.back().x);
    for (int i = 0; i + 1 < n; ++i) {
        const tdfBgsData& a = m_data[i];
        const tdfBgsData& b = m_data[i + 1];
        // Within kSameChainage of a point, that point is returned as it stands, radius included.
        if (std::fabs(x - a.x) < kSameChainage) {
            out = a;
            return true;
        }
        if (std::fabs(x - b.x) < kSameChainage) {
            out = b;
            return true;
        }
        if (a.x < x && x < b.x) {
            if (b.x - a.x <= 0) return false;
            // Interpolation gives radius 0: between (100, 10) and (200, 20), x = 150 gives (50*20
            // + 10*50)/100 = 15.
            out = tdfBgsData(x, ((x - a.x) * b.y + a.y * (b.x - x)) / (b.x - a.x), 0);
            return true;
        }
    }
    return false;
}

bool CQvGxDesignElevFile::GetBgsData(double x1, double x2, std::vector<tdfBgsData>& out) const {
    if (!m_ok) return false;
    // A range reaching beyond the data starts or ends at the end grade point
    // itself, so the line keeps its first and last points.
    const auto pointAt = [this](double x, tdfBgsData& point) {
        if (m_data.empty()) return false;
        if (x < m_data.front().x) point = m_data.front();
        else if (x > m_data.back().x) point = m_data.back();
        else return GetBgsData(x, point);
        return true;
    };
    LineBetween(m_data, x1, x2, pointAt, out);
    return true;
}

bool CQvGxDesignElevFile::GetBgsData(const std::vector<double>& chainages,
                                     std::vector<tdfBgsData>& out) const {
    tdfBgsData point;
    for (double x : chainages) {
        // Chainages that fail are dropped, so out can be shorter than chainages; out is not
        // cleared first.
        if (GetBgsData(x, point)) out.push_back(point);
    }
    return true;
}

bool CQvGxDesignElevFile::InsertBgsData(const tdfBgsData& point) {
    m_data.push_back(point);
    // Re-sorting keeps the indices used by the curve queries in sorted order, so an index taken
    // before an insert may now name another point.
    std::stable_sort(m_data.begin(), m_data.end());
    return true;
}

bool CQvGxDesignElevFile::WriteToElevFile() const {
    // Writes only over a file that already exists, one "(x y z)" line per point, each value
    // rounded to one decimal.
    if (m_data.empty() || !cadhost::fileExists(static_cast<LPCTSTR>(m_path))) return false;
    CString text;
    CString line;
    for (const tdfBgsData& p : m_data) {
        line.Format(L"(%.1f %.1f %.1f)\n", p.x, p.y, p.z);
        text += line;
    }
    return cadhost::writeTextFile(static_cast<LPCTSTR>(m_path), static_cast<LPCTSTR>(text));
}

bool CQvGxDesignElevFile::GetGrades(int i, double& g1, double& g2) const {
    const int n = static_cast<int>(m_data.size());
    // Only interior points, 1 to n-2, have a grade on each side.
    if (i < 1 || i > n - 2) return false;
    const tdfBgsData& prev = m_data[i - 1];
    const tdfBgsData& here = m_data[i];
    const tdfBgsData& next = m_data[i + 1];
    if (here.x - prev.x <= 0 || next.x - here.x <= 0) return false;
    g1 = (here.y - prev.y) / (here.x - prev.x);
    g2 = (next.y - here.y) / (next.x - here.x);
    // Grade points a hair apart give grades too steep to hold: no curve there.
    return std::isfinite(g1) && std::isfinite(g2);
}

bool CQvGxDesignElevFile::GetAngle(int i, double& a) const {
    double g1 = 0, g2 = 0;
    if (!GetGrades(i, g1, g2)) return false;
    // The angle comes from the grade difference: 0.02 followed by -0.01 gives atan(0.03), about
    // 0.03 rad, positive at a crest.
    a = std::atan(g1 - g2);
    return true;
}

bool CQvGxDesignElevFile::GetT(int i, double& t) const {
    double a = 0;
    if (!GetAngle(i, a)) return false;
    // Tangent length R·tan(a/2): R = 10000 and a = 0.03 give about 150.
    t = m_data[i].z * std::tan(a / 2);
    return true;
}

bool CQvGxDesignElevFile::GetK(int i, double& k) const {
    double a = 0;
    if (!GetAngle(i, a)) return false;
    // Arc length R·a, 300 for R = 10000 and a = 0.03.
    k = m_data[i].z * a;
    return true;
}

bool CQvGxDesignElevFile::GetE(int i, double& e) const {
    double a = 0;
    if (!GetAngle(i, a)) return false;
    // R(sec(a/2) - 1) is never negative, and the sign of a is copied onto it afterwards, so e is
    // positive at a crest and negative at a sag; R = 10000 and a = 0.03 give about 1.125.
    e = m_data[i].z * (1 / std::cos(a / 2) - 1);
    if (a < 0) e = -e;
    return true;
}

bool CQvGxDesignElevFile::GetR(int i, double& r) const {
    if (i < 0 || i >= static_cast<int>(m_data.size())) {
        r = kMissing;
        return false;
    }
    r = m_data[i].z;
    return true;
}

bool CQvGxDesignElevFile::GetRange(int i, double& from, double& to) const {
    double e = 0;
    if (!GetE(i, e)) return false;
    // h = sqrt(2R|e|): 10000 and 1.125 give 150, so the curve runs from x - 150 to x + 150.
    const double h = std::sqrt(2 * m_data[i].z * std::fabs(e));
    from = m_data[i].x - h;
    to = m_data[i].x + h;
    return true;
}

bool CQvGxDesignElevFile::GetDeltaX(int i, double& h) const {
    double e = 0;
    // A point without a curve, including either end point, gives 0 and still returns true;
    // GetPrevSuccLen depends on this.
    h = GetE(i, e) ? std::sqrt(2 * m_data[i].z * std::fabs(e)) : 0;
    return true;
}

bool CQvGxDesignElevFile::GetDeltaY(int i, double d, double& dy) const {
    double e = 0;
    if (!GetE(i, e)) return false;
    const double r = m_data[i].z;
    // b is how far inside the curve's end the offset d lies; at d = 0 with R = 10000 and e =
    // 1.125, b = 150 and dy = 150²/20000 = 1.125, which equals e.
    const double b = std::sqrt(2 * r * std::fabs(e)) - std::fabs(d);
    if (b <= 0) {
        dy = 0;
        return false;
    }
    dy = b * b / (2 * r);
    // A crest lowers the grade line, a sag raises it.
    if (e > 0) dy = -dy;
    return true;
}

bool CQvGxDesignElevFile::GetPrevSlp(int i, double& g) const {
    const int n = static_cast<int>(m_data.size());
    // The grade of the segment that ends at point i, so i runs from 1 to n-1.
    if (i < 1 || i > n - 1) return false;
    const double dx = m_data[i].x - m_data[i - 1].x;
    if (dx <= 0) return false;
    g = (m_data[i].y - m_data[i - 1].y) / dx;
    return true;
}

bool CQvGxDesignElevFile::GetSuccSlp(int i, double& g) const {
    const int n = static_cast<int>(m_data.size());
    // The grade of the segment that starts at point i, so i runs from 0 to n-2.
    if (i < 0 || i > n - 2) return false;
    const double dx = m_data[i + 1].x - m_data[i].x;
    if (dx <= 0) return false;
    g = (m_data[i + 1].y - m_data[i].y) / dx;
    return true;
}

bool CQvGxDesignElevFile::GetPrevSuccLen(int i, double& before, double& after) const {
    const int n = static_cast<int>(m_data.size());
    if (i < 1 || i > n - 2) {
        before = after = kMissing;
        return false;
    }
    double hPrev = 0, h = 0, hNext = 0;
    GetDeltaX(i - 1, hPrev);
    GetDeltaX(i, h);
    GetDeltaX(i + 1, hNext);
    // The straight length between curves is the gap to the neighbour less both curves'
    // half-lengths, and it is negative when the two curves overlap.
    before = m_data[i].x - m_data[i - 1].x - h - hPrev;
    after = m_data[i + 1].x - m_data[i].x - h - hNext;
    return true;
}

bool CQvGxDesignElevFile::GetPosition(double x, int& before, int& after) const {
    before = after = -1;
    const int n = static_cast<int>(m_data.size());
    if (n < 2 || !QVOLD::ChainageOnFile(x, m_data.front().x, m_data.back().x)) return false;
    x = std::clamp(x, m_data.front().x, m_data.back().x);
    for (int i = 0; i < n; ++i) {
        // An exact hit gives before == after == i.
        if (QV::IsDoubleEQ(x, m_data[i].x, kSameChainage)) {
            before = after = i;
            return true;
        }
    }
    for (int j = 0; j < n; ++j) {
        // The clamp and the exact-match loop keep x above the first point here, so j is at least
        // 1.
        if (x < m_data[j].x) {
            before = j - 1;
            after = j;
            return true;
        }
    }
    return false;  // only a chainage that is no number gets here
}

double CQvGxDesignElevFile::CalDeltaY(double x) const {
    int before = -1, after = -1;
    if (!GetPosition(x, before, after)) return 0;
    double dy = 0;
    // The point before is tried first and then the point after, each with the signed offset from
    // it; the result is 0 when neither curve reaches x.
    if (GetDeltaY(before, x - m_data[before].x, dy)) return dy;
    if (GetDeltaY(after, x - m_data[after].x, dy)) return dy;
    return 0;
}
