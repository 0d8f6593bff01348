#pragma once

#include "AcGePoint3d.h"

// Points of the host's C interface: three doubles, indexed by X, Y, Z.
using ads_real = double;
using ads_point = ads_real[3];
using ads_pointp = ads_real*;

enum { X = 0, Y = 1, Z = 2 };

inline AcGePoint3d asPnt3d(const double* p) { return {p[X], p[Y], p[Z]}; }
inline AcGePoint2d asPnt2d(const double* p) { return {p[X], p[Y]}; }
inline AcGeVector3d asVec3d(const double* p) { return {p[X], p[Y], p[Z]}; }
static_assert(sizeof(AcGePoint3d) == 3 * sizeof(double) && sizeof(AcGeVector3d) == 3 * sizeof(double));

// Points and vectors are three contiguous doubles; as in the host, the
// pointer is writable even from a const object, for C functions that take a
// plain ads_point.
inline double* asDblArray(const AcGePoint3d& p) { return const_cast<double*>(&p.x); }
inline double* asDblArray(const AcGeVector3d& v) { return const_cast<double*>(&v.x); }
inline double* asDblArray(const AcGePoint2d& p) { return const_cast<double*>(&p.x); }

// Plan angle of the direction p1 -> p2 (Z ignored), in [0, 2π).
ads_real acutAngle(const ads_point p1, const ads_point p2);
// The point `dist` away from `p` in the plan direction `angle`; Z is kept.
void acutPolar(const ads_point p, ads_real angle, ads_real dist, ads_point result);
// Distance in space.
ads_real acutDistance(const ads_point p1, const ads_point p2);
