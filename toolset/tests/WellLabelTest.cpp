// Well labels: the texts and underline of chainage and coordinate labels,
// their records and the rebuild after the well or the leader moved, and
// "QGDimWell" answered as a user types. Output scale 500: one paper
// millimetre is 0.5 drawing units, texts 1.4 high. The road JIANSHE runs
// along y = -20 from x = 0 (chainage 0) to x = 400.

#include "LabelEntities.h"
#include "plugin/ToolsetCommands.h"
#include "ToolsetFixture.h"
#include "labels/WellDim.h"

#include "AcDbPolyline.h"
#include "DimManager.h"
#include "InstallRoot.h"
#include "QvAcadBase.h"
#include "VemkWell.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// The gap the label texts keep from the label point: with the label at (120,10) the number sits at
// (120.5,10.5) and the chainage at (120.5,9.5).
constexpr double kMm = 0.5;

class WellLabelTest : public ToolsetTest {
protected:
    WellLabelTest() {
        setOutputScale(500);
        road = addPiece(polyline({{0, -20}, {400, -20}}), L"JIANSHE", 0, true);
    }
    // Logs the well label kind out of the shared registry so a registration made by one test, as
    // RegisterWellDimFacade does, does not carry into the next.
    ~WellLabelTest() override { CDimUpdateServ::getInstance()->getDimRegServ()->logout(WellDimKindName()); }

    // Writes a number only when it is zero or more; the -1 of the "no number" case leaves the well
    // unnumbered, so its label reads "浅井" without a "n#" prefix.
    AcDbObjectId well(const AcGePoint3d& at, Vemk::WellType type, int number) {
        const AcDbObjectId id = addWell(at);
        CVemkEntPointer<CVemkWell> w(id, AcDb::kForWrite, false);
        w->writeType(type);
        if (number >= 0) w->writeBh(number);
        return id;
    }
    // A chainage label of the well on the road at the label point.
    stuWellDimInfo chainageLabel(AcDbObjectId id, const AcGePoint3d& at, const wchar_t* stake,
                                 const wchar_t* flag = L"N") {
        stuWellDimInfo info;
        info.wellId = id;
        info.stakeId = road;
        info.ptBase = positionOf(id);
        info.pt = at;
        info.strStake = stake;
        info.strFlag = flag;
        info.strWellName = Vemk::GetWellName(Vemk::GetWellType(id));
        return info;
    }
    // Measures at 1.4, the label text height, so underline lengths can be compared with the widths
    // of the texts above and below them.
    static double widthOf(const std::wstring& text) {
        double w = 0;
        QvAcadBase::MeasureText(text.c_str(), 1.4, w, AcDbObjectId(), -1);
        return w;
    }
    // The underline is the only LINE; the leader is a PLINE.
    static const LabelEntity* underline(const std::vector<LabelEntity>& all) {
        for (const LabelEntity& e : all)
            if (e.kind == L"LINE") return &e;
        return nullptr;
    }
    // The leader's id is read from the well's stored label record under "dimInfo.lineId".
    static AcDbObjectId leaderOf(AcDbObjectId id) {
        AcDbObjectId leader;
        CDimManager(id).getDimDrawRec(WellDimKindName(), L"dimInfo.lineId", leader);
        return leader;
    }
    static void moveBy(AcDbObjectId id, const AcGeVector3d& by) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        entity->transformBy(AcGeMatrix3d::translation(by));
    }

    AcDbObjectId road;
};

// Committing twice for one well must replace the first label, so only one set of four entities
// remains, placed at the second label point (120,10).
TEST_F(WellLabelTest, AChainageLabelShowsNumberAndChainageAndReplacesTheOldOne) {
    const AcDbObjectId w = well(at(100, 0), Vemk::QjWell, 1);
    CommitWellDim(chainageLabel(w, at(110, 8), L"K0+100"));
    CommitWellDim(chainageLabel(w, at(120, 10), L"K0+100"));
    const auto all = labels();
    ASSERT_EQ(all.size(), 4u);  // leader, underline, number, chainage
    const LabelEntity* number = textOf(all, L"1#浅井");
    const LabelEntity* stake = textOf(all, L"K0+100");
    ASSERT_TRUE(number && stake);
    EXPECT_TRUE(number->at.isEqualTo(at(120 + kMm, 10 + kMm)));
    EXPECT_EQ(stake->vert, AcDb::kTextTop);
    EXPECT_TRUE(stake->at.isEqualTo(at(120 + kMm, 10 - kMm)));
    const LabelEntity* line = underline(all);
    ASSERT_TRUE(line);
    // The underline is as long as the wider of the number and chainage texts.
    EXPECT_NEAR(line->end.x - line->start.x, std::max(widthOf(L"1#浅井"), widthOf(L"K0+100")), 1e-9);
    EXPECT_EQ(all.front().kind, L"PLINE");
    EXPECT_TRUE(all.front().start.isEqualTo(at(120, 10)));
    EXPECT_TRUE(all.front().end.isEqualTo(at(100, 0)));
}

