#include "CableNetworkFixture.h"
#include "ScratchFiles.h"
#include "VemkData.h"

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

}  // namespace
