/*
 * Route and well edits that follow erasing a well. JoinRoutesAtPoint finds at which end each of
 * two polylines touches the point, orients them and builds a new polyline from their vertices.
 * GetJoinedDuctEnds reads the far ends and elevations of two cable routes, and
 * RenumberWellsAfterErase closes the gap in one type's numbers. The remaining functions turn a
 * well block, number a well and measure a route in plan.
 */
#include "wells/WellErase.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcGePoint2d.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "VemkXL.h"
#include "WellMaskGroup.h"
#include "wells/WellRouteOps.h"

#include <memory>
#include <vector>

namespace {

// A polyline vertex with the bulge of the segment that leaves it; 0 means a straight segment.
struct PolylineVertex {
    AcGePoint2d point;
    double bulge = 0;
};

void appendVertices(const AcDbPolyline* from, std::vector<PolylineVertex>& to) {
    for (unsigned int i = 0; i < from->numVerts(); ++i) {
        PolylineVertex v;
        from->getPointAt(i, v.point);
        from->getBulgeAt(i, v.bulge);
        to.push_back(v);
    }
}

// The end of the route away from the point: its end when it starts there.
AcGePoint2d farEnd(const AcDbPolyline* route, int endAtPoint) {
    AcGePoint2d p;
    // Example: a 4-vertex route whose end 0 lies at the point gives vertex 3; any other end value
    // gives vertex 0.
    route->getPointAt(endAtPoint == 0 ? route->numVerts() - 1 : 0, p);
    return p;
}

// Turns the route in place so that it runs the other way.
Acad::ErrorStatus reverse(AcDbPolyline* route) {
    // Raised to write only for the reversal and lowered again, so the caller's read-open pointer
    // stays usable.
    const Acad::ErrorStatus es = route->upgradeOpen();
    if (es != Acad::eOk) return es;
    QvAcadBase::ReversePolyline(route);
    return route->downgradeOpen();
}

// What GetJoinedDuctEnds gives for a route that is no cable route.
constexpr auto kNoCableRoute = static_cast<Acad::ErrorStatus>(31);

}  // namespace

Acad::ErrorStatus JoinRoutesAtPoint(AcDbObjectId* r0, AcDbObjectId* r1, AcGePoint3d* point, AcDbObjectId* joined,
                                    int* mode) {
    AcDbObjectPointer<AcDbPolyline> first(*r0, AcDb::kForRead);
    if (first.openStatus() != Acad::eOk) return first.openStatus();
    AcDbObjectPointer<AcDbPolyline> second(*r1, AcDb::kForRead);
    if (second.openStatus() != Acad::eOk) return second.openStatus();
    int end0 = -1, end1 = -1;
    Acad::ErrorStatus es = GetRouteEndAtPoint(r0, point, &end0);
    if (es == Acad::eOk) es = GetRouteEndAtPoint(r1, point, &end1);
    if (es != Acad::eOk) return es;

    std::vector<PolylineVertex> vertices;
    if (*mode == kJoinStraight) {
        // Two vertices with bulge 0: the straight mode keeps neither route's shape.
        vertices = {{farEnd(first.object(), end0)}, {farEnd(second.object(), end1)}};
    } else {
        // The first route has to end at the point (end 1) and the second has to start there (end
        // 0), so the joint is the last vertex of one and the first of the other; this edits the
        // existing routes.
        if (end0 != 1 && (es = reverse(first.object())) != Acad::eOk) return es;
        if (end1 == 1 && (es = reverse(second.object())) != Acad::eOk) return es;
        appendVertices(first.object(), vertices);
        appendVertices(second.object(), vertices);
    }
    // The unique pointer deletes the polyline if it never reaches the drawing.
    auto route = std::make_unique<AcDbPolyline>();
    for (const PolylineVertex& v : vertices) route->addVertexAt(route->numVerts(), v.point, v.bulge);
    es = QvAcadBase::AppendEntity(route.get(), *joined, true);
    if (es != Acad::eOk) return es;
    route.release();  // the drawing owns it now
    AcDbObjectPointer<AcDbPolyline> written(*joined, AcDb::kForWrite);
    if (written.openStatus() != Acad::eOk) return written.openStatus();
    // After a following join the joint point appears twice, and tidying removes the repeat; the
    // result is not checked.
    RemoveRepeatedVertices(written.object(), 0.01, 0.001, 0.001, 0.01);
    return Acad::eOk;
}

