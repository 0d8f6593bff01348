// Route labels: their data, both styles drawn into the drawing, group and
// lead-out placement with their records, the redraw after a route changed,
// and "QGDimAlign" answered as a user types. Output scale 500: one paper
// millimetre is 0.5 drawing units, texts 1.4 high.

#include "labels/DimXl.h"
#include "plugin/ToolsetCommands.h"
#include "LabelEntities.h"
#include "ToolsetFixture.h"
#include "labels/XlDimDraw.h"
#include "labels/XlDimPlacement.h"

#include "AcDbPolyline.h"
#include "AcDbText.h"
#include "AcEdCommandStack.h"
#include "DimManager.h"
#include "GeMath.h"
#include "QvAcadBase.h"
#include "RidizIvVarsDwgSetup.h"
#include "VemkDraw.h"

#include <gmock/gmock.h>

#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Drawing units per paper millimetre at output scale 500; expected offsets below are written as
// multiples of it.
constexpr double kMm = 0.5;
// Text height in drawing units; centred texts sit half of it away from their line.
constexpr double kH = 1.4;

class RouteLabelTest : public ToolsetTest {
protected:
    // Set before each test, so measuring and placing both use scale 500.
    RouteLabelTest() { setOutputScale(500); }

    // The drawn width of a label text in drawing units.
    static double widthOf(const std::wstring& text) {
        double w = 0;
        // Measured at height 2.8 and scaled by `kMm`, the same height `kH` gives: 2.8 × 0.5 = 1.4.
        QvAcadBase::MeasureText(text.c_str(), 2.8, w, AcDbObjectId(), 0.7);
        return w * kMm;
    }
    static CString layer() {
        CString name;
        Vemk::GetDimLayerName(name);
        return name;
    }
    static AcGePoint3d pickOf(AcDbObjectId route) {
        // Starts from (-1,-1,-1), so a missing record reads as a point no test expects.
        AcGePoint3d p(-1, -1, -1);
        // The pick point stored in the route's label record under "ptPick".
        CDimManager(route).getDimDrawRec(XlDimKindName(), L"ptPick", p);
        return p;
    }
    static void moveBy(AcDbObjectId id, const AcGeVector3d& by) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        // Translates only the route and leaves its label alone, so the redraw test can see whether
        // the label follows.
        entity->transformBy(AcGeMatrix3d::translation(by));
    }
    // A group label of the routes at the pick, as the command makes it.
    static void labelGroup(const AcDbObjectIdArray& routes, const AcGePoint3d& pick) {
        // The midpoint is taken along the first route's length; for (0,0)–(100,0) it is (50,0).
        AcDbObjectPointer<AcDbCurve> first(routes[0], AcDb::kForRead);
        AcGePoint3d start, end, mid;
        double endParam = 0, length = 0;
        first->getStartPoint(start);
        first->getEndPoint(end);
        first->getEndParam(endParam);
        // The distance at the end parameter is the route's whole length.
        first->getDistAtParam(endParam, length);
        first->getPointAtDist(length / 2, mid);
        first.close();
        // Passes the first route's chord, a null road id, the dimension layer, and 3 and 2 for the
        // length and slope decimals.
        DrawXlDimGroup(routes, pick, mid, AcGeLineSeg3d(start, end), AcDbObjectId(), layer(), 3, 2);
    }
    static void labelLeader(AcDbObjectId route, const AcGePoint3d& routePoint, const AcGePoint3d& pick) {
        stuXlDimData data;
        CString kind;
        // The label data is worked out at the route point; the lead line then runs from that point
        // to the pick in style kLC.
        CalcXlDimData(routePoint, data, kind, route, AcDbObjectId(), 3, 2, CString());
        DrawXlDimLeader(routePoint, pick, data, L"kLC", kind, layer(), route);
    }
    static AcDbObjectIdArray ids(std::initializer_list<AcDbObjectId> list) {
        AcDbObjectIdArray out;
        for (const AcDbObjectId& id : list) out.append(id);
        return out;
    }
};

