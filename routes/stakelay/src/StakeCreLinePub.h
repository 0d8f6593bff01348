#pragma once
// Laying routes along a road stake line: the records the command keeps, and
// the geometry it works with — the guide curve beside the road, the vertices
// of one dragged segment along it, the segment polyline, the crossings of a
// new route with existing ones, and points in their order along a curve.
// None of these keeps state between calls.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "AfxCollections.h"
#include "Vemk.h"

#include <utility>
#include <vector>

class AcGiWorldDraw;
class CVemkStake;

class CStakeCreLinePub {
public:
    // One vertex of a segment: X and Y are used; the bulge is that of the
    // piece starting here (0 for the last vertex).
    struct POLY_LINE_INFO {
        AcGePoint3d pt;
        double bulge = 0.0;
    };
    using PolyLine = CArray<POLY_LINE_INFO>;

    // Route kinds of the dialog.
    enum LineType { kTrench = 0, kDuctBank = 1 };

    static constexpr double kJoinTol = 0.1;         // chaining centre-line pieces
    static constexpr double kOffsetTol = 0.001;     // an offset this small is none
    static constexpr double kVertexTol = 0.0001;    // distances along the guide
    static constexpr double kFractionClamp = 1.0001;
    static constexpr double kCrossTol = 0.001;      // a route this near another crosses it
    static constexpr double kCrossSlack = 1e-6;

    // The road's centre line copied, joined into one curve and offset toward
    // sidePoint (WCS) by offset, on layer "0" in the current space. False,
    // with nothing left in the drawing, when the pieces do not join into one
    // chain or OFFSET makes nothing.
    static bool BuildGuideCurve(CVemkStake& stake, const AcGePoint3d& sidePoint, double offset, AcDbObjectId& guide);
    // The same from the centre line's pieces in chainage order.
    static bool BuildGuideCurve(const AcDbObjectIdArray& pieces, const AcGePoint3d& sidePoint, double offset,
                                AcDbObjectId& guide);

    // Whether the curve can measure the point's distance from its start.
    static bool IsPointOnCurve(const AcGePoint3d& point, const AcDbObjectId& curve);

    // The segment from start to end (WCS) along the guide: a chord for duct
    // banks and when straight, else following a polyline guide's arcs (or an
    // arc guide). On a polyline guide the vertices run in its direction. The
    // list is emptied first; it stays empty for a guide of another kind.
    static void GetSegmentVertices(int lineType, const AcDbObjectId& guide, const AcGePoint3d& start,
                                   const AcGePoint3d& end, PolyLine& vertices, bool straight);

    // The segment as a polyline (colour 1, "DASHED", width 1). With draw it is
    // only drawn there (a preview); without, it is added to the current space
    // and its id given. Fewer than two vertices make nothing.
    static void BuildSegmentPolyline(const PolyLine& vertices, AcGiWorldDraw* draw, AcDbObjectId& id,
                                     AcGePoint3d& end);

    // Where the new route crosses the existing one: intersections of the
    // curves extended that lie on both, or on one and within tol of the
    // other. False when there is none.
    static bool GetCrossPoints(const AcDbObjectId& existing, const AcDbObjectId& added, AcGePoint3dArray& points,
                               double tol = kCrossTol);

    // The points, moved onto the curve, in the curve's direction.
    static bool SortPointsAlongCurve(AcGePoint3dArray& points, const AcDbObjectId& curve);

private:
    CStakeCreLinePub() = delete;
};