bool RemoveRepeatedVertices(AcDbPolyline* polyline, double pointTol, double bulgeTol, double widthTol,
                            double lengthTol) {
    QvAcadBase::TidyPolyline(polyline, pointTol, bulgeTol, widthTol, lengthTol);
    return true;
}

Acad::ErrorStatus GetJoinedDuctEnds(AcDbObjectId* r0, AcDbObjectId r1, AcGePoint3d* point, double* farElev0,
                                    AcGePoint3d* far0, AcGePoint3d* far1, double* farElev1) {
    struct Side {
        AcDbObjectId route;
        double* elev;
        AcGePoint3d* far;
    } const sides[] = {{*r0, farElev0, far0}, {r1, farElev1, far1}};
    for (const Side& side : sides) {
        CVemkEntPointer<CVemkXL> route(side.route, AcDb::kForRead, false);
        if (!route.object() || !route->isOpen()) return kNoCableRoute;
        AcDbObjectId id = side.route;
        int end = -1;
        const Acad::ErrorStatus es = GetRouteEndAtPoint(&id, point, &end);
        if (es != Acad::eOk) return es;
        // The far end is the end point only when end is 0; for any other value it is read from the
        // start.
        if (end != 0) {
            *side.far = route->readStartPoint();
            *side.elev = route->readStartElev();
        } else {
            *side.far = route->readEndPoint();
            *side.elev = route->readEndElev();
        }
    }
    return Acad::eOk;
}

bool RenumberWellsAfterErase(AcDbObjectId* well, int* number, AcDbObjectIdArray& typeWells) {
    const CQvRbList filter(Vemk::BulidWellSelFilter());
    CQvSelSet set;
    // A nonzero selection status means no well was found, and typeWells is left as it was.
    if (set.allSelect(filter.data()) != 0) return false;
    AcDbObjectIdArray wells;
    set.asArray(wells);
    const ScopedEntitiesVisible visible(wells);
    const Vemk::WellType type = Vemk::GetWellType(*well);
    for (const AcDbObjectId& id : wells)
        if (Vemk::GetWellType(id) == type) typeWells.append(id);
    for (AcDbObjectId id : typeWells) {
        {
            CVemkEntPointer<CVemkWell> w(id, AcDb::kForWrite, false);
            if (!w.object() || !w->isOpen()) continue;
            const int n = w->readBh();
            // Example: erasing number 3 among 1 to 5 turns 4 into 3 and 5 into 4; wells at or
            // below 3, and those without a valid number, keep theirs.
            if (!Vemk::IsValidData(n) || n <= *number) continue;
            w->writeBh(n - 1);
        }
        // Runs after the write pointer's scope closes, so the label rebuild sees the new number.
        RefreshEntityDims(&id, true);
    }
    return true;
}

bool RenumberWellsAfterErase(AcDbObjectId* well, int* number) {
    AcDbObjectIdArray typeWells;
    return RenumberWellsAfterErase(well, number, typeWells);
}

void GiveWellNextNumber(AcDbObjectId well) {
    const int next = Vemk::GetNextWellNumber(well);
    CVemkEntPointer<CVemkWell> w(well, AcDb::kForWrite, false);
    if (w.object() && w->isOpen()) w->writeBh(next);
}

bool RotateWellBlock(AcDbObjectId* well, const AcGeVector3d* direction) {
    {
        AcDbObjectPointer<AcDbBlockReference> reference(*well, AcDb::kForWrite);
        if (reference.openStatus() != Acad::eOk) return false;
        // angleTo about Z gives the counterclockwise angle from world X: direction (0, 1, 0) gives
        // pi/2. The block is closed before the mask is fitted.
        reference->setRotation(AcGeVector3d::kXAxis.angleTo(*direction, AcGeVector3d::kZAxis));
    }
    FitMaskToWell(*well);
    return true;
}

Acad::ErrorStatus GetRoutePlanLength(AcDbObjectId* route, double* length) {
    AcDbObjectPointer<AcDbCurve> curve(*route, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return curve.openStatus();
    return Vemk::JSCurvePMLength(curve.object(), *length);
}
