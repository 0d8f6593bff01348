// The walk along the routes, chainage sequences, thinning and the record
// conversions; plan measures of curves and the well at a point.

#include "DmPlanGeometry.h"
#include "DmSampling.h"
#include "DmZhStrategy.h"
#include "ProfilePlanFixture.h"

#include "AcDb3dPolyline.h"
#include "ArxDbgRbList.h"

#include <cmath>
#include <memory>

namespace {

// Steps of the given size go from one end toward the other, ending exactly at the far end: 0 to
// 2.5 gives 0, 1, 2, 2.5, and 3 to 1 counts down. Ends equal, or only 1e-7 apart, give false and
// an empty output.
TEST(MakeZhSequence, StepsFromOneEndToTheOther) {
    struct Case { double from, to; bool made; std::vector<double> values; };
    const Case kCases[] = {
        {0, 2.5, true, {0, 1, 2, 2.5}},
        {3, 1, true, {3, 2, 1}},
        {0, 2, true, {0, 1, 2}},
        {5, 5, false, {}},
        {5, 5.0000001, false, {}},
        {0, 0.4, true, {0, 0.4}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        // Starting from {9} shows the output is replaced, not appended to.
        std::vector<double> out{9};
        EXPECT_EQ(MakeZhSequence(c.from, c.to, out, 1.0), c.made);
        EXPECT_EQ(out, c.values);
    }
    std::vector<double> out;
    ASSERT_TRUE(MakeZhSequence(0, 1000, out, 0.1));
    // 1000 / 0.1 steps plus the starting value make 10001.
    EXPECT_EQ(out.size(), 10001u);  // no drift: 999.9 is not followed by 999.99999...
    EXPECT_EQ(out.back(), 1000);
}

// The first and last samples stay, along with each sample where the slope changes. In "a bend" the
// slope goes from 1 to 0 at (2,2), so that one stays. Inputs of zero or two samples come back as
// they are, and the result is true even for none.
TEST(RemoveCollinearSamples, KeepsTheEndsAndEverySlopeChange) {
    using S = std::vector<stuDmSample>;
    struct Case { const char* what; S in; S kept; };
    const Case kCases[] = {
        {"one straight slope", {{0, 10}, {1, 10.5}, {2, 11}, {3, 11.5}, {4, 12}}, {{0, 10}, {4, 12}}},
        {"a bend", {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}}, {{0, 0}, {2, 2}, {4, 2}}},
        {"a step keeps both its samples", {{0, 5}, {1, 5}, {2, 5}, {2, 7}, {3, 7}, {4, 7}},
         {{0, 5}, {2, 5}, {2, 7}, {4, 7}}},
        {"two samples", {{0, 1}, {1, 2}}, {{0, 1}, {1, 2}}},
        {"none", {}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Prefilled with one sample to show out is overwritten.
        S out{{9, 9}};
        EXPECT_TRUE(RemoveCollinearSamples(c.in, out));
        ASSERT_EQ(out.size(), c.kept.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].dZh, c.kept[i].dZh);
            EXPECT_EQ(out[i].dValue, c.kept[i].dValue);
        }
    }
}

// Each copy replaces its target: ne had one record and ends with two. dValue becomes dElev or
// dLong, and the de records get kDmNoValue for dValue3 and dValue4.
TEST(SampleRecords, CopiesAndTheSwap) {
    const std::vector<stuDmSample> samples{{0, 10}, {5, 11}};
    std::vector<stuDmNeBgPt> ne{{1, 1}};
    std::vector<stuDmDeBgPt> de;
    std::vector<stuDmGdLong> lengths;
    CopySamplesToNeBgPts(samples, ne);
    CopySamplesToDeBgPts(samples, de);
    CopySamplesToGdLongs(samples, lengths);
    ASSERT_EQ(ne.size(), 2u);
    ASSERT_EQ(de.size(), 2u);
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_EQ(ne[1].dZh, 5);
    EXPECT_EQ(ne[1].dElev, 11);
    EXPECT_EQ(de[1].dElev, 11);
    EXPECT_EQ(de[1].dValue3, kDmNoValue);
    EXPECT_EQ(de[1].dValue4, kDmNoValue);
    EXPECT_EQ(lengths[1].dLong, 11);

    std::vector<stuDmNeBgPt> none;
    de[0].dValue3 = 3;
    // The de points move into the empty ne vector and de is emptied. A swap back fills de again.
    SwapNeDeBgPts(none, de);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_TRUE(de.empty());
    EXPECT_EQ(none[0].dZh, 0);
    EXPECT_EQ(none[0].dElev, 10);
    SwapNeDeBgPts(none, de);
    ASSERT_EQ(de.size(), 2u);
    // The 3 put into de[0] does not survive the round trip.
    EXPECT_EQ(de[0].dValue3, kDmNoValue);  // dropped on the way
}

