// Pipes and wells of a profile: pipe ends at the well walls, trench and
// duct-bank bodies, the well box with its elevation mark and centre line.

#include "DmPipeWell.h"

#include "AcDbSymbolTable.h"
#include "DmGx.h"
#include "DmXrecord.h"
#include "DrawnProfileFixture.h"
#include "VemkEntXdata.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

const double none = kDmNoValue;

// One pipeline over four nodes (chainage 0, 40, 100, 250): two trenches
// 0.7 m below ground, then a duct bank whose top falls from 98.0 to 97.0
// (0.4 m section). Natural ground 100 at 0, 101 at 100, 102.5 at 250. The
// profile's ruler is a polyline of its own.
class DmPipeWellTest : public DrawnProfileTest {
protected:
    void SetUp() override {
        // Four nodes at chainages 0, 40, 100 and 250. Node 2 holds the duct bank's top where the
        // bank leaves it (98.0) and node 3 the top where it arrives (97.0). Nodes 0 and 1 get no
        // elevations, so the trench ends there follow the ground.
        std::vector<CDmJd> nodes(4);
        const double zh[] = {0, 40, 100, 250};
        for (int i = 0; i < 4; ++i) nodes[i].dZh = zh[i];
        nodes[2].pEnt->SetDownbg(98.0);
        nodes[3].pEnt->SetUpbg(97.0);

        std::vector<CDmGd> segments(3);
        // Each trench's length is its chainage gap, 40 and then 60. dParam4 = 0.7 is the depth the
        // tests find below natural ground, e.g. 100 - 0.7 = 99.3 at chainage 0.
        for (int i = 0; i < 2; ++i) {
            CVemkQg trench;
            trench.SetLong(zh[i + 1] - zh[i]);
            segments[i].SetEnt(trench);
            segments[i].nXlType = 1;
            segments[i].stuXlCompute.dParam4 = 0.7;
        }
        // For the duct bank dParam4 = 0.4 is the section height: each bottom lies 0.4 under its
        // top, so 98.0 gives 97.6 at node 2 and 97.0 gives 96.6 at node 3.
        CVemkPg ductBank;
        ductBank.SetLong(150);
        segments[2].SetEnt(ductBank);
        segments[2].nXlType = 2;
        segments[2].stuXlCompute.dParam4 = 0.4;
        segments[2].dPipeSize = 400;
        p.data.vecGx.emplace_back(segments, nodes);

        // The ground is interpolated linearly between these points, e.g. 100 + 40/100 = 100.4 at
        // chainage 40. The well tests rely on that value.
        p.data.vecNatureCalc = {{0, 100}, {100, 101}, {250, 102.5}};
        p.data.setNature.vecLines = {p.data.vecNatureCalc};
        // x() and y() need a placed profile to map chainages and elevations, so a failed Place
        // stops the test here.
        ASSERT_TRUE(p.Place());

        // The ruler's id goes to the shared profile data, and drawn entities are expected to carry
        // it as xdata (checked with ReadBiaoChiXdata).
        auto* ruler = new AcDbPolyline;
        ruler->addVertexAt(0, AcGePoint2d(0, 0));
        ruler->addVertexAt(1, AcGePoint2d(0, 10));
        m_ruler = append(ruler);
        GetDmCtData()->SetBiaoChiId(m_ruler);
    }
    // The id lives in data reached through GetDmCtData(), which outlives the fixture, so it is
    // cleared to keep this ruler out of later tests.
    void TearDown() override { GetDmCtData()->SetBiaoChiId(AcDbObjectId()); }

    CDmJd* node(int i) { return &p.data.vecGx[0].vecJd[i]; }
    CDmGd* segment(int i) { return &p.data.vecGx[0].vecGd[i]; }
    // Expectations are written in chainage and elevation and converted with the placed profile's
    // calc, so they hold whatever scale the profile uses.
    double x(double zh) { return p.calc().ZhToX(zh); }
    double y(double elev) { return p.calc().ElevToY(elev); }

