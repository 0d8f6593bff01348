// "横断面文件计算(H)": the dialog "提取数据" driven by input lines, and the
// design elevations it writes.

#include "WellElevFixture.h"

#include "WellElevResources.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The road K2 along the X axis from (0,0) (chainage 0) to (200,0) beside R1
// of the fixture, and its files in the work directory, which is the test's
// scratch folder meanwhile: a grade line from 10 to 12 and a section falling
// 0.1 over 5 m on either side.
class CrossSectionTest : public WellElevTest {
protected:
    CrossSectionTest() : before_(std::filesystem::current_path()) {
        files.write("K2.hdm", L"SECTION 0\nL 5 -0.1\nR 5 -0.1\n");
        files.write("K2.bgs", L"0 10\n200 12\n");
        std::filesystem::current_path(std::filesystem::path(files.path("").GetString()));
    }
    ~CrossSectionTest() override { std::filesystem::current_path(before_); }

    void SetUp() override {
        WellElevTest::SetUp();
        k2 = addPiece(polyline({{0, -100}, {200, -100}}), L"K2", 0, true);
    }

    // Picks the road K2 when the drawing asks for one, then the dialog lines.
    std::string crossSection(std::vector<std::wstring> lines) {
        lines.insert(lines.begin(), L"100,-100");
        return run(std::move(lines), [] { ElevFromCrossSection(); });
    }

    AcDbObjectId k2;

private:
    std::filesystem::path before_;
};

TEST_F(CrossSectionTest, TheRoadsFilesInTheWorkDirectoryAreProposedAndTheWellsGetTheSurface) {
    const AcDbObjectId onCentre = wellAt(50, -100, 1.0);
    const AcDbObjectId aside = wellAt(100, -102.5);
    const std::string out = crossSection({L"OK", L"W -1,-120 201,-80", L""});
    // The two files found, the optional ones empty.
    EXPECT_NE(out.find("[提取数据] OK"), std::string::npos) << out;
    EXPECT_NE(out.find("请选择要计算的井:"), std::string::npos) << out;
    EXPECT_NE(out.find("定义成功"), std::string::npos) << out;
    EXPECT_NEAR(elevationOf(onCentre), 10.5, 1e-9);       // replaced without a question
    EXPECT_NEAR(elevationOf(aside), 11.0 - 0.05, 1e-9);
}

TEST_F(CrossSectionTest, MissingFilesAreToldInOrderAndTheDialogStays) {
    const AcDbObjectId well = wellAt(50, -100);
    const std::string out =
        crossSection({L"Hdm=none.hdm", L"Bgs=none.bgs", L"OK", L"Hdm=K2.hdm", L"OK", L"Bgs=K2.bgs", L"Jk=none.jk",
                      L"OK", L"W -1,-120 201,-80", L""});
    const size_t section = out.find("横断面文件不存在！");
    const size_t profile = out.find("纵断面文件不存在！");
    ASSERT_NE(section, std::string::npos) << out;
    ASSERT_NE(profile, std::string::npos) << out;
    EXPECT_LT(section, profile);
    EXPECT_EQ(count(out, "横断面文件不存在！"), 1) << out;
    EXPECT_NEAR(elevationOf(well), 10.5, 1e-9);  // computed without the missing widening file
}

TEST_F(CrossSectionTest, WithoutARoadOkIsRefused) {
    newDrawing();
    const std::string out = run({L"OK", L"CANCEL"}, [] { ElevFromCrossSection(); });
    EXPECT_NE(out.find("没有选择参照道路桩号线!"), std::string::npos) << out;
    EXPECT_EQ(count(out, "请选择要计算的井"), 0) << out;
}

TEST_F(CrossSectionTest, PickingAnotherRoadReplacesItsFieldsAndFiles) {
    files.write("R1.hdm", L"SECTION 0\nL 5 0.5\nR 5 0.5\n");
    files.write("R1.bgs", L"0 20\n200 20\n");
    const AcDbObjectId well = wellAt(50, 5);
    const std::string out = crossSection({L"Hdm=typed.hdm", L"Pick", L"100,0", L"OK", L"W -1,-20 201,20", L""});
    EXPECT_NE(out.find("请选择道路中心线"), std::string::npos) << out;
    EXPECT_NEAR(elevationOf(well), 20.5, 1e-9);
}

TEST_F(CrossSectionTest, TheWideningListGivesItsTypeToTheRoadSurface) {
    // 1 m more on the left for the linear type only.
    files.write("K2.jk", L"0 200 0 1.0 0\n");
    const AcDbObjectId well = wellAt(100, -94.5);
    crossSection({L"Widen=线性加宽", L"OK", L"W -1,-120 201,-80", L""});
    const double linear = elevationOf(well);
    crossSection({L"Widen=高次抛物线加宽", L"OK", L"W -1,-120 201,-80", L""});
    const double parabolic = elevationOf(well);
    files.remove("K2.jk");
    crossSection({L"OK", L"W -1,-120 201,-80", L""});
    EXPECT_NE(linear, parabolic);
    EXPECT_DOUBLE_EQ(parabolic, elevationOf(well));
}

TEST_F(CrossSectionTest, EscAtTheWellsWritesNothingAndSaysNothing) {
    const AcDbObjectId well = wellAt(50, -100);
    const std::string out = crossSection({L"OK", L"^C"});
    EXPECT_EQ(elevationOf(well), kNone);
    EXPECT_EQ(count(out, "定义成功"), 0) << out;
}

TEST_F(CrossSectionTest, AWellBeyondTheRoadDataKeepsItsElevationAndIsMarked) {
    files.write("K2.bgs", L"0 10\n100 11\n");
    const AcDbObjectId past = wellAt(150, -100, 3.0);
    crossSection({L"OK", L"W -1,-120 201,-80", L""});
    EXPECT_DOUBLE_EQ(elevationOf(past), 3.0);
    const Marks drawn = marks();
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_EQ(drawn.texts[0], L"桩号超范围");
}

}  // namespace
