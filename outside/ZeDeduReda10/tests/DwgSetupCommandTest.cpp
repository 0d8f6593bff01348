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

// The labels are drawn with a scale above 1:1 and at most 1:100000 and a
// text height of 1 to 100 mm: the command refuses any other and asks again.
// 1:1 and below were shown as set while the labels came out at the 1:500
// height.
TEST_F(DwgSetupCommandTest, WhatTheLabelsCannotBeDrawnWithIsRefusedAndAskedAgain) {
    const std::string scaleRange = cadhost::wideToUtf8(L"数值应大于 1 且不大于 100000, 请重新输入。");
    const std::string heightRange = cadhost::wideToUtf8(L"数值应在 1 到 100 之间, 请重新输入。");
    struct Case {
        const wchar_t* option;
        const wchar_t* refused;  // null: the value is taken at once
        const wchar_t* taken;
        double scale, height;  // what the setup then holds
    };
    const Case kCases[] = {
        {L"S", L"1", L"200", 200, 2.8},        {L"S", L"0.5", L"200", 200, 2.8},
        {L"S", L"1e-9", L"200", 200, 2.8},     {L"S", L"1e-300", L"200", 200, 2.8},
        {L"S", L"100001", L"200", 200, 2.8},   {L"S", nullptr, L"100000", 100000, 2.8},
        {L"S", nullptr, L"1.5", 1.5, 2.8},     {L"H", L"0.5", L"3", 500, 3},
        {L"H", L"1e-300", L"3", 500, 3},       {L"H", L"101", L"3", 500, 3},
        {L"H", nullptr, L"1", 500, 1},         {L"H", nullptr, L"100", 500, 100},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.option) + " " + cadhost::wideToUtf8(c.refused ? c.refused : c.taken));
        CRidizIvVarsDwgSetup::GetSetupId(db.get(), 1);  // with its defaults
        {
            AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(CRidizIvVarsDwgSetup::GetSetupId(db.get(), 0), AcDb::kForWrite);
            setup->SetScale(500);
            setup->SetTextHeight(2.8);
        }
        out.clear();
        std::vector<std::wstring> lines{L"QVDWGSETUP", c.option};
        if (c.refused) lines.push_back(c.refused);
        lines.push_back(c.taken);
        lines.push_back(L"");
        ASSERT_TRUE(run(lines));
        AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(CRidizIvVarsDwgSetup::GetSetupId(db.get(), 0), AcDb::kForRead);
        EXPECT_EQ(setup->GetScale(), c.scale);
        EXPECT_EQ(setup->GetTextHeight(), c.height);
        const std::string range = std::wstring(c.option) == L"S" ? scaleRange : heightRange;
        EXPECT_EQ(out.text().find(range) != std::string::npos, c.refused != nullptr);
    }
}

// A setup the labels cannot use (from another program) is shown as what they
// are drawn with.
TEST_F(DwgSetupCommandTest, AStoredSetupTheLabelsCannotUseShowsTheirDefaults) {
    {
        AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(CRidizIvVarsDwgSetup::GetSetupId(db.get(), 1), AcDb::kForWrite);
        setup->SetScale(0.5);
        setup->SetTextHeight(1e308);
    }
    ASSERT_TRUE(run({L"QVDWGSETUP", L""}));
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"当前设置: 出图比例 1:500  文字高度 2.8  文字样式 Standard")),
              std::string::npos);
}

}  // namespace
