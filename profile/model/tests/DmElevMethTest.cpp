// The elevation sources of a pipeline and the factory that picks them, over
// a small network beside a road that carries its own chainage.

#include "AcDbArc.h"
#include "CommandLineOutput.h"
#include "DmCtData.h"
#include "DmSampling.h"
#include "DmSectionCalc.h"
#include "DmElevMeth.h"
#include "DmGetData.h"
#include "DmZhStrategy.h"
#include "InputSource.h"
#include "ProfilePlanFixture.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"

#include <cmath>
#include <memory>
#include <typeinfo>

namespace {

class ElevSourceTest : public ProfilePlanTest {
protected:
    ElevSourceTest() { *ctx() = stuDmPubParam(); }
    ~ElevSourceTest() override {
        *ctx() = stuDmPubParam();
        cadhost::editorInput().clear();
    }

    static stuDmPubParam* ctx() { return GetDmCtData()->GetPubParam(); }

    void setWellElevs(const AcDbObjectId& well, double natural, double design) {
        std::unique_ptr<CVemkWell> open(OpenWellById(well));
        ASSERT_TRUE(open);
        open->close();
        ASSERT_TRUE(open->Open(AcDb::kForWrite));
        if (Vemk::IsValidData(natural)) open->writeZrbg(natural);
        if (Vemk::IsValidData(design)) open->writeSjbg(design);
    }

    // W1 (0,0) - A - W2 (100,0) - B - W3 (200,0); the road at y = roadY from
    // x = 0 (chainage 0) to 300, made the context's stake line.
    void build(double roadY = 20) {
        w1 = addWell(P(0, 0));
        w2 = addWell(P(100, 0));
        w3 = addWell(P(200, 0));
        a = addTrench({P(0, 0), P(100, 0)});
        b = addTrench({P(100, 0), P(200, 0)});
        useRoad(line(P(0, roadY), P(300, roadY)), P(0, roadY));
        extract();
    }

    void useRoad(const AcDbObjectId& road, const AcGePoint3d& start) {
        carryChainage(road);
        ctx()->idStakeLine = road;
        ctx()->arrStakeLineIds = ids({road});
        ctx()->ptRef = start;
    }

    // The pipeline into the profile data, as the command takes it.
    void extract() {
        strategy = std::make_unique<CSelectZh>(ids({w1, w2, w3}), ids({a, b}), ctx()->idStakeLine);
        CGetData get(ids({a, b}), ids({w1, w2, w3}), strategy.get());
        std::vector<CDmJd> nodes;
        std::vector<CDmGd> segments;
        ASSERT_EQ(get.GetJdData(nodes, 500), 1);
        ASSERT_EQ(get.GetGdData(segments), 1);
        data.vecGx.assign(1, CDmGx(segments, nodes));
        ASSERT_EQ(data.vecGx[0].vecJd.size(), 3u);
    }

    std::vector<stuDmSample> calc(IElevMeth& source, int expected = 1) {
        std::vector<stuDmSample> out{{1, 1}};
        EXPECT_EQ(source.GetCalcSamples(out), expected);
        return out;
    }

