#include "DlHdm.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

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
        {"on the last block's outer edge", {30, 6, 0}, 10.32},
        {"right side, point high above: plan distance", {30, -2, 50}, 10.24},
        {"superelevation, left", {50, 2, 0}, 10.6},
        {"superelevation, right", {50, -2, 0}, 10.4},
        // Chainages worked out from points land a hair off the file's.
        {"superelevation from a hair before its start", {40 - 1e-9, 2, 0}, 10.5},
        {"superelevation to a hair past its end", {60 + 1e-9, 2, 0}, 10.7},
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
    // A chainage a hair past the profile's last point is that point.
    EXPECT_EQ(hdm.GetSjElevAtPoint2(AcGePoint3d(40 + 1e-9, 0, 0), e), 1);
    EXPECT_NEAR(e, 10.4, 1e-9);
    // Before the road's start the profile's first chainage is no answer.
    EXPECT_EQ(hdm.GetSjElevAtPoint(AcGePoint3d(-5, 2, 0)), CDlHdm::kNoElevation);
    EXPECT_EQ(hdm.GetSjElevAtPoint2(AcGePoint3d(-5, 2, 0), e), 0);
    EXPECT_EQ(e, 0.0);
}

// Where the sections say nothing, the road's data give no elevation: before
// the first section, beyond a side's last block, or where the height would
// take the elevation beyond the range every elevation is held to.
TEST_F(DlHdmTest, WhereTheSectionsSayNothingThereIsNoElevation) {
    hdm = CDlHdm(road());
    struct Case {
        const char* label;
        const char* section;
        AcGePoint3d point;
        bool found;
        double elevation = 0;
    } cases[] = {
        {"before the first section", "SECTION 20\nL 4 -0.08\nR 4 -0.08\n", {10, 0, 0}, false},
        {"at the first section", "SECTION 20\nL 4 -0.08\nR 4 -0.08\n", {20, 0, 0}, true, 10.2},
        // A chainage worked out from a point lands a hair off the section's.
        {"a hair before the first section", "SECTION 20\nL 4 -0.08\nR 4 -0.08\n", {20 - 1e-9, 0, 0}, true, 10.2},
        {"0.002 before the first section", "SECTION 20\nL 4 -0.08\nR 4 -0.08\n", {19.998, 0, 0}, false},
        {"a section beyond the road: every point before it", "SECTION 1e7\nL 4 -0.08\nR 4 -0.08\n",
         {50, 0, 0}, false},
        {"on the left's last edge", kSection, {30, 6, 0}, true, 10.32},
        {"beyond the left's last block", kSection, {30, 6.5, 0}, false},
        {"beyond the right's last block", kSection, {30, -5.5, 0}, false},
        {"a height taking the elevation beyond 1e7", "SECTION 0\nL 4 1e7\nR 4 -0.08\n", {30, 4, 0}, false},
        {"the other side of that section", "SECTION 0\nL 4 1e7\nR 4 -0.08\n", {30, -4, 0}, true, 10.22},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(hdm.InitData(write("s.hdm", c.section), write("s.bgs", "0 10\n100 11\n"), CString(), CString()))
            << c.label;
        double e = -1;
        EXPECT_EQ(hdm.GetSjElevAtPoint2(c.point, e), c.found ? 1 : 0) << c.label;
        EXPECT_NEAR(e, c.elevation, 1e-9) << c.label;
        EXPECT_NEAR(hdm.GetSjElevAtPoint(c.point), c.found ? c.elevation : CDlHdm::kNoElevation, 1e-9) << c.label;
    }
    EXPECT_EQ(io.output(), L"");
}

// Where the surface may change at once: every section's chainage and both
// ends of each superelevation range, and of each widening range of the
// chosen type only; the elevation does jump across the range ends.
TEST_F(DlHdmTest, BreakChainagesAreWhereTheSurfaceMayJump) {
    hdm = CDlHdm(road());
    ASSERT_TRUE(hdm.InitData(write("b.hdm", "SECTION 0\nL 4 -0.08\nR 4 -0.08\nSECTION 70\nL 5 -0.1\nR 5 -0.1\n"),
                             write("b.bgs", "0 10\n100 11\n"), write("b.cg", "40 60 5 -5\n"),
                             write("b.jk", "60 80 0 1.0 1.0\n85 90 1 1.0 1.0\n")));
    const auto sorted = [](std::vector<double> zhs) {
        std::sort(zhs.begin(), zhs.end());
        return zhs;
    };
    EXPECT_EQ(sorted(hdm.GetBreakZhs()), (std::vector<double>{0, 40, 60, 60, 70, 80}));
    hdm.SetWidenType(1);
    EXPECT_EQ(sorted(hdm.GetBreakZhs()), (std::vector<double>{0, 40, 60, 70, 85, 90}));
    hdm.SetWidenType(0);
    for (const double zh : {40.0, 60.0}) {
        SCOPED_TRACE(zh);
        const double before = hdm.GetSjElevAtPoint(AcGePoint3d(zh - 0.01, 2, 0));
        const double after = hdm.GetSjElevAtPoint(AcGePoint3d(zh + 0.01, 2, 0));
        EXPECT_GT(std::fabs(after - before), 0.1);
    }
}

