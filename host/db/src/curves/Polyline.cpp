/*
 * A lightweight polyline keeps its vertices inline as 2D points, each with a bulge and start and
 * end widths. The vertices lie in a plane given by a normal and an elevation, and the polyline
 * also carries a thickness, a closed flag and a linetype-generation flag. World points come from
 * planeToWorld(normal) applied to (x, y, elevation). buildPath feeds these points and their bulges
 * to Path::polyline, and assignPath turns a path back into vertices. Geometry edits check write
 * access and call invalidatePath. Queries such as getArcSegAt and pieceBetween then read the
 * rebuilt path, whose segments are indexed like the vertices. Filing writes the vertex count, the
 * vertices, both flags and then the plane fields, and reads them back in that order.
 */
#include "AcDbPolyline.h"

#include "AcDbFiler.h"
#include "AcGeCircArc2d.h"
#include "AcGeCircArc3d.h"
#include "AcGeLineSeg2d.h"
#include "AcGeLineSeg3d.h"
#include "AcGeMatrix3d.h"
#include "CurveBulge.h"
#include "CurvePath.h"
#include "GeMath.h"
#include "GeOcs.h"

#include <algorithm>
#include <cmath>

using cadhost::normalizeAngle;
using cadhost::curves::Path;
using cadhost::curves::Segment;

CADHOST_RX_DEFINE_CREATABLE(AcDbPolyline, AcDbCurve, L"LWPOLYLINE", nullptr)

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// Only reserves capacity; the polyline starts with no vertices.
AcDbPolyline::AcDbPolyline(unsigned int numVerts) { mVertices.reserve(numVerts); }

unsigned int AcDbPolyline::numSegments() const {
    const unsigned int n = numVerts();
    if (n < 2) return 0;
    // A closed polyline adds a segment from the last vertex back to the first. Four vertices give
    // 4 segments when closed and 3 when open; fewer than two give none.
    return mClosed ? n : n - 1;
}

AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& point) const {
    return AcGeMatrix3d::planeToWorld(mPlane->normal) * AcGePoint3d(point.x, point.y, mPlane->elevation);
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge,
                                            double startWidth, double endWidth) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // A width left to the polyline costs a look at every vertex; given ones do not.
    double constant = 0.0;
    // A negative width means the polyline's shared width should be used. If the existing vertices
    // do not all share one width, 0 is used instead. For example, when every vertex is 0.5 wide
    // and startWidth is -1, the new vertex starts at 0.5.
    if ((startWidth < 0.0 || endWidth < 0.0) && getConstantWidth(constant) != Acad::eOk) constant = 0.0;
    const Vertex vertex{point, bulge, startWidth < 0.0 ? constant : startWidth, endWidth < 0.0 ? constant : endWidth};
    // An index past the end appends. For example, index 10 with 3 vertices inserts at position 3.
    mVertices.insert(mVertices.begin() + std::min<std::size_t>(index, mVertices.size()), vertex);
    invalidatePath();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
    // The index is checked first, so a bad index reports eInvalidIndex whatever the open mode.
    if (!isValid(index)) return Acad::eInvalidIndex;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mVertices.erase(mVertices.begin() + index);
    invalidatePath();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::reset(Adesk::Boolean reuse, unsigned int numVerts) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // Without reuse, room is made for numVerts vertices to come.
    if (!reuse) {
        mVertices.clear();
        mVertices.reserve(numVerts);
    } else if (numVerts < mVertices.size()) {
        // With reuse, the list only ever shrinks to the first numVerts vertices. A larger numVerts
        // leaves it as it is.
        mVertices.resize(numVerts);
    }
    invalidatePath();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const {
    if (!isValid(index)) return Acad::eInvalidIndex;
    point = mVertices[index].point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& point) const {
    if (!isValid(index)) return Acad::eInvalidIndex;
    // The same vertex as getPointAt's 2D form, lifted to the elevation and mapped into world
    // coordinates through the plane.
    point = toWorld(mVertices[index].point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& point) {
    if (!isValid(index)) return Acad::eInvalidIndex;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mVertices[index].point = point;
    invalidatePath();
    return Acad::eOk;
}

// Shared setter for one double field of a vertex, chosen by pointer to member. The index is
// checked before setGeometry makes the change.
Acad::ErrorStatus AcDbPolyline::changeVertex(unsigned int index, double Vertex::*field, double value) {
    if (!isValid(index)) return Acad::eInvalidIndex;
    return setGeometry(mVertices[index].*field, value);
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
    if (!isValid(index)) return Acad::eInvalidIndex;
    bulge = mVertices[index].bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
    return changeVertex(index, &Vertex::bulge, bulge);
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
    if (!isValid(index)) return Acad::eInvalidIndex;
    startWidth = mVertices[index].startWidth;
    endWidth = mVertices[index].endWidth;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
    // Both widths are checked before either is set, so invalid input changes nothing.
    if (startWidth < 0.0 || endWidth < 0.0) return Acad::eInvalidInput;
    Acad::ErrorStatus es = changeVertex(index, &Vertex::startWidth, startWidth);
    // The end width is set only if setting the start width succeeded.
    return es == Acad::eOk ? changeVertex(index, &Vertex::endWidth, endWidth) : es;
}

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
    // An empty polyline reports a constant width of 0. The comparison is exact, so 0.5 against
    // 0.5000001 fails with eInvalidInput.
    const double first = mVertices.empty() ? 0.0 : mVertices.front().startWidth;
    for (const Vertex& v : mVertices)
        if (v.startWidth != first || v.endWidth != first) return Acad::eInvalidInput;
    width = first;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
    if (width < 0.0) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    for (Vertex& v : mVertices) v.startWidth = v.endWidth = width;
    return Acad::eOk;
}

