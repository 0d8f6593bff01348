/*
 * Angle, polar offset and distance for ads_point triples. They use the same angle normalization
 * and AcGePoint3d distance as the geometry classes.
 */
#include "AdsPoint.h"

#include "GeMath.h"

#include <cmath>

ads_real acutAngle(const ads_point p1, const ads_point p2) {
    return cadhost::normalizeAngle(std::atan2(p2[Y] - p1[Y], p2[X] - p1[X]));
}

void acutPolar(const ads_point p, ads_real angle, ads_real dist, ads_point result) {
    // `result` may be `p` itself.
    const double x = p[X] + dist * std::cos(angle);
    const double y = p[Y] + dist * std::sin(angle);
    const double z = p[Z];
    // All three coordinates were read above, so these writes leave the inputs intact even when
    // result is p.
    result[X] = x;
    result[Y] = y;
    result[Z] = z;
}

ads_real acutDistance(const ads_point p1, const ads_point p2) {
    return asPnt3d(p1).distanceTo(asPnt3d(p2));
}
