#pragma once
// The cable network fixture with what the graph and shortest-path tests add:
// wells and pipelines by coordinates, pipelines at different heights, and
// the filters that find wells and pipelines.

#include "CableNetworkFixture.h"

#include "AcDb3dPolyline.h"
#include "ArxDbgRbList.h"

#include <memory>

class PipeNetworkTest : public CableNetworkTest {
protected:
    AcDbObjectId well(double x, double y) { return addWell(AcGePoint3d(x, y, 0)); }

    AcDbObjectId pipe(double x1, double y1, double x2, double y2) {
        return addTrench({AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)});
    }
    // A pipeline between the insertion points of two wells.
    AcDbObjectId pipe(AcDbObjectId a, AcDbObjectId b) {
        AcGePoint3d from;
        AcGePoint3d to;
        EXPECT_TRUE(Vemk::GetBlkInsertPoint(a, from));
        EXPECT_TRUE(Vemk::GetBlkInsertPoint(b, to));
        return addTrench({from, to});
    }
    // A 3-D polyline tagged as a shallow trench.
    AcDbObjectId pipe3d(std::initializer_list<AcGePoint3d> points) {
        AcGePoint3dArray vertices;
        for (const AcGePoint3d& p : points) vertices.append(p);
        const AcDbObjectId id = append(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices));
        EXPECT_EQ(CVemkQg().GetTypeManager()->WriteType(id), 1);
        return id;
    }

    static ArxDbgRbList wellFilter() { return ArxDbgRbList(Vemk::BulidWellSelFilter()); }
    static ArxDbgRbList pipeFilter() { return ArxDbgRbList(Vemk::BulidXlSelFilter()); }
};
