// The ground a profile's table shows at a stake (设计标高, its natural ground
// and 挖深) belongs to the stake's place beside the road, whichever way each
// route of the pipeline was drawn and from whichever end the profile runs.
// The plan: the road ONE, one line east from (0,0) at chainage 0 to (100,0),
// and a pipeline 5 m right of it, extracted as "DmHz" extracts it; the values
// expected are worked out here by hand from the road's files.

#include "DmHz.h"

#include "AcDbLine.h"
#include "CableNetworkFixture.h"
#include "CommandLineOutput.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "RegisteredProfile.h"
#include "RoadFixture.h"
#include "ScratchFiles.h"

#include <gtest/gtest.h>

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
            if (ductBanks) {
                {
                    CVemkPg open;
                    EXPECT_TRUE(open.Open(route, AcDb::kForWrite));
                    open.writeStartElev(ductBottom(from));
                    open.writeEndElev(ductBottom(to));
                }
                Vemk::SetPgElevStatus(route, true);
            }
            routes.append(route);
        }
        if (!fromWest) {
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
        stuDmPubParam pub;
        pub.nSectionType = kDmSelected;
        pub.bNoStakeLine = 0;
        pub.idStakeLine = road;
        pub.nNatureMethod = m.natural;
        pub.nDesignMethod = m.design;
        pub.SetNeFile(m.natural == 0 ? files.write("ONE.gx", kGx) : files.write("ONE.bgz", kBgz));
        pub.SetDeFile(m.design == 0 ? files.write("ONE.gx", kGx) : files.write("ONE.bgs", kBgs));
        pub.dCrossSlope = 0.02;
        pub.strHdmFile = files.write("ONE.hdm", L"SECTION 0\nL 7.5 -0.15\nR 7.5 -0.15\n");
        pub.strZdmFile = files.write("ONE-grade.bgs", L"0 10\n100 11\n");
        pub.strCgFile = files.write("ONE.cg", L"40 60 3 3\n");
        pub.bNoDivide = 1;
        pub.dHorzScale = 1000;
        pub.dVertScale = 100;
        stuDmCtParam ct;
        if (PrepareStakeLine(pub, ct, pipelines) != 1) return false;
        GetDmCtData()->SetPubParam(pub);
        GetDmCtData()->SetCtParam(ct);
        AcGePoint3dArray survey;
        for (const double x : {-10.0, 110.0})
            for (const double y : {-30.0, 20.0}) survey.append(AcGePoint3d(x, y, surveyAt(x, y)));
        std::vector<stuDmData> sheets;
        if (!ExtractAndDivide(pipelines, survey, sheets, 500) || sheets.size() != 1) return false;
        profile = sheets.front();
        return true;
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

}  // namespace