// The cross-section, profile, superelevation and widening files are read by
// the value rule of every road file: a value not wholly a number, not finite
// or beyond 1e7 refuses its file, said with the file and the line.
TEST_F(DlHdmTest, AFileRefusedIsNamedWithItsLineAndWhy) {
    const CString section = write("ok.hdm", kSection);
    const CString none;
    struct Case {
        const char* label;
        const char* name;  // the file of the row; the others are good or missing
        const char* text;
        const wchar_t* head;  // the message box's first line
        const wchar_t* why;
    } cases[] = {
        {"missing section file", nullptr, nullptr, L"打开标准断面文件", L"失败: 文件不存在"},
        {"section: a chainage nan", "bad.hdm", "SECTION nan\nL 4 0\nR 4 0\n", L"打开标准断面文件",
         L"第1行\"nan\"不是数字"},
        {"section: a height 1e308", "bad.hdm", "SECTION 0\nL 7.5 1e308\nR 7.5 -0.15\n", L"打开标准断面文件",
         L"第2行1e308超出数值范围"},
        {"section: a height inf", "bad.hdm", "SECTION 0\nL 7.5 -0.15\nR 7.5 inf\n", L"打开标准断面文件",
         L"第3行\"inf\"不是数字"},
        {"section: a width in hexadecimal", "bad.hdm", "SECTION 0\nL 0x10 -0.15\nR 4 0\n", L"打开标准断面文件",
         L"第2行\"0x10\"不是数字"},
        {"section: a width of 1e-320", "bad.hdm", "SECTION 0\nL 1e-320 -0.15\nR 4 0\n", L"打开标准断面文件",
         L"第2行块宽度小于0.001"},
        {"section: a block before any section", "bad.hdm", "# h\nL 4 0\nSECTION 0\n", L"打开标准断面文件",
         L"第2行的块前没有SECTION"},
        {"section: a line of another kind", "bad.hdm", "SECTION 0\nM 4 0\n", L"打开标准断面文件",
         L"第2行不是SECTION、L或R"},
        {"section: a block of one value", "bad.hdm", "SECTION 0\nL 4\n", L"打开标准断面文件", L"第2行数据项个数不对"},
        {"section: no section", "bad.hdm", "# nothing\n", L"打开标准断面文件", L"文件中没有断面"},
        {"section without a right side", "bad.hdm", "SECTION 0\nL 4 0\n", L"数据定义有错误!",
         L"桩号0的断面右侧没有块"},
        {"two sections at one chainage", "bad.hdm", "SECTION 5\nL 4 0\nR 4 0\nSECTION 5\nL 4 0\nR 4 0\n",
         L"数据定义有错误!", L"桩号5有两个断面"},
        {"malformed profile", "bad.bgs", "0 x\n", L"打开纵断设计标高文件错误！", L"第1行数据错误"},
        {"a letter O for a zero", "bad.bgs", "0 10\n1OO 11\n", L"打开纵断设计标高文件错误！", L"第2行数据错误"},
        {"a profile of one grade point", "bad.bgs", "# h1\n0 10\n", L"打开纵断设计标高文件错误！",
         L"少于两个高程点"},
        {"malformed superelevation", "bad.cg", "1 2 3\n", L"打开超高文件错误！", L"第1行数据项个数不对"},
        {"superelevation: a start nan", "bad.cg", "nan 440 2 -2\n", L"打开超高文件错误！",
         L"第1行\"nan\"不是数字"},
        {"superelevation: a fall 1e308", "bad.cg", "# h\n360 440 1e308 -2\n", L"打开超高文件错误！",
         L"第2行1e308超出数值范围"},
        {"superelevation: an end before its start", "bad.cg", "440 360 2 -2\n", L"打开超高文件错误！",
         L"第1行终止桩号小于起始桩号"},
        {"malformed widening", "bad.jk", "9 1 0 0 0\n", L"打开加宽文件错误！", L"第1行终止桩号小于起始桩号"},
        {"widening: a type 0.5", "bad.jk", "360 440 0.5 0.5 0\n", L"打开加宽文件错误！", L"第1行加宽方式不是0或1"},
        {"widening: an extra width -1e308", "bad.jk", "360 440 0 -1e308 0\n", L"打开加宽文件错误！",
         L"第1行-1e308超出数值范围"},
        {"widening: a chainage 1e308", "bad.jk", "360 1e308 0 0.5 0\n", L"打开加宽文件错误！",
         L"第1行1e308超出数值范围"},
    };
    for (const auto& c : cases) {
        CString files[4] = {section, none, none, none};
        const std::string name = c.name ? c.name : "none.hdm";
        const int at = name.ends_with(".hdm") ? 0 : name.ends_with(".bgs") ? 1 : name.ends_with(".cg") ? 2 : 3;
        files[at] = c.text ? write(c.name, c.text) : path(name.c_str());
        io.takeOutput();
        EXPECT_FALSE(hdm.InitData(files[0], files[1], files[2], files[3])) << c.label;
        const std::wstring said = io.output();
        EXPECT_NE(said.find(c.head), std::wstring::npos) << c.label << ": " << cadhost::wideToUtf8(said);
        EXPECT_NE(said.find(files[at].GetString()), std::wstring::npos) << c.label;
        EXPECT_NE(said.find(c.why), std::wstring::npos) << c.label << ": " << cadhost::wideToUtf8(said);
    }
    io.takeOutput();
    EXPECT_TRUE(hdm.InitData(section, path("none.bgs"), path("none.cg"), path("none.jk"))) << "optional files missing";
    EXPECT_EQ(io.output(), L"");
}

