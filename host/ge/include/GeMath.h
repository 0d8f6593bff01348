#pragma once

#include <cmath>

// Angle constants and helpers of the host layer. The package defines its own
// global `pi`, so ours stay in the namespace.
namespace cadhost {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kHalfPi = 0.5 * kPi;

// Brings an angle into [0, 2π). Rounding can land a tiny negative angle on 2π
// itself; that is folded back to 0 so the half-open range always holds.
inline double normalizeAngle(double angle) {
    double a = std::fmod(angle, kTwoPi);
    if (a < 0.0) a += kTwoPi;
    if (a >= kTwoPi) a = 0.0;
    return a;
}

// Whether a vector of this squared length is of unit length to its last bits,
// as dividing any vector by its length leaves it (within 3 ulps). Such a vector
// is its own normal: dividing it by its length again moves those bits in about
// one case of three, so a direction normalised on every reading of a drawing
// would change with each save.
inline bool isUnitToRounding(double lengthSqrd) { return std::fabs(lengthSqrd - 1.0) <= 1e-14; }

}  // namespace cadhost
