// The helpers every route plug-in links: numbers, the resource scope, the
// well block library and the road offset question.

#include "InstallDir.h"
#include "ResourceScope.h"
#include "RoadOffset.h"
#include "RouteMath.h"
#include "WellBlocks.h"

#include "AcDbBlockReference.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AfxWinApp.h"
#include "CommandLineOutput.h"
#include "CurrentDrawingTest.h"
#include "DialogTemplate.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "VIDora.h"
#include "Vemk.h"
#include "WorkingDrawingTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// LineInterp returns the value at x on the line through (x1,y1) and (x2,y2), extrapolating past
// either end; for example, (0,10)–(100,20) gives 10 + 0.1·40 = 14 at x 40 and 25 at x 150. When
// the two x values are closer than a guard, it returns y1. A run of 0.000009 falls under the
// guard, while one of 0.00002 still interpolates to 15 at its midpoint.
TEST(RouteMath, LineInterpIsTheLineThroughTwoPointsAndY1WhenTheyStandTogether) {
    struct Case {
        const char* label;
        double x1, y1, x2, y2, x, y;
    } const kCases[] = {
        {"start", 0, 10, 100, 20, 0, 10},
        {"inside", 0, 10, 100, 20, 40, 14},
        {"end", 0, 10, 100, 20, 100, 20},
        {"beyond the end", 0, 10, 100, 20, 150, 25},
        {"falling, reversed x", 100, 20, 0, 10, 40, 14},
        {"zero length", 5, 10, 5, 20, 7, 10},
        {"just under the guard", 5, 10, 5.000009, 20, 7, 10},
        {"just over the guard", 0, 10, 0.00002, 20, 0.00001, 15},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        EXPECT_NEAR(LineInterp(c.x1, c.y1, c.x2, c.y2, c.x), c.y, 1e-9);
    }
}

// Only x and y count: the 3-4 plan legs give 5, although z differs by 150.
TEST(RouteMath, PlanDistanceLeavesOutZ) {
    const double a[3] = {1, 2, 100};
    const double b[3] = {4, 6, -50};
    EXPECT_DOUBLE_EQ(PlanDistance(a, b), 5.0);
    EXPECT_DOUBLE_EQ(PlanDistance(a, a), 0.0);
}

