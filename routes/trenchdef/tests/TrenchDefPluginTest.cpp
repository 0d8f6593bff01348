// "vemk_dyqg" as the host calls it: the dialog and what it keeps, the mode
// prompt and the free selection with its loop check.

#include "CurveDefPluginFixture.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// The fixture loads libVemkTrenchDef.so through the shared curve-definition fixture. dyqg drives
// "(vemk_dyqg)" by feeding scripted answers to the dialog and prompts in order, and returns the
// command's output text.
class TrenchDefPlugin : public CurveDefPluginTest {
protected:
    TrenchDefPlugin() : CurveDefPluginTest(L"libVemkTrenchDef.so") {}

    static std::string dyqg(std::vector<std::wstring> answers) { return call(L"(vemk_dyqg)", std::move(answers)); }
};

TEST_F(TrenchDefPlugin, OfTwoLinesWithTheSameEndsTheLaterIsMarkedAndTheOtherDefined) {
    const AcDbObjectId first = addLine(at(0, 0), at(30, 0));
    const AcDbObjectId second = addLine(at(30, 0), at(0, 0));
    // The answers fill the dialog, confirm it, take the default mode with an empty answer,
    // window-select both lines, and then end the selection.
    dyqg({L"Spec=浅沟800×600", L"Existing=1", L"OK", L"", L"C -1,-1 31,1", L""});
    EXPECT_TRUE(isErased(first));
    EXPECT_FALSE(isErased(second));
    EXPECT_EQ(routes(), (std::vector<RouteState>{
                            {L"Qg", at(0, 0), at(30, 0), L"浅沟800×600", kNone, kNone, kNone, 1}}));
    EXPECT_EQ(markTexts(), std::vector<std::wstring>{L"存在环或重合线"});
    EXPECT_EQ(profileInt(L"VemkDyqg", L"Gg"), 3);  // 浅沟1000×800 sorts first
}

TEST_F(TrenchDefPlugin, ModeDDefinesTheChainPicked) {
    addLine(at(0, 0), at(30, 0));
    addLine(at(30, 0), at(30, 30));
    dyqg({L"OK", L"D", L"15,0", L""});
    EXPECT_EQ(routes().size(), 2u);
}

TEST_F(TrenchDefPlugin, AStoredPositionPastTheListAsksForASpecification) {
    // Index 7 lies past the specification list, so pressing OK prompts for a specification, and
    // CANCEL then leaves the dialog.
    AfxGetApp()->WriteProfileInt(L"VemkDyqg", L"Gg", 7);
    EXPECT_THAT(dyqg({L"OK", L"CANCEL"}), HasSubstr("请选择排管规格！"));
}

}  // namespace