TEST_F(RouteLabelTest, LabelDataCarriesTheTextsOfItsRoute) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0);
    const AcDbObjectId trench = addTrench({at(80, 20), at(0, 20)}, L"浅沟600×500");
    const AcDbObjectId point = addDuctBank({at(5, 5), at(5, 5)}, 10.0, 9.0);
    struct Case {
        AcDbObjectId route;
        AcGePoint3d near;
        const wchar_t *kind, *length, *slope;
        bool startLeft, descends;
    } const kCases[] = {
        {bank, at(30, 7), L"kPG", L"100.000", L"i=0.01", true, true},
        {trench, at(30, 25), L"kQg", L"80.000", L"", false, true},
        // No plan length: no slope, never a division by zero.
        {point, at(5, 5), L"kPG", L"0.000", L"", true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(utf8(c.kind) + utf8(c.length));
        stuXlDimData data;
        CString kind;
        CalcXlDimData(c.near, data, kind, c.route, AcDbObjectId(), 3, 2, L"kCZ");
        // The kind chosen from the route type: kPG for duct banks, kQg for trenches.
        EXPECT_STREQ(kind.GetString(), c.kind);
        EXPECT_STREQ(data.strLength.GetString(), c.length);
        EXPECT_STREQ(data.strSlope.GetString(), c.slope);
        EXPECT_EQ(data.bStartLeft, c.startLeft);
        EXPECT_EQ(data.bDescend, c.descends);
        EXPECT_EQ(data.idXl, c.route);
        // No road is given, so there is no reference turn.
        EXPECT_EQ(data.dRefAng, 0.0);
    }
    stuXlDimData rising;
    CString kind;
    const AcDbObjectId up = addDuctBank({at(0, 50), at(0, 150)}, 9.0, 10.0, L"2×2");
    // Arguments 1 and 3 set the decimals: the length shows one decimal ("100.0") and the slope
    // three ("i=0.010").
    CalcXlDimData(at(3, 80), rising, kind, up, AcDbObjectId(), 1, 3, L"kLC");
    // The route climbs from 9 to 10, so it is not descending.
    EXPECT_FALSE(rising.bDescend);
    EXPECT_STREQ(rising.strSlope.GetString(), L"i=0.010");
    EXPECT_STREQ(rising.strLength.GetString(), L"100.0");
    EXPECT_STREQ(rising.strGg.GetString(), L"2×2");
    // The direction follows the route from its start to its end, here up the Y axis.
    EXPECT_TRUE(rising.vDirection.normal().isEqualTo(AcGeVector3d::kYAxis));
}

TEST_F(RouteLabelTest, AGroupLabelPickedBelowAHorizontalRouteHangsUnderIt) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0);
    labelGroup(ids({bank}), at(50, -10));
    const auto all = labels();
    // Three texts and the arrow polyline.
    ASSERT_EQ(all.size(), 4u);
    const LabelEntity* spec = textOf(all, L"3×3排管");
    const LabelEntity* slope = textOf(all, L"i=0.01");
    const LabelEntity* length = textOf(all, L"100.000m");
    ASSERT_TRUE(spec && slope && length);
    // The middle-aligned spec text sits half a millimetre plus half a text height above the pick:
    // y = -10 + 0.25 + 0.7 = -9.05.
    EXPECT_TRUE(spec->at.isEqualTo(at(50, -10 + 0.5 * kMm + 0.5 * kH)));
    EXPECT_EQ(spec->horz, AcDb::kTextCenter);
    EXPECT_EQ(spec->vert, AcDb::kTextVertMid);
    // `s` is the label width: the wider of the spec text and the two lower texts with a 2 mm gap
    // between them; the slope text starts at its left end, the length text ends at its right.
    const double s = std::max(widthOf(L"i=0.01") + widthOf(L"100.000m") + 2 * kMm, widthOf(L"3×3排管"));
    EXPECT_TRUE(slope->at.isEqualTo(at(50 - s / 2, -10 - 0.5 * kMm)));
    EXPECT_EQ(slope->vert, AcDb::kTextTop);
    EXPECT_TRUE(length->at.isEqualTo(at(50 + s / 2, -10 - 0.5 * kMm)));
    EXPECT_EQ(length->horz, AcDb::kTextRight);
    // The arrow above the pick, pointing downhill (towards the end).
    const LabelEntity& arrow = all.back();
    EXPECT_EQ(arrow.kind, L"PLINE");
    // The arrow's mid-height is 3 mm plus half a text height above the pick: -10 + 1.5 + 0.7 =
    // -7.8.
    EXPECT_NEAR((arrow.start.y + arrow.end.y) / 2, -10 + 3 * kMm + 0.5 * kH, 1e-9);
    // Elevation falls from 10 at x = 0 to 9 at x = 100, so the arrow points towards larger x.
    EXPECT_GT(arrow.end.x, arrow.start.x);

    long lineTop = 0;
    double dist = 0;
    CDimManager records(bank);
    records.getDimDrawRec(XlDimKindName(), L"isLineTop", lineTop);
    records.getDimDrawRec(XlDimKindName(), L"dDist", dist);
    EXPECT_EQ(lineTop, 1);
    // `dDist` is the pick's distance from the route, 10 for a pick at y = -10.
    EXPECT_DOUBLE_EQ(dist, 10.0);
    AcDbObjectId first;
    // For a group label, "objId" names the spec text.
    records.getDimDrawRec(XlDimKindName(), L"objId", first);
    EXPECT_EQ(first, spec->id);
}

