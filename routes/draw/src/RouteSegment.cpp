/*
 * Builds one segment of a route being drawn. The straight run is first bent through the wells it
 * passes. Each interval of that path is then checked for routes it crosses, and those routes are
 * split at junction places shared through one JunctionPlaces. The vertices that result become
 * route pieces. Wells at the passed wells and at the crossings are placed last, all turned to the
 * segment's plan angle. Selections are made with UCS corners, while every point kept stays in the
 * WCS.
 */
#include "RouteSegment.h"

#include "AcDbBlockReference.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "AcGeLineSeg3d.h"
#include "AdsPoint.h"
#include "ArxDbgRbList.h"
#include "DUDIR.h"
#include "NetworkWells.h"
#include "QvAcadBase.h"
#include "QvKRTBase.h"
#include "QvSelSet.h"
#include "RouteMath.h"
#include "RouteSplit.h"
#include "VertexWells.h"

#include <algorithm>
#include <cmath>

namespace {

// The band each side of a segment in which crossed routes are looked for.
constexpr double kCrossingBand = 4.0;

// The unit direction from→to, turned a quarter turn counterclockwise about Z: adding it goes to
// the left of the segment, subtracting it to the right.
AcGeVector3d leftNormal(const AcGePoint3d& from, const AcGePoint3d& to) {
    AcGeVector3d n = (to - from).normal();
    return n.rotateBy(M_PI / 2, AcGeVector3d::kZAxis);
}

// The path of a segment: from, each well it passes, to. A piece bent through
// a well may pass another well within reach that the straight segment kept
// clear of: it is cut there too, as a straight one would be, rather than
// running by the well across the routes that end in it. The wells passed
// are added to `passed`.
AcGePoint3dArray pathThroughWells(const AcGePoint3d& from, const AcGePoint3d& to, AcGePoint3dArray& passed) {
    AcGePoint3dArray path;
    path.append(from);
    path.append(to);
    const double reach = Vemk::GetWellScale();
    // i advances only when its interval gains no well. Otherwise the wells are inserted after
    // path[i] and the first new piece is searched again. Wells already in the path are dropped
    // first, so each joins once.
    for (int i = 0; i + 1 < path.length();) {
        AcGePoint3dArray wells;
        FindWellsOnSegment(path[i], path[i + 1], reach, wells);
        for (int k = wells.length() - 1; k >= 0; --k)
            if (path.contains(wells[k])) wells.removeAt(k);
        if (wells.isEmpty()) {
            ++i;
            continue;
        }
        // The pieces they make are looked at again: each well joins once.
        SortPointsFromBase(wells, path[i]);
        // E.g. from (0,0) to (10,0) with wells found at (7,0) and (3,0): sorted from (0,0) they
        // make the path (0,0),(3,0),(7,0),(10,0), and the piece (0,0)-(3,0) is searched next.
        for (int k = 0; k < wells.length(); ++k) path.insertAt(i + 1 + k, wells[k]);
        passed.append(wells);
    }
    return path;
}

}  // namespace

bool SortPointsFromBase(AcGePoint3dArray& points, const AcGePoint3d& base) {
    if (points.isEmpty()) return false;
    // stable_sort keeps points at equal distance in their given order. Only neighbours after the
    // sort are compared, so distances 3,1,3 whose two points at 3 are equal end as 1,3.
    auto fromBase = [&](const AcGePoint3d& p) { return PlanDistance(asDblArray(p), asDblArray(base)); };
    std::stable_sort(points.asArrayPtr(), points.asArrayPtr() + points.length(),
                     [&](const AcGePoint3d& a, const AcGePoint3d& b) { return fromBase(a) < fromBase(b); });
    // Walked from the back so removeAt shifts only points already checked.
    for (int i = points.length() - 1; i >= 1; --i)
        if (points[i].isEqualTo(points[i - 1])) points.removeAt(i);
    return true;
}

