/*
 * Records what an entity draws as DrawnPrimitive values in world coordinates, then outline turns
 * them into line segments. Each primitive takes the color and layer current when it is added, and
 * its points go through the top of a stack of composed model transforms, so pushes and pops must
 * pair around the drawing they cover. Text is kept as the four corners of an estimated box, and
 * arcs and circles as center, axes and sweep, which outline cuts into chords.
 */
#include "RecordingWorldDraw.h"

#include <algorithm>
#include <cmath>

#include "GeMath.h"

namespace cadhost {

namespace {
// The text box: ASCII characters 0.6 x height wide, others 1.0 x height, times the width factor.
double textWidth(std::wstring_view text, double height, double widthFactor) {
    double units = 0.0;
    // ASCII characters count 0.6 and others 1.0, so "AB" at height 2 is 2.4 wide; a width factor
    // of zero or less counts as 1.
    for (wchar_t c : text) units += c < 128 ? 0.6 : 1.0;
    return units * height * (widthFactor > 0.0 ? widthFactor : 1.0);
}

void addArcChords(const DrawnPrimitive& arc, double chordAngle,
                  std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& segments) {
    // A zero start vector takes some perpendicular to the normal; y turns x a quarter turn about
    // the normal, so the sweep runs counterclockwise about it.
    AcGeVector3d x = arc.startVector.isZeroLength() ? arc.normal.perpVector() : arc.startVector;
    x = x.normal() * arc.radius;
    AcGeVector3d y = arc.normal.normal().crossProduct(x);
    // Circles always go a full turn.
    double sweep = arc.kind == DrawnPrimitive::Circle ? kTwoPi : arc.sweep;
    // A sweep or chord angle of no number, or more chords than would ever
    // show, make a bounded count.
    constexpr double kMaxChords = 1 << 16;
    // A sweep of π at a chord angle of π/8 gives 8 chords; a chord angle of zero gives infinity
    // and so one chord; more than 65536 chords are capped.
    const double chords = std::ceil(std::fabs(sweep) / chordAngle);
    const int steps = std::isfinite(chords) ? static_cast<int>(std::clamp(chords, 1.0, kMaxChords)) : 1;
    AcGePoint3d previous = arc.center + x;
    for (int i = 1; i <= steps; ++i) {
        double a = sweep * i / steps;
        // The last point falls at the exact end of the sweep, since a is the full sweep there.
        AcGePoint3d next = arc.center + x * std::cos(a) + y * std::sin(a);
        segments.emplace_back(previous, next);
        previous = next;
    }
}
}  // namespace

void RecordingWorldDraw::clear() {
    mPrimitives.clear();
    mTransforms.clear();
    mColor = 256;
}

DrawnPrimitive& RecordingWorldDraw::add(DrawnPrimitive::Kind kind) const {
    DrawnPrimitive& p = mPrimitives.emplace_back();
    p.kind = kind;
    p.color = mColor;
    p.layer = mLayer;
    return p;
}

AcGePoint3d RecordingWorldDraw::toWorld(const AcGePoint3d& p) const {
    return mTransforms.empty() ? p : mTransforms.back() * p;
}

AcGeVector3d RecordingWorldDraw::toWorld(const AcGeVector3d& v) const {
    return mTransforms.empty() ? v : mTransforms.back() * v;
}

Adesk::Boolean RecordingWorldDraw::circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const {
    DrawnPrimitive& p = add(DrawnPrimitive::Circle);
    p.center = toWorld(center);
    p.normal = toWorld(normal);
    p.startVector = toWorld(normal.perpVector());
    // The radius is measured after the transform, along a direction perpendicular to the normal,
    // so a scale changes it.
    p.radius = toWorld(normal.perpVector().normal() * radius).length();
    p.sweep = kTwoPi;
    return false;
}

Adesk::Boolean RecordingWorldDraw::circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                               const AcGeVector3d& startVector, double sweepAngle,
                                               AcGiArcType) const {
    DrawnPrimitive& p = add(DrawnPrimitive::Arc);
    p.center = toWorld(center);
    p.normal = toWorld(normal);
    p.startVector = toWorld(startVector);
    p.radius = toWorld(startVector.normal() * radius).length();
    p.sweep = sweepAngle;
    return false;
}

Adesk::Boolean RecordingWorldDraw::polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* vertices,
                                            const AcGeVector3d*, Adesk::IntPtr) const {
    DrawnPrimitive& p = add(DrawnPrimitive::Polyline);
    // Only the vertices are kept; the normals and the marker are ignored.
    for (Adesk::UInt32 i = 0; i < nbPoints; ++i) p.points.push_back(toWorld(vertices[i]));
    return false;
}

Adesk::Boolean RecordingWorldDraw::polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* vertices) const {
    // Recorded as a polyline, then retagged so that outline closes it.
    polyline(nbPoints, vertices, nullptr, -1);
    mPrimitives.back().kind = DrawnPrimitive::Polygon;
    return false;
}

Adesk::Boolean RecordingWorldDraw::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                        const AcGeVector3d& direction, double height, double width, double,
                                        const ACHAR* text) const {
    DrawnPrimitive& p = add(DrawnPrimitive::Text);
    p.text = text ? text : L"";
    // A zero direction runs along X; the corners go base, along, opposite, up.
    AcGeVector3d along = direction.isZeroLength() ? AcGeVector3d::kXAxis : direction.normal();
    AcGeVector3d up = normal.normal().crossProduct(along);
    AcGeVector3d x = along * textWidth(p.text, height, width);
    AcGeVector3d y = up * height;
    for (const AcGePoint3d& corner : {position, position + x, position + x + y, position + y})
        p.points.push_back(toWorld(corner));
    p.height = toWorld(y).length();
    p.normal = toWorld(normal);
    return false;
}

Adesk::Boolean RecordingWorldDraw::pushModelTransform(const AcGeMatrix3d& xform) {
    // The new top is the old top times xform, so the inner transform acts on a point first.
    mTransforms.push_back(mTransforms.empty() ? xform : mTransforms.back() * xform);
    return true;
}

Adesk::Boolean RecordingWorldDraw::popModelTransform() {
    // Popping an empty stack changes nothing and returns false.
    if (mTransforms.empty()) return false;
    mTransforms.pop_back();
    return true;
}

void RecordingWorldDraw::outline(std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& segments,
                                 double chordAngle) const {
    // Appends to segments; what was already there stays.
    for (const auto& p : mPrimitives) {
        switch (p.kind) {
        case DrawnPrimitive::Circle:
        case DrawnPrimitive::Arc: addArcChords(p, chordAngle, segments); break;
        case DrawnPrimitive::Polyline:
        case DrawnPrimitive::Polygon:
        case DrawnPrimitive::Text: {
            bool closed = p.kind != DrawnPrimitive::Polyline;
            std::size_t n = p.points.size();
            // A single point gives a zero-length segment; no points give none.
            if (n == 1) segments.emplace_back(p.points[0], p.points[0]);
            for (std::size_t i = 0; i + 1 < n; ++i) segments.emplace_back(p.points[i], p.points[i + 1]);
            // Two points are not doubled back into a second segment.
            if (closed && n > 2) segments.emplace_back(p.points[n - 1], p.points[0]);
            break;
        }
        }
    }
}

}  // namespace cadhost