    AcDbObjectId w1, w2, w3, a, b;
    std::unique_ptr<CSelectZh> strategy;
    stuDmData data;
    ScratchFiles files;
};

template <class T>
bool is(const IElevMeth* source) {
    return source && typeid(*source) == typeid(T);
}

TEST_F(ElevSourceTest, TheFactoryPicksBySettingsAndDropsAnUnusableDesignSource) {
    build();
    const AcGePoint3dArray grid;
    struct Case {
        int natureMethod;
        int noStakeLine;
        const std::type_info& nature;
    };
    const Case kCases[] = {
        {0, 0, typeid(CRoadInfoFile)}, {1, 0, typeid(CNeElevFile)}, {2, 0, typeid(CNeNeiCha)},
        {3, 0, typeid(CNeLiSanDian)},  {4, 0, typeid(CNeNeiCha)},     {0, 1, typeid(CRoadInfoFile)},
        {1, 1, typeid(CNeElevFile)},   {2, 1, typeid(CDeNeiCha)},     {3, 1, typeid(CNeLiSanDian)},
        {4, 1, typeid(CDeNeiCha)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "natural " << c.natureMethod << ", mode " << c.noStakeLine);
        ctx()->nNatureMethod = c.natureMethod;
        ctx()->nDesignMethod = 2;
        ctx()->bNoStakeLine = c.noStakeLine;
        CElevFactory factory(&data, 0, grid, strategy.get());
        ASSERT_TRUE(factory.GetNatureSource());
        EXPECT_EQ(typeid(*factory.GetNatureSource()), c.nature);
        EXPECT_EQ(factory.GetDesignSource() != nullptr, c.noStakeLine == 0);  // none without road chainage
    }

    ctx()->bNoStakeLine = 0;
    ctx()->nNatureMethod = 2;
    const AcDbObjectId road = ctx()->idStakeLine;
    struct Design {
        int method;
        const std::type_info& type;
    };
    const Design kDesigns[] = {{0, typeid(CRoadInfoFile)}, {1, typeid(CDeElevFile)}, {4, typeid(CRoadHdmFile)},
                               {2, typeid(CDeNeiCha)}, {3, typeid(CDeNeiCha)}};
    for (const Design& d : kDesigns) {
        SCOPED_TRACE(d.method);
        ctx()->nDesignMethod = d.method;
        ctx()->idStakeLine = road;
        {
            CElevFactory factory(&data, 0, grid, strategy.get());
            ASSERT_TRUE(factory.GetDesignSource());
            EXPECT_EQ(typeid(*factory.GetDesignSource()), d.type);
        }
        // A stake line that does not initialise leaves the slot empty, but
        // the wells' interpolation needs no road.
        ctx()->idStakeLine = b;  // carries no chainage
        cadhost::CapturedOutput out;
        CElevFactory factory(&data, 0, grid, strategy.get());
        EXPECT_EQ(factory.GetDesignSource() != nullptr, d.method == 2 || d.method == 3);
        EXPECT_TRUE(factory.GetNatureSource());
    }
}

TEST_F(ElevSourceTest, TheTargetIsReplacedOnlyOnSuccess) {
    build();
    setWellElevs(w1, 5, 6);
    setWellElevs(w3, 7, 8);
    extract();
    ctx()->nNatureMethod = 2;
    ctx()->nDesignMethod = 1;  // no design file: unusable later, but IsOk holds
    ctx()->SetDeFile(files.path("missing.bgs"));
    CElevFactory factory(&data, 0, AcGePoint3dArray(), strategy.get());
    std::vector<stuDmNeBgPt> ne{{1, 1}};
    ASSERT_EQ(factory.GetNatureCalc(ne), 1);
    ASSERT_EQ(ne.size(), 3u);
    EXPECT_DOUBLE_EQ(ne[0].dElev, 5);
    EXPECT_EQ(ne[1].dElev, kDmNoValue);  // a well without natural elevation
    EXPECT_DOUBLE_EQ(ne[2].dZh, 200);
    std::vector<stuDmDeBgPt> de{{1, 2, 3, 4}};
    cadhost::CapturedOutput out;
    EXPECT_EQ(factory.GetDesignLine(de), 0);
    ASSERT_EQ(de.size(), 1u);
    EXPECT_EQ(de[0].dElev, 2);  // untouched
}

TEST_F(ElevSourceTest, InterpolationBetweenTheWells) {
    build();
    setWellElevs(w1, 5, 6);
    setWellElevs(w2, kDmNoValue, 7);
    setWellElevs(w3, 9, 8);
    extract();
    CDmGx& pipe = data.vecGx[0];
    CNeNeiCha nature(strategy.get(), &pipe);
    CDeNeiCha design(strategy.get(), &pipe);
    cadhost::CapturedOutput out;
    const std::vector<stuDmSample> ne = calc(nature);
    ASSERT_EQ(ne.size(), 3u);
    EXPECT_EQ(ne[1].dZh, 100);
    EXPECT_EQ(ne[1].dValue, kDmNoValue);
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"内差方法计算地面数据...")), std::string::npos);
    const std::vector<stuDmSample> de = calc(design);
    EXPECT_EQ(de.size(), 2u);  // 6, 7, 8 lie on one line
    // A node without a profile chainage adds nothing.
    pipe.vecJd[1].dZh = kDmNoValue;
    EXPECT_EQ(calc(nature).size(), 2u);

    cadhost::editorInput().sendString(L"^C");  // Esc pressed while it works
    EXPECT_TRUE(calc(nature, 0).empty());

    CDmGx lonely;
    EXPECT_EQ(CNeNeiCha(strategy.get(), &lonely).IsOk(), 0);
}