void AcDbPolyline::setClosed(Adesk::Boolean closed) { setGeometry(mClosed, static_cast<bool>(closed)); }
void AcDbPolyline::setElevation(double elevation) { setGeometry(mPlane, &Plane::elevation, elevation); }

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    return setGeometry(mPlane, &Plane::normal, normal.normal());
}

Acad::ErrorStatus AcDbPolyline::setThickness(double thickness) {
    return setGeometry(mPlane, &Plane::thickness, thickness);
}

bool AcDbPolyline::hasBulges() const {
    for (const Vertex& v : mVertices)
        if (!cadhost::curves::isStraightBulge(v.bulge)) return true;
    return false;
}

bool AcDbPolyline::hasWidth() const {
    for (const Vertex& v : mVertices)
        if (v.startWidth != 0.0 || v.endWidth != 0.0) return true;
    return false;
}

AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const {
    // The checks run in order: empty, a single vertex, an out-of-range segment, zero-length
    // endpoints, then line or arc from the bulge.
    if (mVertices.empty()) return kEmpty;
    if (mVertices.size() == 1) return kPoint;
    if (index >= numSegments()) return kEmpty;
    const Vertex& v = mVertices[index];
    // The modulo pairs the closing segment of a closed polyline with vertex 0. With 4 vertices,
    // segment 3 runs from vertex 3 to vertex 0.
    if (v.point.isEqualTo(mVertices[(index + 1) % mVertices.size()].point)) return kCoincident;
    return cadhost::curves::isStraightBulge(v.bulge) ? kLine : kArc;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg2d& line) const {
    const SegType type = segType(index);
    // Zero-length segments are handed out as degenerate lines rather than refused.
    if (type != kLine && type != kCoincident) return Acad::eNotApplicable;
    line.set(mVertices[index].point, mVertices[(index + 1) % mVertices.size()].point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const {
    const SegType type = segType(index);
    if (type != kLine && type != kCoincident) return Acad::eNotApplicable;
    line.set(toWorld(mVertices[index].point), toWorld(mVertices[(index + 1) % mVertices.size()].point));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const {
    if (segType(index) != kArc) return Acad::eNotApplicable;
    const Vertex& v = mVertices[index];
    const AcGePoint2d& to = mVertices[(index + 1) % mVertices.size()].point;
    // The same arc in the polyline's own plane, where the normal is Z.
    const Segment seg = Segment::bulged({v.point.x, v.point.y, 0.0}, {to.x, to.y, 0.0}, v.bulge, AcGeVector3d::kZAxis);
    const double angle = std::atan2(v.point.y - seg.center.y, v.point.x - seg.center.x);
    const bool clockwise = v.bulge < 0.0;
    // A negative bulge runs clockwise, and its start angle has its sign flipped to match the
    // clockwise flag given to arc.set. For example, with the centre at (0,0) and the start at
    // (1,1), atan2 gives π/4. A clockwise arc uses -π/4, which normalizeAngle then adjusts.
    const double start = normalizeAngle(clockwise ? -angle : angle);
    arc.set(AcGePoint2d(seg.center.x, seg.center.y), seg.radius, start, start + seg.sweep, AcGeVector2d::kXAxis,
            clockwise);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const {
    if (segType(index) != kArc) return Acad::eNotApplicable;
    // Takes the cached world-space segment at the same index as the vertex. This relies on the
    // path holding one segment per vertex.
    const Segment& seg = curvePath()->segments()[index];
    AcGeVector3d xAxis, yAxis;
    cadhost::curves::ocsAxes(seg.normal, xAxis, yAxis);
    // The start angle is measured from the OCS x axis of the segment's normal to the segment's own
    // xAxis.
    const double start = cadhost::curves::ocsAngle(seg.normal, seg.xAxis);
    arc.set(seg.center, seg.normal, xAxis, seg.radius, start, start + seg.sweep);
    return Acad::eOk;
}

Path AcDbPolyline::buildPath() const {
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(mPlane->normal);
    std::vector<AcGePoint3d> points;
    std::vector<double> bulges;
    points.reserve(mVertices.size());
    bulges.reserve(mVertices.size());
    for (const Vertex& v : mVertices) {
        // Every vertex is placed at the shared elevation before mapping, so the path is planar in
        // the polyline's plane.
        points.push_back(toWorld * AcGePoint3d(v.point.x, v.point.y, mPlane->elevation));
        bulges.push_back(v.bulge);
    }
    return Path::polyline(points.data(), bulges.data(), points.size(), mClosed, mPlane->normal);
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& extents) const {
    // Straight runs lie within the box of their vertices: had without
    // building the path, which the spatial index asks of every route.
    const bool straight = std::all_of(mVertices.begin(), mVertices.end(), [](const Vertex& v) { return v.bulge == 0.0; });
    if (mVertices.size() < 2 || !straight) return AcDbCurve::getGeomExtents(extents);
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(mPlane->normal);
    // The box starts inverted, so the first vertex sets both corners.
    AcGePoint3d lo(HUGE_VAL, HUGE_VAL, HUGE_VAL);
    AcGePoint3d hi(-HUGE_VAL, -HUGE_VAL, -HUGE_VAL);
    for (const Vertex& v : mVertices) {
        const AcGePoint3d p = toWorld * AcGePoint3d(v.point.x, v.point.y, mPlane->elevation);
        // Any non-finite coordinate hands the whole job to the base class.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return AcDbCurve::getGeomExtents(extents);
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    return extents.set(lo, hi);
}

bool AcDbPolyline::assignPath(const Path& path) {
    // Only paths parameterised by vertex index can map one segment to one vertex. Any other path
    // returns false and changes nothing.
    if (path.paramKind() != Path::ParamKind::kVertexIndex) return false;
    if (!assertWriteEnabled()) return false;
    const AcGeVector3d normal = path.normal();
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
    const std::vector<Segment>& segments = path.segments();
    cadhost::PooledVector<Vertex> vertices;
    for (const Segment& seg : segments) {
        const AcGePoint3d p = toPlane * seg.start;
        vertices.push_back({{p.x, p.y}, seg.bulge(normal), 0.0, 0.0});
    }
    // An open path needs its end point as a last vertex with zero bulge. Three segments therefore
    // give 4 vertices when open and 3 when closed.
    if (!path.isClosed()) {
        const AcGePoint3d p = toPlane * path.endPoint();
        vertices.push_back({{p.x, p.y}, 0.0, 0.0, 0.0});
    }
    double constant = 0.0;
    // If the vertex count is unchanged, each vertex keeps its old widths by index. Otherwise every
    // vertex takes the old constant width, or 0 when the widths differed.
    const bool sameCount = vertices.size() == mVertices.size();
    if (!sameCount && getConstantWidth(constant) != Acad::eOk) constant = 0.0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].startWidth = sameCount ? mVertices[i].startWidth : constant;
        vertices[i].endWidth = sameCount ? mVertices[i].endWidth : constant;
    }
    // The elevation comes from the first segment start in the new plane. An empty path keeps the
    // old elevation.
    mPlane.set(&Plane::elevation, segments.empty() ? mPlane->elevation : (toPlane * segments.front().start).z);
    mVertices = std::move(vertices);
    mPlane.set(&Plane::normal, normal);
    mClosed = path.isClosed();
    invalidatePath();
    return true;
}

AcDbCurve* AcDbPolyline::pieceBetween(double from, double to) const {
    const Path* path = curvePath();
    // The caller receives a newly allocated polyline that shares this one's plane, or nullptr if
    // the range holds no spans.
    auto* piece = new AcDbPolyline;
    piece->mPlane = mPlane;
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(mPlane->normal);
    const auto planar = [&](const AcGePoint3d& p) {
        const AcGePoint3d q = toPlane * p;
        return AcGePoint2d(q.x, q.y);
    };
    AcGePoint2d last;
    for (const Path::Span& span : path->spans(from, to)) {
        const Segment& seg = path->segments()[span.index];
        const Vertex& v = mVertices[span.index];
        const double f0 = seg.length > 0.0 ? span.s0 / seg.length : 0.0;
        // A zero-length segment gets the fractions 0 and 1, avoiding a division by zero.
        const double f1 = seg.length > 0.0 ? span.s1 / seg.length : 1.0;
        // Each span becomes one vertex at its start. The bulge is cut to the fractions of the
        // segment covered, and the widths are interpolated. For example, a segment of length 10
        // with s0 = 2.5 and s1 = 7.5 gives f0 = 0.25 and f1 = 0.75, so widths of 2 to 6 become 3
        // and 5.
        piece->mVertices.push_back({planar(seg.pointAt(span.s0)), cadhost::curves::partialBulge(v.bulge, f0, f1),
                                    lerp(v.startWidth, v.endWidth, f0), lerp(v.startWidth, v.endWidth, f1)});
        last = planar(seg.pointAt(span.s1));
    }
    if (piece->mVertices.empty()) {
        delete piece;
        return nullptr;
    }
    // The end of the last span closes off the open piece as its final vertex.
    piece->mVertices.push_back({last, 0.0, 0.0, 0.0});
    return piece;
}

// Widths scale as they are drawn, across the polyline in its plane (see
// editedWidthScale); a turn leaves them to the bit. An uneven scale would
// draw a width across a segment as wide as the segment's own direction
// makes it, and slant the ends of its band: no polyline shows that.
Acad::ErrorStatus AcDbPolyline::subTransformBy(const AcGeMatrix3d& xform) {
    const cadhost::Ocs from(mPlane->normal);
    // A non-uniform scale is refused only when some vertex has width; widthless polylines are
    // allowed through.
    if (!cadhost::scalesEvenly(xform, from) && hasWidth()) return Acad::eCannotScaleNonUniformly;
    const double scale = cadhost::editedWidthScale(xform, from);
    // With fewer than two vertices there is no path for the base class to transform, so the
    // vertices are moved directly.
    const Acad::ErrorStatus es = mVertices.size() < 2 ? transformPoint(xform) : AcDbCurve::subTransformBy(xform);
    // A scale within 1e-12 of 1 leaves the widths alone. Otherwise, a width-scale factor of 2
    // turns a width of 0.5 into 1.
    if (es != Acad::eOk || std::abs(scale - 1.0) <= 1e-12) return es;
    for (Vertex& v : mVertices) {
        v.startWidth *= scale;
        v.endWidth *= scale;
    }
    return Acad::eOk;
}

// A polyline of one vertex has no path to edit: its point, plane and
// thickness go as a longer one's would.
Acad::ErrorStatus AcDbPolyline::transformPoint(const AcGeMatrix3d& xform) {
    const cadhost::Ocs from(mPlane->normal);
    AcGeVector3d normal = cadhost::editedNormal(xform, from);
    // A zero normal means the matrix flattens the plane.
    if (normal.isZeroLength()) return Acad::eCannotScaleNonUniformly;
    // Keeps the new normal on the same side as the transformed old normal.
    if (normal.dotProduct(xform * from.normal()) < 0.0) normal.negate();
    double thickness = mPlane->thickness;
    if (!cadhost::editedThickness(xform, from.normal(), normal, thickness)) return Acad::eCannotScaleNonUniformly;
    // The write check comes after every refusal, so a refused matrix changes nothing.
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    const cadhost::Ocs to(normal);
    double elevation = mPlane->elevation;
    for (Vertex& v : mVertices) {
        // Each vertex goes out through the old OCS, is transformed, and comes back through the new
        // one. The z of the last vertex becomes the elevation, and with no vertices the elevation
        // stays as it was.
        const AcGePoint3d p = to.toOcs(xform * from.toWorld(AcGePoint3d(v.point.x, v.point.y, mPlane->elevation)));
        v.point.set(p.x, p.y);
        elevation = p.z;
    }
    mPlane.set(&Plane::elevation, elevation);
    mPlane.set(&Plane::normal, to.normal());
    mPlane.set(&Plane::thickness, thickness);
    invalidatePath();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::explode(AcDbVoidPtrArray& entitySet) const {
    // Explodes with this polyline's plane normal and thickness.
    return explodeSegments(mPlane->normal, mPlane->thickness, entitySet);
}

Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbCurve::dwgOutFields(filer);
    filer->writeUInt32(static_cast<Adesk::UInt32>(mVertices.size()));
    for (const Vertex& v : mVertices) {
        filer->writePoint2d(v.point);
        filer->writeDouble(v.bulge);
        filer->writeDouble(v.startWidth);
        filer->writeDouble(v.endWidth);
    }
    filer->writeBool(mClosed);
    filer->writeBool(mPlinegen);
    filer->writeDouble(mPlane->elevation);
    filer->writeVector3d(mPlane->normal);
    filer->writeDouble(mPlane->thickness);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* filer) {
    AcDbCurve::dwgInFields(filer);
    Adesk::UInt32 count = 0;
    filer->readUInt32(&count);
    // The list is cleared first so reading into a used object does not append to old vertices.
    mVertices.clear();
    // Reading stops once the filer reports an error, so a bad count does not keep reading past it.
    for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        Vertex v;
        filer->readPoint2d(&v.point);
        filer->readDouble(&v.bulge);
        filer->readDouble(&v.startWidth);
        filer->readDouble(&v.endWidth);
        mVertices.push_back(v);
    }
    filer->readBool(&mClosed);
    filer->readBool(&mPlinegen);
    Plane plane;
    filer->readDouble(&plane.elevation);
    filer->readVector3d(&plane.normal);
    filer->readDouble(&plane.thickness);
    mPlane.assign(plane);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::setLinetypeGenerationOn() {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // Only sets the flag, which dwgOutFields files with mClosed.
    mPlinegen = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setLinetypeGenerationOff() {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mPlinegen = false;
    return Acad::eOk;
}
