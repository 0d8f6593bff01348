#pragma once
// Small numeric helpers of the route plug-ins.

// y on the line through (x1, y1) and (x2, y2) at x; y1 when |x1 - x2| <
// 0.00001, so that a zero-length duct bank gives every point its start
// elevation instead of dividing by nothing.
double LineInterp(double x1, double y1, double x2, double y2, double x);

// The distance of two points in plan: their Z is left out.
double PlanDistance(const double first[3], const double second[3]);
