#include "Tin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {

struct Point {
    double x, y;
};

double cross(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// d lies inside the circle through the counter-clockwise triangle a, b, c.
bool inCircle(const Point& a, const Point& b, const Point& c, const Point& d) {
    const double ax = a.x - d.x, ay = a.y - d.y;
    const double bx = b.x - d.x, by = b.y - d.y;
    const double cx = c.x - d.x, cy = c.y - d.y;
    const double det = (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
                       (cx * cx + cy * cy) * (ax * by - bx * ay);
    return det > 0;
}

using Triangle = std::array<int, 3>;

// Bowyer-Watson over points already scaled into the unit square round the
// origin; the three points after them make the enclosing triangle, whose
// triangles are dropped at the end.
std::vector<Triangle> delaunay(std::vector<Point> points) {
    const int n = static_cast<int>(points.size());
    constexpr double kFar = 1e4;
    points.push_back({-kFar, -kFar});
    points.push_back({kFar, -kFar});
    points.push_back({0, kFar});
    std::vector<Triangle> triangles{{n, n + 1, n + 2}};
    for (int p = 0; p < n; ++p) {
        std::map<std::pair<int, int>, int> edges;  // the cavity's edges, with how often each is met
        std::vector<Triangle> kept;
        for (const Triangle& t : triangles) {
            if (!inCircle(points[t[0]], points[t[1]], points[t[2]], points[p])) {
                kept.push_back(t);
                continue;
            }
            for (int i = 0; i < 3; ++i) {
                const int a = t[i], b = t[(i + 1) % 3];
                ++edges[{std::min(a, b), std::max(a, b)}];
            }
        }
        // Each boundary edge met once becomes a triangle with the new point,
        // oriented counter-clockwise.
        for (const auto& [edge, count] : edges) {
            if (count != 1) continue;
            Triangle t{edge.first, edge.second, p};
            if (cross(points[t[0]], points[t[1]], points[t[2]]) < 0) std::swap(t[0], t[1]);
            kept.push_back(t);
        }
        triangles = std::move(kept);
    }
    std::vector<Triangle> inside;
    for (const Triangle& t : triangles)
        if (t[0] < n && t[1] < n && t[2] < n) inside.push_back(t);
    return inside;
}

}  // namespace

CQvTinBuildArg::CQvTinBuildArg() = default;
CQvTinBuildArg::~CQvTinBuildArg() = default;

Tin::Tin() = default;
Tin::~Tin() = default;

int Tin::Create(const AcGePoint3dArray& points, CQvTinBuildArg& arg, AcGeIntArray& triangles, int) {
    m_vertices.clear();
    m_triangles.clear();
    triangles.setLogicalLength(0);

    // Distinct plan points, the first of each kept, with their indexes.
    std::vector<int> source;
    for (int i = 0; i < points.length(); ++i) {
        const AcGePoint3d& p = points[i];
        const bool seen = std::any_of(source.begin(), source.end(), [&](int j) {
            return std::hypot(points[j].x - p.x, points[j].y - p.y) <= arg.m_mergeTolerance;
        });
        if (!seen) source.push_back(i);
    }
    if (source.size() < 3) return 0;

    // Scaled into the unit square round the origin, so that the tests keep
    // their precision wherever the survey lies.
    double minX = points[source[0]].x, maxX = minX, minY = points[source[0]].y, maxY = minY;
    for (int i : source) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    const double size = std::max(maxX - minX, maxY - minY);
    std::vector<Point> scaled;
    for (int i : source)
        scaled.push_back({(points[i].x - (minX + maxX) / 2) / size, (points[i].y - (minY + maxY) / 2) / size});
    const bool oneLine = std::all_of(scaled.begin() + 2, scaled.end(), [&](const Point& p) {
        return std::fabs(cross(scaled[0], scaled[1], p)) <= 1e-12;
    });
    if (oneLine) return 0;

    const std::vector<Triangle> found = delaunay(scaled);
    if (found.empty()) return 0;
    for (int i : source) m_vertices.push_back({points[i].x, points[i].y, points[i].z});
    for (const Triangle& t : found) {
        for (int k : t) {
            m_triangles.push_back(k);
            triangles.append(source[k]);
        }
    }
    return 1;
}

int Tin::GetElevation(double x, double y, double& z) const {
    z = 0;
    for (size_t t = 0; t < m_triangles.size(); t += 3) {
        const Vertex& a = m_vertices[m_triangles[t]];
        const Vertex& b = m_vertices[m_triangles[t + 1]];
        const Vertex& c = m_vertices[m_triangles[t + 2]];
        const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (area <= 0) continue;
        // Barycentric weights; a point on an edge or a vertex is inside, within
        // a rounding margin relative to the triangle's size.
        const double wa = ((b.x - x) * (c.y - y) - (b.y - y) * (c.x - x)) / area;
        const double wb = ((c.x - x) * (a.y - y) - (c.y - y) * (a.x - x)) / area;
        const double wc = 1.0 - wa - wb;
        constexpr double kMargin = -1e-9;
        if (wa < kMargin || wb < kMargin || wc < kMargin) continue;
        z = wa * a.z + wb * b.z + wc * c.z;
        return 1;
    }
    return 0;
}
