/*
 * Tests the QvAcadUiBase helpers against a current drawing. They cover typed system-variable reads
 * and writes, the yes/no prompt with its default on Enter, a keeper that restores variables when
 * its scope ends, and view helpers that zoom, read back and restore the view. Editor input comes
 * from a script, and command-line output is captured for checking.
 */
#include "CurrentDrawingTest.h"
#include "QvAcadUiBase.h"
#include "QvSysVarKeeper.h"

#include "AcDbExtents.h"
#include "AcDbLine.h"
#include "AcDbSymbolTable.h"
#include "AcEdCommandStack.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "TextEncoding.h"

namespace {

using QvAcadUiBaseTest = CurrentDrawingTest;

TEST_F(QvAcadUiBaseTest, SystemVariablesByKind) {
    using QvAcadUiBase::getSysVar;
    using QvAcadUiBase::setSysVar;
    // A point variable round-trips. UCSORG is refused on set but reads as the origin, overwriting
    // the 9,9,9 seed.
    EXPECT_EQ(setSysVar(L"INSBASE", AcGePoint3d(1, 2, 3)), Acad::eOk);
    AcGePoint3d base;
    EXPECT_EQ(getSysVar(L"INSBASE", base), Acad::eOk);
    EXPECT_EQ(base, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(setSysVar(L"UCSORG", AcGePoint3d(1, 2, 3)), Acad::eInvalidInput);  // read-only
    AcGePoint3d origin(9, 9, 9);
    EXPECT_EQ(getSysVar(L"UCSORG", origin), Acad::eOk);
    EXPECT_EQ(origin, AcGePoint3d(0, 0, 0));

    EXPECT_EQ(setSysVar(L"MODEMACRO", L"出图比例<500>"), Acad::eOk);
    CString text;
    // Names match regardless of case: the variable set as MODEMACRO is read back as modemacro.
    EXPECT_EQ(getSysVar(L"modemacro", text), Acad::eOk);
    EXPECT_EQ(text, CString(L"出图比例<500>"));

    EXPECT_EQ(setSysVar(L"ORTHOMODE", 1), Acad::eOk);
    int ortho = 0;
    EXPECT_EQ(getSysVar(L"ORTHOMODE", ortho), Acad::eOk);
    EXPECT_EQ(ortho, 1);
    // An integer variable can also be read into a double.
    double asReal = 0;
    EXPECT_EQ(getSysVar(L"ORTHOMODE", asReal), Acad::eOk);
    EXPECT_EQ(asReal, 1.0);

    EXPECT_EQ(setSysVar(L"SNAPANG", 0.5), Acad::eOk);
    double snap = 0;
    EXPECT_EQ(getSysVar(L"SNAPANG", snap), Acad::eOk);
    EXPECT_DOUBLE_EQ(snap, 0.5);

    // Unknown names and other kinds leave the value alone.
    int untouched = 7;
    // A failed read leaves the value at 7, both for an unknown name and for a string variable read
    // as an integer. Mismatched kinds are refused on set as well.
    EXPECT_EQ(getSysVar(L"NOSUCHVAR", untouched), Acad::eInvalidInput);
    EXPECT_EQ(getSysVar(L"MODEMACRO", untouched), Acad::eInvalidInput);
    EXPECT_EQ(untouched, 7);
    EXPECT_EQ(getSysVar(L"SNAPANG", text), Acad::eInvalidInput);
    EXPECT_EQ(setSysVar(L"NOSUCHVAR", 1), Acad::eInvalidInput);
    EXPECT_EQ(setSysVar(L"ORTHOMODE", L"text"), Acad::eInvalidInput);
}

TEST_F(QvAcadUiBaseTest, YesNoAnswersWithTheDefaultOnEnter) {
    cadhost::CapturedOutput out;
    // Five answers feed five cases. y and No answer directly, the two empty lines take each
    // default, and ^C cancels.
    cadhost::editorInput().setScript({L"y", L"No", L"", L"", L"^C"});
    struct Case { bool defaultYes; int status; bool answer; };
    // Status 3 comes with an answer and 0 with the ^C case. On 0 the answer keeps its value from
    // before the call.
    const Case cases[] = {{false, 3, true}, {true, 3, false}, {true, 3, true}, {false, 3, false}, {true, 0, false}};
    for (const Case& c : cases) {
        bool answer = !c.answer;
        const bool before = answer;
        EXPECT_EQ(QvAcadUiBase::yesNo(L"是否统计现状线路", answer, c.defaultYes), c.status);
        EXPECT_EQ(answer, c.status == 3 ? c.answer : before);
    }
    // The choice list is appended to the prompt, with the default in angle brackets, differing for
    // a default of no and of yes.
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"\n是否统计现状线路 [是(Y)/否(N)] <否>: ")), std::string::npos);
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"[是(Y)/否(N)] <是>: ")), std::string::npos);
}

