/*
 * Base curve that answers geometric queries through a Path built by each subclass's buildPath and
 * cached in the object's extras. Most queries fetch curvePath, return eDegenerateGeometry when it
 * is null (an empty path), and map the path's boolean result to eOk or eInvalidInput. Derived
 * curves for projection, offset, splitting and transforms are made by creating a blank object of
 * the same class, handing it a path through assignPath, and then copying entity-level data with
 * adopt. The cache is dropped by invalidatePath, which dwgInFields and the subclasses' assignPath
 * call.
 */
#include "AcDbCurve.h"

#include "AcDbArc.h"
#include "AcDbLine.h"

#include "AcDbFiler.h"
#include "AcGeMatrix3d.h"
#include "AcGePlane.h"
#include "AcGiWorldDraw.h"
#include "CurveIntersect.h"
#include "CurveOffset.h"
#include "CurvePath.h"
#include "DbInternal.h"
#include "GeMath.h"
#include "GeOcs.h"

#include <cmath>
#include <memory>
#include <optional>

using cadhost::curves::Hit;
using cadhost::curves::Path;
using cadhost::curves::Segment;

CADHOST_RX_DEFINE(AcDbCurve, AcDbEntity)

namespace {

// Maps a path's success flag to a status; every failure becomes eInvalidInput.
Acad::ErrorStatus status(bool ok) { return ok ? Acad::eOk : Acad::eInvalidInput; }

// Deletes and removes the entries from index `from` to the end, last first, so a failed split
// leaves the caller's earlier entries as they were.
void clear(AcDbVoidPtrArray& made, int from) {
    for (int i = made.length() - 1; i >= from; --i) {
        delete static_cast<AcDbObject*>(made[i]);
        made.removeAt(i);
    }
}

// A curve's path by value: a polyline whose vertices are objects of their own
// rebuilds its path on every call, so two paths of one curve (a curve
// intersected with itself) cannot both be borrowed.
std::optional<Path> pathCopy(const AcDbCurve& curve) {
    const Path* path = curve.curvePath();
    // An empty path gives nullopt, as it gives null from curvePath.
    return path ? std::optional<Path>(*path) : std::nullopt;
}

}  // namespace

AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;

// The path is kept in the curve's extras: most curves of a drawing are never
// asked for one.
const Path* AcDbCurve::curvePath() const {
    // The const_cast lets a const query fill the cache.
    auto* self = const_cast<AcDbCurve*>(this);
    std::unique_ptr<Path>& path = cadhost::DbAccess::makeExtras(self).path;
    // The path is rebuilt when absent or when keepsPath() is false, and the reset frees the old
    // one. For such curves, a pointer returned earlier is only good until the next call.
    if (!path || !keepsPath()) path = std::make_unique<Path>(buildPath());
    // An empty path stays cached but is reported as null, which callers treat as degenerate
    // geometry.
    return path->isEmpty() ? nullptr : path.get();
}

void AcDbCurve::invalidatePath() const {
    auto* self = const_cast<AcDbCurve*>(this);
    cadhost::ObjectExtras* x = cadhost::DbAccess::extras(self);
    // Nothing to drop without extras or a cached path; otherwise extras left empty are released.
    if (!x || !x->path) return;
    x->path.reset();
    cadhost::DbAccess::dropExtrasIfEmpty(self);
}

Acad::ErrorStatus AcDbCurve::dwgInFields(AcDbDwgFiler* filer) {
    // The cache is dropped first because the fields it was built from are about to be replaced.
    invalidatePath();
    return AcDbEntity::dwgInFields(filer);
}

// The qualified calls bypass subclass overrides, so only AcDbEntity's own fields pass through the
// in-memory copy filer, not the curve's geometry.
void AcDbCurve::copyEntityData(const AcDbEntity& from, AcDbEntity& to) {
    cadhost::MemoryDwgFiler filer(AcDb::kCopyFiler, from.database());
    from.AcDbEntity::dwgOutFields(&filer);
    to.AcDbEntity::dwgInFields(&filer);
}

// Takes ownership of `made`: if copyEntityData throws, the unique_ptr frees it. A null argument
// comes back as null.
AcDbCurve* AcDbCurve::adopt(AcDbCurve* made) const {
    std::unique_ptr<AcDbCurve> curve(made);
    if (curve) copyEntityData(*this, *curve);
    return curve.release();
}