TEST_F(ElevSourceTest, NaturalFileRecordsAcrossTheRoad) {
    build();
    ctx()->SetNeFile(files.write("road.bgz", L"(0 5)\n(50 6 7)\n(100 8)\n(150 8.5)\n(200 9)\n(250 9.5)\n"));
    CNeElevFile source(strategy.get(), &data.vecGx[0]);
    cadhost::CapturedOutput out;
    const std::vector<stuDmSample> samples = calc(source);
    ASSERT_EQ(samples.size(), 5u);  // 150 lies on the line from 100 to 200
    EXPECT_DOUBLE_EQ(samples[1].dZh, 50);
    EXPECT_DOUBLE_EQ(samples[1].dValue, 6);
    // The step's second elevation just after it, where the ground at 50
    // itself is the first, whichever way the pipeline runs.
    EXPECT_GT(samples[2].dZh, 50);
    EXPECT_NEAR(samples[2].dZh, 50.01, 1e-6);  // where its ground was taken
    EXPECT_NEAR(samples[2].dValue, 7, 0.001);
    EXPECT_DOUBLE_EQ(samples[4].dZh, 200);

    cadhost::editorInput().sendString(L"^C");  // Esc pressed while it works
    EXPECT_TRUE(calc(source, 0).empty());
}

// A pipeline whose ends stand beside a curve of the road: its chords leave
// the road's cross lines 0.2 rad off the square, and the natural ground still
// spans it from the first well to the last, at every sample the file's at
// the sample's road chainage (straight in road chainage between the file's
// points, which along a chord is not straight).
TEST_F(ElevSourceTest, NaturalFileSpansAPipelineBesideAnArc) {
    // The road: an arc of radius 200 about the origin, chainage 0 at (200, 0)
    // and growing counter-clockwise. The wells 15 outside it at 0.1, 0.5 and
    // 0.9 rad (road chainages 20, 100 and 180), joined by straight trenches.
    const auto outside = [](double angle) { return P(215 * std::cos(angle), 215 * std::sin(angle)); };
    w1 = addWell(outside(0.1));
    w2 = addWell(outside(0.5));
    w3 = addWell(outside(0.9));
    a = addTrench({outside(0.1), outside(0.5)});
    b = addTrench({outside(0.5), outside(0.9)});
    useRoad(append(new AcDbArc(P(0, 0), 200, 0, M_PI / 2)), P(200, 0));
    extract();
    ctx()->SetNeFile(files.write("road.bgz", L"(0 5)\n(100 8)\n(200 9)\n"));
    CNeElevFile source(strategy.get(), &data.vecGx[0]);
    cadhost::CapturedOutput out;
    const std::vector<stuDmSample> samples = calc(source);
    const double chord = 2 * 215 * std::sin(0.2);
    ASSERT_GE(samples.size(), 3u);
    EXPECT_NEAR(samples.front().dZh, 0, 1e-6);
    EXPECT_NEAR(samples.front().dValue, 5.6, 1e-9);
    EXPECT_NEAR(samples.back().dZh, 2 * chord, 1e-6);
    EXPECT_NEAR(samples.back().dValue, 8.8, 1e-9);
    // The place of a pipeline chainage, its road chainage and the file's
    // ground there, worked out here.
    const auto fileGround = [&](double zh) {
        const double from = zh <= chord ? 0.1 : 0.5;
        const double t = (zh <= chord ? zh : zh - chord) / chord;
        const AcGePoint3d a0 = outside(from), a1 = outside(from + 0.4);
        const double road = 200 * std::atan2(a0.y + t * (a1.y - a0.y), a0.x + t * (a1.x - a0.x));
        return road <= 100 ? 5 + 0.03 * road : 8 + 0.01 * (road - 100);
    };
    bool middle = false;
    for (const stuDmSample& sample : samples) {
        SCOPED_TRACE(sample.dZh);
        EXPECT_NEAR(sample.dValue, fileGround(sample.dZh), 1e-6);
        middle = middle || std::fabs(sample.dZh - chord) < 1e-6;
    }
    EXPECT_TRUE(middle);  // the well at road chainage 100, a point of the file
}

