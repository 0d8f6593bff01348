// The ground a profile's table shows at a stake (设计标高, its natural ground
// and 挖深) belongs to the stake's place beside the road, whichever way each
// route of the pipeline was drawn and from whichever end the profile runs.
// The plan: the road ONE, one line east from (0,0) at chainage 0 to (100,0),
// and a pipeline 5 m right of it, extracted as "DmHz" extracts it; the values
// expected are worked out here by hand from the road's files.

#include "DmHz.h"

#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "CableNetworkFixture.h"
#include "CommandLineOutput.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "RegisteredProfile.h"
#include "RoadFixture.h"
#include "ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The ground 5 m right of the road at a road chainage.
using Ground = std::function<double(double roadZh)>;

// A natural and a design method and the ground each gives, worked out by
// hand from the files below. Each pair holds a method that reads the road's
// own data at a stake.
struct Methods {
    const char* name;
    int natural, design;
    Ground naturalAt, designAt;
};

// The composite file: design 10 at chainage 0 rising to 20 at 100, falling
// 2 % across; natural ground 9 rising to 12, the same across.
const wchar_t kGx[] = L"0 10 -2 30 0 9 30 9\n100 20 -2 30 0 12 30 12\n";
double gxDesign(double r) { return 10 + 0.1 * r - 0.02 * 5; }
double gxNatural(double r) { return 9 + 0.03 * r; }
// The natural ground file.
const wchar_t kBgz[] = L"(0 5)\n(100 9)\n";
double bgzNatural(double r) { return 5 + 0.04 * r; }
// The design file, a grade point without a vertical curve at 40, read with
// a cross fall of 2 % (the field holds it negated).
const wchar_t kBgs[] = L"0 10\n40 10.8\n100 11.1\n";
double bgsDesign(double r) { return (r <= 40 ? 10 + 0.02 * r : 10.8 + 0.005 * (r - 40)) - 0.02 * 5; }
// The cross sections: a section falling 0.1 over the 5 m to the pipeline,
// a grade from 10 to 11 and 3 % up on both sides from 40 to 60, ends
// included, where the surface jumps.
double hdmDesign(double r) { return 10 + r / 100 + (r >= 40 && r <= 60 ? 0.15 : -0.1); }
// Survey points on a plane.
double surveyAt(double x, double y) { return 6 + 0.04 * x + 0.01 * y; }
double surveyNatural(double r) { return surveyAt(r, -5); }
// The wells' own elevations, as typed or given by "vemk_djsjbg".
double wellDesign(double r) { return 12 + 0.02 * r; }
double wellNatural(double r) { return 7 + 0.01 * r; }
// A duct bank's bottom at its wells, by road chainage.
double ductBottom(double r) { return 8 + 0.01 * r; }

const Methods kMethods[] = {
    {"composite natural, wells' design", 0, 2, gxNatural, wellDesign},
    {"ground file, composite design", 1, 0, bgzNatural, gxDesign},
    {"wells' natural, cross sections", 2, 4, wellNatural, hdmDesign},
    {"survey points, design file", 3, 1, surveyNatural, bgsDesign},
};

// The wells' road chainages from west to east, which way each route between
// them was drawn, and the road chainages looked at: the stakes, and either
// side of the road's breaks (the design file's grade point at 40, the ends
// of the superelevation range) between the walk's samples.
struct Pipeline {
    const char* name;
    std::vector<double> wells;
    std::vector<bool> drawnEast;
    std::vector<double> looked;
};

const Pipeline kPipelines[] = {
    {"two routes, the second drawn back", {10, 35, 60}, {true, false}, {20, 39.7, 40, 40.3, 50, 59.7}},
    {"three routes, the outer two drawn back",
     {10, 28, 47, 69},
     {false, true, false},
     {20, 39.7, 40, 40.3, 50, 59.7, 60, 60.3}},
};

class GroundRowsTest : public RoadTestOn<CableNetworkTest> {
protected:
    ~GroundRowsTest() override {
        GetDmCtData()->SetPubParam(kept);
        GetDmCtData()->SetCtParam(keptCt);
    }