TEST_F(RouteLabelTest, LeadOutLabelsToTheLeftEndBeforeThePick) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0);
    const AcDbObjectId trench = addTrench({at(0, 50), at(100, 50)}, L"浅沟600×500");
    labelLeader(bank, at(50, 0), at(30, 10));
    labelLeader(trench, at(50, 50), at(30, 60));
    const auto all = labels();
    const LabelEntity* bankLength = textOf(all, L"100.000m");
    ASSERT_TRUE(bankLength);
    // The bank's length text ends 1 mm left of the pick and sits 1 mm below it: it ends at x =
    // 29.5, at y = 9.5.
    EXPECT_NEAR(bankLength->at.x + widthOf(L"100.000m"), 30 - 1 * kMm, 1e-9);
    EXPECT_NEAR(bankLength->at.y, 10 - 1 * kMm, 1e-9);
    const LabelEntity* trenchLength = nullptr;
    for (const LabelEntity& e : all)
        if (e.text == L"100.000m" && e.at.y > 50) trenchLength = &e;
    ASSERT_TRUE(trenchLength);
    EXPECT_EQ(trenchLength->horz, AcDb::kTextRight);
    // The trench's length text is right-aligned 2 mm left of and above the pick, at (29,61).
    EXPECT_TRUE(trenchLength->at.isEqualTo(at(30 - 2 * kMm, 60 + 2 * kMm)));

    // The lead line from the foot to the pick, and the records of a lead-out label.
    AcDbObjectId leadLine;
    double scale = 0, dist = 0;
    CDimManager records(bank);
    // For a lead-out label, "objId" names the lead line, not a text.
    records.getDimDrawRec(XlDimKindName(), L"objId", leadLine);
    records.getDimDrawRec(XlDimKindName(), L"scale", scale);
    records.getDimDrawRec(XlDimKindName(), L"dDist", dist);
    EXPECT_DOUBLE_EQ(scale, 0.5);
    // 10 is the pick's offset from the route line, not the lead line's length: the lead line's
    // length is √(20² + 10²) ≈ 22.4.
    EXPECT_DOUBLE_EQ(dist, 10.0);
    AcDbObjectPointer<AcDbPolyline> line(leadLine, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    AcGePoint3d start, end;
    line->getStartPoint(start);
    line->getEndPoint(end);
    EXPECT_TRUE(start.isEqualTo(at(50, 0)));
    EXPECT_TRUE(end.isEqualTo(at(30, 10)));
}

TEST_F(RouteLabelTest, PhiShowsAsTheDiameterSign) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0, L"φ150×4");
    labelGroup(ids({bank}), at(50, 10));
    // %%C is the drawing text code for the diameter sign, put in place of the φ.
    EXPECT_TRUE(textOf(labels(), L"%%C150×4排管"));
}

TEST_F(RouteLabelTest, ALabelTurnedToTheChainageStillSitsAtThePick) {
    // A road running towards smaller X: every label reads the other way round.
    addPiece(polyline({{400, -20}, {0, -20}}), L"JIANSHE", 0, true);
    {
        AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(
            Quorvel::CRidizIvVarsDwgSetup::GetSetupId(db.get(), 1), AcDb::kForWrite);
        // DimRefDir 1 on the setup, with a road chosen below, makes labels turn to the road's
        // direction.
        setup->SetIntVar(L"DimRefDir", 1);
    }
    AcDbObjectId road;
    ASSERT_TRUE(Vemk::SelectAxis(road));
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0);
    DrawXlDimGroup(ids({bank}), at(50, -10), at(50, 0), AcGeLineSeg3d(at(0, 0), at(100, 0)), road, layer(), 3, 2);
    const auto all = labels();
    const LabelEntity* spec = textOf(all, L"3×3排管");
    ASSERT_TRUE(spec);
    // The road runs towards smaller X, so the spec text is turned half a turn.
    EXPECT_NEAR(spec->rotation, cadhost::kPi, 1e-9);
    // Turned about the route point: still half a text height and a half
    // millimetre from the pick, now below it and reading leftwards.
    EXPECT_TRUE(spec->at.isEqualTo(at(50, -10 - 0.5 * kMm - 0.5 * kH)));
    double refAng = 0;
    CDimManager(bank).getDimDrawRec(XlDimKindName(), L"dRefAng", refAng);
    // The turn is also kept on the route as "dRefAng".
    EXPECT_NEAR(refAng, cadhost::kPi, 1e-9);
}

