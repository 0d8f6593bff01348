// "横断面文件计算(H)": the dialog "提取数据" driven by input lines, and the
// design elevations it writes.

#include "WellElevFixture.h"

#include "WellElevResources.h"

#include <gtest/gtest.h>

#include <cstring>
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

// An optional file is left out only where nothing is there. A folder or a
// loop of links named as one, typed or proposed from the work directory, is
// refused saying what it is, as a FIFO is; left out, it gave every well the
// surface without its superelevation, and "定义成功".
TEST_F(CrossSectionTest, SomethingNamedAsAnOptionalFileThatIsNoFileIsRefused) {
    namespace fs = std::filesystem;
    const fs::path work(files.path("").GetString());
    struct Case {
        const char* label;
        const char* made;  // what stands in the work directory: a folder, or a loop of links
        bool loop;
        const wchar_t* line;  // the field set to it; null: proposed
        const char* head;
        const char* why;
    } cases[] = {
        {"a folder typed as the superelevation file", "odd.cg", false, L"Cg=odd.cg", "打开超高文件错误！",
         "a directory, not a text file"},
        {"a loop typed as the superelevation file", "odd.cg", true, L"Cg=odd.cg", "打开超高文件错误！",
         "a loop of symbolic links"},
        {"a folder typed as the widening file", "odd.jk", false, L"Jk=odd.jk", "打开加宽文件错误！",
         "a directory, not a text file"},
        {"a loop typed as the widening file", "odd.jk", true, L"Jk=odd.jk", "打开加宽文件错误！",
         "a loop of symbolic links"},
        {"the road's superelevation file a folder", "K2.cg", false, nullptr, "打开超高文件错误！",
         "a directory, not a text file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const AcDbObjectId well = wellAt(50, -100, 3.0);
        std::error_code ignored;
        fs::remove_all(work / c.made, ignored);
        fs::remove(work / "other", ignored);
        if (c.loop) {
            fs::create_symlink(work / "other", work / c.made);
            fs::create_symlink(work / c.made, work / "other");
        } else {
            fs::create_directory(work / c.made);
        }
        std::vector<std::wstring> lines;
        if (c.line) lines.push_back(c.line);
        lines.insert(lines.end(), {L"OK", L"CANCEL"});
        const std::string out = crossSection(lines);
        EXPECT_NE(out.find(c.head), std::string::npos) << out;
        EXPECT_NE(out.find(c.why), std::string::npos) << out;
        EXPECT_EQ(count(out, "定义成功"), 0) << out;
        EXPECT_EQ(elevationOf(well), 3.0);
        fs::remove_all(work / c.made, ignored);
        fs::remove(work / "other", ignored);
    }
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
    // 1 m more on the left for the linear type only: a well 5.5 m left of
    // the centre lies on the widened carriageway, beyond the section without it.
    files.write("K2.jk", L"0 200 0 1.0 0\n");
    const AcDbObjectId well = wellAt(100, -94.5, 3.0);
    crossSection({L"Widen=线性加宽", L"OK", L"W -1,-120 201,-80", L""});
    EXPECT_NEAR(elevationOf(well), 11.0 - 0.11, 1e-9);
    EXPECT_TRUE(marks().texts.empty());
    crossSection({L"Widen=高次抛物线加宽", L"OK", L"W -1,-120 201,-80", L""});
    EXPECT_NEAR(elevationOf(well), 11.0 - 0.11, 1e-9);
    EXPECT_EQ(marks().texts.size(), 1u);
    files.remove("K2.jk");
    crossSection({L"OK", L"W -1,-120 201,-80", L""});
    EXPECT_EQ(marks().texts.size(), 2u);
}

TEST_F(CrossSectionTest, EscAtTheWellsWritesNothingAndSaysNothing) {
    const AcDbObjectId well = wellAt(50, -100);
    const std::string out = crossSection({L"OK", L"^C"});
    EXPECT_EQ(elevationOf(well), kNone);
    EXPECT_EQ(count(out, "定义成功"), 0) << out;
}

// Where the road's data do not reach: past the profile, before the first
// section, beyond a side's last block.
TEST_F(CrossSectionTest, AWellBeyondTheRoadDataKeepsItsElevationAndIsMarked) {
    struct Case {
        const char* label;
        const wchar_t* hdm;
        const wchar_t* bgs;
        double x, y;
        bool centreFound;  // the well on the centre line beside it
    } cases[] = {
        {"past the profile", L"SECTION 0\nL 5 -0.1\nR 5 -0.1\n", L"0 10\n100 11\n", 150, -100, false},
        {"before the first section", L"SECTION 100\nL 5 -0.1\nR 5 -0.1\n", L"0 10\n200 12\n", 50, -100, false},
        {"beyond the right's last block", L"SECTION 0\nL 5 -0.1\nR 5 -0.1\n", L"0 10\n200 12\n", 60, -107, true},
        {"beyond the left's last block", L"SECTION 0\nL 5 -0.1\nR 5 -0.1\n", L"0 10\n200 12\n", 70, -94, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        files.write("K2.hdm", c.hdm);
        files.write("K2.bgs", c.bgs);
        const AcDbObjectId past = wellAt(c.x, c.y, 3.0);
        const AcDbObjectId centre = c.y == -100 ? past : wellAt(c.x, -100, 3.0);
        const size_t before = marks().texts.size();
        CString window;
        window.Format(L"W %g,-120 %g,-80", c.x - 5, c.x + 5);
        const std::string out = crossSection({L"OK", window.GetString(), L""});
        EXPECT_DOUBLE_EQ(elevationOf(past), 3.0);
        const Marks drawn = marks();
        ASSERT_EQ(drawn.texts.size(), before + 1) << out;
        EXPECT_EQ(drawn.texts.back(), L"桩号超范围");
        EXPECT_EQ(elevationOf(centre) != 3.0, c.centreFound) << out;
        EXPECT_EQ(count(out, "定义成功"), 1) << out;
    }
}

// A file refused by the value rule is said with its line; the dialog stays
// for another: Cancel then leaves with no well asked for, marked or said
// defined, another file given goes on.
TEST_F(CrossSectionTest, ARefusedFileIsSaidWithItsLineAndTheDialogStays) {
    struct Case {
        const char* file;
        const wchar_t* bad;
        const wchar_t* control;  // the dialog's field of the file
        const char* said;
    } cases[] = {
        {"K2.hdm", L"SECTION 0\nL 5 1e308\nR 5 -0.1\n", L"Hdm", "读取横断面文件"},
        {"K2.bgs", L"0 10\n200 nan\n", L"Bgs", "读取纵断面文件"},
        {"K2.cg", L"nan 200 2 -2\n", L"Cg", "读取超高文件"},
        {"K2.jk", L"0 200 0.5 1 0\n", L"Jk", "读取加宽文件"},
    };
    files.write("good.hdm", L"SECTION 0\nL 5 -0.1\nR 5 -0.1\n");
    files.write("good.bgs", L"0 10\n200 12\n");
    files.write("good.cg", L"0 200 -2 -2\n");
    files.write("good.jk", L"0 200 0 0 0\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const AcDbObjectId well = wellAt(50, -100, 3.0);
        const std::string path = cadhost::wideToUtf8(files.write(c.file, c.bad).GetString());
        const std::string out = crossSection({L"OK", L"CANCEL"});
        EXPECT_NE(out.find(c.said + path + "失败: 第"), std::string::npos) << out;
        EXPECT_EQ(count(out, "请选择要计算的井"), 0) << out;
        EXPECT_EQ(count(out, "定义成功"), 0) << out;
        EXPECT_TRUE(marks().texts.empty());
        EXPECT_DOUBLE_EQ(elevationOf(well), 3.0);

        const std::string again =
            crossSection({L"OK", std::wstring(c.control) + L"=" + files.path(std::string("good") +
                                                                               std::strchr(c.file, '.')).GetString(),
                          L"OK", L"W -1,-120 201,-80", L""});
        EXPECT_EQ(count(again, "定义成功"), 1) << again;
        EXPECT_NEAR(elevationOf(well), 10.5, 1e-9) << again;
        files.remove(c.file);
        files.write("K2.hdm", L"SECTION 0\nL 5 -0.1\nR 5 -0.1\n");
        files.write("K2.bgs", L"0 10\n200 12\n");
    }
}

}  // namespace
