#pragma once

#include <memory>

#include "AcDbCurve.h"
#include "AcDbObjectIterator.h"
#include "AcDbVertex.h"

namespace cadhost::curves {
class VertexList;
}

// A vertex of a 3-D polyline, at a point in world coordinates.
class AcDb3dPolylineVertex : public AcDbVertex {
    CADHOST_RX_DECLARE(AcDb3dPolylineVertex)
public:
    AcDb3dPolylineVertex() = default;
    explicit AcDb3dPolylineVertex(const AcGePoint3d& position) : mPosition(position) {}

    AcDb::Vertex3dType vertexType() const { return mType; }
    Acad::ErrorStatus setVertexType(AcDb::Vertex3dType type);
    AcGePoint3d position() const { return mPosition; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcGePoint3d mPosition;
    AcDb::Vertex3dType mType = AcDb::k3dSimpleVertex;
};

// A polyline of straight segments through points in space; its vertices are
// entities it owns, as those of a 2-D polyline. Spline control vertices are
// not on the curve.
class AcDb3dPolyline : public AcDbCurve {
    CADHOST_RX_DECLARE(AcDb3dPolyline)
public:
    AcDb3dPolyline();
    AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed = Adesk::kFalse);
    ~AcDb3dPolyline() override;

    AcDb::Poly3dType polyType() const { return mType; }
    Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);
    Adesk::Boolean isClosed() const override { return mClosed; }
    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();

    // As AcDb2dPolyline::appendVertex.
    Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex);
    AcDbObjectIterator* vertexIterator() const;
    // As AcDb2dPolyline::openVertex: for write, as a part of the polyline.
    Acad::ErrorStatus openVertex(AcDb3dPolylineVertex*& vertex, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false) const;

    // A curve in space has no plane to offset in: eNotApplicable.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    // One line per segment of non-zero length.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    AcRxObject* clone() const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    cadhost::curves::Path buildPath() const override;
    bool assignPath(const cadhost::curves::Path& path) override;
    bool keepsPath() const override { return false; }
    void subSetDatabaseDefaults(AcDbDatabase* db) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    std::unique_ptr<cadhost::curves::VertexList> mVertices;
    AcDb::Poly3dType mType = AcDb::k3dSimplePoly;
    bool mClosed = false;
};
