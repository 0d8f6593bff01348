/*
 * Looks up nature and design elevations at a chainage by interpolating their sample lists, and
 * cuts the pipe-length list between two chainages. Each list may be ascending or descending; the
 * first two samples decide which, and beyond() compares in that order. ElevAtZh keeps a per-list
 * cache of the last bracketing index, so queries that move forward along the list resume there
 * instead of rescanning from the start.
 */
#include "DmSectionCalc.h"

#include "Vemk.h"

#include <cmath>
#include <utility>

namespace {

bool valid(double value) { return Vemk::IsValidData(value) != 0; }

// True when a lies beyond b in the list's order.
bool beyond(double a, double b, bool ascending) { return ascending ? a > b : a < b; }

}  // namespace

template <class Point>
double CSectionCalc::ElevAtZh(const std::vector<Point>* samples, Cache& cache, double zh) {
    // A null list or one of fewer than two samples has no order and gives no value.
    if (!samples || samples->size() < 2) return kDmNoValue;
    const std::vector<Point>& s = *samples;
    const bool ascending = s[1].dZh > s[0].dZh;
    const int size = static_cast<int>(s.size());

    int i = 0;
    // Resumes from the cache only when the cached chainage does not lie past zh. A query that goes
    // back restarts at index 0.
    if (cache.nIndex >= 0 && cache.nIndex < size && valid(cache.dZh) && !beyond(cache.dZh, zh, ascending))
        i = cache.nIndex;
    for (; i < size; ++i) {
        if (std::fabs(s[i].dZh - zh) < 0.001) {
            cache = {i, s[i].dZh};
            // Within 0.001 of a sample, DmSampleAtJump chooses which of the coinciding samples at
            // a jump gives the elevation.
            return s[DmSampleAtJump(s, static_cast<std::size_t>(i), 0.001)].dElev;
        }
        if (!beyond(s[i].dZh, zh, ascending)) continue;
        if (i == 0) {
            cache = {0, s[0].dZh};
            return kDmNoValue;  // before the first sample
        }
        const Point& a = s[i - 1];
        const Point& b = s[i];
        cache = {i - 1, a.dZh};
        // If either bracketing elevation is missing, the result is no value rather than an
        // interpolation.
        if (!valid(a.dElev) || !valid(b.dElev)) return kDmNoValue;
        if (a.dElev == b.dElev) return a.dElev;
        return Vemk::LineNC(a.dZh, a.dElev, b.dZh, b.dElev, zh);
    }
    return kDmNoValue;
}

double CSectionCalc::GetNatureElevAtZh(double zh) { return ElevAtZh(m_pNature, m_natureCache, zh); }

double CSectionCalc::GetDesignElevAtZh(double zh) { return ElevAtZh(m_pDesign, m_designCache, zh); }

int CSectionCalc::GetGdLongs(double zh1, double zh2, bool inclusive, std::vector<stuDmGdLong>& out) const {
    if (!m_pGdLongs || m_pGdLongs->size() < 2) return 0;
    const std::vector<stuDmGdLong>& s = *m_pGdLongs;
    const bool ascending = s[1].dZh > s[0].dZh;
    // Swapped so that zh1 comes first in the list's order.
    if (beyond(zh1, zh2, ascending)) std::swap(zh1, zh2);
    // The far end's tolerance differs by order; descending lists are more
    // forgiving there.
    const double sign = ascending ? 1 : -1;
    const double farTol = ascending ? 0.00001 : 0.0001;
    for (const stuDmGdLong& sample : s) {
        if (inclusive) {
            if (beyond(sample.dZh, zh2 + sign * farTol, ascending)) break;
            // Inclusive mode takes samples from just before zh1 to just past zh2. Exclusive mode
            // takes only samples lying strictly inside by the tolerances.
            if (beyond(sample.dZh, zh1 - sign * 0.0001, ascending)) out.push_back(sample);
        } else {
            if (!beyond(zh2 - sign * farTol, sample.dZh, ascending)) break;
            if (beyond(sample.dZh, zh1 + sign * 0.0001, ascending)) out.push_back(sample);
        }
    }
    // Returns 1 whenever the list has two samples, even if nothing matched. out is appended to,
    // not cleared.
    return 1;
}
