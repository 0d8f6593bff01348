#pragma once
// A street-grid cable network in the package's own data form, for the
// whole-drawing benchmarks: n × n junctions 200 m apart, every street edge
// four 50 m routes (two-vertex polylines defined as duct banks along X and
// shallow trenches along Y), a well at every junction and every route end
// (the block of the kind its routes give, tagged as a well, numbered per
// kind in its xdata and its "BH" attribute). Junction (i, j) lies at
// (200·i, 200·j); the drawing has 8·n·(n − 1) routes.

#include <string>

namespace streetgrid {

inline constexpr double kJunctionSpacing = 200.0;
inline constexpr int kRoutesPerEdge = 4;

// Routes of the grid of n × n junctions.
inline long routeCount(int n) { return 2L * kRoutesPerEdge * n * (n - 1); }

// Writes the network of n × n junctions (n ≥ 2) as DXF. Reads the well
// blocks and the route specifications of the installation (VEMK_HOME).
// False with a message on stderr when it cannot.
bool writeStreetGrid(int n, const std::string& path);

}  // namespace streetgrid
