#pragma once
// Interpolation in a profile's sample lists: ground elevations at a
// chainage from the natural and design calculation samples, and the
// pipe-length samples of a chainage window. The lists are borrowed and may
// run in either chainage order (told by their first two samples). Each
// ground list keeps the index of its last answer, so that a walk over
// rising chainages does not start again from the first sample.
//
//   CSectionCalc calc(&data.vecNatureCalc, &data.vecDesignCalc, &data.vecGdLong);
//   double elev = calc.GetNatureElevAtZh(120.0);  // kDmNoValue when none

#include "DmSamples.h"

#include <vector>

class CSectionCalc {
public:
    // Null lists count as empty.
    CSectionCalc(const std::vector<stuDmNeBgPt>* nature, const std::vector<stuDmDeBgPt>* design,
                 const std::vector<stuDmGdLong>* gdLongs)
        : m_pNature(nature), m_pDesign(design), m_pGdLongs(gdLongs) {}
    virtual ~CSectionCalc() = default;

    // No value before the first sample, beyond the last, with fewer than two
    // samples or where a neighbour has none.
    double GetNatureElevAtZh(double zh);
    double GetDesignElevAtZh(double zh);

    // Appends the pipe-length samples of the window between the chainages
    // (given in either order): with inclusive, those at its ends too; 0
    // with fewer than two samples, else 1.
    int GetGdLongs(double zh1, double zh2, bool inclusive, std::vector<stuDmGdLong>& out) const;

private:
    struct Cache {
        int nIndex = -999999999;
        double dZh = kDmNoValue;
    };
    template <class Point>
    static double ElevAtZh(const std::vector<Point>* samples, Cache& cache, double zh);

    const std::vector<stuDmNeBgPt>* m_pNature;
    const std::vector<stuDmDeBgPt>* m_pDesign;
    const std::vector<stuDmGdLong>* m_pGdLongs;
    Cache m_natureCache;
    Cache m_designCache;
};