    // The plan of one case in a new drawing; the pipeline from its west end
    // or from its east end.
    std::vector<CDmGx> plan(const Pipeline& p, bool ductBanks, bool fromWest) {
        newDrawing();
        road = addPiece(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)), L"ONE", 0, true);
        AcDbObjectIdArray wells, routes;
        for (const double r : p.wells) {
            const AcDbObjectId well = addWell(AcGePoint3d(r, -5, 0));
            {
                CVemkWell open;
                EXPECT_TRUE(open.Open(well, AcDb::kForWrite));
                open.writeSjbg(wellDesign(r));
                open.writeZrbg(wellNatural(r));
            }
            wells.append(well);
        }
        for (std::size_t i = 0; i + 1 < p.wells.size(); ++i) {
            const double from = p.drawnEast[i] ? p.wells[i] : p.wells[i + 1];
            const double to = p.drawnEast[i] ? p.wells[i + 1] : p.wells[i];
            const std::initializer_list<AcGePoint3d> ends{AcGePoint3d(from, -5, 0), AcGePoint3d(to, -5, 0)};
            const AcDbObjectId route = ductBanks ? addDuctBank(ends) : addTrench(ends);
            if (ductBanks) confirmBottoms(route, from, to);
            routes.append(route);
        }
        return pipelineFrom(wells, routes, fromWest);
    }

    // A duct bank's bottoms at its start and end, at those road chainages,
    // confirmed.
    static void confirmBottoms(const AcDbObjectId& route, double start, double end) {
        {
            CVemkPg open;
            EXPECT_TRUE(open.Open(route, AcDb::kForWrite));
            open.writeStartElev(ductBottom(start));
            open.writeEndElev(ductBottom(end));
        }
        Vemk::SetPgElevStatus(route, true);
    }
    // The pipeline of the wells and routes in order, or from its other end.
    static std::vector<CDmGx> pipelineFrom(AcDbObjectIdArray wells, AcDbObjectIdArray routes, bool fromFirst) {
        if (!fromFirst) {
            wells.reverse();
            routes.reverse();
        }
        CDmGx gx;
        EXPECT_EQ(gx.CreateFromPlan(wells, routes), 1);
        return {gx};
    }

    // The profile as one piece with the methods' files, as "DmHz" extracts
    // it; false when it gives none.
    bool extract(const Methods& m, std::vector<CDmGx>& pipelines, stuDmData& profile) {
        std::vector<stuDmData> sheets;
        if (!extractSheets(m, pipelines, sheets, kBgz, false) || sheets.size() != 1) return false;
        profile = sheets.front();
        return true;
    }

    // The same with a natural file of its own, as one piece or divided into
    // sheets of 40 m.
    bool extractSheets(const Methods& m, std::vector<CDmGx>& pipelines, std::vector<stuDmData>& sheets,
                       const wchar_t* bgz, bool divided) {
        stuDmPubParam pub;
        pub.nSectionType = kDmSelected;
        pub.bNoStakeLine = 0;
        pub.idStakeLine = road;
        pub.nNatureMethod = m.natural;
        pub.nDesignMethod = m.design;
        pub.SetNeFile(m.natural == 0 ? files.write("ONE.gx", kGx) : files.write("ONE.bgz", bgz));
        pub.SetDeFile(m.design == 0 ? files.write("ONE.gx", kGx) : files.write("ONE.bgs", kBgs));
        pub.dCrossSlope = 0.02;
        pub.strHdmFile = files.write("ONE.hdm", L"SECTION 0\nL 7.5 -0.15\nR 7.5 -0.15\n");
        pub.strZdmFile = files.write("ONE-grade.bgs", L"0 10\n100 11\n");
        pub.strCgFile = files.write("ONE.cg", L"40 60 3 3\n");
        pub.bNoDivide = divided ? 0 : 1;
        pub.dHorzScale = 1000;
        pub.dVertScale = 100;
        stuDmCtParam ct;
        ct.dSheetZhLength = 40;
        if (PrepareStakeLine(pub, ct, pipelines) != 1) return false;
        GetDmCtData()->SetPubParam(pub);
        GetDmCtData()->SetCtParam(ct);
        AcGePoint3dArray survey;
        for (const double x : {-10.0, 110.0})
            for (const double y : {-30.0, 20.0}) survey.append(AcGePoint3d(x, y, surveyAt(x, y)));
        return ExtractAndDivide(pipelines, survey, sheets, 500) && !sheets.empty();
    }

    const stuDmPubParam kept = *GetDmCtData()->GetPubParam();
    const stuDmCtParam keptCt = *GetDmCtData()->GetCtParam();
    AcDbObjectId road;
    ScratchFiles files;
};