// No segments give 0 and no nodes. Otherwise there is one node for each segment's start, plus the
// last segment's end.
TEST(MakeGxPipeFromGds, StartNodesAndTheLastEndNode) {
    std::vector<CDmGd> segments;
    CDmGx pipe;
    EXPECT_EQ(MakeGxPipeFromGds(segments, pipe), 0);
    EXPECT_TRUE(pipe.vecJd.empty());

    for (std::size_t count : {1u, 3u}) {
        SCOPED_TRACE(count);
        // Counts 1 and 3 cover the case where the first segment is also the last one.
        segments.assign(count, CDmGd());
        for (std::size_t i = 0; i < count; ++i) {
            segments[i].GetStartJd()->dZh = 10.0 * i;
            segments[i].GetEndJd()->dZh = 10.0 * i + 9;  // only the last one's is taken
        }
        ASSERT_EQ(MakeGxPipeFromGds(segments, pipe), 1);
        ASSERT_EQ(pipe.vecGd.size(), count);
        ASSERT_EQ(pipe.vecJd.size(), count + 1);
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(pipe.vecJd[i].dZh, 10.0 * i);
            // The segments in the pipe point at the pipe's own nodes, not at the ones in the
            // input.
            EXPECT_EQ(pipe.vecGd[i].GetStartJd(), &pipe.vecJd[i]);
        }
        EXPECT_EQ(pipe.vecJd.back().dZh, 10.0 * (count - 1) + 9);
    }
}

using SamplingTest = ProfilePlanTest;

// The walk steps by one unit along A from W1, then enters B at W2 even though B was drawn from W3.
// The joint appears twice: as A's end (index 0) and as B's start (index 1). dDistOnCurve restarts
// on each route while dDist adds up: (2.5,1) lies 1 along B, so 2.5 + 1 = 3.5.
TEST_F(SamplingTest, TheWalkEntersEachRouteWhereItStands) {
    // A from W1 to W2 (2.5 long), B drawn from W3 back to W2 (2 long).
    const AcDbObjectId w1 = addWell(P(0, 0));
    const AcDbObjectId w2 = addWell(P(2.5, 0));
    const AcDbObjectId a = addTrench({P(0, 0), P(2.5, 0)});
    const AcDbObjectId b = addTrench({P(2.5, 2), P(2.5, 0)});
    std::vector<stuDmCurveSample> walk;
    ASSERT_EQ(SampleRouteFromFirstWell(ids({w1, w2}), ids({a, b}), walk), 1);

    struct Expected { AcGePoint3d pt; int index; double onCurve, dist; };
    const Expected kWalk[] = {
        {P(0, 0), 0, 0, 0}, {P(1, 0), 0, 1, 1}, {P(2, 0), 0, 2, 2}, {P(2.5, 0), 0, 2.5, 2.5},
        {P(2.5, 0), 1, 0, 2.5}, {P(2.5, 1), 1, 1, 3.5}, {P(2.5, 2), 1, 2, 4.5},
    };
    ASSERT_EQ(walk.size(), std::size(kWalk));
    for (std::size_t i = 0; i < walk.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(walk[i].pt.isEqualTo(kWalk[i].pt));
        EXPECT_EQ(walk[i].nIndex, kWalk[i].index);
        EXPECT_NEAR(walk[i].dDistOnCurve, kWalk[i].onCurve, 1e-9);
        EXPECT_NEAR(walk[i].dDist, kWalk[i].dist, 1e-9);
        EXPECT_TRUE(walk[i].vDir.isZeroLength());
    }

    // A well among the curves makes the walk return 0. A well list whose only member is a route
    // has no insertion point, and the walk is then left empty.
    const AcDbObjectId notCurve = addWell(P(50, 50));
    EXPECT_EQ(SampleCurvesByUnitStep(P(0, 0), ids({a, notCurve}), walk), 0);
    EXPECT_EQ(SampleRouteFromFirstWell(ids({a}), ids({a}), walk), 0);  // no insertion point
    EXPECT_TRUE(walk.empty());
}

