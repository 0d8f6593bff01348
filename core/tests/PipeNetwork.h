#pragma once
// A cable network drawn in a fresh current drawing: wells as library blocks
// at the default output scale 1:500, pipelines as polylines tagged as shallow
// trenches, and the filters that find them.

#include "AcDb3dPolyline.h"
#include "AcDbPolyline.h"
#include "ArxDbgRbList.h"
#include "DrawingFixture.h"
#include "Vemk.h"
#include "VemkTypeManage.h"
#include "VemkWell.h"
#include "VemkXL.h"

#include <algorithm>
#include <vector>

class PipeNetworkTest : public EditorDrawingTest {
protected:
    // A shallow-well block (2 × 1.2 drawing units) tagged as a well.
    AcDbObjectId well(double x, double y) {
        AcDbObjectId id;
        EXPECT_EQ(Vemk::InsertBlk(blockFile(L"QjWell"), L"QjWell", AcGePoint3d(x, y, 0), 0, 0.5, id, nullptr), 1);
        EXPECT_EQ(CVemkWell().GetTypeManager()->WriteType(id), 1);
        return id;
    }

    // A pipeline through the points: a lightweight polyline, or a 3-D
    // polyline when its points lie at different heights.
    AcDbObjectId pipe(const std::vector<AcGePoint3d>& points) {
        const bool flat = std::all_of(points.begin(), points.end(), [&](const AcGePoint3d& p) { return p.z == points[0].z; });
        AcDbCurve* curve = nullptr;
        if (flat) {
            auto* polyline = new AcDbPolyline;
            for (unsigned i = 0; i < points.size(); ++i) polyline->addVertexAt(i, AcGePoint2d(points[i].x, points[i].y));
            polyline->setElevation(points[0].z);
            curve = polyline;
        } else {
            AcGePoint3dArray vertices;
            for (const AcGePoint3d& p : points) vertices.append(p);
            curve = new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices);
        }
        const AcDbObjectId id = append(curve);
        EXPECT_EQ(CVemkQg().GetTypeManager()->WriteType(id), 1);
        return id;
    }
    AcDbObjectId pipe(double x1, double y1, double x2, double y2) {
        return pipe({AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)});
    }
    // A pipeline between the insertion points of two wells.
    AcDbObjectId pipe(AcDbObjectId a, AcDbObjectId b) {
        AcGePoint3d from;
        AcGePoint3d to;
        EXPECT_TRUE(Vemk::GetBlkInsertPoint(a, from));
        EXPECT_TRUE(Vemk::GetBlkInsertPoint(b, to));
        return pipe({from, to});
    }

    // Starts over in a new current drawing, for the cases of a table.
    void newDrawing() {
        cadhost::documentClosed(db.get());
        db = std::make_unique<AcDbDatabase>();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        cadhost::setCurrentDocument(db.get());
    }

    static ArxDbgRbList wellFilter() { return ArxDbgRbList(Vemk::BulidWellSelFilter()); }
    static ArxDbgRbList pipeFilter() { return ArxDbgRbList(Vemk::BulidXlSelFilter()); }
};