TEST_F(RouteLabelTest, GroupLabelsOfParallelRoutesKeepTheDistanceAndSide) {
    const AcDbObjectId east = addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0);
    const AcDbObjectId west = addDuctBank({at(100, 30), at(0, 30)}, 10.0, 9.0);
    const AcDbObjectId trench = addTrench({at(0, 60), at(100, 60)}, L"浅沟");
    labelGroup(ids({east, west, trench}), at(40, -5));
    // The first route takes the pick itself, 5 below its line.
    EXPECT_TRUE(pickOf(east).isEqualTo(at(40, -5)));
    // Each other route gets a pick at its own midpoint with the same offset and side: (50,30)
    // minus 5 gives (50,25).
    EXPECT_TRUE(pickOf(west).isEqualTo(at(50, 25)));
    EXPECT_TRUE(pickOf(trench).isEqualTo(at(50, 55)));
    labelGroup(ids({west, east}), at(60, 33));
    EXPECT_TRUE(pickOf(west).isEqualTo(at(60, 33)));
    // Now the first route's pick is 3 above its line, so the east route gets (50,0) plus 3, which
    // is (50,3).
    EXPECT_TRUE(pickOf(east).isEqualTo(at(50, 3)));
}

TEST_F(RouteLabelTest, EachRouteKeepsOneRouteLabelAndOtherKindsStay) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0);
    // An end-elevation label of the same duct bank.
    auto* text = new AcDbText(at(0, 5), L"10.00", AcDbObjectId(), 1.4);
    text->setLayer(layer());
    const AcDbObjectId other = append(text);
    // A record of another label kind on the same route; relabelling must leave that text in place.
    ASSERT_EQ(CDimManager(bank).dimEntRec(L"xdbg_st", other), Acad::eOk);

    labelGroup(ids({bank}), at(50, -10));
    const size_t once = labels().size();
    labelGroup(ids({bank}), at(50, 10));
    labelLeader(bank, at(20, 0), at(30, 20));
    const auto all = labels();
    // The other kind's text plus the group label's four entities.
    EXPECT_EQ(once, 1u + 4u);
    // The second group label replaced the first, and the lead-out label replaced that.
    EXPECT_EQ(all.size(), 1u + 6u);  // lead line, arrow, shelf and three texts
    EXPECT_FALSE(isErased(other));
    long count = 0;
    for (const LabelEntity& e : all)
        if (e.text == L"100.000m") ++count;
    // A single length text is left: each new label removed the one before.
    EXPECT_EQ(count, 1);
}

TEST_F(RouteLabelTest, RedrawsFollowTheRoute) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0);
    const AcDbObjectId lead = addDuctBank({at(0, 50), at(100, 50)}, 10.0, 9.0);
    labelGroup(ids({bank}), at(40, -10));
    labelLeader(lead, at(25, 50), at(10, 70));
    // Makes this label kind known to `UpdateDim`; the registration is removed at the end of the
    // test.
    ASSERT_TRUE(RegisterXlDimFacade());

    // Unchanged: the group label stays exactly at its point, twice over.
    for (int i = 0; i < 2; ++i) {
        // Run twice: redrawing an unchanged route must not let the pick drift.
        ASSERT_EQ(CDimManager::UpdateDim(bank), Acad::eOk);
        EXPECT_TRUE(pickOf(bank).isEqualTo(at(40, -10)));
    }

    // Moved: the distance and the side from the new midpoint.
    moveBy(bank, AcGeVector3d(0, 20, 0));
    ASSERT_EQ(CDimManager::UpdateDim(bank), Acad::eOk);
    // The pick was 10 below the route; after the move to y = 20 it is 10 below the new midpoint
    // (50,20).
    EXPECT_TRUE(pickOf(bank).isEqualTo(at(50, 10)));
    // Six lead-out entities plus the group label's four.
    EXPECT_EQ(labels().size(), 6u + 4u);  // lead-out: lead line, arrow, shelf, 3 texts

    // A lead-out label keeps its text point; its foot keeps its fraction,
    // also on a second redraw.
    for (int i = 0; i < 2; ++i) {
        moveBy(lead, AcGeVector3d(10, 0, 0));
        ASSERT_EQ(CDimManager::UpdateDim(lead), Acad::eOk);
        AcDbObjectId leadLine;
        CDimManager(lead).getDimDrawRec(XlDimKindName(), L"objId", leadLine);
        AcDbObjectPointer<AcDbPolyline> line(leadLine, AcDb::kForRead);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        AcGePoint3d start, end;
        line->getStartPoint(start);
        line->getEndPoint(end);
        EXPECT_TRUE(end.isEqualTo(at(10, 70)));
        // The foot stays at a quarter of the route: 25 along the original line, then 35 and 45
        // after each 10-unit move.
        EXPECT_TRUE(start.isEqualTo(at(35 + 10 * i, 50)));
    }
    EXPECT_EQ(labels().size(), 10u);
    CDimUpdateServ::getInstance()->getDimRegServ()->logout(XlDimKindName());
}

