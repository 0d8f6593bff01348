// Pipeline and road chainages of plan points: the chain of routes and the
// strategy over a pipeline.

#include "CommandLineOutput.h"
#include "DmCtData.h"
#include "DmGx.h"
#include "DmSampling.h"
#include "DmZhStrategy.h"
#include "ProfilePlanFixture.h"

#include "AcDb3dPolyline.h"
#include "AcDbPolyline.h"
#include "AcGeTol.h"

#include <cmath>
#include <memory>

namespace {

using ZhStrategyTest = ProfilePlanTest;

// zh at the point, or no value when the chain gives none.
double zhAt(const CSpecialStake& stake, const AcGePoint3d& p) {
    double zh = kDmNoValue;
    return stake.GetZhAtPoint(p, zh) ? zh : kDmNoValue;
}

// W1 (0,0) - A - W2 (100,0) - B - W3 (100,80), B drawn from W3 back to W2.
TEST_F(ZhStrategyTest, ChainagesAlongTheChain) {
    const AcDbObjectId a = line(P(0, 0), P(100, 0));
    const AcDbObjectId b = line(P(100, 80), P(100, 0));
    CSpecialStake stake;
    ASSERT_EQ(stake.Init(ids({a, b}), P(0, 0)), 1);
    ASSERT_EQ(stake.IsOk(), 1);

    struct Case { const char* what; AcGePoint3d point; double zh; };
    const Case kCases[] = {
        {"first well", P(0, 0), 0},
        {"second well", P(100, 0), 100},
        {"last well, route drawn backwards", P(100, 80), 180},
        {"beside the backwards route", P(110, 30), 130},
        {"149.5 beside", P(50, -149.5), 50},
        {"150.5 beside", P(50, -150.5), kDmNoValue},
        {"on the first route's extension", P(-20, 0), kDmNoValue},
        {"square to the first end", P(0, -30), 0},
        {"beyond the last end", P(100, 95), kDmNoValue},
        {"square to the last end", P(130, 80), 180},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(zhAt(stake, c.point), c.zh, 1e-6);
    }

    stuDmClosestPt out;
    EXPECT_EQ(stake.GetClosestPt(P(50, -150.5), out), 0);
    EXPECT_EQ(out.id, a);  // filled all the same
    EXPECT_NEAR(out.dDist, 150.5, 1e-9);
    ASSERT_EQ(stake.GetClosestPt(P(110, 30), out), 1);
    EXPECT_EQ(out.id, b);
    EXPECT_TRUE(out.vDir.normal().isEqualTo(AcGeVector3d(0, 1, 0)));  // growing chainage, against B's drawing

    double zh = 7;
    EXPECT_EQ(stake.GetZhAtPoint(P(-20, 0), zh), 0);
    EXPECT_EQ(zh, 7);  // left alone
}

// A chainage back to the plan: the place whose chainage it is, a route
// drawn against the chain measured from the end where the chain enters it,
// and where the walk along the chain stood at that chainage.
TEST_F(ZhStrategyTest, AChainageLeadsBackToItsPlace) {
    // A east, B drawn back from (100,80), C an arc drawn back from its far
    // end to (100,80).
    const AcDbObjectId a = line(P(0, 0), P(100, 0));
    const AcDbObjectId b = line(P(100, 80), P(100, 0));
    const AcDbObjectId c = addPolyline({P(140, 122), P(100, 80)});
    {
        AcDbObjectPointer<AcDbPolyline> arc(c, AcDb::kForWrite);
        ASSERT_EQ(arc->setBulgeAt(0, 0.4), Acad::eOk);
    }
    CSpecialStake stake;
    ASSERT_EQ(stake.Init(ids({a, b, c}), P(0, 0)), 1);

    struct Case { const char* what; double zh; AcGePoint3d point; bool found; };
    const Case kCases[] = {
        {"first well", 0, P(0, 0), true},
        {"along A", 40.25, P(40.25, 0), true},
        {"between A and B", 100, P(100, 0), true},
        {"on B, drawn back", 130, P(100, 30), true},
        {"B's far end", 180, P(100, 80), true},
        {"before the chain", -0.5, P(0, 0), false},
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.what);
        AcGePoint3d at(7, 7, 7);
        EXPECT_EQ(stake.GetPointAtZh(k.zh, at), k.found ? 1 : 0);
        if (k.found) {
            EXPECT_TRUE(at.isEqualTo(k.point, AcGeTol())) << at.x << "," << at.y;
        }
    }
    // On the arc, drawn back: the chainage of the place is the one asked.
    const double arcEnd = stake.GetChain().back().dEndZh;
    for (double zh = 180; zh <= arcEnd; zh += 7.3) {
        SCOPED_TRACE(zh);
        AcGePoint3d at;
        ASSERT_EQ(stake.GetPointAtZh(zh, at), 1);
        EXPECT_NEAR(zhAt(stake, at), zh, 1e-6);
    }
    AcGePoint3d beyond;
    EXPECT_EQ(stake.GetPointAtZh(arcEnd + 0.5, beyond), 0);

