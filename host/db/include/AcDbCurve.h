#pragma once
// Curves: entities with a start, an end and a parameter along them. Every
// operation works on one kernel path (see CurvePath.h) that the curve builds
// from its data when first needed and drops when the data changes, so
// repeated queries cost no allocation.
//
// Parameters: a line and a ray measure length from their start, an arc and a
// circle use the angle, polylines the vertex index. Points count as on the
// curve within 1e-6 of the curve's size.

#include <memory>

#include "AcDbEntity.h"
#include "RareFields.h"

namespace cadhost::curves {
class Path;
}

class AcDbCurve : public AcDbEntity {
    CADHOST_RX_DECLARE(AcDbCurve)
public:
    AcDbCurve();
    ~AcDbCurve() override;

    virtual Adesk::Boolean isClosed() const;
    virtual Adesk::Boolean isPeriodic() const;

    virtual Acad::ErrorStatus getStartParam(double& param) const;
    virtual Acad::ErrorStatus getEndParam(double& param) const;
    virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
    // Off the curve (or its parameter range) these give eInvalidInput.
    virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
    virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
    virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
    virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
    virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
    // Derivatives by the parameter; at a polyline vertex those of the segment
    // that starts there, at the end those of the last segment.
    virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const;
    virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const;
    virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secondDeriv) const;
    virtual Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secondDeriv) const;
    // With `extend` an open curve runs on past its ends.
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean extend = Adesk::kFalse) const;
    // Nearest as seen along `direction`.
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                AcGePoint3d& pointOnCurve, Adesk::Boolean extend = Adesk::kFalse) const;

    // New curves (outside any database, the caller owns them) with this one's
    // properties and xdata. Projection fails where an arc would become an
    // ellipse; callers then work on a copy.
    virtual Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const;
    virtual Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                                AcDbCurve*& projectedCurve) const;
    // Positive distances offset to the right of the curve's direction about its
    // normal: outwards for a counter-clockwise loop, a larger arc or circle.
    virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const;
    // Pieces in curve order. Parameters or points off the curve or at the ends
    // of an open curve make no cut; with no cut the one piece is a copy.
    virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const;
    virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const;
    // Area enclosed with the closing chord, in the curve's plane.
    virtual Acad::ErrorStatus getArea(double& area) const;

    // Intersection points in the order along this curve. The projected form
    // works on both curves seen along the plane's normal and gives points on
    // this curve.
    Acad::ErrorStatus intersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                    int thisGsMarker = 0, int otherGsMarker = 0) const override;
    Acad::ErrorStatus intersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                    AcGePoint3dArray& points, int thisGsMarker = 0, int otherGsMarker = 0) const override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
    // Lines: ends and middle; arcs: centre, ends and middle; circles: centre
    // and quadrants; polylines: vertices.
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    // End, mid, centre and nearest points.
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark, const AcGePoint3d& pickPoint,
                                     const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                     AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

    // The kernel path of this curve (null when it has no geometry, such as a
    // polyline with fewer than two vertices).
    const cadhost::curves::Path* curvePath() const;

protected:
    // eCannotScaleNonUniformly for an edit the curve cannot take exactly
    // (an arc it would make an ellipse, a thickness it would lean);
    // eSubentitiesStillOpen when a polyline's vertex is open elsewhere.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // Called by every change of the data the path is built from.
    void invalidatePath() const;
    // Builds the path from the curve's own data.
    virtual cadhost::curves::Path buildPath() const = 0;
    // Takes the geometry of a path of this curve's own kind (transformed or
    // projected); false when the path does not fit (the curve is unchanged).
    virtual bool assignPath(const cadhost::curves::Path& path) = 0;
    // A new curve of this kind with the path's geometry; a piece of a circle
    // is an arc, of an xline a ray or line. The base makes one with create()
    // and assignPath.
    virtual AcDbCurve* curveFromPath(const cadhost::curves::Path& path) const;
    // The piece of the curve between two parameters; the base cuts the path.
    virtual AcDbCurve* pieceBetween(double from, double to) const;
    // Whether the path may be kept between calls: not for curves whose data
    // lives in sub-objects that change on their own.
    virtual bool keepsPath() const { return true; }
    // A thickness stands along the plane's normal and goes with it under an
    // edit (see editedThickness); curves without one have 0.
    virtual double thicknessAlongNormal() const { return 0.0; }
    virtual void setThicknessAlongNormal(double) {}
    // Lines and arcs (in the plane of `normal`, with `thickness`) for each
    // segment of non-zero length, with this curve's entity data.
    Acad::ErrorStatus explodeSegments(const AcGeVector3d& normal, double thickness, AcDbVoidPtrArray& entitySet) const;
    // The setters' common step: open for write, change, drop the path.
    template <typename T>
    Acad::ErrorStatus setGeometry(T& field, const T& value) {
        if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
        field = value;
        invalidatePath();
        return Acad::eOk;
    }
    template <typename R, typename T>
    Acad::ErrorStatus setGeometry(cadhost::RareFields<R>& rare, T R::*field, const T& value) {
        if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
        rare.set(field, value);
        invalidatePath();
        return Acad::eOk;
    }
    // Gives `to` the common entity data of `from`: layer, colour, line type and
    // the rest, and xdata.
    static void copyEntityData(const AcDbEntity& from, AcDbEntity& to);

private:
    // `made` (may be null) with this curve's entity data.
    AcDbCurve* adopt(AcDbCurve* made) const;
};