// Each route drawn along or against the pipeline, the pipeline from either
// end, trenches and duct banks, every method that gives the ground.
TEST_F(GroundRowsTest, TheRowsAtAStakeAreTheGroundThereWhicheverWayTheRoutesRun) {
    for (const Methods& m : kMethods) {
        for (const Pipeline& p : kPipelines) {
            for (const bool fromWest : {true, false}) {
                for (const bool ductBanks : {false, true}) {
                    SCOPED_TRACE(testing::Message() << m.name << "; " << p.name << "; from the "
                                                    << (fromWest ? "west" : "east") << "; "
                                                    << (ductBanks ? "duct banks" : "trenches"));
                    std::vector<CDmGx> pipelines = plan(p, ductBanks, fromWest);
                    RegisteredProfile profile;
                    cadhost::CapturedOutput notes;  // the routes' specifications the table lacks
                    ASSERT_TRUE(extract(m, pipelines, profile.data)) << notes.text();
                    profile.pub = *GetDmCtData()->GetPubParam();
                    profile.pub.nDrawDir = 1;
                    profile.ct = *GetDmCtData()->GetCtParam();
                    ASSERT_TRUE(profile.Place());
                    ICalculate& calc = profile.calc();
                    for (const double r : p.looked) {
                        SCOPED_TRACE(testing::Message() << "road chainage " << r);
                        const double zh = CDmCalc::RoadZhToDmZh(r);
                        ASSERT_TRUE(Vemk::IsValidData(zh));
                        EXPECT_NEAR(zh, fromWest ? r - p.wells.front() : p.wells.back() - r, 1e-6);
                        double design = kDmNoValue, natural = kDmNoValue;
                        ASSERT_TRUE(calc.GetDesignElevAtZh(zh, design, true));
                        EXPECT_NEAR(design, m.designAt(r), 0.0005);
                        ASSERT_TRUE(calc.GetNatureElevAtZh(zh, natural, false));
                        EXPECT_NEAR(natural, m.naturalAt(r), 0.0005);
                        if (!ductBanks) continue;
                        double depth = kDmNoValue;
                        ASSERT_TRUE(calc.GetWaShenAtZh(zh, depth));
                        EXPECT_NEAR(depth, m.designAt(r) - ductBottom(r), 0.0005);
                    }
                }
            }
        }
    }
}

// A natural file with a step at chainage 60, 7.4 before it and 8.4 after,
// straight in road chainage between its points.
const wchar_t kSteppedBgz[] = L"(0 5)\n(60 7.4 8.4)\n(130 11.2)\n";
// At the step itself its first elevation, as "vemk_djzrbg" gives a well there.
double steppedNatural(double r) { return r <= 60 ? 5 + 0.04 * r : 8.4 + 0.04 * (r - 60); }

// A road and the pipeline 5 m right of it: the road ONE straight from (0,0)
// east, or straight to (50,0) and then a quarter circle of radius 50 about
// (50,50) turning north (chainage 50 + 50·a at the angle a turned), the
// pipeline on the bend's outside at radius 55. Beside the bend 1 m of road
// chainage is 1.1 m of pipeline.
struct Road {
    const char* name;
    bool bent;
    std::vector<double> wells;   // road chainages, along the road
    std::vector<double> looked;  // road chainages: stakes, and beside the step
};

const Road kRoads[] = {
    {"straight", false, {10, 45, 90}, {20, 40, 59.7, 60, 60.3, 80}},
    {"straight, then bent", true, {10, 90, 120}, {20, 40, 59.7, 60, 60.3, 80, 100}},
};

// The pipeline's point beside road chainage r, and the bend turned there.
double turned(const Road& road, double r) { return road.bent && r > 50 ? (r - 50) / 50 : 0; }
AcGePoint3d besideRoad(const Road& road, double r) {
    if (!road.bent || r <= 50) return AcGePoint3d(r, -5, 0);
    const double a = turned(road, r);
    return AcGePoint3d(50 + 55 * std::sin(a), 50 - 55 * std::cos(a), 0);
}