TEST_F(ElevSourceTest, NaturalFileRecordsTooFarFromThePipelineGiveNothing) {
    build(200);  // the cross lines meet the pipeline 200 from the road
    ctx()->SetNeFile(files.write("road.bgz", L"(0 5)\n(100 8)\n(200 9)\n"));
    CNeElevFile source(strategy.get(), &data.vecGx[0]);
    cadhost::CapturedOutput out;
    EXPECT_TRUE(calc(source).empty());
}

TEST_F(ElevSourceTest, DesignFileCrossSlopeOnBothSides) {
    // The pipeline crosses the road at x = 50: 10 below it, then 10 above.
    w1 = addWell(P(0, -10));
    w2 = addWell(P(50, 0));
    w3 = addWell(P(100, 10));
    a = addTrench({P(0, -10), P(50, 0)});
    b = addTrench({P(50, 0), P(100, 10)});
    useRoad(line(P(-50, 0), P(300, 0)), P(-50, 0));
    extract();
    ctx()->SetDeFile(files.write("road.bgs", L"0 10\n350 13.5\n"));
    ctx()->dCrossSlope = -0.02;  // typed 2%
    CDeElevFile source(strategy.get(), &data.vecGx[0]);
    cadhost::CapturedOutput out;
    const std::vector<stuDmSample> samples = calc(source);
    ASSERT_GE(samples.size(), 3u);
    EXPECT_NEAR(samples.front().dZh, 0, 1e-6);
    EXPECT_NEAR(samples.front().dValue, 10 + 0.5 + 0.02 * 10, 1e-6);
    EXPECT_NEAR(samples.back().dValue, 10 + 1.5 + 0.02 * 10, 1e-6);
    double lowest = 1e9;
    for (const stuDmSample& s : samples) lowest = std::min(lowest, s.dValue - 0.01 * (s.dZh * 50 / std::hypot(50, 10)));
    EXPECT_NEAR(lowest, 10.5, 0.02);  // on the centre line no cross slope
    // The records are kept: the file may go.
    files.remove("road.bgs");
    EXPECT_EQ(calc(source).size(), samples.size());
}