TEST_F(QvAcadUiBaseTest, KeeperRestoresWhatItFirstFound) {
    using QvAcadUiBase::getSysVar;
    using QvAcadUiBase::setSysVar;
    // Known starting values let the restore be checked afterwards.
    ASSERT_EQ(setSysVar(L"OSMODE", 37), Acad::eOk);
    ASSERT_EQ(setSysVar(L"CMDECHO", 1), Acad::eOk);
    {
        CQvSysVarKeeper keeper;
        EXPECT_EQ(keeper.setVar(L"OSMODE", 512), Acad::eOk);
        // The lower-case name finds the same entry, so the saved value stays 37.
        EXPECT_EQ(keeper.setVar(L"osmode", 4608), Acad::eOk);  // set twice: 37 stays the value to restore
        EXPECT_EQ(keeper.setVar(L"CMDECHO", 0), Acad::eOk);
        // Unknown and read-only variables are refused, and nothing is saved for them.
        EXPECT_EQ(keeper.setVar(L"NOSUCHVAR", 1), Acad::eInvalidInput);
        EXPECT_EQ(keeper.setVar(L"UCSORG", 1), Acad::eInvalidInput);
        int value = 0;
        getSysVar(L"OSMODE", value);
        EXPECT_EQ(value, 4608);
        getSysVar(L"CMDECHO", value);
        EXPECT_EQ(value, 0);
    }
    // Once the keeper's scope ends, both variables are back at their first values.
    int osmode = 0, echo = 0;
    getSysVar(L"OSMODE", osmode);
    getSysVar(L"CMDECHO", echo);
    EXPECT_EQ(osmode, 37);
    EXPECT_EQ(echo, 1);
}

TEST_F(QvAcadUiBaseTest, ViewHelpersChangeOnlyTheView) {
    // The drawing gains a line, which the view helpers leave in place.
    append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    ASSERT_EQ(QvAcadUiBase::zoomWindow(AcGePoint3d(100, 50, 0), AcGePoint3d(260, 150, 0)), Acad::eOk);
    AcDbViewTableRecord view;
    ASSERT_EQ(QvAcadUiBase::getCurrentView(view), Acad::eOk);
    EXPECT_EQ(view.centerPoint(), AcGePoint2d(180, 100));
    EXPECT_DOUBLE_EQ(view.height(), 100);  // 160 wide needs no more than 100 high on the screen
    EXPECT_DOUBLE_EQ(view.width(), 160);

    // The 10 by 40 box is taller than it is wide, so the height follows it: 40 high, centred at
    // 5,20.
    ASSERT_EQ(QvAcadUiBase::zoomExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 40, 0)), Acad::eOk);
    ASSERT_EQ(QvAcadUiBase::getCurrentView(view), Acad::eOk);
    EXPECT_EQ(view.centerPoint(), AcGePoint2d(5, 20));
    EXPECT_DOUBLE_EQ(view.height(), 40);

    // ZOOM Previous knows the views they left.
    ASSERT_EQ(acedCommand(RTSTR, L"ZOOM", RTSTR, L"P", RTNONE), RTNORM);
    EXPECT_EQ(cadhost::currentView().center, AcGePoint3d(180, 100, 0));

    QvAcadUiBase::updateScreen();
    EXPECT_EQ(cadhost::currentView().center, AcGePoint3d(180, 100, 0));

    // A turned view comes back whole through its record.
    cadhost::ViewState turned = cadhost::currentView();
    turned.twist = 0.5;
    cadhost::setCurrentView(turned);
    ASSERT_EQ(QvAcadUiBase::getCurrentView(view), Acad::eOk);
    ASSERT_EQ(QvAcadUiBase::zoomWindow(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0)), Acad::eOk);
    ASSERT_EQ(acedSetCurrentView(&view, nullptr), Acad::eOk);
    EXPECT_NEAR(cadhost::currentView().center.distanceTo(AcGePoint3d(180, 100, 0)), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(cadhost::currentView().height, turned.height);
    EXPECT_DOUBLE_EQ(cadhost::currentView().twist, 0.5);
}

TEST_F(QvAcadUiBaseTest, ViewCornersAndTheExtentsOfEntities) {
    ASSERT_EQ(QvAcadUiBase::zoomWindow(AcGePoint3d(100, 50, 0), AcGePoint3d(260, 150, 0)), Acad::eOk);
    AcGePoint3d lowerLeft, upperRight;
    ASSERT_EQ(QvAcadUiBase::getViewCorners(lowerLeft, upperRight), Acad::eOk);
    EXPECT_TRUE(lowerLeft.isEqualTo(AcGePoint3d(100, 50, 0)));
    EXPECT_TRUE(upperRight.isEqualTo(AcGePoint3d(260, 150, 0)));
    // Restoring a view from its corners gives it back.
    ASSERT_EQ(QvAcadUiBase::zoomWindow(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)), Acad::eOk);
    // Zooming to the corners just read gives back the centre of 180,100.
    ASSERT_EQ(QvAcadUiBase::zoomWindow(lowerLeft, upperRight), Acad::eOk);
    EXPECT_TRUE(cadhost::currentView().center.isEqualTo(AcGePoint3d(180, 100, 0)));

    AcDbObjectIdArray ids;
    ids.append(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0))));
    ids.append(append(new AcDbLine(AcGePoint3d(-3, 2, 0), AcGePoint3d(4, 8, 0))));
    AcDbExtents extents;
    ASSERT_TRUE(QvAcadUiBase::getEntExtents(ids, extents));
    EXPECT_EQ(extents.minPoint(), AcGePoint3d(-3, 0, 0));
    EXPECT_EQ(extents.maxPoint(), AcGePoint3d(10, 8, 0));

    AcDbObjectIdArray none;
    none.append(AcDbObjectId());
    AcDbExtents untouched(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
    // A null id and an empty array both return false and leave untouched at its earlier box.
    EXPECT_FALSE(QvAcadUiBase::getEntExtents(none, untouched));
    EXPECT_FALSE(QvAcadUiBase::getEntExtents(AcDbObjectIdArray(), untouched));
    EXPECT_EQ(untouched.minPoint(), AcGePoint3d(1, 1, 1));
}

}  // namespace