// Each case rebuilds the drawing, its output scale and the road, since newDrawing drops them. A
// temporary well with flag N hides its chainage, and a label point left of the well (x 40 against
// 50) aligns the texts right and draws the underline leftward.
TEST_F(WellLabelTest, NumbersTemporaryWellsAndSides) {
    struct Case {
        const char* what;
        Vemk::WellType type;
        int number;
        const wchar_t* flag;
        AcGePoint3d at;
        const wchar_t* numberText;
        bool stakeShown;
        bool right;
    } const kCases[] = {
        {"no number", Vemk::QjWell, -1, L"N", at(60, 8), L"浅井", true, true},
        {"temporary, flag N", Vemk::TempJcqWell, 4, L"N", at(60, 8), L"4#临时检查井", false, true},
        {"temporary, flag Y", Vemk::TempJcqWell, 4, L"Y", at(60, 8), L"4#临时检查井", true, true},
        {"dragged left", Vemk::QjWell, 2, L"N", at(40, 8), L"2#浅井", true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        setOutputScale(500);
        road = addPiece(polyline({{0, -20}, {400, -20}}), L"JIANSHE", 0, true);
        const AcDbObjectId w = well(at(50, 0), c.type, c.number);
        CommitWellDim(chainageLabel(w, c.at, L"K0+050", c.flag));
        const auto all = labels();
        const LabelEntity* number = textOf(all, c.numberText);
        ASSERT_TRUE(number);
        EXPECT_EQ(textOf(all, L"K0+050") != nullptr, c.stakeShown);
        EXPECT_EQ(number->horz, c.right ? AcDb::kTextLeft : AcDb::kTextRight);
        const LabelEntity* line = underline(all);
        ASSERT_TRUE(line);
        const double w0 = c.stakeShown ? std::max(widthOf(c.numberText), widthOf(L"K0+050")) : widthOf(c.numberText);
        // A leftward underline ends at a smaller x, so its signed length is the negative width.
        EXPECT_NEAR(line->end.x - line->start.x, c.right ? w0 : -w0, 1e-9);
    }
}

TEST_F(WellLabelTest, ACoordinateLabelShowsTheSurveyCoordinates) {
    const AcDbObjectId w = well(at(100, 30), Vemk::QjWell, 7);
    stuWellDimInfo info = chainageLabel(w, at(110, 40), L"");
    // Type 2 is the coordinate label, and it is given no road.
    info.lDimType = 2;
    info.stakeId = AcDbObjectId();
    CommitWellDim(info);
    const auto all = labels();
    // Without the road product's survey record, X and Y change places.
    const LabelEntity* x = textOf(all, L"X = 30.000");
    const LabelEntity* y = textOf(all, L"Y = 100.000");
    const LabelEntity* number = textOf(all, L"7#浅井");
    ASSERT_TRUE(x && y && number);
    EXPECT_TRUE(x->at.isEqualTo(at(110 + kMm, 40 + kMm)));
    // The number is raised by one text height and two gaps above the label point: 40 + 1.4 + 2 ×
    // 0.5 = 42.4, with X just above the point and Y hung below it.
    EXPECT_TRUE(number->at.isEqualTo(at(110 + kMm, 40 + 1.4 + 2 * kMm)));
    EXPECT_TRUE(y->at.isEqualTo(at(110 + kMm, 40 - kMm)));
}

TEST_F(WellLabelTest, RebuildsFollowTheWellTheLeaderAndTheRoad) {
    // Both calls return 1: the second leaves the first registration in place.
    ASSERT_EQ(RegisterWellDimFacade(), 1);
    ASSERT_EQ(RegisterWellDimFacade(), 1);  // an earlier registration stays
    const AcDbObjectId w = well(at(100, 0), Vemk::QjWell, 1);
    CommitWellDim(chainageLabel(w, at(110, 8), L"K0+100"));

    // After the well moves 30 to the right, the leader keeps its label end at (110,8) and its well
    // end follows to (130,0); the chainage is recomputed as K0+130.000, and the entity count stays
    // at four.
    moveBy(w, AcGeVector3d(30, 0, 0));
    ASSERT_EQ(CDimManager::UpdateDim(w), Acad::eOk);
    {
        AcDbObjectPointer<AcDbPolyline> leader(leaderOf(w), AcDb::kForRead);
        ASSERT_EQ(leader.openStatus(), Acad::eOk);
        AcGePoint3d start, end;
        leader->getStartPoint(start);
        leader->getEndPoint(end);
        EXPECT_TRUE(start.isEqualTo(at(110, 8)));
        EXPECT_TRUE(end.isEqualTo(at(130, 0)));
    }
    EXPECT_TRUE(textOf(labels(), L"K0+130.000"));
    EXPECT_EQ(labels().size(), 4u);

    // The leader's label end moved: the label follows.
    {
        AcDbObjectPointer<AcDbPolyline> leader(leaderOf(w), AcDb::kForWrite);
        // Vertex 0 is the leader's label end; the record's label point follows it to (90,12),
        // which lies left of the well at x 130, so the number turns right-aligned.
        leader->setPointAt(0, AcGePoint2d(90, 12));
    }
    ASSERT_EQ(CDimManager::UpdateDim(w), Acad::eOk);
    AcGePoint3d labelPoint;
    CDimManager(w).getDimDrawRec(WellDimKindName(), L"dimInfo.pt", labelPoint);
    EXPECT_TRUE(labelPoint.isEqualTo(at(90, 12)));
    EXPECT_EQ(textOf(labels(), L"1#浅井")->horz, AcDb::kTextRight);

    // The road erased: rebuilt without its chainage.
    {
        // Once the road is erased, the rebuild keeps the number but drops the chainage text.
        AcDbObjectPointer<AcDbEntity> axis(road, AcDb::kForWrite);
        axis->erase();
    }
    ASSERT_EQ(CDimManager::UpdateDim(w), Acad::eOk);
    EXPECT_FALSE(textOf(labels(), L"K0+130.000"));
    EXPECT_TRUE(textOf(labels(), L"1#浅井"));
}

TEST_F(WellLabelTest, WithoutASetupObjectTheOldLabelStaysAndNoLeaderIsLeft) {
    const AcDbObjectId w = well(at(100, 0), Vemk::QjWell, 1);
    CommitWellDim(chainageLabel(w, at(110, 8), L"K0+100"));
    const size_t before = labels().size();
    {
        // Erases the drawing's setup object; the next commit must then leave the label count as it
        // was and the old leader still ending at the well.
        AcDbObjectPointer<AcDbObject> setup(Quorvel::CRidizIvVarsDwgSetup::GetSetupId(db.get(), 0), AcDb::kForWrite);
        setup->erase();
    }
    CommitWellDim(chainageLabel(w, at(140, 8), L"K0+100"));
    EXPECT_EQ(labels().size(), before);
    EXPECT_TRUE(labels().front().end.isEqualTo(at(100, 0)));
}

TEST_F(WellLabelTest, TheCommandLabelsSingleWellsWithCoordinatesAndGroups) {
    const AcDbObjectId first = well(at(100, 0), Vemk::QjWell, 1);
    const AcDbObjectId second = well(at(150, 0), Vemk::QjWell, 2);
    const AcDbObjectId beyond = well(at(450, 0), Vemk::QjWell, 3);
    const AcDbObjectId third = well(at(200, 0), Vemk::QjWell, 4);
    // The window from (140,-5) to (210,5) picks the wells at 150 and 200, and the second takes the
    // first's offset: (200,0) + (10,10) gives (210,10). The well at 450 lies past the road's end
    // at 400.
    answer({L"", L"100,0", L">110,8", L"110,8",                    // a single chainage label
            L"Z", L"W 140,-5 210,5", L"", L">160,10", L"160,10",   // a group at one offset
            L"450,0", L">460,8", L"460,8",                          // beyond the road: no chainage
            L"S", L"100,0", L">90,10", L"90,10", L""});             // coordinates, then Enter
    QGDimWell();
    expectAllRead();
    auto pointOf = [](AcDbObjectId id) {
        AcGePoint3d p;
        CDimManager(id).getDimDrawRec(WellDimKindName(), L"dimInfo.pt", p);
        return p;
    };
    EXPECT_TRUE(pointOf(second).isEqualTo(at(160, 10)));
    EXPECT_TRUE(pointOf(third).isEqualTo(at(210, 10)));
    // The record is read into a long, and 2 shows the last "S" answer relabelled the first well
    // with coordinates.
    long type = 0;
    CDimManager(first).getDimDrawRec(WellDimKindName(), L"lDimType", type);
    EXPECT_EQ(type, 2);
    // Starting from "x" shows the read really wrote an empty chainage.
    CString stake = L"x";
    CDimManager(beyond).getDimDrawRec(WellDimKindName(), L"dimInfo.strStake", stake);
    EXPECT_TRUE(stake.IsEmpty());
    EXPECT_TRUE(textOf(labels(), L"K0+150.000"));
    EXPECT_TRUE(textOf(labels(), L"K0+200.000"));
}

TEST_F(WellLabelTest, AlongThePipeTheTextTakesTheRouteAngle) {
    const AcDbObjectId w = well(at(100, 0), Vemk::QjWell, 1);
    addTrench({at(100, 0), at(100, 50)}, L"浅沟");
    well(at(300, 0), Vemk::QjWell, 2);
    // Well 1 has a trench running straight up from it, so its text takes the route angle π/2; well
    // 2 has no route and keeps 0.
    answer({L"H", L"100,0", L">90,10", L"90,10", L"300,0", L">310,5", L"310,5", L"^C"});
    QGDimWell();
    expectAllRead();
    const auto all = labels();
    EXPECT_NEAR(textOf(all, L"1#浅井")->rotation, std::acos(-1.0) / 2, 1e-9);
    EXPECT_NEAR(textOf(all, L"2#浅井")->rotation, 0.0, 1e-9);
    (void)w;
}

}  // namespace