// Angles fall in [0, 2π), so a vector pointing down gives 3π/2 rather than −π/2.
TEST(RouteMath, PlanAngleRunsCounterClockwiseFromTheXAxis) {
    struct Case {
        AcGeVector3d v;
        double angle;
    } const kCases[] = {
        {{1, 0, 0}, 0}, {{1, 1, 0}, M_PI / 4}, {{0, 2, 0}, M_PI / 2}, {{-1, 0, 0}, M_PI}, {{0, -1, 0}, 3 * M_PI / 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(PlanAngle(c.v), c.angle, 1e-12);
    }
}

// (5,3) lies nearest the horizontal leg, so its tangent is at 0. (14,6) lies nearest (10,6) on the
// vertical leg, so its tangent is at π/2.
TEST(RouteMath, TangentNearIsTakenAtTheNearestPointOfTheCurve) {
    AcDbPolyline corner;
    corner.addVertexAt(0, AcGePoint2d(0, 0));
    corner.addVertexAt(1, AcGePoint2d(10, 0));
    corner.addVertexAt(2, AcGePoint2d(10, 10));
    AcGeVector3d tangent;
    ASSERT_TRUE(TangentNear(corner, AcGePoint3d(5, 3, 0), tangent));
    EXPECT_NEAR(PlanAngle(tangent), 0, 1e-12);
    ASSERT_TRUE(TangentNear(corner, AcGePoint3d(14, 6, 0), tangent));
    EXPECT_NEAR(PlanAngle(tangent), M_PI / 2, 1e-12);
}

// The scope makes its handle current while it lives and puts the previous handle back when it is
// destroyed.
TEST(ResourceScope, PushesForItsLifetimeOnly) {
    const HINSTANCE before = cadhost::currentResourceHandle();
    const HINSTANCE mine = cadhost::newResourceHandle(L"RouteCommonTest");
    {
        CResourceScope scope(mine);
        EXPECT_EQ(cadhost::currentResourceHandle(), mine);
    }
    EXPECT_EQ(cadhost::currentResourceHandle(), before);
}

// The folder ends with its separator, since the block file path is built by appending "dwg\\"
// straight onto it.
TEST(InstallDir, IsTheHostsInstallationFolder) {
    EXPECT_EQ(GetInstallDirOrEmpty(), QV::GetInstallDir());
    EXPECT_FALSE(GetInstallDirOrEmpty().IsEmpty());
    EXPECT_EQ(WellBlockFile(L"TkWell"), GetInstallDirOrEmpty() + L"dwg\\TkWell.dwg");
}

// Runs against a fresh working drawing, so the model-space count shows what block loading added
// there.
class WellBlockLibrary : public WorkingDrawingTest {
protected:
    // Counts the model-space entities by opening the model-space record for read and walking its
    // iterator. The iterator is deleted and the record closed before the count is returned.
    int modelSpaceEntities() {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        int count = 0;
        for (; !it->done(); it->step()) ++count;
        delete it;
        space->close();
        return count;
    }
};

// The definition comes from the library file, and no block reference is left behind in model
// space.
TEST_F(WellBlockLibrary, AMissingDefinitionIsLoadedAndLeavesNoReference) {
    const AcDbObjectId loaded = FindOrLoadWellBlock(L"SiTongWell");
    ASSERT_FALSE(loaded.isNull());
    AcDbObjectPointer<AcDbBlockTableRecord> block(loaded, AcDb::kForRead);
    ASSERT_EQ(block.openStatus(), Acad::eOk);
    EXPECT_STREQ(block->name(), L"SiTongWell");
    EXPECT_EQ(modelSpaceEntities(), 0);
}

// The lookup ignores letter case. The count stays at the one reference InsertBlk made, so no
// second insert takes place.
TEST_F(WellBlockLibrary, ADefinedBlockIsFoundWithoutLoadingAgain) {
    AcDbObjectId reference;
    ASSERT_EQ(Vemk::InsertBlk(WellBlockFile(L"QjWell"), L"QjWell", AcGePoint3d(5, 5, 0), 0, 1, reference, nullptr), 1);
    AcDbObjectId definition;
    {
        AcDbObjectPointer<AcDbBlockReference> ref(reference, AcDb::kForRead);
        ASSERT_EQ(ref.openStatus(), Acad::eOk);
        definition = ref->blockTableRecord();
    }
    EXPECT_EQ(FindOrLoadWellBlock(L"qjwell"), definition);
    EXPECT_EQ(modelSpaceEntities(), 1);
}

// A name the library lacks yields a null id and adds nothing.
TEST_F(WellBlockLibrary, ABlockOutsideTheLibraryIsNull) {
    EXPECT_TRUE(FindOrLoadWellBlock(L"NoSuchWell").isNull());
    EXPECT_EQ(modelSpaceEntities(), 0);
}

// The profile is redirected to a scratch folder, so the stored answers start absent and cannot
// leak between fixtures. The destructor clears the redirection.
class RoadOffset : public CurrentDrawingTest {
protected:
    RoadOffset() { cadhost::setProfileFolder(std::wstring(files.path("profile"))); }
    ~RoadOffset() override { cadhost::setProfileFolder(L""); }

    // Reads a key under the HpAndGc section, giving "none" when the key was never written.
    static CString stored(const wchar_t* key) { return AfxGetApp()->GetProfileString(L"HpAndGc", key, L"none"); }

    ScratchFiles files;
};

// The cases run in order on one profile, so each builds on what the one before stored. "Enter
// takes the last one" gets 0.35 only because the previous case wrote it.
TEST_F(RoadOffset, AHeightDifferenceOrACrossSlopeIsAskedAndKeptForNextTime) {
    struct Case {
        const char* label;
        std::vector<std::wstring> answers;
        bool answered;
        bool useHp;
        double value;  // hp or gc, as useHp says
        const wchar_t* gc;
        const wchar_t* hp;
    } const kCases[] = {
        {"first use: Enter takes 0", {L""}, true, false, 0.0, L"0.000000", L"none"},
        {"a height difference", {L"0.35"}, true, false, 0.35, L"0.350000", L"none"},
        {"Enter takes the last one", {L""}, true, false, 0.35, L"0.350000", L"none"},
        {"H, then a cross slope", {L"H", L"-0.02"}, true, true, -0.02, L"0.350000", L"-0.020000"},
        {"H, then Enter takes the last slope", {L"h", L""}, true, true, -0.02, L"0.350000", L"-0.020000"},
        {"Esc at the first prompt writes nothing", {L"^C"}, false, false, 0, L"0.350000", L"-0.020000"},
        {"Esc at the slope writes nothing", {L"H", L"^C"}, false, false, 0, L"0.350000", L"-0.020000"},
    };
    // A number at the first prompt fills gc and is stored under Gc. "H", in either case, moves on
    // to the slope prompt, whose number fills hp and is stored under Hp. Stored values are written
    // with six decimals.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        cadhost::CapturedOutput quiet;
        cadhost::editorInput().setScript(c.answers);
        // The sentinel 7 shows which output AskRoadOffset wrote, and useHp starts as the opposite
        // of the expected answer to prove that it was set.
        double hp = 7, gc = 7;
        bool useHp = !c.useHp;
        EXPECT_EQ(AskRoadOffset(hp, gc, useHp), c.answered);
        // On Esc the call returns false and leaves both outputs and both stored keys untouched.
        if (c.answered) {
            EXPECT_EQ(useHp, c.useHp);
            EXPECT_DOUBLE_EQ(c.useHp ? hp : gc, c.value);
            EXPECT_EQ(c.useHp ? gc : hp, 7);  // the other one is left alone
        } else {
            EXPECT_EQ(hp, 7);
            EXPECT_EQ(gc, 7);
        }
        EXPECT_EQ(stored(L"Gc"), CString(c.gc));
        EXPECT_EQ(stored(L"Hp"), CString(c.hp));
    }
}