class NaturalFileRowsTest : public GroundRowsTest {
protected:
    // The road and its pipeline in a new drawing, the wells' natural
    // elevations those of the file, the routes drawn alternately along and
    // against the road; the pipeline from its start or from its end.
    std::vector<CDmGx> planBeside(const Road& r, bool ductBanks, bool fromStart) {
        newDrawing();
        AcDbPolyline* axis = polyline({{0, 0}, {50, 0}, {100, r.bent ? 50.0 : 0.0}});
        if (r.bent) axis->setBulgeAt(1, std::sqrt(2.0) - 1);  // a quarter circle
        road = addPiece(axis, L"ONE", 0, true);
        AcDbObjectIdArray wells, routes;
        for (const double w : r.wells) {
            const AcDbObjectId well = addWell(besideRoad(r, w));
            {
                CVemkWell open;
                EXPECT_TRUE(open.Open(well, AcDb::kForWrite));
                open.writeSjbg(wellDesign(w));
                open.writeZrbg(steppedNatural(w));
            }
            wells.append(well);
        }
        for (std::size_t i = 0; i + 1 < r.wells.size(); ++i) {
            const double from = r.wells[i], to = r.wells[i + 1];
            // Vertices along the road, with the bulge of the arc after each.
            std::vector<std::pair<AcGePoint3d, double>> vertices{{besideRoad(r, from), 0}};
            if (r.bent && from < 50 && to > 50) vertices.push_back({besideRoad(r, 50), 0});
            vertices.back().second = std::tan((turned(r, to) - turned(r, vertices.size() > 1 ? 50 : from)) / 4);
            vertices.push_back({besideRoad(r, to), 0});
            const bool along = i % 2 == 0;
            if (!along) {
                std::reverse(vertices.begin(), vertices.end());
                for (std::size_t k = 0; k + 1 < vertices.size(); ++k) vertices[k].second = -vertices[k + 1].second;
                vertices.back().second = 0;
            }
            const std::initializer_list<AcGePoint3d> none{};
            const AcDbObjectId route = ductBanks ? addDuctBank(none) : addTrench(none);
            {
                AcDbObjectPointer<AcDbPolyline> line(route, AcDb::kForWrite);
                EXPECT_EQ(line.openStatus(), Acad::eOk);
                for (unsigned k = 0; k < vertices.size(); ++k)
                    line->addVertexAt(k, AcGePoint2d(vertices[k].first.x, vertices[k].first.y), vertices[k].second);
            }
            if (ductBanks) confirmBottoms(route, along ? from : to, along ? to : from);
            routes.append(route);
        }
        return pipelineFrom(wells, routes, fromStart);
    }
};

// A stake's natural ground from the natural file is the file's by road
// chainage, from either end, one piece or divided: beside a step the side
// the stake lies on, between the file's points straight in road chainage
// also beside a bend, on the line as in the rows.
TEST_F(NaturalFileRowsTest, TheNaturalFileIsReadByChainageFromEitherEnd) {
    const Methods byFile{"natural file, wells' design", 1, 2, steppedNatural, wellDesign};
    for (const Road& r : kRoads) {
        for (const bool fromStart : {true, false}) {
            for (const bool ductBanks : {false, true}) {
                std::vector<double> zhs;  // of the looked chainages, from the profile in one piece
                std::vector<int> seen(r.looked.size());  // the sheets showing each
                for (const bool divided : {false, true}) {
                    SCOPED_TRACE(testing::Message() << r.name << "; from the " << (fromStart ? "start" : "end")
                                                    << "; " << (ductBanks ? "duct banks" : "trenches") << "; "
                                                    << (divided ? "divided" : "one piece"));
                    std::vector<CDmGx> pipelines = planBeside(r, ductBanks, fromStart);
                    std::vector<stuDmData> sheets;
                    cadhost::CapturedOutput notes;
                    ASSERT_TRUE(extractSheets(byFile, pipelines, sheets, kSteppedBgz, divided)) << notes.text();
                    ASSERT_EQ(sheets.size() > 1, divided);
                    for (const stuDmData& sheet : sheets) {
                        RegisteredProfile profile;
                        profile.data = sheet;
                        profile.pub = *GetDmCtData()->GetPubParam();
                        profile.pub.nDrawDir = 1;
                        profile.ct = *GetDmCtData()->GetCtParam();
                        ASSERT_TRUE(profile.Place());
                        ICalculate& calc = profile.calc();
                        for (std::size_t k = 0; k < r.looked.size(); ++k) {
                            const double at = r.looked[k];
                            SCOPED_TRACE(testing::Message() << "road chainage " << at);
                            if (!divided) zhs.push_back(CDmCalc::RoadZhToDmZh(at));
                            const double zh = zhs.at(k);
                            ASSERT_TRUE(Vemk::IsValidData(zh));
                            if (!divided) {
                                double natural = kDmNoValue;
                                ASSERT_TRUE(calc.GetNatureElevAtZh(zh, natural, false));
                                EXPECT_NEAR(natural, steppedNatural(at), 0.0005);
                            }
                            const double line = calc.GetLineElevAtZh(zh, false);
                            if (divided && !Vemk::IsValidData(line)) continue;  // on another sheet
                            EXPECT_NEAR(line, steppedNatural(at), 0.0005);
                            ++seen[k];
                        }
                    }
                    for (std::size_t k = 0; k < seen.size(); ++k)
                        EXPECT_GE(seen[k], divided ? 2 : 1) << "road chainage " << r.looked[k];
                }
            }
        }
    }
}

}  // namespace