    // What was drawn, without the ruler.
    std::vector<std::vector<AcGePoint2d>> drawnPolylines() {
        // The first polyline is taken to be the ruler. Each test re-appends a ruler straight after
        // clearing model space, which keeps it first.
        std::vector<std::vector<AcGePoint2d>> lines = polylines();
        lines.erase(lines.begin());
        return lines;
    }
    std::vector<AcDbObjectId> drawnPolylineIds() {
        std::vector<AcDbObjectId> ids = polylineIds();
        ids.erase(ids.begin());
        return ids;
    }
    static std::wstring layerOf(const AcDbObjectId& id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        return entity->layer();
    }
    // A missing VemkPgFlag xdata reads as 0, so an untagged entity fails the later EXPECT_EQ
    // against 1 instead of throwing.
    static int pgFlag(const AcDbObjectId& id) {
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
        int flag = 0;
        if (!CVemkEntXdata::Get(object.object(), L"VemkPgFlag", flag, 0)) return 0;
        return flag;
    }

    AcDbObjectId m_ruler;
};

// The record's nXlType picks the concrete class: 1 gives a trench entity and 2 a duct-bank entity.
// A fresh well has no node until SetJd is called.
TEST_F(DmPipeWellTest, FactoriesChooseByTheRouteAndRecord) {
    std::unique_ptr<CDmGdEnt> trench = CreateGdEnt(segment(0));
    std::unique_ptr<CDmGdEnt> ductBank = CreateGdEnt(segment(2));
    EXPECT_EQ(typeid(*trench), typeid(CDmQgGdEnt));
    EXPECT_EQ(typeid(*ductBank), typeid(CDmPgGdEnt));
    EXPECT_EQ(trench->addToList, 1);
    EXPECT_EQ(ductBank->addToList, 1);
    std::unique_ptr<CDmNormalWellEnt> well = CreateNormalWellEnt();
    EXPECT_EQ(well->addToList, 1);
    EXPECT_EQ(well->GetJd(), nullptr);
}

