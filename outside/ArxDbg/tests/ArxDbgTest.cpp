#include "ArxDbgRbList.h"
#include "ArxDbgUtils.h"

#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbPoint.h"
#include "AdsResBuf.h"
#include "CommandLineOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

TEST(ArxDbgUtils, HandleTextsAndIdsBothWays) {
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    auto* point = new AcDbPoint(AcGePoint3d(1, 2, 0));
    ASSERT_EQ(ArxDbgUtils::addToCurrentSpace(point), Acad::eOk);
    const AcDbObjectId id = point->objectId();
    point->erase();
    point->close();

    CString text;
    ArxDbgUtils::objIdToHandleStr(id, text);
    ACHAR expected[17];
    ASSERT_TRUE(id.handle().getIntoAsciiBuffer(expected, 17));
    EXPECT_EQ(text, CString(expected));
    AcDbObjectId found;
    EXPECT_EQ(ArxDbgUtils::handleStrToObjId(nullptr, text, found), Acad::eOk);
    EXPECT_EQ(found, id);  // erased objects still resolve
    text.MakeLower();
    EXPECT_EQ(ArxDbgUtils::handleStrToObjId(&db, text, found, false), Acad::eOk);
    EXPECT_EQ(found, id);

    ArxDbgUtils::objIdToHandleStr(AcDbObjectId(), text);
    EXPECT_TRUE(text.IsEmpty());

    // Texts that name no object: the null id, and one line when asked.
    for (const ACHAR* bad : {L"FFFFFF", L"12G", L""}) {
        cadhost::CapturedOutput out;
        found = id;
        EXPECT_NE(ArxDbgUtils::handleStrToObjId(&db, bad, found, true), Acad::eOk);
        EXPECT_TRUE(found.isNull());
        const std::string printed = out.text();
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        out.clear();
        ArxDbgUtils::handleStrToObjId(&db, bad, found, false);
        EXPECT_TRUE(out.text().empty());
    }
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

}  // namespace
