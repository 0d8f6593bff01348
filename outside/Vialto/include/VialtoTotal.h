#pragma once
// The road's composite elevation file (*.gx, see README.md): design and
// natural ground elevations across the road at stations along it.
//
//   CVialtoTotal total;
//   double design = 0, natural = 0;
//   if (total.ReadVialtoTotalFile(path) && total.GetSjgZrg(zh, offset, design, natural)) ...

#include "CString.h"

#include <vector>

class CVialtoTotal {
public:
    CVialtoTotal();
    virtual ~CVialtoTotal();

    // Replaces the data with the file's; false, with no data kept, for a file
    // that cannot be read, has fewer than two stations, a short or
    // non-numeric line, a number beyond 1e7 in size, or chainages or offsets
    // out of order.
    bool ReadVialtoTotalFile(CString path);
    // Why the last ReadVialtoTotalFile answered false, for the user, with the
    // line where there is one ("第3行\"x\"不是数字"); empty after a read that
    // succeeded.
    CString GetReadError() const { return m_readError; }
    // The design and natural elevations at the chainage, offset (plan
    // distance from the centre line; either side alike) away from the centre
    // line. False, outputs unchanged, without data, for a chainage outside the
    // stations (0.001 allowed) or an offset beyond the road's half width there.
    bool GetSjgZrg(double zh, double offset, double& design, double& natural) const;

    // One station of the file: natural ground at ascending offsets.
    struct Station {
        double zh = 0;
        double centre = 0;     // design elevation on the centre line
        double crossFall = 0;  // per cent; the design rises by crossFall / 100 per metre away from the centre
        double halfWidth = 0;
        std::vector<double> offsets;
        std::vector<double> ground;
    };

private:
    std::vector<Station> m_stations;
    CString m_readError;
};
