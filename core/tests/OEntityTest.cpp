/*
 * Tests the entity wrapper that opens a drawing object by ads name or object id, keeps its id,
 * open mode and last error status, and closes its open when closed or destroyed. Each test appends
 * a line from (0,0,0) to (10,0,0) to a fresh drawing and opens it again. Saving records the id and
 * mode so that reopen works after a close. Copies open the object themselves, so each close
 * affects only that copy.
 */
#include "OEntity.h"

#include "AcDbLine.h"
#include "AcDbText.h"
#include "DrawingFixture.h"

namespace {

class OEntityTest : public EditorDrawingTest {
protected:
    AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
};

TEST_F(OEntityTest, OpensByNameOrIdAndClosesWhenItGoes) {
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, line), Acad::eOk);
    {
        // Opening through an ads name resolves it to the same object id as the appended line.
        OEntity byName(name, AcDb::kForWrite);
        EXPECT_EQ(byName.errorStatus(), Acad::eOk);
        ASSERT_NE(byName.curve(), nullptr);
        EXPECT_EQ(byName.objectId(), line);
        EXPECT_EQ(byName.openMode(), AcDb::kForWrite);
    }
    OEntity byId;
    EXPECT_TRUE(byId.open(line, AcDb::kForWrite));  // the first writer has closed it
    byId.close();
    // Closing clears both the object pointer and the id, so the id must be saved before closing to
    // reopen.
    EXPECT_EQ(byId.object(), nullptr);
    EXPECT_TRUE(byId.objectId().isNull());
}

TEST_F(OEntityTest, FailedOpensKeepTheirStatus) {
    OEntity entity;
    // A null id fails with eNullObjectId, and the status stays readable after the failure.
    EXPECT_FALSE(entity.open(AcDbObjectId(), AcDb::kForRead));
    EXPECT_EQ(entity.errorStatus(), Acad::eNullObjectId);
    EXPECT_EQ(entity.errorStatusText(), CString(L"OE 错误状态文本：[eNullObjectId]"));

    {
        OEntity writer;
        ASSERT_TRUE(writer.open(line, AcDb::kForWrite));
        // The writer erases the line and closes it at the end of the scope, so the later read open
        // fails with eWasErased.
        ASSERT_EQ(writer.object()->erase(), Acad::eOk);
    }
    EXPECT_FALSE(entity.open(line, AcDb::kForRead));
    EXPECT_EQ(entity.errorStatus(), Acad::eWasErased);
    EXPECT_EQ(entity.object(), nullptr);

    // An ads name of zeros names no entity; the test checks only that some error status is kept.
    ads_name stale = {0, 0};
    EXPECT_FALSE(entity.open(stale, AcDb::kForRead));
    EXPECT_NE(entity.errorStatus(), Acad::eOk);
}

TEST_F(OEntityTest, SavedIdAndModeReopen) {
    OEntity entity;
    ASSERT_TRUE(entity.open(line, AcDb::kForWrite));
    // save records the current id and mode; reopen with no argument reuses that mode.
    entity.save();
    entity.close();
    EXPECT_TRUE(entity.reopen());
    EXPECT_EQ(entity.openMode(), AcDb::kForWrite);
    // A mode passed to reopen replaces the saved one.
    EXPECT_TRUE(entity.reopen(AcDb::kForRead));
    EXPECT_EQ(entity.objectId(), line);
    EXPECT_EQ(entity.openMode(), AcDb::kForRead);
}

TEST_F(OEntityTest, UpgradeAndDowngradeNeedAnOpenObject) {
    OEntity entity;
    // With nothing open both calls return eNullObjectPointer instead of acting.
    EXPECT_EQ(entity.upgradeOpen(), Acad::eNullObjectPointer);
    EXPECT_EQ(entity.downgradeOpen(), Acad::eNullObjectPointer);
    ASSERT_TRUE(entity.open(line, AcDb::kForRead));
    EXPECT_EQ(entity.upgradeOpen(), Acad::eOk);
    EXPECT_TRUE(entity.object()->isWriteEnabled());
    EXPECT_EQ(entity.downgradeOpen(), Acad::eOk);
    EXPECT_FALSE(entity.object()->isWriteEnabled());
}

TEST_F(OEntityTest, CurveOnlyForCurves) {
    // A text entity is an entity but not a curve, so curve() returns null while object() does not.
    auto* text = new AcDbText(AcGePoint3d(0, 0, 0), L"QV", AcDbObjectId(), 2.5, 0);
    OEntity entity;
    ASSERT_TRUE(entity.open(append(text), AcDb::kForRead));
    EXPECT_NE(entity.object(), nullptr);
    EXPECT_EQ(entity.curve(), nullptr);
}

// A copy opens the object itself: each closes only its own open.
TEST_F(OEntityTest, CopiesOpenTheObjectAgain) {
    OEntity first;
    ASSERT_TRUE(first.open(line, AcDb::kForRead));
    first.save();
    OEntity second;
    // Assignment opens the object again for the copy, so closing the copy leaves the first open.
    second = first;
    ASSERT_NE(second.object(), nullptr);
    EXPECT_EQ(second.objectId(), line);
    second.close();
    // The saved id and mode are copied too, so the copy can reopen on its own.
    EXPECT_TRUE(second.reopen());
    OEntity third(first);
    EXPECT_NE(third.object(), nullptr);
    first.close();
    // The third copy still has its own read open after the first closes.
    EXPECT_TRUE(third.object()->isReadEnabled());
}

}  // namespace