// A grade line that kinks at a stake, with no vertical curve: the stake's
// design ground is the grade point's, as "vemk_djsjbg" gives a well there,
// not the mean of the walk's samples half a metre to either side.
TEST_F(ElevSourceTest, DesignFileGroundAtAStakeOnAGradePoint) {
    // Wells 20 below the road, from chainage 0.5 to 99.5.
    w1 = addWell(P(0.5, 0));
    w2 = addWell(P(50.5, 0));
    w3 = addWell(P(99.5, 0));
    a = addTrench({P(0.5, 0), P(50.5, 0)});
    b = addTrench({P(50.5, 0), P(99.5, 0)});
    useRoad(line(P(0, 20), P(300, 20)), P(0, 20));
    extract();
    ctx()->SetDeFile(files.write("road.bgs", L"0 10\n40 10.8\n100 11.1\n"));
    ctx()->dCrossSlope = -0.01;  // typed 1%: 0.2 higher at 20 from the centre line
    CDeElevFile source(strategy.get(), &data.vecGx[0]);
    cadhost::CapturedOutput out;
    std::vector<stuDmDeBgPt> design;
    CopySamplesToDeBgPts(calc(source), design);
    CSectionCalc section(nullptr, &design, nullptr);
    const struct {
        double roadZh, elevation;
    } kCases[] = {{20, 10.4 + 0.2}, {39.7, 10.794 + 0.2}, {40, 10.8 + 0.2}, {40.3, 10.8015 + 0.2}, {80, 11.0 + 0.2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.roadZh);
        EXPECT_NEAR(section.GetDesignElevAtZh(c.roadZh - 0.5), c.elevation, 1e-6);
    }
    // Read again from the records kept, the file gone: the same.
    files.remove("road.bgs");
    std::vector<stuDmDeBgPt> again;
    CopySamplesToDeBgPts(calc(source), again);
    EXPECT_EQ(again.size(), design.size());
}

TEST_F(ElevSourceTest, DiscretePointsInsideTheirModel) {
    build();
    // Ground z = 5 + 0.01 x over x from -10 to 150: the pipeline runs out of it.
    AcGePoint3dArray grid;
    for (double x : {-10.0, 150.0}) {
        for (double y : {-10.0, 10.0}) grid.append(P(x, y, 5 + 0.01 * x));
    }
    CNeLiSanDian source(strategy.get(), &data.vecGx[0], grid);
    cadhost::CapturedOutput out;
    const std::vector<stuDmSample> samples = calc(source);
    ASSERT_GE(samples.size(), 2u);
    EXPECT_NEAR(samples.front().dValue, 5, 1e-9);
    EXPECT_NEAR(samples.back().dZh, 150, 1e-6);
    EXPECT_NEAR(samples.back().dValue, 6.5, 1e-9);

    cadhost::editorInput().sendString(L"^C");  // Esc pressed while it works
    EXPECT_TRUE(calc(source, 0).empty());

    AcGePoint3dArray line;
    for (double x : {0.0, 50.0, 100.0}) line.append(P(x, x, 1));
    CNeLiSanDian flat(strategy.get(), &data.vecGx[0], line);
    EXPECT_EQ(flat.IsOk(), 0);  // all on one line: no model
    EXPECT_TRUE(calc(flat, 0).empty());
}

TEST_F(ElevSourceTest, RoadFilesThatCannotBeReadGiveNothing) {
    build();
    ctx()->SetNeFile(files.path("none.gx"));
    CRoadInfoFile nature(strategy.get(), &data.vecGx[0], &data, true);
    cadhost::CapturedOutput out;
    EXPECT_TRUE(calc(nature, 0).empty());
    EXPECT_EQ(out.text(), cadhost::wideToUtf8(L"从路综合信息文件" + std::wstring(files.path("none.gx")) + L"取数据失败"));
}

