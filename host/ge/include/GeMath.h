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

}  // namespace cadhost