// A height difference or cross slope that would put the wells beyond any
// road's elevation is refused as typed, and said and not offered as stored
// (nan went into every well's elevation).
TEST_F(RoadOffset, AnswersOutOfRangeAreNeitherTakenNorOffered) {
    // An unusable stored value is reported and replaced by the default 0. A typed answer outside
    // the range named in the message is refused and asked again, and the next answer is taken.
    struct Case {
        const char* label;
        const wchar_t* stored;  // under the key the answers reach
        std::vector<std::wstring> answers;
        const char* said;
        double value;
    } const kCases[] = {
        {"Gc stored as nan", L"Gc=nan", {L""}, "[HpAndGc] Gc=nan不可用，取默认值0!", 0},
        {"Gc stored as 1e308", L"Gc=1e308", {L""}, "[HpAndGc] Gc=1e308不可用，取默认值0!", 0},
        {"Hp stored as inf", L"Hp=inf", {L"H", L""}, "[HpAndGc] Hp=inf不可用，取默认值0!", 0},
        {"a height difference of 1e9", L"Gc=0", {L"1e9", L"0.5"}, "数值应在 -100 到 100 之间, 请重新输入。", 0.5},
        {"a cross slope of -2", L"Hp=0", {L"H", L"-2", L"-1"}, "数值应在 -1 到 1 之间, 请重新输入。", -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // The entry splits into a two-letter key and the text after '='; "Gc=nan", for example,
        // stores "nan" under Gc.
        const std::wstring entry(c.stored);
        const std::wstring key = entry.substr(0, 2);
        AfxGetApp()->WriteProfileString(L"HpAndGc", key.c_str(), entry.substr(3).c_str());
        cadhost::CapturedOutput out;
        cadhost::editorInput().setScript(c.answers);
        double hp = 7, gc = 7;
        bool useHp = false;
        ASSERT_TRUE(AskRoadOffset(hp, gc, useHp));
        EXPECT_NE(out.text().find(c.said), std::string::npos) << out.text();
        EXPECT_DOUBLE_EQ(key == L"Hp" ? hp : gc, c.value);
        // No scripted answers are left over, so every refused answer was followed by another
        // prompt that consumed the next one.
        EXPECT_FALSE(cadhost::editorInput().hasPending());
    }
}

// The first prompt shows the stored 0.25 as its default. The stored Hp text is no number, so the
// slope prompt offers 0, and pressing Enter takes it.
TEST_F(RoadOffset, TheTwoPromptsShowTheirDefaults) {
    AfxGetApp()->WriteProfileString(L"HpAndGc", L"Gc", L"0.25");
    AfxGetApp()->WriteProfileString(L"HpAndGc", L"Hp", L"no number");
    cadhost::CapturedOutput out;
    cadhost::editorInput().setScript({L"H", L""});
    double hp = 7, gc = 7;
    bool useHp = false;
    ASSERT_TRUE(AskRoadOffset(hp, gc, useHp));
    EXPECT_EQ(hp, 0);  // a stored text that is no number reads as 0
    const std::string text = out.text();
    EXPECT_NE(text.find(cadhost::wideToUtf8(L"直接输入高差 或[道路横坡(井位地面高于路中为正)(H)] <0.25>: ")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(cadhost::wideToUtf8(L"输入道路横坡(井位地面高于路中为正) <0>: ")), std::string::npos) << text;
}

}  // namespace