// No walk is made that could take all the memory there is: one sample a
// unit over a vertex at 1e7 or an arc of bulge 1e6 would.
TEST_F(SamplingTest, AWalkLongerThanAProfileMayBeIsNotMade) {
    // A vertex at (1e7, -1e7) makes a route about 1.41e7 long. A bulge of 1e6 over a 100 chord
    // makes an almost whole circle of radius about 2.5e7, about 1.57e8 long. Both return 0.
    struct Case {
        const char* what;
        AcGePoint3d far;
        double bulge;
        int result;
    };
    const Case kCases[] = {
        {"as long as it may be", P(kMaxDmPlanLength, 0), 0, 1},
        {"a vertex at (1e7, -1e7)", P(1e7, -1e7), 0, 0},
        {"an arc of bulge 1e6", P(100, 0), 1e6, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const AcDbObjectId route = addTrench({P(0, 0), c.far});
        {
            AcDbObjectPointer<AcDbPolyline> polyline(route, AcDb::kForWrite);
            ASSERT_EQ(polyline->setBulgeAt(0, c.bulge), Acad::eOk);
        }
        std::vector<stuDmCurveSample> walk;
        EXPECT_EQ(SampleCurvesByUnitStep(P(0, 0), ids({route}), walk), c.result);
        // Even a refused walk holds no more than one sample a unit plus the start.
        EXPECT_LE(walk.size(), static_cast<size_t>(kMaxDmPlanLength) + 1);
    }
}

// The pairs lie where the pipeline's own walk samples the route, from the
// end where the pipeline enters it, whichever way the route was drawn: a
// stake between two of them then lands on the same place either way.
TEST_F(SamplingTest, PipeAndRoadChainagePairs) {
    for (const bool along : {true, false}) {
        SCOPED_TRACE(along ? "drawn along the pipeline" : "drawn against it");
        // Each direction gets a fresh drawing, so the first pass's wells and route are gone.
        newDrawing();
        const AcDbObjectId w1 = addWell(P(0, 0));
        const AcDbObjectId w2 = addWell(P(2.5, 0));
        const AcDbObjectId a = along ? addTrench({P(0, 0), P(2.5, 0)}) : addTrench({P(2.5, 0), P(0, 0)});
        carryChainage(a);
        CSelectZh onRoute(ids({w1, w2}), ids({a}), a);
        std::vector<stuDmZh> pairs;
        ASSERT_TRUE(GetPipeRoadZhPairs(a, &onRoute, pairs));
        const double kZhs[] = {0, 1, 2, 2.5};
        ASSERT_EQ(pairs.size(), std::size(kZhs));
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(pairs[i].dZh, kZhs[i], 1e-9);
            // Drawn against the pipeline, pipe chainage 1 lies 1.5 from the route's own start, so
            // its road chainage is 2.5 - 1 = 1.5.
            EXPECT_NEAR(pairs[i].dRoadZh, along ? kZhs[i] : 2.5 - kZhs[i], 1e-9);  // on the route itself
        }

        // Without a road id no pairs are made and the vector is emptied. A well given as the route
        // also fails.
        CSelectZh noRoad(ids({w1, w2}), ids({a}), AcDbObjectId());
        EXPECT_FALSE(GetPipeRoadZhPairs(a, &noRoad, pairs));
        EXPECT_TRUE(pairs.empty());
        EXPECT_FALSE(GetPipeRoadZhPairs(w1, &onRoute, pairs));
    }
}

