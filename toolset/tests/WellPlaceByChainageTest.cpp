// Wells placed by chainage along the road TESTROAD (the X axis, chainage = x
// from 0 to 200): the drag with its marker and chainage window, typed
// chainages, snapping and the choice between routes.

#include "plugin/ToolsetCommands.h"
#include "ToolsetFixture.h"
#include "wells/WellPlaceByChainage.h"

#include "AcEdJig.h"
#include "HostDocuments.h"
#include "RecordingWorldDraw.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class WellPlaceByChainageTest : public ToolsetTest {
protected:
    WellPlaceByChainageTest() {
        // A document of the host's, as the chainage window needs one to end a
        // drag; the fixture's drawing stays the one worked in.
        cadhost::newDocument();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        cadhost::setCurrentDocument(db.get());
        WellPlaceSnapsToWholeMetres() = true;
        addPiece(polyline({{0, 0}, {200, 0}}), L"TESTROAD", 0, true);
        trench = addTrench({at(0, 20), at(200, 20)});
    }

    // The wells' positions, in creation order.
    static std::vector<AcGePoint3d> wellPositions() {
        std::vector<AcGePoint3d> all;
        for (const AcDbObjectId& id : allWells()) all.push_back(positionOf(id));
        return all;
    }
    static void expectWellsAt(std::vector<AcGePoint3d> expected) {
        const auto found = wellPositions();
        ASSERT_EQ(found.size(), expected.size());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_TRUE(found[i].isEqualTo(expected[i], AcGeTol(1e-6, 1e-6))) << found[i].x << "," << found[i].y;
    }
    static const cadhost::DrawnPrimitive& marker() {
        static const cadhost::DrawnPrimitive none;
        const auto& drawn = cadhost::dragPreview().primitives();
        return drawn.empty() ? none : drawn.back();
    }

    ~WellPlaceByChainageTest() override {
        cadhost::setCurrentDocument(nullptr);
        cadhost::closeAllDocuments();
    }

    AcDbObjectId trench;
};

TEST_F(WellPlaceByChainageTest, TheCursorSnapsToWholeMetresUntilSIsPressed) {
    answer({L">123.78,5", L"123.78,5", L"S", L">125.78,6", L"125.78,6", L"^C"});
    EXPECT_TRUE(PlaceWellsByChainage(Vemk::TkWell));
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"确定布置位置或 [输入桩号(A)/取消捕捉整桩号(S)]:")));
    EXPECT_THAT(said(), HasSubstr(utf8(L"确定布置位置或 [输入桩号(A)/捕捉整桩号(S)]:")));
    expectWellsAt({at(123, 20), at(125.78, 20)});
    // Each well split the trench where it stands.
    EXPECT_EQ(allRoutes().length(), 3);

    // The snap stays off for the next run.
    answer({L">40.5,5", L"40.5,5", L"^C"});
    EXPECT_TRUE(PlaceWellsByChainage(Vemk::TkWell));
    expectAllRead();
    expectWellsAt({at(123, 20), at(125.78, 20), at(40.5, 20)});
}

TEST_F(WellPlaceByChainageTest, ATypedChainageEndsTheDragAndOneBeyondTheRoadIsRefused) {
    answer({L">60,5", L"A", L"@Zh=abc", L"@ENTER", L"@Zh=250", L"@ENTER", L">61,5", L"A", L"@Zh=150",
            L"@ENTER", L"^C"});
    EXPECT_TRUE(PlaceWellsByChainage(Vemk::QjWell));
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"请输入一个数字!")));
    EXPECT_THAT(said(), HasSubstr(utf8(L"输入的桩号超出桩号定义范围。")));
    expectWellsAt({at(150, 20)});
    EXPECT_EQ(blockOf(allWells()[0]), L"QjWell");
}

// Each drag starts where the last one ended, the mouse unmoved: its marker
// stands there and its window shows the chainage there, so a chainage typed
// next is taken on the route under the mouse (here the trench south of the
// road; the one north of it is the route across the road at the origin),
// after a well placed or a chainage refused.
TEST_F(WellPlaceByChainageTest, ChainagesTypedOneAfterAnotherWithoutAMoveGoOnTheRouteUnderTheMouse) {
    addTrench({at(100, -20), at(200, -20)});
    const struct Case {
        const wchar_t* name;
        std::vector<std::wstring> answers;
        std::vector<AcGePoint3d> wells;
    } kCases[] = {
        {L"two in a row", {L">150,-15", L"A", L"@Zh=160", L"@ENTER", L"A", L"@Zh=120", L"@ENTER", L"^C"},
         {at(160, -20), at(120, -20)}},
        {L"after one beyond the road, in a new run", {L"A", L"@Zh=250", L"@ENTER", L"A", L"@Zh=140", L"@ENTER", L"^C"},
         {at(140, -20)}},
    };
    std::vector<AcGePoint3d> wells;
    for (const Case& c : kCases) {
        SCOPED_TRACE(utf8(c.name));
        answer(c.answers);
        EXPECT_TRUE(PlaceWellsByChainage(Vemk::QjWell));
        expectAllRead();
        wells.insert(wells.end(), c.wells.begin(), c.wells.end());
        expectWellsAt(wells);
    }
}

TEST_F(WellPlaceByChainageTest, AnInspectionWellShowsACircleAnyOtherASquareAlongTheRoute) {
    answer({L">80,5", L"^C"});
    PlaceWellsByChainage(Vemk::PgJcjWell);
    EXPECT_EQ(marker().kind, cadhost::DrawnPrimitive::Circle);
    EXPECT_TRUE(marker().center.isEqualTo(at(80, 20)));
    EXPECT_DOUBLE_EQ(marker().radius, 500 * 0.0005);

    // A new cursor position: the same one again would change nothing.
    answer({L">81.2,5", L"^C"});
    PlaceWellsByChainage(Vemk::SanTongWell);
    // Closed: the first corner again ends the outline.
    ASSERT_EQ(marker().points.size(), 5u);
    EXPECT_EQ(marker().points[4], marker().points[0]);
    const AcGePoint3d corners[] = {at(80.5, 20.5), at(80.5, 19.5), at(81.5, 19.5), at(81.5, 20.5)};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(marker().points[i].isEqualTo(corners[i])) << i;
    EXPECT_TRUE(allWells().isEmpty());
}

TEST_F(WellPlaceByChainageTest, SeveralRoutesAtTheChainageAreFlaggedAndThePickChooses) {
    // The cursor's nearest route does not reach chainage 150.
    addTrench({at(100, 10), at(130, 10)});
    const AcDbObjectId south = addTrench({at(0, -20), at(200, -20)});
    answer({L">125,12", L"A", L"@Zh=150", L"@ENTER", L"150,-18", L"^C"});
    EXPECT_TRUE(PlaceWellsByChainage(Vemk::TkWell));
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"该桩号对应的线路有多条，请选择一个插入点")));
    expectWellsAt({at(150, -20)});
    EXPECT_TRUE(isErased(south));
    EXPECT_FALSE(isErased(trench));
}

TEST_F(WellPlaceByChainageTest, QGCreateWellTakesZAndComesBackToThePointPrompt) {
    answer({L"OK", L"Z", L">30,5", L"30,5", L"^C", L"70,20", L"", L""});
    QGCreateWell();
    expectAllRead();
    expectWellsAt({at(30, 20), at(70, 20)});
    EXPECT_EQ(allRoutes().length(), 3);
}

}  // namespace
