#pragma once

#include <memory>

#include "AcDbCurve.h"
#include "AcDbObjectIterator.h"
#include "AcDbVertex.h"

namespace cadhost::curves {
class VertexList;
}

// A vertex of a 2-D polyline: its position in the polyline's coordinate
// system (the polyline's elevation is the height), and the bulge and widths of
// the segment that leaves it.
class AcDb2dVertex : public AcDbVertex {
    CADHOST_RX_DECLARE(AcDb2dVertex)
public:
    AcDb2dVertex() = default;
    explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                          double endWidth = 0.0, double tangent = 0.0);

    AcDb::Vertex2dType vertexType() const { return mType; }
    Acad::ErrorStatus setVertexType(AcDb::Vertex2dType type);
    AcGePoint3d position() const { return mPosition; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    double bulge() const { return mBulge; }
    Acad::ErrorStatus setBulge(double bulge);
    double startWidth() const { return mStartWidth; }
    Acad::ErrorStatus setStartWidth(double width);
    double endWidth() const { return mEndWidth; }
    Acad::ErrorStatus setEndWidth(double width);
    double tangent() const { return mTangent; }
    Acad::ErrorStatus setTangent(double tangent);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcGePoint3d mPosition;
    double mBulge = 0.0;
    double mStartWidth = 0.0;
    double mEndWidth = 0.0;
    double mTangent = 0.0;
    AcDb::Vertex2dType mType = AcDb::k2dVertex;
};

// The old-style 2-D polyline: its vertices are entities it owns (database
// objects once the polyline is in a database), walked with vertexIterator and
// opened by id. Spline control vertices are not on the curve; the parameter
// counts the other vertices.
class AcDb2dPolyline : public AcDbCurve {
    CADHOST_RX_DECLARE(AcDb2dPolyline)
public:
    AcDb2dPolyline();
    // Vertices in the polyline's coordinate system; the default widths go to
    // every vertex.
    AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0.0,
                   Adesk::Boolean closed = Adesk::kFalse, double defStartWidth = 0.0, double defEndWidth = 0.0,
                   const AcGeDoubleArray* bulges = nullptr);
    ~AcDb2dPolyline() override;

    AcDb::Poly2dType polyType() const { return mType; }
    Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
    Adesk::Boolean isClosed() const override { return mClosed; }
    Acad::ErrorStatus makeClosed();
    // The line type pattern runs on along the whole polyline rather than
    // starting again at each vertex.
    Adesk::Boolean isLinetypeGenerationOn() const { return mPlinegen; }
    Acad::ErrorStatus setLinetypeGenerationOn();
    Acad::ErrorStatus setLinetypeGenerationOff();
    Acad::ErrorStatus makeOpen();
    double defaultStartWidth() const { return mDefaultStartWidth; }
    Acad::ErrorStatus setDefaultStartWidth(double width);
    double defaultEndWidth() const { return mDefaultEndWidth; }
    Acad::ErrorStatus setDefaultEndWidth(double width);
    // Whether a default width or a vertex's is other than 0.
    bool hasWidth() const;
    double elevation() const { return mElevation; }
    Acad::ErrorStatus setElevation(double elevation);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double thickness);

protected:
    double thicknessAlongNormal() const override { return thickness(); }
    void setThicknessAlongNormal(double value) override { setThickness(value); }

public:

    // Takes the vertex: into the database with the polyline when it is in one.
    // A vertex already in the polyline's database (as a reader that keeps
    // handles adds it, open for write) joins as it is.
    Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex);
    AcDbObjectIterator* vertexIterator() const;
    // One of its vertices opened for write is opened as a part of it: the
    // lock of the polyline's layer is the one that counts, not the vertex's
    // (eOnLockedLayer only while the polyline is not open for write itself).
    Acad::ErrorStatus openVertex(AcDb2dVertex*& vertex, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false) const;
    // A vertex's position in world coordinates.
    AcGePoint3d vertexPosition(const AcDb2dVertex& vertex) const;

    // Lines and arcs, one per segment of non-zero length.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    // A copy with copies of the vertices.
    AcRxObject* clone() const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // The widths (the defaults and each vertex's) scale with the points.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    cadhost::curves::Path buildPath() const override;
    bool assignPath(const cadhost::curves::Path& path) override;
    bool keepsPath() const override { return false; }
    // The vertices follow the polyline into the database and out of it.
    void subSetDatabaseDefaults(AcDbDatabase* db) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    std::unique_ptr<cadhost::curves::VertexList> mVertices;
    AcDb::Poly2dType mType = AcDb::k2dSimplePoly;
    bool mClosed = false;
    bool mPlinegen = false;
    double mDefaultStartWidth = 0.0;
    double mDefaultEndWidth = 0.0;
    double mElevation = 0.0;
    AcGeVector3d mNormal{0.0, 0.0, 1.0};
    double mThickness = 0.0;
};