// A file is left out only where nothing is there. A folder or a loop of
// links named as one is read, and refused saying what it is, as a FIFO is:
// a superelevation folder left out gave every well the surface without its
// superelevation, and "定义成功".
TEST_F(DlHdmTest, WhatStandsWhereAFileIsNamedDecidesWhetherItIsLeftOut) {
    const CString section = write("ok.hdm", kSection);
    const CString profile = write("ok.bgs", "0 10\n100 11\n");
    enum class Shape { kFolder, kLoop, kFifo, kDanglingLink };
    struct Case {
        const char* label;
        int file;  // 0 section, 1 profile, 2 superelevation, 3 widening
        Shape shape;
        const wchar_t* head;  // empty: the file is left out without a word
        const wchar_t* why;
    } cases[] = {
        {"a folder as the superelevation file", 2, Shape::kFolder, L"打开超高文件错误！", L"a directory, not a text file"},
        {"a loop as the superelevation file", 2, Shape::kLoop, L"打开超高文件错误！", L"a loop of symbolic links"},
        {"a folder as the widening file", 3, Shape::kFolder, L"打开加宽文件错误！", L"a directory, not a text file"},
        {"a loop as the widening file", 3, Shape::kLoop, L"打开加宽文件错误！", L"a loop of symbolic links"},
        {"a folder as the profile", 1, Shape::kFolder, L"打开纵断设计标高文件错误！", L"a directory, not a text file"},
        {"a folder as the sections", 0, Shape::kFolder, L"打开标准断面文件", L"a directory, not a text file"},
        // As it always was: a FIFO is refused, a link to nothing is nothing.
        {"a FIFO as the superelevation file", 2, Shape::kFifo, L"打开超高文件错误！", L"a FIFO (named pipe)"},
        {"a link to nothing as the widening file", 3, Shape::kDanglingLink, L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CString files[4] = {section, profile, CString(), CString()};
        const fs::path at = dir / ("odd" + std::to_string(c.file));
        std::error_code ignored;
        fs::remove_all(at, ignored);
        fs::remove(at.string() + ".other", ignored);
        switch (c.shape) {
        case Shape::kFolder: fs::create_directory(at); break;
        case Shape::kLoop:
            fs::create_symlink(at, at.string() + ".other");
            fs::create_symlink(at.string() + ".other", at);
            break;
        case Shape::kFifo: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
        case Shape::kDanglingLink: fs::create_symlink(dir / "nothing here", at); break;
        }
        files[c.file] = CString(at.wstring().c_str());
        io.takeOutput();
        const bool leftOut = !*c.head;
        EXPECT_EQ(hdm.InitData(files[0], files[1], files[2], files[3]), leftOut);
        const std::wstring said = io.output();
        if (leftOut) {
            EXPECT_EQ(said, L"");
            continue;
        }
        EXPECT_NE(said.find(c.head), std::wstring::npos) << cadhost::wideToUtf8(said);
        EXPECT_NE(said.find(files[c.file].GetString()), std::wstring::npos);
        EXPECT_NE(said.find(c.why), std::wstring::npos) << cadhost::wideToUtf8(said);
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
    // The demo's wells as the manual's example has them: 20 m south on the
    // green belt (-0.03 at 12 m to 0.15 at 30 m), 60 m south beyond the
    // section; at 380 the superelevation's -2 % reaches the belt too.
    EXPECT_NEAR(hdm.GetSjElevAtPoint(AcGePoint3d(200, -20, 0)), 9.0 + 0.05, 1e-9);
    EXPECT_NEAR(hdm.GetSjElevAtPoint(AcGePoint3d(380, -20, 0)), 9.5 - 0.7 / 435.41 * 80 - 0.4, 1e-9);
    EXPECT_EQ(hdm.GetSjElevAtPoint(AcGePoint3d(60, -60, 0)), CDlHdm::kNoElevation);
    EXPECT_EQ(io.output(), L"");
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

}  // namespace
