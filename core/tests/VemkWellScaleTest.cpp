#include "CableNetworkFixture.h"
#include "ScratchFiles.h"
#include "VemkData.h"

#include "CommandLineOutput.h"
#include "InstallRoot.h"
#include "TextEncoding.h"

#include <string>

namespace {

class VemkWellScale : public CableNetworkTest {
protected:
    VemkWellScale() { CVemkData::Instance().SetRefWellScaleData(true); }
    ~VemkWellScale() override { cadhost::setInstallRoot(L""); }

    // An installation of its own, holding the table file when text is given.
    void install(const wchar_t* text) {
        if (text) files.write("User/qvzrtpz.ini", text);
        cadhost::setInstallRoot(static_cast<LPCTSTR>(files.path("")));
        CVemkData::Instance().SetRefWellScaleData(true);
    }

    ScratchFiles files;
};

TEST_F(VemkWellScale, TheShippedTableBySize) {
    ASSERT_TRUE(QV::IsExist(QV::GetInstallDir() + L"User\\qvzrtpz.ini"));
    struct Case {
        double scale;
        double size;
    };
    const Case cases[] = {{500, 1.5}, {450, 1.35}, {250, 1.125}, {2000, 5.0}, {300, 1.35}, {1000, 3.0}, {1200, 3.0}};
    // Each change of scale reads the table again.
    for (const Case& c : cases) {
        setOutputScale(c.scale);
        EXPECT_DOUBLE_EQ(Vemk::GetWellScale(), c.size) << c.scale;
    }
}

TEST_F(VemkWellScale, TheTableIsReadAgainOnlyWhenAskedOrWhenTheScaleChanges) {
    install(L"[Swjcj]\nSize=((500 4.0))\n");
    EXPECT_DOUBLE_EQ(Vemk::GetWellScale(), 2.0);
    files.write("User/qvzrtpz.ini", L"[Swjcj]\nSize=((500 2.0) (1000 2.0))\n");
    EXPECT_DOUBLE_EQ(Vemk::GetWellScale(), 2.0);
    CVemkData::Instance().SetRefWellScaleData(true);
    EXPECT_DOUBLE_EQ(Vemk::GetWellScale(), 1.0);
    setOutputScale(1000);
    EXPECT_DOUBLE_EQ(Vemk::GetWellScale(), 2.0);
}

TEST_F(VemkWellScale, WithoutTheFileTheDefaultTableGivesTheSize) {
    install(nullptr);
    EXPECT_DOUBLE_EQ(Vemk::GetWellScale(), 1.5);
    setOutputScale(2000);
    EXPECT_DOUBLE_EQ(Vemk::GetWellScale(), 5.0);
}

TEST_F(VemkWellScale, ListsAsTheyMayBeWritten) {
    struct Case {
        const wchar_t* file;
        double size;  // at 1:500
    };
    const Case cases[] = {
        {L"[Swjcj]\n", 1.5},
        {L"[Other]\nSize=((500 9.0))\n", 1.5},
        {L"[swjcj]\nsize = ((500 4.0))\n", 2.0},
        // A scale given twice keeps its first size.
        {L"[Swjcj]\nSize=((500 4.0) (500 2.0))\n", 2.0},
        // Every scale below: the largest one.
        {L"[Swjcj]\nSize=((300 4.5) (400 4.0))\n", 2.0},
        {L"[Swjcj]\nSize=(  (1000   5)(600 6) )\n", 3.0},
        // Nothing to choose from: the shipped table.
        {L"[Swjcj]\nSize=\n", 1.5},
        {L"[Swjcj]\nSize=3.0\n", 1.5},
        {L"[Swjcj]\nSize=()\n", 1.5},
    };
    for (const Case& c : cases) {
        install(c.file);
        EXPECT_DOUBLE_EQ(Vemk::GetWellScale(), c.size) << cadhost::wideToUtf8(c.file);
    }
}

// A table no well can be drawn with is said, with the file and key, and the
// shipped table takes its place: 1e308 gave every later well an infinite
// scale, and no drawing could be saved.
TEST_F(VemkWellScale, ADamagedTableIsSaidAndTheShippedOneTakesItsPlace) {
    struct Case {
        const wchar_t* list;
        double size;  // at 1:500
        bool said;
    };
    const Case cases[] = {
        {L"((500 nan))", 1.5, true},
        {L"((500 inf))", 1.5, true},
        {L"((500 1e308))", 1.5, true},
        {L"((1e308 3.0))", 1.5, true},
        {L"((500 -3))", 1.5, true},
        {L"((500 0))", 1.5, true},
        {L"((500 3,5))", 1.5, true},
        {L"((300 4.5) (500 100.5))", 1.5, true},
        // Sizes and scales too small to draw with: the wells were inserted at
        // a scale of 5e-304, and no one saw them.
        {L"((500 1e-300))", 1.5, true},
        {L"((500 1e-320))", 1.5, true},
        {L"((500 0.05))", 1.5, true},
        {L"((1 3.0))", 1.5, true},
        {L"((0.5 3.0))", 1.5, true},
        {L"((1e-9 3.0))", 1.5, true},
        // Neither a list nor an old table's one size.
        {L"abc", 1.5, true},
        {L"", 1.5, true},
        {L"K500", 1.5, true},
        // An old table's one size and an empty list are no damage.
        {L"3.0", 1.5, false},
        {L"()", 1.5, false},
        // The largest and the smallest there are.
        {L"((500 100))", 50.0, false},
        {L"((500 0.1))", 0.05, false},
        {L"((100000 4))", 2.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.list));
        install((std::wstring(L"[Swjcj]\nSize=") + c.list + L"\n").c_str());
        cadhost::CapturedOutput out;
        EXPECT_DOUBLE_EQ(Vemk::GetWellScale(), c.size);
        const std::wstring said = L"\n设置文件" + std::wstring(Vemk::PathOnDisk(files.path("User/qvzrtpz.ini"))) +
                                  L"中[Swjcj] Size=" + c.list +
                                  L"不可用，取默认值((300 4.5) (400 4.0) (500 3.0) (1000 3.0) (1500 2.5))!";
        EXPECT_EQ(out.text(), c.said ? cadhost::wideToUtf8(said) : "");
    }
}

}  // namespace