TEST_F(DmPipeWellTest, PipeEndsStopAtTheWellWalls) {
    struct Case {
        const char* what;
        int node, side;
        bool found;
        double dx, top, bottom;
    };
    // Side 0 is the pipe leaving the node and side 1 the pipe arriving. dx of ±1.5 is the well
    // half-width, so each end sits on a wall. A trench end is a single point at ground minus 0.7,
    // e.g. ground 101 at node 2 gives 100.3.
    const Case kCases[] = {
        {"nothing before the first node", 0, 1, false, 0, 0, 0},
        {"trench leaving the first node", 0, 0, true, 1.5, 99.3, 99.3},
        {"trench arriving", 2, 1, true, -1.5, 100.3, 100.3},
        {"duct bank leaving: top and section", 2, 0, true, 1.5, 98.0, 97.6},
        {"duct bank arriving", 3, 1, true, -1.5, 97.0, 96.6},
        {"nothing after the last node", 3, 0, false, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        AcGePoint3d top, bottom;
        ASSERT_EQ(GetPipeEndPoints(node(c.node), c.side, top, bottom), c.found);
        if (!c.found) continue;
        EXPECT_DOUBLE_EQ(top.x, x(node(c.node)->dZh) + c.dx);
        EXPECT_DOUBLE_EQ(bottom.x, top.x);
        EXPECT_NEAR(top.y, y(c.top), 1e-9);
        EXPECT_NEAR(bottom.y, y(c.bottom), 1e-9);
    }
    // With node 2's leaving elevation cleared, both the duct-bank end and the wall point report
    // failure instead of falling back on other data.
    node(2)->pEnt->SetDownbg(none);
    AcGePoint3d top, bottom;
    EXPECT_FALSE(GetPipeEndPoints(node(2), 0, top, bottom));
    EXPECT_FALSE(GetWellWallPoint(none, node(2), 0, top));
}

TEST_F(DmPipeWellTest, TrenchFollowsTheGroundBetweenTheWalls) {
    struct Case {
        const char* what;
        double clipStart;
        double from;  // chainage of the first point
    };
    // The body runs from the node-0 well's right wall at 1.5, or from the clip chainage, to 38.5,
    // the left wall of the node-1 well at 40. Its first point lies 0.7 under ground: at 10 the
    // ground is 100.1, so y is 99.4.
    const Case kCases[] = {
        {"from the right wall of its start well", none, 1.5},
        {"from the clip chainage", 10, 10},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        segment(0)->dClipStartZh = c.clipStart;
        EXPECT_EQ(CreateGdEnt(segment(0))->Draw(segment(0), 0), 1);
        const std::vector<AcDbObjectId> ids = drawnPolylineIds();
        ASSERT_EQ(ids.size(), 1u);
        {
            AcDbObjectPointer<AcDbPolyline> body(ids[0], AcDb::kForRead);
            ASSERT_EQ(body->numVerts(), 2u);
            AcGePoint2d first, last;
            body->getPointAt(0, first);
            body->getPointAt(1, last);
            EXPECT_DOUBLE_EQ(first.x, x(c.from));
            EXPECT_NEAR(first.y, y(100 + c.from / 100 - 0.7), 1e-9);
            EXPECT_DOUBLE_EQ(last.x, x(38.5));
            double width = 0;
            body->getConstantWidth(width);
            EXPECT_DOUBLE_EQ(width, 0.7);  // the pipe layer's 0.7 mm at 1:1000
        }
        EXPECT_EQ(layerOf(ids[0]), L"qvdm_pipe");
        EXPECT_EQ(ReadBiaoChiXdata(ids[0]), m_ruler);
        EXPECT_EQ(list.GetIds().size(), 1u);
        // Clearing model space also removes the ruler. A new one is appended first and registered
        // again, so drawnPolylineIds still drops the right entity.
        clearModelSpace();
        m_ruler = append(new AcDbPolyline(2));
        GetDmCtData()->SetBiaoChiId(m_ruler);
    }
    // Without a pipe end at its start well nothing is drawn.
    segment(0)->dClipStartZh = none;
    // Once no node sits at chainage 0, the trench has no pipe end at its start well, and Draw
    // reports 0.
    node(0)->dZh = 500;  // no longer a node of the pipeline's chainages
    EXPECT_EQ(CreateGdEnt(segment(0))->Draw(segment(0), 0), 0);
}

TEST_F(DmPipeWellTest, DuctBankLinesAreClippedOrSkippedNearTheOppositeNode) {
    struct Case {
        const char* what;
        double clipStart, clipEnd;
        std::size_t lines;
        double fromZh, toZh;
    };
    // Unclipped ends sit on the walls at 101.5 and 248.5. Between those walls the top line falls
    // linearly from 98.0 to 97.0 and the bottom from 97.6 to 96.6, which is what the interpolated
    // expectations check at the clip chainages. A clip start of 249.95 is 0.05 from node 3, under
    // the 0.1 limit, so no line is drawn, yet Draw still returns 1.
    const Case kCases[] = {
        {"whole", none, none, 2, none, none},
        {"clipped at both ends", 150, 200, 2, 150, 200},
        {"clip start within 0.1 of the end node", 249.95, none, 0, 0, 0},
        {"clip end within 0.1 of the start node", none, 100.05, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        segment(2)->dClipStartZh = c.clipStart;
        segment(2)->dClipEndZh = c.clipEnd;
        EXPECT_EQ(CreateGdEnt(segment(2))->Draw(segment(2), 1), 1);
        const std::vector<AcDbObjectId> ids = drawnPolylineIds();
        ASSERT_EQ(ids.size(), c.lines);
        if (c.lines) {
            const std::vector<std::vector<AcGePoint2d>> lines = drawnPolylines();
            // none means unclipped, so the line starts at the right wall of the well at 100 and
            // ends at the left wall of the well at 250.
            const double x1 = c.fromZh == none ? x(100) + 1.5 : x(c.fromZh);
            const double x2 = c.toZh == none ? x(250) - 1.5 : x(c.toZh);
            const double y1 = y(98.0), y2 = y(97.0);
            const double wallX1 = x(100) + 1.5, wallX2 = x(250) - 1.5;
            EXPECT_DOUBLE_EQ(lines[0][0].x, x1);
            EXPECT_DOUBLE_EQ(lines[0][1].x, x2);
            EXPECT_NEAR(lines[0][0].y, y1 + (y2 - y1) * (x1 - wallX1) / (wallX2 - wallX1), 1e-9);
            EXPECT_NEAR(lines[1][1].y, y(97.0 - 0.4) + (y(97.6) - y(96.6)) * (wallX2 - x2) / (wallX2 - wallX1),
                        1e-9);
            for (const AcDbObjectId& id : ids) {
                AcDbObjectPointer<AcDbEntity> line(id, AcDb::kForRead);
                // Both duct-bank lines take the profile's drawn colour and carry pg flag 1 and the
                // ruler id.
                EXPECT_EQ(line->colorIndex(), p.drawn().nColor);
                EXPECT_EQ(pgFlag(id), 1);
                EXPECT_EQ(ReadBiaoChiXdata(id), m_ruler);
            }
        }
        clearModelSpace();
        m_ruler = append(new AcDbPolyline(2));
        GetDmCtData()->SetBiaoChiId(m_ruler);
    }
}

// The well at node 1 between the two trenches: ground 100.4, both trench
// ends at 99.7, bottom 0.2 lower.
TEST_F(DmPipeWellTest, WellBetweenTrenchesMarksTheLongerSide) {
    struct Case {
        const char* what;
        double firstLength;  // of the trench before the well; the one after is 60
        bool right;
    };
    const Case kCases[] = {
        {"the pipe after is longer", 40, true},
        {"the pipe before is longer", 100, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Only the trench before the well changes; the one after stays 60. With 40 against 60 the
        // mark goes right, and with 100 against 60 it goes left.
        segment(0)->pEnt->SetLong(c.firstLength);
        std::unique_ptr<CDmNormalWellEnt> well = CreateNormalWellEnt();
        well->SetJd(node(1));
        EXPECT_EQ(well->Draw(), 1);

        // b is the trench end 99.7 (ground 100.4 - 0.7) minus the 0.2 sump, giving 99.5.
        const double wx = x(40), g = y(100.4), b = y(99.5);
        const std::vector<std::vector<AcGePoint2d>> lines = drawnPolylines();
        ASSERT_EQ(lines.size(), 5u);  // ground line, box, stem, legs, centre line
        // The ground line spans the well from wall to wall at ground level.
        EXPECT_EQ(lines[0], (std::vector<AcGePoint2d>{{wx - 1.5, g}, {wx + 1.5, g}}));
        ASSERT_EQ(lines[1].size(), 4u);
        EXPECT_NEAR(lines[1][1].y, b, 1e-9);
        EXPECT_NEAR(lines[2][1].y, b, 1e-9);      // the stem hangs from the box's bottom
        EXPECT_NEAR(lines[2][0].y, b - 3, 1e-9);  // 3 mm long
        EXPECT_EQ(lines[3][3].x > wx, c.right);   // the base line runs out to the mark's side

        const std::vector<Text> t = texts();
        ASSERT_EQ(t.size(), 2u);
        // The labels carry the pipe bottom 99.700 and the well bottom 99.500 to three decimals.
        // Both share one x on the marked side.
        EXPECT_EQ(t[0].text, L"(管底: 99.700 )");
        EXPECT_EQ(t[1].text, L"(井底: 99.500 )");
        EXPECT_EQ(t[0].x, t[1].x);
        EXPECT_EQ(t[0].x > wx, c.right);
        EXPECT_EQ(t[0].vertical, 1);  // above the base line
        EXPECT_EQ(t[1].vertical, 3);  // below it

        // The centre line from the table's top up to the ground, dash-dotted.
        const std::vector<AcDbObjectId> ids = drawnPolylineIds();
        {
            AcDbObjectPointer<AcDbPolyline> centre(ids[4], AcDb::kForRead);
            // The centre line starts one drawn step below the grid origin, at the table's top.
            EXPECT_EQ(lines[4][0], AcGePoint2d(wx, p.drawn().ptGridOrigin.y - p.drawn().dStepDrawn));
            EXPECT_NEAR(lines[4][1].y, g, 1e-9);
            AcDbObjectPointer<AcDbLinetypeTableRecord> linetype(centre->linetypeId(), AcDb::kForRead);
            ASSERT_EQ(linetype.openStatus(), Acad::eOk);
            const ACHAR* name = nullptr;
            linetype->getName(name);
            EXPECT_EQ(std::wstring(name), L"qvgx_gszdwellline");
            EXPECT_DOUBLE_EQ(centre->linetypeScale(), 8.0);
        }
        // Seven ids: the five polylines and the two texts all go into the list.
        EXPECT_EQ(list.GetIds().size(), 7u);
        clearModelSpace();
        m_ruler = append(new AcDbPolyline(2));
    }
}

TEST_F(DmPipeWellTest, InspectionWellsReachBelowDesignGround) {
    struct Case {
        const char* what;
        int type;
        double design;  // the well's own design elevation
        double bottom;
    };
    // For type 2 the pipes follow the design ground instead: 100 - 0.7 = 99.3, and the 0.2 sump
    // gives 99.1. Type 3 with a design elevation is expected 2.5 below it, at 97.5. Without one it
    // falls back to the plain 99.5.
    const Case kCases[] = {
        {"type 3 under design 100.0: the pipes lie above 97.5", 3, 100.0, 97.5},
        {"type 3 without design elevation: pipes and sump", 3, none, 99.5},
        {"another type with design elevation", 2, 100.0, 99.1},  // the pipes follow the design ground
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // node(1) is not reset between cases, so each case sets both type and design elevation.
        node(1)->pEnt->SetType(c.type);
        node(1)->pEnt->SetSjbg(c.design);
        std::unique_ptr<CDmNormalWellEnt> well = CreateNormalWellEnt();
        well->SetJd(node(1));
        well->Draw();
        const std::vector<std::vector<AcGePoint2d>> lines = drawnPolylines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_NEAR(lines[1][1].y, y(c.bottom), 1e-9);
        clearModelSpace();
        m_ruler = append(new AcDbPolyline(2));
    }
}

TEST_F(DmPipeWellTest, BranchMarkStandsOnTheBottomBeforeTheSump) {
    CDmSubGd branch;
    CVemkPg route;
    branch.SetEnt(route);
    // Because the branch has no elevations, its 90 does not lower the mark below the pipeline's
    // 99.7.
    branch.dNearElev = 90;  // its route has no elevations set: the mark keeps the pipeline's bottom
    node(1)->vecSubGd.push_back(branch);
    std::unique_ptr<CDmNormalWellEnt> well = CreateNormalWellEnt();
    well->SetJd(node(1));
    well->Draw();
    const double wx = x(40), b = y(99.7);
    const std::vector<std::vector<AcGePoint2d>> lines = drawnPolylines();
    ASSERT_GE(lines.size(), 3u);
    // Five vertices, the last repeating the first, form a closed rectangle. It is 1.5 wide and
    // centred on the well, so it runs ±0.75 around the centre. It is 12 high and stands on the
    // pipe bottom. The box then becomes the third drawn line.
    EXPECT_EQ(lines[1].size(), 5u);
    EXPECT_NEAR(lines[1][0].x, wx - 0.75, 1e-9);
    EXPECT_NEAR(lines[1][0].y, b, 1e-9);
    EXPECT_NEAR(lines[1][1].y, b + 12, 1e-9);  // four well widths high
    EXPECT_NEAR(lines[1][2].x, wx + 0.75, 1e-9);
    EXPECT_EQ(lines[1][4], lines[1][0]);
    EXPECT_NEAR(lines[2][1].y, y(99.5), 1e-9);  // the box: the sump below
}

TEST_F(DmPipeWellTest, WellWithoutElevationsKeepsGroundLineAndBox) {
    // The last well of a pipeline whose duct bank has lost its elevations.
    node(3)->pEnt->SetUpbg(none);
    std::unique_ptr<CDmNormalWellEnt> well = CreateNormalWellEnt();
    well->SetJd(node(3));
    EXPECT_EQ(well->Draw(), 1);
    EXPECT_EQ(drawnPolylines().size(), 2u);
    EXPECT_TRUE(texts().empty());
}

}  // namespace