bool FindWellsOnSegment(const AcGePoint3d& from, const AcGePoint3d& to, double halfWidth, AcGePoint3dArray& wells) {
    wells.removeAll();
    if (from.isEqualTo(to)) return false;
    const AcGePoint3d ucsFrom = QvAcadBase::WcsToUcs(from);
    const AcGePoint3d ucsTo = QvAcadBase::WcsToUcs(to);
    // halfWidth to each side of the segment. Its opposite corners go to the crossing selection,
    // where a result of 0 is taken as success; the exact distance test below decides what is kept.
    const AcGeVector3d band = leftNormal(ucsFrom, ucsTo) * halfWidth;
    AcDbObjectIdArray selected;
    {
        const ArxDbgRbList filter(Vemk::BulidWellSelFilter());
        CQvSelSet set;
        if (set.crossingSelect(ucsFrom + band, ucsTo - band, filter.data()) == 0) set.asArray(selected);
    }
    // Both ends are brought into view and the graphics queue flushed before the wells at them are
    // looked up.
    AcGePoint3d inView = from;
    Vemk::PutPtInView(inView);
    inView = to;
    Vemk::PutPtInView(inView);
    QV::FlushAcadGraphicsQueue();

    // Wells FindWell finds at either end are taken out, since the segment starts or ends in them
    // rather than passing them.
    for (const AcGePoint3d& end : {from, to}) {
        AcDbObjectIdArray atEnd;
        Vemk::FindWell(end, atEnd, -1);
        for (const AcDbObjectId& id : atEnd) selected.remove(id);
    }
    const AcGeLineSeg3d segment(from, to);
    for (const AcDbObjectId& id : selected) {
        AcDbObjectPointer<AcDbBlockReference> well(id, AcDb::kForRead);
        if (well.openStatus() != Acad::eOk) {
            QvKRTBase::DebugTrace(L"打开实体失败!");
            continue;
        }
        // Kept only when strictly closer than halfWidth to the straight segment; its insertion
        // point is what is reported.
        if (segment.distanceTo(well->position()) < halfWidth) wells.append(well->position());
    }
    return true;
}

bool FindCrossingRoutes(const AcGePoint3d& a, const AcGePoint3d& b, double tolerance, AcDbObjectIdArray& routes) {
    routes.removeAll();
    // Only a negative tolerance is replaced; zero is kept and makes the equality tests below
    // exact.
    if (tolerance < 0) tolerance = 0.5;
    AcGeTol tol;
    tol.setEqualPoint(tolerance);
    if (a.isEqualTo(b, tol)) return false;

    const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
    const AcGePoint3d ucsA = QvAcadBase::WcsToUcs(a);
    const AcGePoint3d ucsB = QvAcadBase::WcsToUcs(b);
    // The polygon is kCrossingBand to each side of a-b, in the UCS for the selection; only the
    // intersection test below decides which candidates stay.
    const AcGeVector3d band = leftNormal(ucsA, ucsB) * kCrossingBand;
    AcGePoint3dArray polygon;
    polygon.append(ucsA + band);
    polygon.append(ucsB + band);
    polygon.append(ucsB - band);
    polygon.append(ucsA - band);
    AcDbObjectIdArray found;
    {
        CQvSelSet set;
        if (set.crossingPolygonSelect(polygon, filter.data()) == 0) set.asArray(found);
    }

    const AcDbLine segment(a, b);
    // Walked backwards so removeAt does not skip the next id. kOnBothOperands: neither the line
    // a-b nor the route is extended to meet.
    for (int i = found.length() - 1; i >= 0; --i) {
        AcDbObjectPointer<AcDbCurve> curve(found[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            QvKRTBase::DebugTrace(L"打开实体失败!");
            continue;
        }
        AcGePoint3dArray meets;
        segment.intersectWith(curve.object(), AcDb::kOnBothOperands, meets);
        if (meets.isEmpty()) found.removeAt(i);
    }

    // A route that merely ends at a or b is met there, not crossed.
    for (const AcGePoint3d& end : {a, b}) {
        AcGePoint3d inView = end;
        Vemk::PutPtInView(inView);
        QV::FlushAcadGraphicsQueue();
        AcDbObjectIdArray atEnd;
        // Routes within the pick tolerance of the end. One whose start or end equals the end
        // within tol is only met there and is dropped; one passing through the end stays. An open
        // failure returns false with routes still empty, since routes is set only at the end.
        FindEntsAtPointByAngle(end, filter.data(), Vemk::GetCtbl(), atEnd);
        for (const AcDbObjectId& id : atEnd) {
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) {
                acutPrintf(L"\n打开线路实体失败!");
                return false;
            }
            AcGePoint3d start, finish;
            curve->getStartPoint(start);
            curve->getEndPoint(finish);
            if (end.isEqualTo(start, tol) || end.isEqualTo(finish, tol)) found.remove(id);
        }
    }
    routes = found;
    return true;
}

