#pragma once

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
