#include "DlHdm.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "DxfFile.h"
#include "TextEncoding.h"
#include "RoadFixture.h"
#include "UiIo.h"
#include "VemkStake.h"

namespace {

namespace fs = std::filesystem;

const char* const kSection =
    "SECTION 0\n"
    "L 4 -0.08\nL 2 0.02   # outer edge higher\n"
    "R 4 -0.12\nR 1 -0.10\n";

class DlHdmTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        dir = fs::path(VEMK_BINARY_DIR) / "scratch" /
              (std::string("dlhdm_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        RoadTest::TearDown();
    }
    CString write(const char* name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return path(name);
    }
    CString path(const char* name) const { return CString((dir / name).wstring().c_str()); }

    // A road 100 long from chainage 0, drawn east (or west), profile 10 to 11.
    AcDbObjectId road(bool west = false) {
        const AcGePoint3d a(0, 0, 0), b(100, 0, 0);
        return addPiece(west ? new AcDbLine(b, a) : new AcDbLine(a, b), L"H1", 0, true);
    }
    bool init(const char* profile = "0 10\n100 11\n") {
        return hdm.InitData(write("h1.hdm", kSection), write("h1.bgs", profile), write("h1.cg", "40 60 5 -5\n"),
                            write("h1.jk", "60 80 1 1.0 0\n"));
    }

    fs::path dir;
    CDlHdm hdm{AcDbObjectId::kNull};
    cadhost::QueueUiIo io;
    cadhost::ScopedUiIo scope{io};
};

TEST_F(DlHdmTest, ElevationAcrossTheSection) {
    hdm = CDlHdm(road());
    ASSERT_TRUE(init());
    struct Case {
        const char* label;
        AcGePoint3d point;
        double elevation;
    } cases[] = {
        {"centre", {30, 0, 0}, 10.3},
        {"inside the first block", {30, 2, 0}, 10.26},
        {"on the first block's edge: next block", {30, 4, 0}, 10.22},
        {"inside the second block", {30, 5, 0}, 10.27},
        {"beyond the last block", {30, 12, 0}, 10.32},
        {"right side, point high above: plan distance", {30, -2, 50}, 10.24},
        {"superelevation, left", {50, 2, 0}, 10.6},
        {"superelevation, right", {50, -2, 0}, 10.4},
        {"widening of another type is not applied", {70, 4.5, 0}, 10.645},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(hdm.GetSjElevAtPoint(c.point), c.elevation, 1e-9) << c.label;
        double e = -1;
        EXPECT_EQ(hdm.GetSjElevAtPoint2(c.point, e), 1) << c.label;
        EXPECT_NEAR(e, c.elevation, 1e-9) << c.label;
    }
    hdm.SetWidenType(1);
    EXPECT_NEAR(hdm.GetSjElevAtPoint(AcGePoint3d(70, 4.5, 0)), 10.61, 1e-9);
    EXPECT_EQ(io.output(), L"");
}

TEST_F(DlHdmTest, SideFollowsTheRoadDirection) {
    hdm = CDlHdm(road(true));  // drawn west: angle π
    ASSERT_TRUE(init());
    // North of a road running west is its right side.
    EXPECT_NEAR(hdm.GetSjElevAtPoint(AcGePoint3d(70, 2, 0)), 10.3 - 0.06, 1e-9);
    EXPECT_NEAR(hdm.GetSjElevAtPoint(AcGePoint3d(70, -2, 0)), 10.3 - 0.04, 1e-9);
}

TEST_F(DlHdmTest, ChainageOutsideTheProfileGivesNoValue) {
    hdm = CDlHdm(road());
    ASSERT_TRUE(init("0 10\n40 10.4\n"));
    EXPECT_EQ(hdm.GetSjElevAtPoint(AcGePoint3d(50, 2, 0)), CDlHdm::kNoElevation);
    double e = -1;
    EXPECT_EQ(hdm.GetSjElevAtPoint2(AcGePoint3d(50, 2, 0), e), 0);
    EXPECT_EQ(e, 0.0);
    EXPECT_EQ(hdm.GetSjElevAtPoint2(AcGePoint3d(20, 0, 0), e), 1);
    EXPECT_NEAR(e, 10.2, 1e-9);
    // Before the road's start the profile's first chainage is no answer.
    EXPECT_EQ(hdm.GetSjElevAtPoint(AcGePoint3d(-5, 2, 0)), CDlHdm::kNoElevation);
    EXPECT_EQ(hdm.GetSjElevAtPoint2(AcGePoint3d(-5, 2, 0), e), 0);
    EXPECT_EQ(e, 0.0);
}

TEST_F(DlHdmTest, LoadingFailuresAreShown) {
    const CString section = write("ok.hdm", kSection);
    struct Case {
        const char* label;
        CString files[4];
        bool ok;
        const wchar_t* message;
    } cases[] = {
        {"missing section file", {path("none.hdm"), CString(), CString(), CString()}, false, L"打开标准断面文件"},
        {"section without a right side", {write("bad.hdm", "SECTION 0\nL 4 0\n"), CString(), CString(), CString()},
         false, L"数据定义有错误!"},
        {"malformed profile", {section, write("bad.bgs", "0 x\n"), CString(), CString()}, false,
         L"打开纵断设计标高文件错误！"},
        {"a letter O for a zero", {section, write("typo.bgs", "0 10\n1OO 11\n"), CString(), CString()}, false,
         L"打开纵断设计标高文件错误！"},
        {"a profile of one grade point", {section, write("one.bgs", "# h1\n0 10\n"), CString(), CString()}, false,
         L"打开纵断设计标高文件错误！"},
        {"malformed superelevation", {section, CString(), write("bad.cg", "1 2 3\n"), CString()}, false,
         L"打开超高文件错误！"},
        {"malformed widening", {section, CString(), CString(), write("bad.jk", "9 1 0 0 0\n")}, false,
         L"打开加宽文件错误！"},
        {"optional files missing", {section, path("none.bgs"), path("none.cg"), path("none.jk")}, true, L""},
    };
    for (const auto& c : cases) {
        io.takeOutput();
        EXPECT_EQ(hdm.InitData(c.files[0], c.files[1], c.files[2], c.files[3]), c.ok) << c.label;
        EXPECT_NE(io.output().find(c.message), std::wstring::npos) << c.label;
        if (c.ok) {
            EXPECT_EQ(io.output(), L"") << c.label;
        }
    }
}

// The profile is read by the rule of the package's own reader of the file:
// headings are skipped, a line of four fields is a step.
TEST_F(DlHdmTest, ProfileIsReadAsThePackageReadsIt) {
    hdm = CDlHdm(road());
    ASSERT_TRUE(init("桩号 高程 半径\n# h1\n0 10 # start\n50 10.5 10.7 0\n100 11.2\n"));
    EXPECT_EQ(io.output(), L"");
    struct Case { double x, elevation; };
    const Case kCases[] = {{0, 10}, {20, 10.2}, {50, 10.5}, {75, 10.95}};
    for (const Case& c : kCases) {
        double e = 0;
        ASSERT_EQ(hdm.GetSjElevAtPoint2(AcGePoint3d(c.x, 0, 0), e), 1) << c.x;
        EXPECT_NEAR(e, c.elevation, 1e-9) << c.x;
    }
}

TEST(SampleRoad, ChainageAndDesignElevation) {
    const fs::path dir = fs::path(VEMK_SOURCE_DIR) / "samples" / "road";
    AcDbDatabase db(false, true);
    ASSERT_EQ(cadhost::readDxfFile(&db, (dir / "ROAD1.dxf").string()), Acad::eOk) << cadhost::lastDxfError();
    acdbHostApplicationServices()->setWorkingDatabase(&db);

    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(it->getEntity(entity, AcDb::kForRead), Acad::eOk);
    // The first piece runs from (0, 0) to (200, 0).
    AcGePoint3d firstEnd;
    const auto* curve = AcDbCurve::cast(entity);
    const bool curves = curve && curve->getEndPoint(firstEnd) == Acad::eOk && firstEnd.x > 100;
    entity->close();
    delete it;
    space->close();
    if (!curves) {
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        GTEST_SKIP() << "the DXF reader of this build does not read the curves' geometry";
    }

    CVemkStake stake;
    stake.initStake(CString(L"road1"));
    ASSERT_TRUE(stake.IsOk(false)) << cadhost::wideToUtf8(stake.GetRoadName().GetString());
    EXPECT_EQ(stake.GetRoadStakeCode(), CString(L"ROAD1"));
    double start = -1, end = -1;
    ASSERT_TRUE(stake.GetStakeRange(start, end));
    EXPECT_DOUBLE_EQ(start, 0);
    EXPECT_NEAR(end, 400 + 300 * 3.141592653589793 / 6, 1e-6);

    AcDbObjectIdArray pieces;
    ASSERT_TRUE(stake.GetSortAxisArr(pieces));
    ASSERT_EQ(pieces.length(), 3);
    CDlHdm hdm(pieces[1]);
    auto file = [&](const char* name) { return CString((dir / name).wstring().c_str()); };
    cadhost::QueueUiIo io;
    cadhost::ScopedUiIo scope(io);
    ASSERT_TRUE(hdm.InitData(file("ROAD1.hdm"), file("ROAD1.bgs"), file("ROAD1.cg"), file("ROAD1.jk")));
    EXPECT_NEAR(hdm.GetSjElevAtPoint(AcGePoint3d(100, 0, 0)), 11.0, 1e-9);
    EXPECT_NEAR(hdm.GetSjElevAtPoint(AcGePoint3d(100, 2, 0)), 11.0 - 0.04, 1e-9);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// The demo's road: samples/road.dxf's centre line with its files in samples/road/.
TEST(SampleRoad, DemoRoadHasChainageAndDesignElevation) {
    const fs::path samples = fs::path(VEMK_SOURCE_DIR) / "samples";
    AcDbDatabase db(false, true);
    ASSERT_EQ(cadhost::readDxfFile(&db, (samples / "road.dxf").string()), Acad::eOk) << cadhost::lastDxfError();
    acdbHostApplicationServices()->setWorkingDatabase(&db);

    CVemkStake stake;
    stake.initStake(CString(L"JIANSHE"));
    ASSERT_TRUE(stake.IsOk(false));
    double start = -1, end = -1;
    ASSERT_TRUE(stake.GetStakeRange(start, end));
    EXPECT_DOUBLE_EQ(start, 0);
    EXPECT_NEAR(end, 400 + std::hypot(300.0, 150.0), 1e-6);
    AcGePoint3d atBend;
    ASSERT_TRUE(stake.GetPointAtZh(400, atBend));
    EXPECT_NEAR(atBend.distanceTo(AcGePoint3d(400, 0, 0)), 0, 1e-9);

    AcDbObjectIdArray pieces;
    ASSERT_TRUE(stake.GetSortAxisArr(pieces));
    ASSERT_EQ(pieces.length(), 1);
    CDlHdm hdm(pieces[0]);
    auto file = [&](const char* name) { return CString((samples / "road" / name).wstring().c_str()); };
    cadhost::QueueUiIo io;
    cadhost::ScopedUiIo scope(io);
    ASSERT_TRUE(hdm.InitData(file("JIANSHE.hdm"), file("JIANSHE.bgs"), file("JIANSHE.cg"), file("JIANSHE.jk")));
    // On the first grade (8.0 at 0 to 9.5 at 300), 2 left of the centre on the 2% carriageway.
    EXPECT_NEAR(hdm.GetSjElevAtPoint(AcGePoint3d(100, 0, 0)), 8.5, 1e-9);
    EXPECT_NEAR(hdm.GetSjElevAtPoint(AcGePoint3d(100, 2, 0)), 8.5 - 0.04, 1e-9);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

}  // namespace
