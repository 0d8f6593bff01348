#include "CurrentDrawingTest.h"
#include "DwgSetupCommand.h"
#include "RidizIvVarsDwgSetup.h"

#include "AcDbSymbolTable.h"
#include "CommandLineOutput.h"
#include "TextEncoding.h"

namespace {

using Quorvel::CRidizIvVarsDwgSetup;

// A drawing with a second text style, current in the editor, and the
// command registered as a plug-in would register it.
class DwgSetupCommandTest : public CurrentDrawingTest {
protected:
    DwgSetupCommandTest() {
        EXPECT_TRUE(Quorvel::RegisterDwgSetupCommand());
        EXPECT_TRUE(Quorvel::RegisterDwgSetupCommand());
        AcDbTextStyleTable* styles = nullptr;
        EXPECT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
        auto* style = new AcDbTextStyleTableRecord;
        style->setName(L"仿宋");
        EXPECT_EQ(styles->add(fangSong, style), Acad::eOk);
        style->close();
        styles->close();
    }
    ~DwgSetupCommandTest() override { Quorvel::RemoveDwgSetupCommand(); }

    bool run(std::vector<std::wstring> lines) {
        cadhost::editorInput().setScript(std::move(lines));
        return cadhost::runCommandLoop().ok;
    }

    AcDbObjectId fangSong;
    cadhost::CapturedOutput out;
};

TEST_F(DwgSetupCommandTest, EnterAloneMakesNoObject) {
    ASSERT_TRUE(run({L"QVDWGSETUP", L""}));
    EXPECT_TRUE(CRidizIvVarsDwgSetup::GetSetupId(db.get(), 0).isNull());
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"当前设置: 出图比例 1:500  文字高度 2.8  文字样式 Standard")),
              std::string::npos);
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"绘图设置 [出图比例(S)/文字高度(H)/文字样式(T)/小数位数(P)] <退出>: ")),
              std::string::npos);
}

TEST_F(DwgSetupCommandTest, EachAnswerIsStoredAndEscKeepsWhatWasStored) {
    ASSERT_TRUE(run({L"QVDWGSETUP", L"s", L"1000", L"H", L"3.5", L"T", L"楷体", L"仿宋", L"p", L"9", L"2", L""}));
    const AcDbObjectId id = CRidizIvVarsDwgSetup::GetSetupId(db.get(), 0);
    ASSERT_FALSE(id.isNull());
    {
        AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(id, AcDb::kForRead);
        EXPECT_EQ(setup->GetScale(), 1000);
        EXPECT_EQ(setup->GetTextHeight(), 3.5);
        EXPECT_EQ(setup->GetTextStyleId(), fangSong);
        EXPECT_EQ(setup->GetPrecision(), 2);
    }
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"小数位数不能大于 8。")), std::string::npos);
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"标注小数位数 2")), std::string::npos);
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"文字样式 \"楷体\" 不存在。")), std::string::npos);
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"出图比例 1: <500>: ")), std::string::npos);

    // Enter keeps a value; Esc ends the command with the answers before it kept.
    ASSERT_TRUE(run({L"QVDWGSETUP", L"Scale", L"", L"H", L"2", L"T", L"^C"}));
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"出图比例 1: <1000>: ")), std::string::npos);
    AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(id, AcDb::kForRead);
    EXPECT_EQ(setup->GetScale(), 1000);
    EXPECT_EQ(setup->GetTextHeight(), 2);
    EXPECT_EQ(setup->GetTextStyleId(), fangSong);
}

}  // namespace
