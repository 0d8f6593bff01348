/*
 * Arc angle helpers: the sweep between two angles, an angle's parameter on an arc, and the
 * circumcentre of three points.
 */
#include "ArcMath.h"

#include "GeMath.h"

#include <cmath>

namespace cadhost {

namespace {
// Angles closer than this to a full turn are a full turn.
constexpr double kAngleTol = 1e-12;
}  // namespace

double arcSweep(double startAng, double endAng) {
    const double sweep = endAng - startAng;
    if (std::fabs(sweep - kTwoPi) <= kAngleTol) return kTwoPi;
    if (sweep > 0.0 && sweep < kTwoPi) return sweep;
    // Past the checks above, the sweep is wrapped: 5π/3 to π/3 gives -4π/3, which wraps to 2π/3. A
    // wrap that lands within kAngleTol of 0 or 2π is a full circle.
    const double wrapped = normalizeAngle(sweep);
    return (wrapped <= kAngleTol || wrapped >= kTwoPi - kAngleTol) ? kTwoPi : wrapped;
}

double arcParam(double angle, double startAng, double endAng) {
    double param = startAng + normalizeAngle(angle - startAng);
    // An angle outside the arc moves before the start only when that is strictly nearer. Example:
    // start 0, end π/2 and angle -π/18 first become 35π/18; π/18 back to the start beats 35π/18 -
    // π/2, so the result is -π/18. Ties stay after the end.
    if (param > endAng && startAng + kTwoPi - param < param - endAng) param -= kTwoPi;
    return param;
}

bool circumcenter(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3, AcGePoint3d& center) {
    if (p1.isEqualTo(p2) || p1.isEqualTo(p3) || p2.isEqualTo(p3)) return false;
    const AcGeVector3d a = p2 - p1;
    const AcGeVector3d b = p3 - p1;
    if (a.isParallelTo(b)) return false;
    const AcGeVector3d n = a.crossProduct(b);
    // Example: (5,0,0), (0,5,0) and (-5,0,0) give n = (0,0,50). The sum is (-25000,0,0), divided
    // by 5000, and adding it to p1 gives the origin.
    center = p1 + (n.crossProduct(a) * b.lengthSqrd() + b.crossProduct(n) * a.lengthSqrd()) /
                      (2.0 * n.lengthSqrd());
    return true;
}

}  // namespace cadhost
