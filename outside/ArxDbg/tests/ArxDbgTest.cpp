#include "ArxDbgRbList.h"
#include "ArxDbgUtils.h"

#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbPoint.h"
#include "AdsResBuf.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(ArxDbgRbList, OwnsItsChainAndCopiesDeep) {
    ArxDbgRbList list(acutBuildList(RTSTR, L"a", RTREAL, 2.0, 0));
    list.addTail(acutBuildList(RTSHORT, 3, 0));
    EXPECT_EQ(list.length(), 3);
    ArxDbgRbList copy(list);
    ASSERT_NE(copy.data(), list.data());
    EXPECT_STREQ(copy.data()->resval.rstring, L"a");
    EXPECT_NE(copy.data()->resval.rstring, list.data()->resval.rstring);
    copy = copy;
    EXPECT_EQ(copy.length(), 3);
    ArxDbgRbList moved(std::move(copy));
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(moved.length(), 3);
    resbuf* orphan = moved.orphanData();
    EXPECT_TRUE(moved.isEmpty());
    acutRelRb(orphan);
}

TEST(ArxDbgUtils, AddsToTheCurrentSpaceAndLeavesItOpen) {
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    auto* point = new AcDbPoint(AcGePoint3d(1, 2, 0));
    ASSERT_EQ(ArxDbgUtils::addToCurrentSpace(point), Acad::eOk);
    EXPECT_TRUE(point->isWriteEnabled());
    const AcDbObjectId id = point->objectId();
    EXPECT_EQ(point->ownerId(), db.currentSpaceId());
    point->close();
    EXPECT_EQ(ArxDbgUtils::addToCurrentSpace(nullptr), Acad::eNullEntityPointer);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_FALSE(id.isNull());
}

}  // namespace
