#pragma once

#include <vector>

#include "AcDbEntity.h"

namespace AcDb {
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
}  // namespace AcDb

// A vertex of an old-style (2-D or 3-D) polyline: an entity of its own,
// owned by the polyline.
class AcDbVertex : public AcDbEntity {
    CADHOST_RX_DECLARE(AcDbVertex)
protected:
    // The setters' common step.
    template <typename T>
    Acad::ErrorStatus setField(T& field, const T& value) {
        if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
        field = value;
        return Acad::eOk;
    }
};

namespace cadhost::curves {

// Walks the vertices of a 2-D or 3-D polyline as they were when it was made:
// the interface of the host's object iterator (AcDbObjectIterator, which here
// serves block attributes). objectId() is null for a vertex not in a database
// yet, whose entity() is given instead; vertices in a database are opened by
// id. The caller deletes the iterator.
class VertexIterator {
public:
    struct Item {
        AcDbObjectId id;
        AcDbEntity* entity;  // in memory only, before the owner is in a database
    };

    explicit VertexIterator(std::vector<Item> items) : mItems(std::move(items)) {}

    void start(bool atEnd = false) { mIndex = atEnd ? static_cast<long>(mItems.size()) - 1 : 0; }
    bool done() const { return mIndex < 0 || mIndex >= static_cast<long>(mItems.size()); }
    void step(bool backwards = false) { mIndex += backwards ? -1 : 1; }
    AcDbObjectId objectId() const { return done() ? AcDbObjectId::kNull : mItems[static_cast<std::size_t>(mIndex)].id; }
    AcDbEntity* entity() const { return done() ? nullptr : mItems[static_cast<std::size_t>(mIndex)].entity; }

private:
    std::vector<Item> mItems;
    long mIndex = 0;
};

}  // namespace cadhost::curves
