#pragma once

#include "CurveSegment.h"

#include <cstddef>
#include <utility>
#include <vector>

class AcGePlane;

namespace cadhost::curves {

// A curve as a chain of line and arc segments, with the parameters the host
// gives each kind of curve:
//   line, ray, xline   the distance from the start (base) point;
//   arc, circle        the angle in the entity's own coordinate system;
//   polylines          the vertex index: segment i runs from i to i + 1.
// Points count as on the curve within `tolerance()`: 1e-6 of the curve's size
// (the larger side of its box), and never below the global equal-point
// tolerance. Queries never allocate; the lengths are summed once when the
// path is built.
class Path {
public:
    enum class ParamKind { kVertexIndex, kLength, kAngle };

    Path() = default;

    // `normal` is the plane a line offsets in.
    static Path line(const AcGePoint3d& from, const AcGePoint3d& to,
                     const AcGeVector3d& normal = AcGeVector3d(0.0, 0.0, 1.0));
    // `direction` need not be unit; parameters measure along it in length units.
    static Path ray(const AcGePoint3d& base, const AcGeVector3d& direction);
    static Path xline(const AcGePoint3d& base, const AcGeVector3d& direction);
    // Angles in the coordinate system of `normal` (arbitrary-axis rule);
    // `endAngle` at or before `startAngle` wraps round once.
    static Path arc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                    double startAngle, double endAngle);
    static Path circle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    // Vertices in world coordinates on a plane of `normal`; bulges[i] belongs to
    // the segment leaving vertex i (null for none). Fewer than two vertices
    // give an empty path.
    static Path polyline(const AcGePoint3d* points, const double* bulges, std::size_t count,
                         bool closed, const AcGeVector3d& normal);
    // Assembles a path from ready segments, parameterised by segment index.
    static Path fromSegments(std::vector<Segment> segments, bool closed,
                             const AcGeVector3d& normal);

    bool isEmpty() const { return mSegments.empty(); }
    bool isClosed() const { return mClosed; }
    bool isBounded() const { return !mOpenStart && !mOpenEnd; }
    ParamKind paramKind() const { return mParamKind; }
    const std::vector<Segment>& segments() const { return mSegments; }
    // The plane's normal for planar curves (lines: the one they were given).
    const AcGeVector3d& normal() const { return mNormal; }
    double tolerance() const { return mTolerance; }
    double length() const { return mCumulative.empty() ? 0.0 : mCumulative.back(); }

    double startParam() const;
    double endParam() const;  // infinite for rays and xlines
    AcGePoint3d startPoint() const;
    AcGePoint3d endPoint() const;

    // All fail outside the curve's range (beyond a rounding slack for
    // parameters and `tolerance()` for distances and points).
    bool pointAtParam(double param, AcGePoint3d& point) const;
    bool paramAtPoint(const AcGePoint3d& point, double& param) const;
    bool distAtParam(double param, double& dist) const;
    // A distance exactly at a vertex gives that vertex's parameter, not the end
    // of a zero-length segment after it.
    bool paramAtDist(double dist, double& param) const;
    bool pointAtDist(double dist, AcGePoint3d& point) const;
    bool distAtPoint(const AcGePoint3d& point, double& dist) const;
    // Derivatives by the parameter. At a polyline vertex: of the segment that
    // starts there; at the end: of the last segment.
    bool firstDeriv(double param, AcGeVector3d& deriv) const;
    bool secondDeriv(double param, AcGeVector3d& deriv) const;

    // Nearest point; `extend` lets an open curve run on past its ends (the
    // first and last segments extended; an arc becomes its circle).
    AcGePoint3d closestPoint(const AcGePoint3d& point, bool extend, double* param = nullptr) const;
    // Nearest point as seen along `direction`: the point of the curve whose
    // projection on a plane across `direction` is nearest to the point's.
    bool closestPointAlong(const AcGePoint3d& point, const AcGeVector3d& direction, bool extend,
                           AcGePoint3d& closest) const;

    // Box of the whole curve; false for empty and unbounded paths.
    bool extents(AcGePoint3d& lo, AcGePoint3d& hi) const;
    // False (path unchanged) when an arc would stop being circular.
    bool transformBy(const AcGeMatrix3d& m);
    // Projections onto a plane; false when an arc would become an ellipse, the
    // direction runs parallel to the plane, or the whole curve collapses.
    bool orthoProjected(const AcGePlane& plane, Path& result) const;
    bool projected(const AcGePlane& plane, const AcGeVector3d& direction, Path& result) const;

    // Area enclosed by the curve closed with a straight line, in its plane.
    double area() const;

    // Where parameter `param` falls: segment `index` at arc length `s`. At a
    // vertex the following segment is chosen, or with `atEnd` the preceding one.
    bool locate(double param, std::size_t& index, double& s, bool atEnd = false) const;
    double paramAt(std::size_t index, double s) const;
    // Whether a segment's end may extend when the curve is extended (the first
    // and last real segments of an open curve; rays and xlines always).
    bool extendsBack(std::size_t index, bool extend) const;
    bool extendsForward(std::size_t index, bool extend) const;

    // Pieces of a split at the given parameters, in curve order, as parameter
    // ranges. Parameters off the curve or at the ends of an open curve are
    // ignored; on a closed curve the last piece runs round through the start.
    // No usable parameter gives one piece: the whole curve.
    std::vector<std::pair<double, double>> splitRanges(std::vector<double> params) const;
    // One piece of a walk from `from` to `to` through one segment: its index
    // and the arc lengths it covers.
    struct Span {
        std::size_t index;
        double s0;
        double s1;
    };
    // The segment parts from `from` to `to` (round through the start on a
    // closed curve when `to` < `from`).
    std::vector<Span> spans(double from, double to) const;
    // The piece between two parameters as a path of its own, with the
    // parameters its kind of curve has (an arc keeps its angles).
    Path subPath(double from, double to) const;

private:
    void finish();
    AcGePoint3d nearest(const AcGePoint3d& point, bool extend, std::size_t& index, double& s) const;
    double paramSlack() const;

    std::vector<Segment> mSegments;
    std::vector<double> mCumulative;  // length before segment i; one more entry than segments
    ParamKind mParamKind = ParamKind::kVertexIndex;
    double mParamBase = 0.0;  // kAngle: the start angle
    AcGeVector3d mNormal{0.0, 0.0, 1.0};
    bool mClosed = false;
    bool mOpenStart = false;
    bool mOpenEnd = false;
    std::size_t mFirstReal = 0;  // first and last segments of non-zero length
    std::size_t mLastReal = 0;
    double mTolerance = 0.0;
};

}  // namespace cadhost::curves
