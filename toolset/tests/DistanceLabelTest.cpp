// Distances of trenches from the road centre line ("QGDimAlignDist"):
// aligned dimensions across the road in the style "VEMK_AlignDist", answered
// as a user types. Output scale 500: texts 1.4 high.

#include "plugin/ToolsetCommands.h"
#include "ToolsetFixture.h"

#include "AcDbDimension.h"
#include "AcDbSymbolTable.h"
#include "GeMath.h"
#include "RidizIvVarsDwgSetup.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// Both refusals are matched as substrings of what the command says.
constexpr const wchar_t* kTooFarFromRoad = L"标注点无效! 标注点离道路中心线的距离应在0 - 100范围内！";
constexpr const wchar_t* kNoTrench = L"标注点无效!浅沟离中心线的距离应在0 - 100 范围内！";

// The values read back from one aligned dimension: extension line points, dimension line point,
// layer, style name, text height, decimal places and horizontal rotation.
struct DimensionSeen {
    AcGePoint3d from, to, through;
    std::wstring layer{}, style{};
    double height = 0;
    int places = 0;
    double turn = 0;
};

class DistanceLabelTest : public ToolsetTest {
protected:
    // Set before every test; it is the scale behind the 1.4 text height checked below.
    DistanceLabelTest() { setOutputScale(500); }

    // The aligned dimensions of model space, in creation order.
    std::vector<DimensionSeen> dimensions() const {
        std::vector<DimensionSeen> found;
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbObjectId first;
    it->getEntityId(first);
    AcDbObjectPointer<AcDbAlignedDimension> dim(first, AcDb::kForRead);
            // Entities that are not aligned dimensions are skipped.
            if (dim.openStatus() != Acad::eOk) continue;
            // The layer fills the fourth member; the style stays empty when its record cannot be
            // opened.
            DimensionSeen seen{dim->xLine1Point(), dim->xLine2Point(), dim->dimLinePoint(), dim->layer()};
            AcDbObjectPointer<AcDbDimStyleTableRecord> style(dim->dimensionStyle(), AcDb::kForRead);
            if (style.openStatus() == Acad::eOk) seen.style = style->name();
            seen.height = dim->dimtxt();
            seen.places = dim->dimdec();
            seen.turn = dim->horizontalRotation();
            found.push_back(seen);
        }
        delete it;
        return found;
    }

    void setChainageDirection(bool followed) {
        AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(
            Quorvel::CRidizIvVarsDwgSetup::GetSetupId(db.get(), 1), AcDb::kForWrite);
        // 1 makes labels follow the road's chainage direction; 0 does not.
        setup->SetIntVar(L"DimRefDir", followed ? 1 : 0);
    }

    AcDbObjectId styleNamed(const ACHAR* name) const {
        AcDbObjectPointer<AcDbDimStyleTable> table(db->dimStyleTableId(), AcDb::kForRead);
        AcDbObjectId id;
        table->getAt(name, id);
        return id;
    }
};