// The plan length of (0,0,0)-(30,40,10) drops z: sqrt(30² + 40²) = 50. The point (15,20,99) falls
// at the middle of the plan, 25 along. A point behind the start gives 0, and a non-curve gives
// false with kDmNoValue.
TEST_F(SamplingTest, PlanMeasures) {
    AcGePoint3dArray vertices;
    vertices.append(P(0, 0, 0));
    vertices.append(P(30, 40, 10));
    const AcDbObjectId raised = append(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices));
    const AcDbObjectId well = addWell(P(100, 100));

    double length = 0;
    EXPECT_TRUE(GetProjectedCurveLength(raised, length));
    EXPECT_NEAR(length, 50, 1e-9);
    EXPECT_FALSE(GetProjectedCurveLength(well, length));
    EXPECT_EQ(length, kDmNoValue);
    double distance = 0;
    EXPECT_TRUE(GetProjectedDistAtPoint(raised, P(15, 20, 99), distance));
    EXPECT_NEAR(distance, 25, 1e-9);
    EXPECT_TRUE(GetProjectedDistAtPoint(raised, P(-30, -40), distance));
    EXPECT_NEAR(distance, 0, 1e-9);  // not extended
    EXPECT_FALSE(GetProjectedDistAtPoint(well, P(0, 0), distance));
    EXPECT_EQ(distance, kDmNoValue);
    // The projected curve is new, and the caller deletes it.
    std::unique_ptr<AcDbCurve> plan(GetXYProjectedCurve(raised));
    ASSERT_NE(plan, nullptr);
    AcGePoint3d end;
    ASSERT_EQ(plan->getEndPoint(end), Acad::eOk);
    EXPECT_TRUE(end.isEqualTo(P(30, 40, 0)));
    EXPECT_EQ(GetXYProjectedCurve(well), nullptr);

    // The Plan* functions take an open curve object instead of an id; a null object is
    // eInvalidInput.
    AcDbObjectPointer<AcDbCurve> curve(raised, AcDb::kForRead);
    ASSERT_EQ(curve.openStatus(), Acad::eOk);
    EXPECT_EQ(GetPlanLength(curve.object(), length), Acad::eOk);
    EXPECT_NEAR(length, 50, 1e-9);
    EXPECT_EQ(GetPlanDistAtPoint(curve.object(), P(15, 20), distance), Acad::eOk);
    EXPECT_NEAR(distance, 25, 1e-9);
    EXPECT_EQ(GetPlanLength(nullptr, length), Acad::eInvalidInput);
    EXPECT_EQ(GetPlanDistAtPoint(nullptr, P(0, 0), distance), Acad::eInvalidInput);
}

TEST_F(SamplingTest, AngleBetweenCurvesAtACommonPoint) {
    const AcDbObjectId east = line(P(0, 0), P(10, 0));
    const AcDbObjectId north = line(P(0, 10), P(0, 0));  // ends at the common point
    const AcDbObjectId well = addWell(P(50, 50));
    // With false the angle is π/2 whichever curve comes first. With true, east then north gives
    // π/2 but north then east gives 3π/2, and a curve with itself gives 0. A non-curve gives
    // kDmNoValue.
    EXPECT_NEAR(GetAngleBetweenCurves(P(0, 0), east, north, false), M_PI / 2, 1e-9);
    EXPECT_NEAR(GetAngleBetweenCurves(P(0, 0), north, east, false), M_PI / 2, 1e-9);
    EXPECT_NEAR(GetAngleBetweenCurves(P(0, 0), east, north, true), M_PI / 2, 1e-9);
    EXPECT_NEAR(GetAngleBetweenCurves(P(0, 0), north, east, true), 3 * M_PI / 2, 1e-9);
    EXPECT_NEAR(GetAngleBetweenCurves(P(0, 0), east, east, true), 0, 1e-9);
    EXPECT_EQ(GetAngleBetweenCurves(P(0, 0), east, well, false), kDmNoValue);
}

TEST_F(SamplingTest, TheWellAtAPoint) {
    addWell(P(0, 0));  // a farther well inside the same pick box
    // From (0.4,0) the wells lie 0.4 and 0.2 away, so the one at 0.6 is taken. With a factor of
    // 0.5 it is found, but with 0.2 nothing is.
    const AcDbObjectId nearer = addWell(P(0.6, 0));
    const AcDbObjectId alone = addWell(P(10, 0));
    // The well filter, owned by the list for the whole test.
    const ArxDbgRbList filter(Vemk::BulidWellSelFilter());
    struct Case { const char* what; AcGePoint3d point; double factor; AcDbObjectId well; bool found; };
    const Case kCases[] = {
        {"two wells, nearest taken", P(0.4, 0), kDmNoValue, nearer, true},
        {"nearest within the factor", P(0.4, 0), 0.5, nearer, true},
        {"nearest beyond the factor", P(0.4, 0), 0.2, AcDbObjectId(), false},
        {"one well, any distance", P(10.3, 0), 0.01, alone, true},
        {"none", P(50, 50), kDmNoValue, AcDbObjectId(), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        AcDbObjectId well;
        EXPECT_EQ(GetVertexAtPoint(c.point, well, filter.data(), 500, c.factor), c.found);
        // The id is checked only when a well is found; on failure what it holds is not tested.
        if (c.found) {
            EXPECT_EQ(well, c.well);
        }
    }
}

}  // namespace