TEST_F(RouteLabelTest, WithoutASetupObjectNothingIsDrawn) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0);
    {
        AcDbObjectPointer<AcDbObject> setup(Quorvel::CRidizIvVarsDwgSetup::GetSetupId(db.get(), 0), AcDb::kForWrite);
        ASSERT_EQ(setup.openStatus(), Acad::eOk);
        setup->erase();
    }
    stuXlDimData data;
    CString kind;
    CalcXlDimData(at(50, 0), data, kind, bank, AcDbObjectId(), 3, 2, L"kCZ");
    AcDbObjectIdArray drawn;
    // Without the setup object the label is refused and nothing is added.
    EXPECT_FALSE(DrawXlDimToDb(at(50, 0), at(50, 10), data, L"kCZ", kind, layer(), drawn));
    EXPECT_TRUE(labels().empty());
}

TEST_F(RouteLabelTest, TheCommandLabelsInGroupsAndOnLeadLinesUntilEsc) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0);
    const AcDbObjectId trench = addTrench({at(0, 20), at(100, 20)}, L"浅沟600×500");
    const AcDbObjectId crossing = addDuctBank({at(200, 0), at(200, 100)}, 10.0, 9.0);
    // Two empty answers take both prompts' defaults, the window and the empty line select and end
    // the selection, and "Y" switches to lead-out labels until ^C.
    answer({L"", L"", L"W -10,-10 110,30", L"", L">40,-8", L"40,-8", L"Y", L"200,40", L">220,40", L"220,40", L"^C"});
    QGDimAlign();
    expectAllRead();
    EXPECT_TRUE(pickOf(bank).isEqualTo(at(40, -8)));
    // The trench keeps the bank's side and its 8-unit offset, measured from its own midpoint
    // (50,20).
    EXPECT_TRUE(pickOf(trench).isEqualTo(at(50, 12)));
    AcDbObjectId leadLine;
    CDimManager(crossing).getDimDrawRec(XlDimKindName(), L"objId", leadLine);
    // The lead-out label on the crossing bank recorded its lead line.
    EXPECT_FALSE(leadLine.isNull());
    EXPECT_THAT(said(), HasSubstr(utf8(L"请选择标注方式[成组标注(Z)/引出标注(Y)]<成组标注>")));
    EXPECT_THAT(said(), HasSubstr(utf8(L"请选择标注的类型[所有线路(A)/过街排管(G)/排管和浅沟(X)]<排管和浅沟>")));
    EXPECT_THAT(said(), Not(HasSubstr(utf8(L"获取"))));
}

TEST_F(RouteLabelTest, ThePreviewRecordsNothingAndFollowsTheCursorSide) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0);
    stuXlDimData data;
    CString kind;
    CalcXlDimData(at(50, 0), data, kind, bank, AcDbObjectId(), 3, 2, L"kCZ");
    CDimXl preview(at(50, 0), data, L"kCZ", kind);
    CDimXlJig jig(&preview, at(50, 0));
    answer({L">50,-10", L"50,-10"});
    ASSERT_TRUE(jig.DoDrag());
    EXPECT_TRUE(preview.GetPickPoint().isEqualTo(at(50, -10)));
    // The preview adds no entity to the drawing.
    EXPECT_TRUE(labels().empty());
    AcDbObjectId first;
    // No "objId" record: the drag recorded nothing on the route.
    EXPECT_NE(CDimManager(bank).getDimDrawRec(XlDimKindName(), L"objId", first), Acad::eOk);

    // A later drag ending where the last one did still gives that point.
    CDimXl again(at(50, 0), data, L"kCZ", kind);
    CDimXlJig second(&again, at(50, 0));
    // Only the final point is given, the same point the first drag ended at.
    answer({L"50,-10"});
    ASSERT_TRUE(second.DoDrag());
    EXPECT_TRUE(again.GetPickPoint().isEqualTo(at(50, -10)));
    answer({L"^C"});
    // ^C cancels the drag, so `DoDrag` answers false.
    EXPECT_FALSE(second.DoDrag());
}

}  // namespace