TEST_F(DistanceLabelTest, LabelsTheTrenchNearestThePickAcrossTheRoad) {
    // The road runs along y = 0 from x 0 to 400.
    addPiece(polyline({{0, 0}, {400, 0}}), L"JIANSHE", 0, true);
    addTrench({at(0, 10), at(200, 10)});
    addTrench({at(0, -30), at(200, -30)});
    // The distance 100.5 is above 100; the pick (300,99) is 99 from the road but its normal meets
    // only this trench.
    addTrench({at(250, 100.5), at(350, 100.5)});  // beyond the reach across the road
    struct Case {
        const char* what;
        std::vector<std::wstring> answers;
        const wchar_t* said;
        bool labelled;
        AcGePoint3d from{}, to{};
    } const kCases[] = {
        // The trench farther from the road but nearer the pick.
        {"two trenches on the normal", {L"50,-25", L""}, nullptr, true, at(50, 0), at(50, -30)},
        {"a pick 100 from the road", {L"100,100", L""}, nullptr, true, at(100, 0), at(100, 10)},
        {"a pick 100.01 from the road", {L"100,100.01"}, kTooFarFromRoad, false},
        {"a trench beyond 100, the pick beside it", {L"300,99"}, kNoTrench, false},
        {"Enter at once", {L""}, nullptr, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        output.clear();
        // Counted before each case, so every case adds at most one label to those of earlier
        // cases.
        const size_t before = dimensions().size();
        // The answers are queued before the command; expectAllRead checks that every one was
        // consumed.
        answer(c.answers);
        QGDimAlignDist();
        expectAllRead();
        if (c.said) {
            EXPECT_THAT(said(), HasSubstr(utf8(c.said)));
        }
        const auto all = dimensions();
        // Asserted so that back() below exists when a label is expected.
        ASSERT_EQ(all.size(), before + (c.labelled ? 1 : 0));
        if (!c.labelled) continue;
        const DimensionSeen& dim = all.back();
        EXPECT_TRUE(dim.from.isEqualTo(c.from));
        EXPECT_TRUE(dim.to.isEqualTo(c.to));
        // The dimension line passes through the midpoint: (50,0) to (50,-30) gives (50,-15).
        EXPECT_TRUE(dim.through.isEqualTo(c.from + (c.to - c.from) / 2));
        EXPECT_EQ(dim.style, L"VEMK_AlignDist");
        EXPECT_EQ(dim.layer, L"Kelvo-标注");
        EXPECT_DOUBLE_EQ(dim.height, 1.4);
        EXPECT_EQ(dim.places, 3);
        EXPECT_EQ(dim.turn, 0.0);
    }
}

// Two picks make two labels while the style is created once, with these settings.
TEST_F(DistanceLabelTest, TheStyleIsMadeOnceWithTheLabelSettings) {
    addPiece(polyline({{0, 0}, {400, 0}}), L"JIANSHE", 0, true);
    addTrench({at(0, 10), at(400, 10)});
    answer({L"50,5", L"150,5", L""});
    QGDimAlignDist();
    expectAllRead();
    ASSERT_EQ(dimensions().size(), 2u);
    AcDbObjectPointer<AcDbDimStyleTableRecord> style(styleNamed(L"VEMK_AlignDist"), AcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    EXPECT_DOUBLE_EQ(style->dimasz(), 0.965);
    EXPECT_DOUBLE_EQ(style->dimexe(), 0.2);
    EXPECT_DOUBLE_EQ(style->dimexo(), 0.0);
    EXPECT_DOUBLE_EQ(style->dimdli(), 1.5);
    EXPECT_EQ(style->dimtad(), 1);
    EXPECT_FALSE(style->dimtih());
    EXPECT_FALSE(style->dimtoh());
    EXPECT_DOUBLE_EQ(style->dimtxt(), 0.5);
    EXPECT_DOUBLE_EQ(style->dimgap(), 0.2);
    EXPECT_EQ(style->dimtdec(), 3);
    EXPECT_TRUE(style->dimtix());
    EXPECT_TRUE(style->dimtofl());
    AcDbObjectPointer<AcDbBlockTableRecord> arrow(style->dimblk(), AcDb::kForRead);
    ASSERT_EQ(arrow.openStatus(), Acad::eOk);
    // The arrowheads use the oblique tick block.
    EXPECT_STREQ(arrow->name(), L"_OBLIQUE");
}

TEST_F(DistanceLabelTest, AStyleTheDrawingHasIsUsedAsItIs) {
    {
        AcDbObjectPointer<AcDbDimStyleTable> table(db->dimStyleTableId(), AcDb::kForWrite);
        auto* style = new AcDbDimStyleTableRecord;
        // A lower-case name: the lookup under "VEMK_AlignDist" below finds this record.
        style->setName(L"vemk_aligndist");
        style->setDimasz(5);
        ASSERT_EQ(table->add(style), Acad::eOk);
        style->close();
    }
    addPiece(polyline({{0, 0}, {400, 0}}), L"JIANSHE", 0, true);
    addTrench({at(0, 10), at(400, 10)});
    answer({L"50,5", L""});
    QGDimAlignDist();
    const auto all = dimensions();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].style, L"vemk_aligndist");
    AcDbObjectPointer<AcDbDimStyleTableRecord> style(styleNamed(L"VEMK_AlignDist"), AcDb::kForRead);
    // The existing style keeps its arrow size 5 and no arrow block, so the command neither
    // replaces nor rewrites it.
    EXPECT_DOUBLE_EQ(style->dimasz(), 5);
    EXPECT_TRUE(style->dimblk().isNull());
}

TEST_F(DistanceLabelTest, TurnedWhenTheRoadsChainageRunsTowardsX) {
    // A trench along y = 180 crosses each road's normal near the pick (200,180).
    struct Case {
        const char* what;
        std::initializer_list<AcGePoint2d> road;
        bool followChainage;
        double turn;
    } const kCases[] = {
        {"chainage towards +X", {{0, 170}, {400, 170}}, true, cadhost::kPi},
        {"chainage towards -X", {{400, 170}, {0, 170}}, true, 0},
        {"chainage towards +X, not followed", {{0, 170}, {400, 170}}, false, 0},
        {"rising to the right, chainage downwards", {{400, 400}, {0, 0}}, true, cadhost::kPi},
        {"rising to the right, chainage upwards", {{0, 0}, {400, 400}}, true, 0},
        {"rising to the left, chainage downwards", {{0, 400}, {400, 0}}, true, cadhost::kPi},
        {"rising to the left, chainage upwards", {{400, 0}, {0, 400}}, true, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new drawing drops the scale and the setup, so both are set again for each case.
        newDrawing();
        setOutputScale(500);
        setChainageDirection(c.followChainage);
        addPiece(polyline(c.road), L"JIANSHE", 0, true);
        addTrench({at(-100, 180), at(500, 180)});
        answer({L"200,180", L""});
        QGDimAlignDist();
        expectAllRead();
        const auto all = dimensions();
        ASSERT_EQ(all.size(), 1u);
        // The second extension line point is the trench's point at the pick.
        EXPECT_TRUE(all[0].to.isEqualTo(at(200, 180)));
        EXPECT_EQ(all[0].turn, c.turn);
    }
}

}  // namespace