    // The walk stood at every chainage where the chain puts it.
    std::vector<stuDmCurveSample> walk;
    ASSERT_EQ(SampleCurvesByUnitStep(P(0, 0), ids({a, b, c}), walk), 1);
    for (const stuDmCurveSample& sample : walk) {
        AcGePoint3d at;
        ASSERT_EQ(stake.GetPointAtZh(sample.dDist, at), 1);
        EXPECT_TRUE(at.isEqualTo(sample.pt, AcGeTol())) << sample.dDist;
    }
}

TEST_F(ZhStrategyTest, TheFirstCurveWithinOneHundredthEndsTheScan) {
    // C comes back across A at x = 50: the point lies on C, 0.009 beside A.
    const AcDbObjectId a = line(P(0, 0), P(100, 0));
    const AcDbObjectId b = line(P(100, 0), P(100, 80));
    const AcDbObjectId c = addPolyline({P(100, 80), P(50, 80), P(50, -50)});
    CSpecialStake stake;
    ASSERT_EQ(stake.Init(ids({a, b, c}), P(0, 0)), 1);
    EXPECT_NEAR(zhAt(stake, P(50, 0.009)), 50, 1e-6);
    EXPECT_NEAR(zhAt(stake, P(50, 0.02)), 180 + 50 + 79.98, 1e-6);  // not within 0.01: the nearest wins
}

TEST_F(ZhStrategyTest, GapsAndHeightsAddNothing) {
    const AcDbObjectId a = line(P(0, 0), P(100, 0));
    const AcDbObjectId b = line(P(102, 0), P(200, 0));  // a 2-unit gap
    AcGePoint3dArray vertices;
    vertices.append(P(200, 0, 0));
    vertices.append(P(230, 40, 10));  // plan length 50
    const AcDbObjectId c = append(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices));
    CSpecialStake stake;
    ASSERT_EQ(stake.Init(ids({a, b, c}), P(0, 0)), 1);
    EXPECT_NEAR(zhAt(stake, P(100, 0)), 100, 1e-6);
    EXPECT_NEAR(zhAt(stake, P(102, 0)), 100, 1e-6);
    EXPECT_NEAR(zhAt(stake, P(150, 0)), 148, 1e-6);
    EXPECT_NEAR(zhAt(stake, P(215, 20, 5)), 198 + 25, 1e-6);
    EXPECT_NEAR(zhAt(stake, P(230, 40)), 248, 1e-6);
}

TEST_F(ZhStrategyTest, CrossLineTakesTheFirstCrossingOfARoute) {
    // One route there and back: the cross line at x = 50 meets it at y = 0
    // (chainage 50) and at y = 20 (chainage 170, nearer the point).
    const AcDbObjectId u = addPolyline({P(0, 0), P(100, 0), P(100, 20), P(0, 20)});
    CSpecialStake stake;
    ASSERT_EQ(stake.Init(ids({u}), P(0, 0)), 1);
    double zh = 7;
    ASSERT_EQ(stake.GetZhOnCrossLine(P(50, 15), 0, zh), 1);
    EXPECT_NEAR(zh, 50, 1e-6);

    zh = 7;
    EXPECT_EQ(stake.GetZhOnCrossLine(P(50, 200), 0, zh), 0);  // the line reaches 150 only
    EXPECT_EQ(zh, 7);
    EXPECT_EQ(CSpecialStake().GetZhOnCrossLine(P(0, 0), 0, zh), 0);
}

TEST_F(ZhStrategyTest, AChainStopsAtACurveThatDoesNotOpen) {
    const AcDbObjectId a = line(P(0, 0), P(100, 0));
    const AcDbObjectId b = line(P(100, 0), P(200, 0));
    const AcDbObjectId c = line(P(200, 0), P(300, 0));
    erase(b);
    CSpecialStake stake;
    EXPECT_EQ(stake.Init(ids({a, b, c}), P(0, 0)), 0);
    EXPECT_EQ(stake.IsOk(), 1);  // A was read
    EXPECT_NEAR(zhAt(stake, P(40, 0)), 40, 1e-6);
    EXPECT_EQ(zhAt(stake, P(250, 0)), kDmNoValue);

    const AcDbObjectId w1 = addWell(P(0, 0));
    const AcDbObjectId w2 = addWell(P(100, 0));
    const AcDbObjectId w3 = addWell(P(200, 0));
    const AcDbObjectId w4 = addWell(P(300, 0));
    CSelectZh broken(ids({w1, w2, w3, w4}), ids({a, b, c}), AcDbObjectId());
    EXPECT_EQ(broken.IsOk(), 0);
    CSelectZh whole(ids({w1, w2}), ids({a}), AcDbObjectId());
    EXPECT_EQ(whole.IsOk(), 1);
}

