#include "QvAcadBase.h"

#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "TextEncoding.h"
#include "WorkingDrawingTest.h"

#include <memory>

namespace {

using QvAcadBaseTest = WorkingDrawingTest;

TEST_F(QvAcadBaseTest, AppendEntityLeavesItOpenOrClosesIt) {
    auto* open = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId id;
    ASSERT_EQ(QvAcadBase::AppendEntity(open, id), Acad::eOk);
    EXPECT_EQ(id, open->objectId());
    EXPECT_TRUE(open->isWriteEnabled());  // the caller closes it
    EXPECT_EQ(open->ownerId(), db->modelSpaceId());
    open->close();

    auto* closed = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
    AcDbObjectId closedId;
    ASSERT_EQ(QvAcadBase::AppendEntity(closed, closedId, true), Acad::eOk);
    AcDbObjectPointer<AcDbLine> reopened(closedId, AcDb::kForWrite);  // not open any more
    EXPECT_EQ(reopened.openStatus(), Acad::eOk);
}

TEST_F(QvAcadBaseTest, ObjectIdsAndEntityNamesGoBothWays) {
    AcDbObjectId id;
    ASSERT_EQ(QvAcadBase::AppendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), id, true), Acad::eOk);
    ads_name name = {0, 0};
    ASSERT_EQ(QvAcadBase::ObjIdToEname(id, name), Acad::eOk);
    AcDbObjectId back;
    ASSERT_EQ(QvAcadBase::EnameToObjId(name, back), Acad::eOk);
    EXPECT_EQ(back, id);
    EXPECT_EQ(QvAcadBase::ObjIdToEname(AcDbObjectId(), name), Acad::eNullObjectId);
}

TEST_F(QvAcadBaseTest, FailedAppendLeavesTheEntityToTheCaller) {
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    AcDbObjectId id = db->modelSpaceId();
    EXPECT_NE(QvAcadBase::AppendEntity(line.get(), id, true), Acad::eOk);
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(line->objectId().isNull());
    EXPECT_NE(QvAcadBase::AppendEntity(nullptr, id), Acad::eOk);
}

TEST_F(QvAcadBaseTest, MeasureTextWithTheStylesFactorOrAGivenOne) {
    AcDbObjectId narrow;
    {
        AcDbTextStyleTable* styles = nullptr;
        ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
        auto* style = new AcDbTextStyleTableRecord;
        style->setName(L"Narrow");
        style->setXScale(0.7);
        ASSERT_EQ(styles->add(narrow, style), Acad::eOk);
        style->close();
        styles->close();
    }
    struct Case { const wchar_t* text; AcDbObjectId style; double factor; double width; };
    const Case cases[] = {
        {L"K0+100", narrow, -1, 6 * 0.6 * 2 * 0.7},  // the style's own factor
        {L"K0+100", narrow, 1.0, 6 * 0.6 * 2},        // a given one wins
        {L"井1", AcDbObjectId(), -1, (1 + 0.6) * 2},    // no style: 1.0
        {L"", narrow, -1, 0},
    };
    for (const Case& c : cases) {
        double width = -1;
        EXPECT_TRUE(QvAcadBase::MeasureText(c.text, 2, width, c.style, c.factor));
        EXPECT_NEAR(width, c.width, 1e-12) << cadhost::wideToUtf8(c.text);
    }
    double untouched = 9;
    EXPECT_FALSE(QvAcadBase::MeasureText(L"x", 2, untouched, db->modelSpaceId(), -1));  // no text style
    EXPECT_EQ(untouched, 9);
}

}  // namespace