// The road files the methods take are read before anything is drawn: one
// that cannot be used is said with why and where, on a line of its own,
// where the profile was drawn from the wells' values before, without a word.
TEST_F(ElevSourceTest, RoadFilesTheMethodsTakeAreCheckedBeforeTheProfile) {
    const std::wstring good = L"0 10 -2 30 0 9 30 9\n300 13 -2 30 0 12 30 12\n";
    const std::wstring doubled = L"0 10 -2 30 0 9 30 9\n100 11 -2 30 0 10 30 10\n100 11 -2 30 0 10 30 10\n"
                                 L"300 13 -2 30 0 12 30 12\n";
    struct Case {
        const char* name;
        int natureMethod, designMethod;
        std::string file;  // both sides name it
        std::wstring text;
        int noStakeLine;
        bool ok;
        std::wstring said;  // after the path
    };
    const Case kCases[] = {
        {"composite, good", 0, 0, "road.gx", good, 0, true, L""},
        {"composite, a line doubled", 0, 2, "road.gx", doubled, 0, false, L"失败: 第3行桩号不是由小到大, 命令退出"},
        {"composite, design only", 2, 0, "road.gx", doubled, 0, false, L"失败: 第3行桩号不是由小到大, 命令退出"},
        {"composite, no road: not read", 0, 0, "road.gx", doubled, 1, true, L""},
        {"design file, negative radius", 2, 1, "road.bgs", L"0 10\n100 11 -5\n300 13\n", 0, false,
         L"第2行数据错误!\n读取设计标高文件PATH失败: 文件中没有可用的标高数据, 命令退出"},
        {"design file, one point", 2, 1, "road.bgs", L"0 10\n", 0, false, L"失败: 文件中没有可用的标高数据, 命令退出"},
        {"ground file, a NUL", 1, 2, "road.bgz", std::wstring(L"0 10\n100 1\0" L"1\n", 13), 1, false,
         L"失败: 文件无法读取, 命令退出"},
        {"ground file, good", 1, 2, "road.bgz", L"0 10\n100 11\n", 0, true, L""},
        {"interpolation reads nothing", 2, 2, "road.gx", doubled, 0, true, L""},
        // Their own dialog reads the cross-section files at OK and says a
        // refusal there: not read, nor said, a second time.
        {"cross sections: read by their dialog", 2, 4, "road.hdm", L"SECTION nan\nL 5 1e308\n", 0, true, L""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        stuDmPubParam pub;
        pub.nNatureMethod = c.natureMethod;
        pub.nDesignMethod = c.designMethod;
        pub.bNoStakeLine = c.noStakeLine;
        const CString path = files.write(c.file, c.text);
        pub.SetNeFile(path);
        pub.SetDeFile(path);
        cadhost::CapturedOutput out;
        EXPECT_EQ(CheckElevSourceFiles(pub), c.ok);
        if (c.ok) {
            EXPECT_EQ(out.text(), "");
            continue;
        }
        const std::wstring kind = c.designMethod == 0 || c.natureMethod == 0 ? L"路综合信息文件"
                                  : c.designMethod == 1                     ? L"设计标高文件"
                                                                            : L"自然标高文件";
        std::wstring said = c.said;
        const std::wstring where = static_cast<LPCTSTR>(path);
        for (std::size_t at; (at = said.find(L"PATH")) != std::wstring::npos;) said.replace(at, 4, where);
        const std::wstring expected = said.rfind(L"第", 0) == 0 ? L"\n标高文件" + where + said
                                                                : L"\n读取" + kind + where + said;
        EXPECT_EQ(out.text(), cadhost::wideToUtf8(expected));
    }
}

TEST_F(ElevSourceTest, RoadCompositeFileByChainageAndOffset) {
    build();
    const CString path = files.write("road.gx", L"0 10 -2 30 0 9 30 9\n300 13 -2 30 0 12 30 12\n");
    ctx()->SetNeFile(path);
    ctx()->SetDeFile(path);
    CRoadInfoFile nature(strategy.get(), &data.vecGx[0], &data, true);
    CRoadInfoFile design(strategy.get(), &data.vecGx[0], &data, false);
    cadhost::CapturedOutput out;
    const std::vector<stuDmSample> ne = calc(nature);
    ASSERT_GE(ne.size(), 2u);  // a straight line, W2 met at the end of A and the start of B
    EXPECT_NEAR(ne.front().dValue, 9, 1e-6);
    EXPECT_NEAR(ne.back().dZh, 200, 1e-6);
    EXPECT_NEAR(ne.back().dValue, 11, 1e-6);
    const std::vector<stuDmSample> de = calc(design);
    ASSERT_GE(de.size(), 2u);
    EXPECT_NEAR(de.front().dValue, 10 - 0.02 * 20, 1e-6);

    cadhost::editorInput().sendString(L"^C");  // Esc pressed while matching: nothing matched yet
    EXPECT_TRUE(calc(nature, 0).empty());
}

// Road ONE, one LINE east from chainage 0, grade 10 to 11, a section falling
// 0.1 over the 5 m to the pipeline on the right, superelevated 3 % (up) on
// both sides from 40 to 60 inclusive: at 40 and 60 the road's data jump.
// The design ground of a stake is what "vemk_djsjbg" H gives a well there,
// worked out here by hand from the files: the grade plus -0.1, or +0.15 on
// the range, whichever way the pipeline runs; the line drawn jumps there.
TEST_F(ElevSourceTest, CrossSectionGroundAtStakesAndJumpsIsTheRoadsRule) {
    const auto road = [](double zh) { return 10 + zh / 100 + (zh >= 40 && zh <= 60 ? 0.15 : -0.1); };
    for (const bool eastwards : {true, false}) {
        SCOPED_TRACE(eastwards ? "drawn east" : "drawn west");
        newDrawing();
        const AcGePoint3d west = P(0.5, -5), east = P(99.5, -5);
        w1 = addWell(eastwards ? west : east);
        w2 = addWell(eastwards ? east : west);
        a = addDuctBank({eastwards ? west : east, eastwards ? east : west});
        useRoad(line(P(0, 0), P(100, 0)), P(0, 0));
        strategy = std::make_unique<CSelectZh>(ids({w1, w2}), ids({a}), ctx()->idStakeLine);
        CGetData get(ids({a}), ids({w1, w2}), strategy.get());
        std::vector<CDmJd> nodes;
        std::vector<CDmGd> segments;
        ASSERT_EQ(get.GetJdData(nodes, 500), 1);
        ASSERT_EQ(get.GetGdData(segments), 1);
        data.vecGx.assign(1, CDmGx(segments, nodes));
        ctx()->strHdmFile = files.write("ONE.hdm", L"SECTION 0\nL 7.5 -0.15\nR 7.5 -0.15\n");
        ctx()->strZdmFile = files.write("ONE.bgs", L"0 10\n100 11\n");
        ctx()->strCgFile = files.write("ONE.cg", L"40 60 3 3\n");
        ctx()->strJkFile = CString();

        CRoadHdmFile source(strategy.get(), &data.vecGx[0], &data);
        cadhost::CapturedOutput out;
        std::vector<stuDmDeBgPt> design;
        CopySamplesToDeBgPts(calc(source), design);
        const auto zhOf = [&](double roadZh) { return eastwards ? roadZh - 0.5 : 99.5 - roadZh; };
        CSectionCalc section(nullptr, &design, nullptr);
        // The stakes, the ends of the range beside them and between walk samples.
        for (const double roadZh : {20.0, 39.7, 40.0, 40.3, 50.0, 59.7, 60.0, 60.3, 80.0}) {
            SCOPED_TRACE(roadZh);
            EXPECT_NEAR(section.GetDesignElevAtZh(zhOf(roadZh)), road(roadZh), 0.0005);
        }
        // The line: two vertices at each end of the range, in the order drawn.
        for (const double roadZh : {40.0, 60.0}) {
            SCOPED_TRACE(roadZh);
            std::vector<double> there;
            for (const stuDmDeBgPt& p : design)
                if (std::fabs(p.dZh - zhOf(roadZh)) < 1e-6) there.push_back(p.dElev);
            ASSERT_EQ(there.size(), 2u);
            const double inside = road(roadZh), outside = 10 + roadZh / 100 - 0.1;
            const bool rangeFirst = (roadZh == 60.0) == eastwards;
            EXPECT_NEAR(there[0], rangeFirst ? inside : outside, 0.0005);
            EXPECT_NEAR(there[1], rangeFirst ? outside : inside, 0.0005);
        }
    }
}

}  // namespace