TEST_F(ZhStrategyTest, SelectZhOverAPipeline) {
    const AcDbObjectId w1 = addWell(P(0, 0));
    const AcDbObjectId w2 = addWell(P(100, 0));
    const AcDbObjectId w3 = addWell(P(100, 80));
    const AcDbObjectId a = addTrench({P(0, 0), P(100, 0)});
    const AcDbObjectId b = addDuctBank({P(100, 80), P(100, 0)});

    cadhost::CapturedOutput output;
    CSelectZh noRoad(ids({w1, w2, w3}), ids({a, b}), AcDbObjectId());
    ASSERT_EQ(noRoad.IsOk(), 1);
    struct Case { AcDbObjectId well; double zh; };
    for (const Case& c : {Case{w1, 0}, Case{w2, 100}, Case{w3, 180}}) {
        double zh = kDmNoValue;
        EXPECT_EQ(noRoad.GetWellZh(c.well, zh, 1), 1);
        EXPECT_NEAR(zh, c.zh, 1e-6);
        zh = 7;
        EXPECT_EQ(noRoad.GetWellRoadZh(c.well, zh), 0);
        EXPECT_EQ(zh, kDmNoValue);
    }
    double zh = 7;
    EXPECT_EQ(noRoad.GetRoadZhAtPoint(P(50, 0), zh), 0);
    EXPECT_EQ(zh, kDmNoValue);
    EXPECT_EQ(noRoad.GetZhOnCrossLine(P(50, 5), 0, zh), 1);
    EXPECT_NEAR(zh, 50, 1e-6);
    EXPECT_EQ(noRoad.ReservedQuery2(w1, zh), 0);
    EXPECT_EQ(output.text(), "");

    // The first route, carrying chainage of its own, in the stake line's
    // place: road chainages on it.
    carryChainage(a);
    CSelectZh onRoute(ids({w1, w2, w3}), ids({a, b}), a);
    zh = kDmNoValue;
    EXPECT_EQ(onRoute.GetWellRoadZh(w2, zh), 1);
    EXPECT_NEAR(zh, 100, 1e-6);
    EXPECT_EQ(onRoute.GetRoadZhAtPoint(P(30, 4), zh), 1);
    EXPECT_NEAR(zh, 30, 1e-6);
}

TEST_F(ZhStrategyTest, CreateSelectZhOnlyForSelectedPipelines) {
    const AcDbObjectId w1 = addWell(P(0, 0));
    const AcDbObjectId w2 = addWell(P(100, 0));
    const AcDbObjectId a = addTrench({P(0, 0), P(100, 0)});
    std::vector<CDmJd> nodes(2);
    nodes[0].SetEnt(*std::unique_ptr<CVemkWell>(OpenWellById(w1)));
    nodes[1].SetEnt(*std::unique_ptr<CVemkWell>(OpenWellById(w2)));
    std::vector<CDmGd> segments(1);
    CVemkQg trench;
    trench.SetId(a);
    segments[0].SetEnt(trench);
    const CDmGx gx(segments, nodes);
    EXPECT_EQ(gx.GetJdIds(), ids({w1, w2}));
    EXPECT_EQ(gx.GetGdIds(), ids({a}));

    stuDmPubParam& pub = *GetDmCtData()->GetPubParam();
    const stuDmPubParam saved = pub;
    pub.nSectionType = kDmSelected;
    std::unique_ptr<IZhStrategy> strategy(CreateSelectZh(gx));
    ASSERT_NE(strategy, nullptr);
    double zh = kDmNoValue;
    EXPECT_EQ(strategy->GetWellZh(w2, zh, 1), 1);
    EXPECT_NEAR(zh, 100, 1e-6);
    for (int type : {kDmCentreLine, kDmPipeMileage, kDmProjected, kDmFromData, kDmPlanProfile}) {
        pub.nSectionType = type;
        EXPECT_EQ(std::unique_ptr<IZhStrategy>(CreateSelectZh(gx)), nullptr) << type;
    }
    pub = saved;
}

}  // namespace
