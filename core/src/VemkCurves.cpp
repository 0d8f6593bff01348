/*
 * Turns arcs, lines and old-style 2D and 3D polylines into lightweight polylines in the current
 * space, then erases the source curve. Every path except the arc path gathers plan vertices as
 * PlanVertex values, and addPolyline builds the new polyline from them; z is dropped throughout.
 * The source's xdata is copied onto the new polyline. Two helpers work on curve ends: one gives
 * the end of a curve away from a point, the other gives the curves with an end near a point.
 */
#include "Vemk.h"

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbArc.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AdsResBuf.h"
#include "ArxDbgRbList.h"
#include "ArxDbgUtils.h"
#include "VemkPlan.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A plan vertex and the bulge of the segment that starts at it; vertices read from a 3D polyline
// always get bulge 0.
struct PlanVertex {
    AcGePoint2d point;
    double bulge = 0;
};

AcGePoint2d plan(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

// Adds a lightweight polyline through the vertices to the current space;
// null id when it cannot.
AcDbObjectId addPolyline(const std::vector<PlanVertex>& vertices, bool closed, const resbuf* xdata) {
    auto* polyline = new AcDbPolyline;
    for (unsigned i = 0; i < vertices.size(); ++i) polyline->addVertexAt(i, vertices[i].point, vertices[i].bulge);
    polyline->setClosed(closed);
    // The polyline never came into the database, so it is still ours to delete.
    if (ArxDbgUtils::addToCurrentSpace(polyline) != Acad::eOk) {
        delete polyline;
        return AcDbObjectId();
    }
    // xdata needs the drawing's registered applications, so it follows the append.
    if (xdata) polyline->setXData(xdata);
    const AcDbObjectId id = polyline->objectId();
    polyline->close();
    return id;
}

// A vertex that cannot be opened is skipped, so the list can be shorter than the polyline's vertex
// count; the callers need at least two vertices.
template <typename Polyline, typename Vertex, typename Read>
std::vector<PlanVertex> verticesOf(const Polyline& polyline, Read read) {
    std::vector<PlanVertex> vertices;
    std::unique_ptr<AcDbObjectIterator> it(polyline.vertexIterator());
    for (; it && !it->done(); it->step()) {
        Vertex* vertex = nullptr;
        if (polyline.openVertex(vertex, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        vertices.push_back(read(*vertex));
        vertex->close();
    }
    return vertices;
}

}  // namespace

AcDbObjectId Vemk::ArcToPL(AcDbArc* arc, double startWidth, double endWidth) {
    if (!arc) return AcDbObjectId();
    AcGePoint3d start;
    AcGePoint3d end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    auto* polyline = new AcDbPolyline;
    polyline->addVertexAt(0, plan(start), CalcBugle(arc->startAngle(), arc->endAngle()), startWidth, endWidth);
    polyline->addVertexAt(1, plan(end));
    if (ArxDbgUtils::addToCurrentSpace(polyline) != Acad::eOk) {
        delete polyline;
        return AcDbObjectId();
    }
    const AcDbObjectId id = polyline->objectId();
    polyline->close();
    return id;
}

AcDbObjectId Vemk::CurveToLWPL(AcDbObjectId curveId) {
    AcDbObjectId made;
    // A curve that cannot be erased (on a locked layer) is not replaced: no
    // polyline beside it.
    if (AcDbObjectPointer<AcDbEntity>(curveId, AcDb::kForWrite).openStatus() != Acad::eOk) return made;
    resbuf* xdata = nullptr;
    {
        AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return made;
        // xData returns a copy the caller owns; it is freed once after all branches, whether or
        // not a polyline was made.
        xdata = curve->xData();
        if (auto* poly3d = AcDb3dPolyline::cast(curve.object())) {
            const auto vertices = verticesOf<AcDb3dPolyline, AcDb3dPolylineVertex>(
                *poly3d, [](const AcDb3dPolylineVertex& v) { return PlanVertex{plan(v.position()), 0}; });
            if (vertices.size() >= 2) made = addPolyline(vertices, poly3d->isClosed(), xdata);
        } else if (auto* poly2d = AcDb2dPolyline::cast(curve.object())) {
            const auto vertices = verticesOf<AcDb2dPolyline, AcDb2dVertex>(*poly2d, [&](const AcDb2dVertex& v) {
                return PlanVertex{plan(poly2d->vertexPosition(v)), v.bulge()};
            });
            if (vertices.size() >= 2) made = addPolyline(vertices, poly2d->isClosed(), xdata);
        } else if (auto* arc = AcDbArc::cast(curve.object())) {
            // ArcToPL takes no xdata, so the new polyline is reopened to receive it.
            made = ArcToPL(arc, -1, -1);
            if (!made.isNull() && xdata) {
                AcDbObjectPointer<AcDbPolyline> polyline(made, AcDb::kForWrite);
                if (polyline.openStatus() == Acad::eOk) polyline->setXData(xdata);
            }
        } else if (auto* line = AcDbLine::cast(curve.object())) {
            // Two vertices with bulge 0, one at each end of the line.
            made = addPolyline({{plan(line->startPoint())}, {plan(line->endPoint())}}, false, xdata);
        }
    }
    acutRelRb(xdata);
    // Only a curve that was replaced is erased; any other curve type leaves made null, keeps the
    // source, and returns a null id.
    if (!made.isNull()) {
        AcDbObjectPointer<AcDbEntity> source(curveId, AcDb::kForWrite);
        if (source.openStatus() == Acad::eOk) source->erase();
    }
    return made;
}

bool Vemk::GetAnotherPoint(const AcDbObjectId& curveId, const AcGePoint3d& point, AcGePoint3d& other) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d start;
    AcGePoint3d end;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    // When both ends are equally near, startNearer is false and the start is given.
    const bool startNearer = plan(start).distanceTo(plan(point)) < plan(end).distanceTo(plan(point));
    other = startNearer ? end : start;
    return true;
}

bool Vemk::GetAdjacentEdges(AcGePoint3d& point, AcArray<AcDbObjectId>& edges, ArxDbgRbList filter) {
    AcGePoint3d lower = point - AcGeVector3d(1, 1, 0);
    AcGePoint3d upper = point + AcGeVector3d(1, 1, 0);
    PutPtInView(lower);
    PutPtInView(upper);
    const AcDbObjectIdArray found = vemk::entitiesAround(point, 1, filter.data());
    edges.setLogicalLength(0);
    for (int i = 0; i < found.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(found[i], AcDb::kForRead);
        // One curve that cannot be opened ends the search with false, and edges keeps what was
        // appended so far.
        if (curve.openStatus() != Acad::eOk) return false;
        AcGePoint3d start;
        AcGePoint3d end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        const double nearest = std::min(plan(start).distanceTo(plan(point)), plan(end).distanceTo(plan(point)));
        // The crossing square also catches curves that only pass through it; for example, a line
        // from (0,0) to (20,0) around the point (10,0.5) has both ends 10 away and is dropped.
        if (nearest <= 1.0) edges.append(found[i]);
    }
    return true;
}