bool SplitCrossingRoute(AcDbObjectId route, const AcGePoint3d& a, const AcGePoint3d& b, JunctionPlaces& junctions,
                        AcGePoint3dArray& crossings) {
    crossings.removeAll();
    const AcDbLine segment(a, b);
    {
        AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            QvKRTBase::DebugTrace(L"打开实体失败!");
            return false;
        }
        segment.intersectWith(curve.object(), AcDb::kOnBothOperands, crossings);
    }
    // Sorted from a with repeats dropped. Each point then becomes the place Take gives it, which
    // may be a nearby well, vertex or earlier crossing rather than the exact intersection, so the
    // route's pieces end where the new route's vertex will be.
    SortPointsFromBase(crossings, a);
    // Both routes meet in the junction's well, not beside it with their ends
    // in the open.
    for (AcGePoint3d& at : crossings) at = junctions.Take(at);
    AcDbObjectIdArray pieces;
    return SplitRouteAtPoints(route, crossings, pieces);
}

bool BuildSegment(const AcGePoint3d& from, const AcGePoint3d& to, const RouteParams& params) {
    if (to.isEqualTo(from)) return true;
    // This one angle turns every well placed at a cut, whichever interval the cut lies on.
    const double alpha = PlanAngle(to - from);

    AcGePoint3dArray cuts;  // wells passed, then crossings: a well goes at each
    const AcGePoint3dArray path = pathThroughWells(from, to, cuts);
    JunctionPlaces junctions(path);
    AcGePoint3dArray vertices;
    // Each interval contributes path[i] and its crossings, nearest first. A point equal to
    // path[i+1] is left to the next interval, and a repeat of the last vertex is skipped. E.g.
    // path A,W,B with a route crossed at C on A-W gives A,C, then W, then B: the pieces are A-C,
    // C-W and W-B.
    for (int i = 0; i + 1 < path.length(); ++i) {
        AcGePoint3dArray meets;  // where this interval cuts the routes it crosses
        AcDbObjectIdArray crossed;
        if (FindCrossingRoutes(path[i], path[i + 1], 1.0, crossed)) {
            for (const AcDbObjectId& route : crossed) {
                AcGePoint3dArray at;
                if (!SplitCrossingRoute(route, path[i], path[i + 1], junctions, at)) continue;
                cuts.append(at);
                meets.append(at);
            }
        }
        meets.append(path[i]);
        SortPointsFromBase(meets, path[i]);
        for (const AcGePoint3d& p : meets)
            if (!p.isEqualTo(path[i + 1]) && (vertices.isEmpty() || !p.isEqualTo(vertices.last()))) vertices.append(p);
    }
    vertices.append(path.last());

    for (int i = 0; i + 1 < vertices.length(); ++i) {
        AcDbObjectId piece;
        AddRoutePiece(vertices[i], vertices[i + 1], params, piece);
    }

    // Passed wells come first, then crossings. A passed well is found standing and reused, and a
    // cut listed twice reuses the well placed the first time. The first failure returns false,
    // leaving the pieces and earlier wells in the drawing. The wells at from and to are not placed
    // here.
    for (const AcGePoint3d& cut : cuts) {
        AcGePoint3d placed;
        if (!PlaceVertexWell(cut, alpha, placed)) return false;
    }
    return true;
}
