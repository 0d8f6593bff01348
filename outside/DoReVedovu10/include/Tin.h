#pragma once
// The terrain kernel: a triangulated terrain model over survey points (see
// README.md), and the elevation on it at a plan point.
//
//   Tin tin;
//   CQvTinBuildArg arg;
//   AcGeIntArray triangles;
//   if (!tin.Create(points, arg, triangles, 0)) return;   // too few points, or all on one line
//   double z = 0;
//   if (tin.GetElevation(x, y, z)) use(z);                 // inside the model

#include "AcGeArrays.h"

#include <vector>

// How a model is built.
class CQvTinBuildArg {
public:
    CQvTinBuildArg();
    virtual ~CQvTinBuildArg();

    // Points closer than this in plan are one point: the first one given.
    double m_mergeTolerance = 1e-6;
};

class Tin {
public:
    Tin();
    virtual ~Tin();
    Tin(const Tin&) = delete;
    Tin& operator=(const Tin&) = delete;

    // The Delaunay triangulation of the points' plan positions, each point at
    // its Z; later duplicates are dropped. triangles receives three indexes
    // into points per triangle, counter-clockwise. Nonzero when built; 0,
    // with no model and no triangles, for fewer than three distinct points or
    // when all lie on one line. flags: 0 (no other is defined).
    virtual int Create(const AcGePoint3dArray& points, CQvTinBuildArg& arg, AcGeIntArray& triangles, int flags);
    // The height of the model's surface at the plan point: on the plane of
    // the triangle holding it (its edges and vertices included). 0 with z = 0
    // outside the model (or without one).
    virtual int GetElevation(double x, double y, double& z) const;

private:
    struct Vertex {
        double x, y, z;
    };
    std::vector<Vertex> m_vertices;
    std::vector<int> m_triangles;  // three indexes into m_vertices each
};
