// "dim_xdbg" run through the facade on scripted answers: undo, groups, and
// the records that let the label service rebuild a label.

#include "CommandLineOutput.h"
#include "EndElevFixture.h"
#include "LabelRecords.h"

#include "AcDbLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kNoValue = -999999999;

using LabelCommand = EndElevTest;

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(LabelCommand, CancelledDragAndUndoBringTheOldLabelBack) {
    const AcDbObjectId pg = ductBank({{0, 0, 0}, {100, 0, 0}}, 10, 12.25);
    runCommand({L"Y", L"95,0", L"110,5", L"^C"});
    const Labels first = labels();
    ASSERT_EQ(first.texts.size(), 1u);
    ASSERT_EQ(first.lines.size(), 2u);

    // Dragged again over the labelled end, then cancelled: the old label as it was.
    runCommand({L"Y", L"95,0", L">120,8", L"^C", L"^C"});
    Labels now = labels();
    EXPECT_EQ(now.texts, first.texts);
    EXPECT_EQ(now.lines, first.lines);
    EXPECT_TRUE(hasLabel(pg, L"xdbg_ed"));

    // Labelled again, then "U": the old label and its records come back.
    runCommand({L"H", L"95,0", L"130,5", L"U", L"^C"});
    now = labels();
    EXPECT_EQ(now.texts, first.texts);
    EXPECT_EQ(now.lines, first.lines);
    stuContext records;
    ASSERT_EQ(ReadLabelRecords(L"xdbg_ed", records, pg), 0);
    EXPECT_EQ(records.nDimStyle, 0x41);
}

TEST_F(LabelCommand, UTakesBackOneLabelAtATimeAndOnlyThisCommandsLabels) {
    ductBank({{0, 0, 0}, {100, 0, 0}}, 10, 12.25);
    ductBank({{0, 50, 0}, {100, 50, 0}}, 20, 22.5);
    runCommand({L"H", L"95,0", L"110,5", L"^C"});  // an earlier command's label
    cadhost::CapturedOutput out;
    runCommand({L"H", L"5,0", L"-10,5", L"95,50", L"110,55", L"U", L"U", L"U", L"^C"});
    const Labels left = labels();
    ASSERT_EQ(left.strings.size(), 1u);
    EXPECT_EQ(left.strings[0], L"12.25");
    EXPECT_EQ(occurrences(out.text(), "已经没有操作可以撤销!"), 1);
}

TEST_F(LabelCommand, GroupLabelsSkipDuctBanksWithoutElevations) {
    ductBank({{0, 0, 0}, {100, 0, 0}}, 10, 12.25);
    ductBank({{0, 50, 0}, {100, 50, 0}}, kNoValue, kNoValue);
    ductBank({{0, 100, 0}, {100, 100, 0}}, kNoValue, kNoValue);
    cadhost::CapturedOutput out;
    runCommand({L"H", L"Z", L"", L"C -10,-10 110,110", L"", L"110,10", L"^C"});
    EXPECT_EQ(labels().strings, std::vector<std::wstring>{L"12.25"});
    EXPECT_NE(out.text().find("没有被定义的标高的排管在成组标注的时候会被忽略"), std::string::npos);
    EXPECT_EQ(out.text().find("正在标注线端标高"), std::string::npos);  // no meter for one label

    // None with elevations: said, and asked again.
    newDrawing();
    setOutputScale(500);
    ductBank({{0, 50, 0}, {100, 50, 0}}, kNoValue, kNoValue);
    runCommand({L"H", L"Z", L"", L"C -10,-10 110,110", L"", L"^C"});
    EXPECT_NE(out.text().find("您选择的排管都没有定义标高，无法进行线端标高标注!"), std::string::npos);
    EXPECT_TRUE(labels().texts.empty());
}

