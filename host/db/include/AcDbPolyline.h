#pragma once

#include <vector>

#include "AcDbCurve.h"
#include "BlockPool.h"

class AcGeLineSeg2d;
class AcGeLineSeg3d;
class AcGeCircArc2d;
class AcGeCircArc3d;

// The lightweight polyline: 2-D vertices in the coordinate system of its
// normal at one elevation, each with the bulge and the widths of the segment
// that leaves it. The parameter is the vertex index; a closed polyline's last
// segment runs from the last vertex back to the first.
class AcDbPolyline : public AcDbCurve {
    CADHOST_RX_DECLARE(AcDbPolyline)
public:
    enum SegType { kLine, kArc, kCoincident, kPoint, kEmpty };

    AcDbPolyline() = default;
    explicit AcDbPolyline(unsigned int numVerts);

    // An index past the end appends. Widths of -1 take the constant width
    // (0 when the widths differ).
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0);
    Acad::ErrorStatus removeVertexAt(unsigned int index);
    unsigned int numVerts() const { return static_cast<unsigned int>(mVertices.size()); }
    // Keeps the first numVerts vertices when reuse is set, none otherwise.
    Acad::ErrorStatus reset(Adesk::Boolean reuse, unsigned int numVerts);

    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& point) const;
    // In world coordinates.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& point) const;
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& point);
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
    // eInvalidInput when the widths differ.
    Acad::ErrorStatus getConstantWidth(double& width) const;
    Acad::ErrorStatus setConstantWidth(double width);

    Adesk::Boolean isClosed() const override { return mClosed; }
    void setClosed(Adesk::Boolean closed);
    // The line type pattern runs on along the whole polyline rather than
    // starting again at each vertex.
    Adesk::Boolean isLinetypeGenerationOn() const { return mPlinegen; }
    Acad::ErrorStatus setLinetypeGenerationOn();
    Acad::ErrorStatus setLinetypeGenerationOff();
    double elevation() const { return mPlane->elevation; }
    void setElevation(double elevation);
    AcGeVector3d normal() const { return mPlane->normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double thickness() const { return mPlane->thickness; }
    Acad::ErrorStatus setThickness(double thickness);

protected:
    double thicknessAlongNormal() const override { return thickness(); }
    void setThicknessAlongNormal(double value) override { setThickness(value); }

public:
    bool hasBulges() const;
    bool hasWidth() const;

    // The segment that leaves vertex `index`.
    SegType segType(unsigned int index) const;
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& line) const;
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const;
    // 2-D arcs have their angles from the X axis, clockwise for a negative
    // bulge; 3-D arcs run counter-clockwise about their own normal.
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    // Lines and arcs, one per segment of non-zero length.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Widths scale with the curve.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    cadhost::curves::Path buildPath() const override;
    // Keeps the widths when the vertex count stays.
    bool assignPath(const cadhost::curves::Path& path) override;
    // Pieces keep the widths, interpolated where a segment is cut.
    AcDbCurve* pieceBetween(double from, double to) const override;

private:
    struct Vertex {
        AcGePoint2d point;
        double bulge = 0.0;
        double startWidth = 0.0;
        double endWidth = 0.0;
    };
    bool isValid(unsigned int index) const { return index < mVertices.size(); }
    Acad::ErrorStatus transformPoint(const AcGeMatrix3d& xform);
    unsigned int numSegments() const;
    AcGePoint3d toWorld(const AcGePoint2d& point) const;
    Acad::ErrorStatus changeVertex(unsigned int index, double Vertex::*field, double value);

    // The plane the polyline lies in, nearly always the world's XY plane.
    struct Plane {
        AcGeVector3d normal = AcGeVector3d(0, 0, 1);
        double thickness = 0.0;
        double elevation = 0.0;
    };

    bool mClosed = false;  // first: they fit in the end of the entity's last word
    bool mPlinegen = false;
    cadhost::PooledVector<Vertex> mVertices;
    cadhost::RareFields<Plane> mPlane;
};