AcDbCurve* AcDbCurve::curveFromPath(const Path& path) const {
    // A blank object of this curve's own runtime class takes the path; if creation or assignPath
    // fails it is freed and null is returned. The result has no entity data yet, so callers wrap
    // it in adopt.
    std::unique_ptr<AcDbCurve> made(AcDbCurve::cast(isA()->create()));
    return made && made->assignPath(path) ? made.release() : nullptr;
}

AcDbCurve* AcDbCurve::pieceBetween(double from, double to) const {
    // Subclasses may override this; the base version cuts the cached path between the two
    // parameters.
    return curveFromPath(curvePath()->subPath(from, to));
}

Adesk::Boolean AcDbCurve::isClosed() const {
    const Path* path = curvePath();
    return path && path->isClosed();
}

Adesk::Boolean AcDbCurve::isPeriodic() const { return false; }

Acad::ErrorStatus AcDbCurve::getStartParam(double& param) const {
    const Path* path = curvePath();
    if (!path) return Acad::eDegenerateGeometry;
    // An infinite start parameter means there is no start, so both the parameter and point queries
    // give eNotApplicable.
    if (std::isinf(path->startParam())) return Acad::eNotApplicable;
    param = path->startParam();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getEndParam(double& param) const {
    const Path* path = curvePath();
    if (!path) return Acad::eDegenerateGeometry;
    if (std::isinf(path->endParam())) return Acad::eNotApplicable;
    param = path->endParam();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const {
    const Path* path = curvePath();
    if (!path) return Acad::eDegenerateGeometry;
    if (std::isinf(path->startParam())) return Acad::eNotApplicable;
    point = path->startPoint();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const {
    const Path* path = curvePath();
    if (!path) return Acad::eDegenerateGeometry;
    // The end point uses isBounded rather than checking the end parameter alone.
    if (!path->isBounded()) return Acad::eNotApplicable;
    point = path->endPoint();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getPointAtParam(double param, AcGePoint3d& point) const {
    const Path* path = curvePath();
    return path ? status(path->pointAtParam(param, point)) : Acad::eDegenerateGeometry;
}

Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d& point, double& param) const {
    const Path* path = curvePath();
    return path ? status(path->paramAtPoint(point, param)) : Acad::eDegenerateGeometry;
}

Acad::ErrorStatus AcDbCurve::getDistAtParam(double param, double& dist) const {
    const Path* path = curvePath();
    return path ? status(path->distAtParam(param, dist)) : Acad::eDegenerateGeometry;
}

Acad::ErrorStatus AcDbCurve::getParamAtDist(double dist, double& param) const {
    const Path* path = curvePath();
    return path ? status(path->paramAtDist(dist, param)) : Acad::eDegenerateGeometry;
}

Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
    const Path* path = curvePath();
    return path ? status(path->distAtPoint(point, dist)) : Acad::eDegenerateGeometry;
}

Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const {
    const Path* path = curvePath();
    return path ? status(path->pointAtDist(dist, point)) : Acad::eDegenerateGeometry;
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const {
    const Path* path = curvePath();
    return path ? status(path->firstDeriv(param, firstDeriv)) : Acad::eDegenerateGeometry;
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const {
    double param;
    // The point forms find the parameter first and pass its error through unchanged.
    Acad::ErrorStatus es = getParamAtPoint(point, param);
    return es == Acad::eOk ? getFirstDeriv(param, firstDeriv) : es;
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(double param, AcGeVector3d& secondDeriv) const {
    const Path* path = curvePath();
    return path ? status(path->secondDeriv(param, secondDeriv)) : Acad::eDegenerateGeometry;
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secondDeriv) const {
    double param;
    Acad::ErrorStatus es = getParamAtPoint(point, param);
    return es == Acad::eOk ? getSecondDeriv(param, secondDeriv) : es;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                               Adesk::Boolean extend) const {
    const Path* path = curvePath();
    if (!path) return Acad::eDegenerateGeometry;
    // With `extend` set, the path may answer from beyond its ends.
    pointOnCurve = path->closestPoint(givenPoint, extend);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                               AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const {
    const Path* path = curvePath();
    if (!path) return Acad::eDegenerateGeometry;
    // A zero direction is refused before the path is asked.
    if (direction.isZeroLength()) return Acad::eInvalidInput;
    // When no point along the direction meets the path, the result is eNotApplicable.
    return path->closestPointAlong(givenPoint, direction, extend, pointOnCurve) ? Acad::eOk : Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbCurve::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const {
    return getProjectedCurve(plane, plane.normal(), projectedCurve);
}

Acad::ErrorStatus AcDbCurve::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                               AcDbCurve*& projectedCurve) const {
    // Cleared first so the caller sees null on every failure.
    projectedCurve = nullptr;
    const Path* path = curvePath();
    if (!path) return Acad::eDegenerateGeometry;
    Path flat;
    if (!path->projected(plane, direction, flat)) return Acad::eNotApplicable;
    // A projected path that this class cannot take in through assignPath gives null, reported as
    // eNotApplicable.
    projectedCurve = adopt(curveFromPath(flat));
    return projectedCurve ? Acad::eOk : Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbCurve::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const {
    const Path* path = curvePath();
    if (!path) return Acad::eDegenerateGeometry;
    Path moved;
    // A failed offset is eInvalidInput. At most one curve is appended.
    if (!cadhost::curves::offset(*path, offsetDist, moved)) return Acad::eInvalidInput;
    AcDbCurve* made = adopt(curveFromPath(moved));
    if (!made) return Acad::eNotApplicable;
    offsetCurves.append(made);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const {
    const Path* path = curvePath();
    if (!path) return Acad::eDegenerateGeometry;
    if (!path->isBounded()) return Acad::eNotApplicable;
    // Remembers where this call's pieces begin, so a failure removes only them.
    const int first = curveSegments.length();
    // splitRanges turns the parameters into consecutive (from, to) ranges. pieceBetween lets a
    // subclass choose the piece type, as a circle does by returning arcs.
    for (const auto& [from, to] : path->splitRanges(std::vector<double>(params.begin(), params.end()))) {
        AcDbCurve* piece = adopt(pieceBetween(from, to));
        if (!piece) {
            // All or nothing: pieces already made by this call are deleted before failing.
            clear(curveSegments, first);
            return Acad::eNotApplicable;
        }
        curveSegments.append(piece);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const {
    const Path* path = curvePath();
    if (!path) return Acad::eDegenerateGeometry;
    AcGeDoubleArray params;
    for (const AcGePoint3d& point : points) {
        double param;
        // Points that do not lie on the path are skipped instead of failing the call.
        if (path->paramAtPoint(point, param)) params.append(param);
    }
    return getSplitCurves(params, curveSegments);
}

Acad::ErrorStatus AcDbCurve::getArea(double& area) const {
    const Path* path = curvePath();
    if (!path) return Acad::eDegenerateGeometry;
    // Only a bounded path has an area.
    if (!path->isBounded()) return Acad::eNotApplicable;
    area = path->area();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::intersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                           int thisGsMarker, int otherGsMarker) const {
    const AcDbCurve* other = AcDbCurve::cast(entity);
    // Entities that are not curves fall back to the entity implementation.
    if (!other) return AcDbEntity::intersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
    // Copies rather than borrowed pointers, as pathCopy explains, since `entity` may be this very
    // curve.
    const std::optional<Path> a = pathCopy(*this);
    const std::optional<Path> b = pathCopy(*other);
    // A degenerate curve on either side yields no points but still reports eOk.
    if (!a || !b) return Acad::eOk;
    // kExtendThis and kExtendArg each extend one side and kExtendBoth extends both; any other
    // value extends neither.
    const bool extendThis = intType == AcDb::kExtendThis || intType == AcDb::kExtendBoth;
    const bool extendArg = intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth;
    for (const Hit& hit : cadhost::curves::intersect(*a, *b, extendThis, extendArg)) points.append(hit.point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::intersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                           AcGePoint3dArray& points, int thisGsMarker, int otherGsMarker) const {
    const AcDbCurve* other = AcDbCurve::cast(entity);
    if (!other)
        return AcDbEntity::intersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
    const std::optional<Path> a = pathCopy(*this);
    const std::optional<Path> b = pathCopy(*other);
    if (!a || !b) return Acad::eOk;
    Path flatA, flatB;
    // Both paths are projected orthogonally onto projPlane and intersected there; if either cannot
    // be projected, the result is eNotApplicable.
    if (!a->orthoProjected(projPlane, flatA) || !b->orthoProjected(projPlane, flatB)) return Acad::eNotApplicable;
    const bool extendThis = intType == AcDb::kExtendThis || intType == AcDb::kExtendBoth;
    const bool extendArg = intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth;
    // Back from the plane onto this curve: projection keeps each segment's
    // proportions, so the same fraction of the same segment.
    for (const Hit& hit : cadhost::curves::intersect(flatA, flatB, extendThis, extendArg)) {
        // Example: a hit at fraction 0.25 of a segment 8 long maps to pointAt(2) on the
        // unprojected segment.
        const Segment& seg = a->segments()[hit.index];
        points.append(seg.pointAt(hit.fraction * seg.length));
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getGeomExtents(AcDbExtents& extents) const {
    const Path* path = curvePath();
    AcGePoint3d lo, hi;
    // No path, or no extents from it, gives eInvalidExtents.
    if (!path || !path->extents(lo, hi)) return Acad::eInvalidExtents;
    return extents.set(lo, hi);
}

Acad::ErrorStatus AcDbCurve::subTransformBy(const AcGeMatrix3d& xform) {
    // The path check comes before the write check, so a degenerate curve reports
    // eDegenerateGeometry even when not open for write.
    const Path* path = curvePath();
    if (!path) return Acad::eDegenerateGeometry;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // A copy is transformed so that any failure leaves the curve untouched.
    Path moved = *path;
    if (!moved.transformBy(xform)) return Acad::eCannotScaleNonUniformly;
    const double given = thicknessAlongNormal();
    double thickness = given;
    // The thickness is recomputed from the old and new normals under xform; a refusal is reported
    // as eCannotScaleNonUniformly.
    if (!cadhost::editedThickness(xform, path->normal(), moved.normal(), thickness))
        return Acad::eCannotScaleNonUniformly;
    // A path of the curve's own kind fits it: only a vertex open elsewhere stops it.
    if (!assignPath(moved)) return Acad::eSubentitiesStillOpen;
    // Thickness is written only when it changed, and only after the new geometry is in place.
    if (thickness != given) setThicknessAlongNormal(thickness);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const {
    return AcDbEntity::getTransformedCopy(xform, entity);
}

Acad::ErrorStatus AcDbCurve::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                           AcDbIntArray& geomIds) const {
    (void)osnapModes;
    (void)geomIds;
    const Path* path = curvePath();
    // A degenerate curve has no grips but still reports eOk; osnapModes and geomIds are left
    // untouched.
    if (!path) return Acad::eOk;
    const Segment& first = path->segments().front();
    switch (path->paramKind()) {
    // Length-parameterized path: a grip at the first segment's start, plus its midpoint and end
    // when the path is bounded.
    case Path::ParamKind::kLength:
        gripPoints.append(first.start);
        if (path->isBounded()) {
            gripPoints.append(first.pointAt(first.length / 2.0));
            gripPoints.append(first.end);
        }
        break;
    case Path::ParamKind::kAngle:
        gripPoints.append(first.center);
        if (path->isClosed()) {
            // Closed angle path: the center plus four quarter points at lengths k·π/2·radius. With
            // radius 2 they lie at lengths 0, π, 2π and 3π along the circle.
            for (int k = 0; k < 4; ++k) gripPoints.append(first.pointAt(k * cadhost::kHalfPi * first.radius));
        } else {
            // An open angle path gets the center, both ends and the arc's midpoint.
            gripPoints.append(first.start);
            gripPoints.append(first.pointAt(first.length / 2.0));
            gripPoints.append(first.end);
        }
        break;
    case Path::ParamKind::kVertexIndex:
        // Vertex-indexed path: one grip per segment start, plus the final end only when the path
        // is open.
        for (const Segment& seg : path->segments()) gripPoints.append(seg.start);
        if (!path->isClosed()) gripPoints.append(path->endPoint());
        break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getOsnapPoints(AcDb::OsnapMode osnapMode, int, const AcGePoint3d& pickPoint,
                                            const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                            AcDbIntArray&) const {
    const Path* path = curvePath();
    if (!path) return Acad::eOk;
    const std::vector<Segment>& segments = path->segments();
    switch (osnapMode) {
    case AcDb::kOsModeEnd:
        // End snaps apply only to bounded paths: each segment's start, plus the path's end when
        // the path is open.
        if (!path->isBounded()) break;
        for (const Segment& seg : segments) snapPoints.append(seg.start);
        if (!path->isClosed()) snapPoints.append(path->endPoint());
        break;
    case AcDb::kOsModeMid:
        if (!path->isBounded()) break;
        for (const Segment& seg : segments)
            if (!(seg.isArc() && path->isClosed() && segments.size() == 1)) snapPoints.append(seg.pointAt(seg.length / 2.0));
        break;
    case AcDb::kOsModeCen:
        for (const Segment& seg : segments)
            if (seg.isArc()) snapPoints.append(seg.center);
        break;
    case AcDb::kOsModeNear:
        // The nearest snap ignores extension and uses only the pick point.
        snapPoints.append(path->closestPoint(pickPoint, false));
        break;
    // Other snap modes add nothing.
    default: break;
    }
    return Acad::eOk;
}

Adesk::Boolean AcDbCurve::worldDraw(AcGiWorldDraw* mode) {
    const Path* path = curvePath();
    // An unbounded or degenerate path, or a null mode, draws nothing but still reports success.
    if (!path || !path->isBounded() || !mode) return Adesk::kTrue;
    AcGiWorldGeometry& geometry = mode->geometry();
    const std::vector<Segment>& segments = path->segments();
    const AcGeVector3d normal = path->normal();
    // Straight runs go out as one polyline each, arcs as arcs.
    std::vector<AcGePoint3d> run;
    // Emits the pending straight run if it has at least two points, then empties it; it runs
    // before each arc and once after the loop.
    const auto flush = [&]() {
        if (run.size() >= 2) geometry.polyline(static_cast<Adesk::UInt32>(run.size()), run.data(), &normal);
        run.clear();
    };
    for (const Segment& seg : segments) {
        if (seg.isArc()) {
            flush();
            // A sweep of 2π or more is drawn as a full circle.
            if (seg.sweep >= cadhost::kTwoPi) geometry.circle(seg.center, seg.radius, seg.normal);
            else geometry.circularArc(seg.center, seg.radius, seg.normal, seg.xAxis, seg.sweep);
            continue;
        }
        // A run starts with the first line's start and then adds each line's end, so three
        // consecutive lines become one polyline of four points.
        if (run.empty()) run.push_back(seg.start);
        run.push_back(seg.end);
    }
    flush();
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbCurve::explodeSegments(const AcGeVector3d& normal, double thickness,
                                             AcDbVoidPtrArray& entitySet) const {
    const Path* path = curvePath();
    // A degenerate curve appends nothing and still reports eOk.
    if (!path) return Acad::eOk;
    // The pieces made so far are freed whatever is thrown before all are handed over.
    const int had = entitySet.length();
    try {
        for (const Segment& seg : path->segments()) {
            // Zero-length segments produce no entity.
            if (seg.length == 0.0) continue;
            std::unique_ptr<AcDbCurve> made;
            if (seg.isArc()) {
                double start, end;
                // The arc's angles are measured about the given normal, which need not be the
                // segment's own.
                seg.anglesAbout(normal, start, end);
                auto arc = std::make_unique<AcDbArc>(seg.center, normal, seg.radius, start, end);
                arc->setThickness(thickness);
                made = std::move(arc);
            } else {
                auto line = std::make_unique<AcDbLine>(seg.start, seg.end);
                line->setNormal(normal);
                line->setThickness(thickness);
                made = std::move(line);
            }
            made.reset(adopt(made.release()));  // adopt frees it if it throws
            // The pointer is appended before release, so if append throws the unique_ptr still
            // frees it; after release the array owns it.
            entitySet.append(made.get());
            made.release();
        }
    } catch (...) {
        // Deletes this call's pieces newest first, trims the array back to its old length, and
        // rethrows.
        for (int i = entitySet.length(); i-- > had;) delete static_cast<AcDbEntity*>(entitySet[i]);
        entitySet.setLogicalLength(had);
        throw;
    }
    return Acad::eOk;
}