TEST_F(LabelCommand, GroupLabelsSitLikeTheOnePlacedRelativeToTheirOwnDirection) {
    // Style P: each label along its own duct bank; the user places the first
    // 45° to the left of its direction, at a distance of √200.
    ductBank({{0, 0, 0}, {100, 0, 0}}, 10, 11);
    ductBank({{200, 0, 0}, {200, 100, 0}}, 20, 21);
    ductBank({{300, 0, 0}, {400, 100, 0}}, 30, 31);
    cadhost::CapturedOutput out;
    runCommand({L"P", L"Z", L"", L"C -10,-10 450,150", L"", L"110,10", L"^C"});
    EXPECT_NE(out.text().find("正在标注线端标高"), std::string::npos);

    const Labels drawn = labels();
    EXPECT_EQ(drawn.strings, (std::vector<std::wstring>{L"11.00", L"21.00", L"31.00"}));
    const double d = std::sqrt(200.0);
    const struct {
        AcGePoint3d end, labelPoint;
    } kLeaders[] = {
        {{100, 0, 0}, {110, 10, 0}},
        {{200, 100, 0}, {200 - 10, 110, 0}},
        {{400, 100, 0}, {400, 100 + d, 0}},
    };
    ASSERT_EQ(drawn.lines.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        AcDbObjectPointer<AcDbLine> leader(drawn.lines[2 * i], AcDb::kForRead);
        ASSERT_EQ(leader.openStatus(), Acad::eOk);
        EXPECT_TRUE(leader->startPoint().isEqualTo(kLeaders[i].end));
        EXPECT_TRUE(leader->endPoint().isEqualTo(kLeaders[i].labelPoint, AcGeTol()));
    }
}

TEST_F(LabelCommand, RecordsAndRedrawFollowTheElevation) {
    const AcDbObjectId pg = ductBank({{0, 0, 0}, {100, 0, 0}}, 10, 12.3);
    runCommand({L"Y", L"95,0", L"110,5", L"^C"});
    stuContext read;
    ASSERT_EQ(ReadLabelRecords(L"xdbg_ed", read, pg), 0);
    EXPECT_DOUBLE_EQ(read.dAccordAng, std::atan2(5.0, 10.0));
    EXPECT_DOUBLE_EQ(read.dAccordDist, std::hypot(10.0, 5.0));
    EXPECT_EQ(read.nAt, 1);
    EXPECT_EQ(read.nDimStyle, 0x41);
    EXPECT_EQ(read.sZhName, CString());
    EXPECT_DOUBLE_EQ(read.dElevtAt, 12.3);
    EXPECT_EQ(read.nMode, 1024);
    ASSERT_EQ(read.idsGroup.length(), 1);
    EXPECT_EQ(read.idsGroup[0], pg);
    EXPECT_NE(ReadLabelRecords(L"xdbg_st", read, pg), 0);

    StuUDMessage message;
    message.strDimName = L"xdbg_ed";
    message.ids.append(pg);
    const Labels first = labels();

    // Only the colour changed: nothing rebuilt.
    {
        AcDbObjectPointer<AcDbEntity> entity(pg, AcDb::kForWrite);
        entity->setColorIndex(3);
    }
    EXPECT_EQ(facade.Redraw(&message), 1);
    EXPECT_EQ(labels().texts, first.texts);

    // The labelled end 0.001 higher: rebuilt in the same place with the new value.
    setElevations(pg, 10, 12.301);
    EXPECT_EQ(facade.Redraw(&message), 1);
    const Labels rebuilt = labels();
    ASSERT_EQ(rebuilt.texts.size(), 1u);
    EXPECT_NE(rebuilt.texts, first.texts);
    EXPECT_EQ(rebuilt.strings, first.strings);  // 12.30 at two decimals
    ASSERT_EQ(ReadLabelRecords(L"xdbg_ed", read, pg), 0);
    EXPECT_DOUBLE_EQ(read.dElevtAt, 12.301);
    EXPECT_NEAR(read.dAccordDist, std::hypot(10.0, 5.0), 1e-9);
    {
        AcDbObjectPointer<AcDbText> before(first.texts[0], AcDb::kForRead, /*openErased=*/true);
        AcDbObjectPointer<AcDbText> after(rebuilt.texts[0], AcDb::kForRead);
        EXPECT_TRUE(before->alignmentPoint().isEqualTo(after->alignmentPoint()));
    }

    // The force flag rebuilds it whatever changed.
    message.nForce = 1;
    EXPECT_EQ(facade.Redraw(&message), 1);
    EXPECT_NE(labels().texts, rebuilt.texts);
    EXPECT_EQ(facade.Redraw(nullptr), 0);
}

}  // namespace
