// The helpers every route plug-in links: numbers, the resource scope and the
// well block library.

#include "InstallDir.h"
#include "ResourceScope.h"
#include "RouteMath.h"
#include "WellBlocks.h"

#include "AcDbBlockReference.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "DialogTemplate.h"
#include "VIDora.h"
#include "Vemk.h"
#include "WorkingDrawingTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RouteMath, LineInterpIsTheLineThroughTwoPointsAndY1WhenTheyStandTogether) {
    struct Case {
        const char* label;
        double x1, y1, x2, y2, x, y;
    } const kCases[] = {
        {"start", 0, 10, 100, 20, 0, 10},
        {"inside", 0, 10, 100, 20, 40, 14},
        {"end", 0, 10, 100, 20, 100, 20},
        {"beyond the end", 0, 10, 100, 20, 150, 25},
        {"falling, reversed x", 100, 20, 0, 10, 40, 14},
        {"zero length", 5, 10, 5, 20, 7, 10},
        {"just under the guard", 5, 10, 5.000009, 20, 7, 10},
        {"just over the guard", 0, 10, 0.00002, 20, 0.00001, 15},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        EXPECT_NEAR(LineInterp(c.x1, c.y1, c.x2, c.y2, c.x), c.y, 1e-9);
    }
}

TEST(RouteMath, PlanDistanceLeavesOutZ) {
    const double a[3] = {1, 2, 100};
    const double b[3] = {4, 6, -50};
    EXPECT_DOUBLE_EQ(PlanDistance(a, b), 5.0);
    EXPECT_DOUBLE_EQ(PlanDistance(a, a), 0.0);
}

TEST(RouteMath, PlanAngleRunsCounterClockwiseFromTheXAxis) {
    struct Case {
        AcGeVector3d v;
        double angle;
    } const kCases[] = {
        {{1, 0, 0}, 0}, {{1, 1, 0}, M_PI / 4}, {{0, 2, 0}, M_PI / 2}, {{-1, 0, 0}, M_PI}, {{0, -1, 0}, 3 * M_PI / 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(PlanAngle(c.v), c.angle, 1e-12);
    }
}

TEST(RouteMath, TangentNearIsTakenAtTheNearestPointOfTheCurve) {
    AcDbPolyline corner;
    corner.addVertexAt(0, AcGePoint2d(0, 0));
    corner.addVertexAt(1, AcGePoint2d(10, 0));
    corner.addVertexAt(2, AcGePoint2d(10, 10));
    AcGeVector3d tangent;
    ASSERT_TRUE(TangentNear(corner, AcGePoint3d(5, 3, 0), tangent));
    EXPECT_NEAR(PlanAngle(tangent), 0, 1e-12);
    ASSERT_TRUE(TangentNear(corner, AcGePoint3d(14, 6, 0), tangent));
    EXPECT_NEAR(PlanAngle(tangent), M_PI / 2, 1e-12);
}

TEST(ResourceScope, PushesForItsLifetimeOnly) {
    const HINSTANCE before = cadhost::currentResourceHandle();
    const HINSTANCE mine = cadhost::newResourceHandle(L"RouteCommonTest");
    {
        CResourceScope scope(mine);
        EXPECT_EQ(cadhost::currentResourceHandle(), mine);
    }
    EXPECT_EQ(cadhost::currentResourceHandle(), before);
}

TEST(InstallDir, IsTheHostsInstallationFolder) {
    EXPECT_EQ(GetInstallDirOrEmpty(), QV::GetInstallDir());
    EXPECT_FALSE(GetInstallDirOrEmpty().IsEmpty());
    EXPECT_EQ(WellBlockFile(L"TkWell"), GetInstallDirOrEmpty() + L"dwg\\TkWell.dwg");
}

class WellBlockLibrary : public WorkingDrawingTest {
protected:
    int modelSpaceEntities() {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        int count = 0;
        for (; !it->done(); it->step()) ++count;
        delete it;
        space->close();
        return count;
    }
};

TEST_F(WellBlockLibrary, AMissingDefinitionIsLoadedAndLeavesNoReference) {
    const AcDbObjectId loaded = FindOrLoadWellBlock(L"SiTongWell");
    ASSERT_FALSE(loaded.isNull());
    AcDbObjectPointer<AcDbBlockTableRecord> block(loaded, AcDb::kForRead);
    ASSERT_EQ(block.openStatus(), Acad::eOk);
    EXPECT_STREQ(block->name(), L"SiTongWell");
    EXPECT_EQ(modelSpaceEntities(), 0);
}

TEST_F(WellBlockLibrary, ADefinedBlockIsFoundWithoutLoadingAgain) {
    AcDbObjectId reference;
    ASSERT_EQ(Vemk::InsertBlk(WellBlockFile(L"QjWell"), L"QjWell", AcGePoint3d(5, 5, 0), 0, 1, reference, nullptr), 1);
    AcDbObjectId definition;
    {
        AcDbObjectPointer<AcDbBlockReference> ref(reference, AcDb::kForRead);
        ASSERT_EQ(ref.openStatus(), Acad::eOk);
        definition = ref->blockTableRecord();
    }
    EXPECT_EQ(FindOrLoadWellBlock(L"qjwell"), definition);
    EXPECT_EQ(modelSpaceEntities(), 1);
}

TEST_F(WellBlockLibrary, ABlockOutsideTheLibraryIsNull) {
    EXPECT_TRUE(FindOrLoadWellBlock(L"NoSuchWell").isNull());
    EXPECT_EQ(modelSpaceEntities(), 0);
}

}  // namespace
