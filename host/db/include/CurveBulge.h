#pragma once

#include <cmath>

// Bulge <-> arc conversions used by every polyline operation. A bulge is
// tan(sweep / 4) of the arc from a vertex to the next: positive when the arc
// turns counter-clockwise about the polyline's normal, negative clockwise,
// 0 for a straight segment; ±1 is a half circle.
namespace cadhost::curves {

// Bulges this small draw as straight lines: the arc's sagitta would be below
// 1e-12 of the chord.
inline constexpr double kStraightBulge = 1e-12;

inline double bulgeFromSweep(double signedSweep) { return std::tan(signedSweep / 4.0); }
inline double sweepFromBulge(double bulge) { return 4.0 * std::atan(bulge); }
inline bool isStraightBulge(double bulge) { return std::fabs(bulge) < kStraightBulge; }

// Radius of the arc a bulge puts on a chord of the given length.
inline double radiusFromBulge(double chord, double bulge) {
    const double halfSweep = std::fabs(sweepFromBulge(bulge)) / 2.0;
    return chord / (2.0 * std::sin(halfSweep));
}

// Bulge of the part [from, to] (fractions of the sweep, 0..1) of an arc with
// bulge `bulge`: the sweep shrinks in proportion, the sense stays.
inline double partialBulge(double bulge, double from, double to) {
    return bulgeFromSweep(sweepFromBulge(bulge) * (to - from));
}

}  // namespace cadhost::curves
