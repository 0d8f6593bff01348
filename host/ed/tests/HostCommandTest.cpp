#include <cmath>
#include <limits>

#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdLisp.h"
#include "AcEdPrompts.h"
#include "AcEdSelection.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "DrawingFixture.h"
#include "GeMath.h"

namespace {

using cadhost::currentView;
using cadhost::editorInput;
using cadhost::runCommandLoop;

class HostCommands : public cadhost::test::DrawingTest {
protected:
    ~HostCommands() override { acedRegCmds->removeGroup(L"TestDraw"); }

public:
    // Host commands run from code, each on what it needs.
    int zoomWindow() {
        ads_point p1 = {0, 0, 0}, p2 = {10, 10, 0};
        return acedCommand(RTSTR, L"ZOOM", RTSTR, L"W", RTPOINT, p1, RTPOINT, p2, 0);
    }
    int eraseLastByCommand() {
        ads_name last;
        acdbEntLast(last);
        return acedCommand(RTSTR, L"ERASE", RTENAME, last, RTSTR, L"", 0);
    }
    int eraseLastByCmd() {
        ads_name last;
        acdbEntLast(last);
        resbuf* args = acutBuildList(RTSTR, L"ERASE", RTENAME, last, RTSTR, L"", 0);
        const int rc = acedCmd(args);
        acutRelRb(args);
        return rc;
    }
    int eraseLastByLisp() {
        answers({L"(command \"ERASE\" (entlast) \"\")"});
        return runCommandLoop().ok ? RTNORM : RTERROR;
    }
};


TEST_F(HostCommands, UndoBackToAMark) {
    static HostCommands* self;
    self = this;
    acedRegCmds->addCommand(L"TestDraw", L"AddLine", L"AddLine", ACRX_CMD_MODAL, [] {
        ads_point a, b;
        if (acedGetPoint(nullptr, L"From: ", a) == RTNORM && acedGetPoint(a, L"To: ", b) == RTNORM)
            self->addLine(a[X], a[Y], b[X], b[Y]);
    });
    answers({L"ADDLINE", L"0,0", L"1,0", L"UNDO", L"m", L"ADDLINE", L"0,1", L"1,1", L"addline", L"0,2", L"1,2",
             L"UNDO", L"Back"});
    ASSERT_TRUE(runCommandLoop().ok);
    ASSERT_EQ(entityCount(), 1u);

    answers({L"ADDLINE", L"0,1", L"1,1", L"addline", L"0,2", L"1,2", L"U", L"UNDO", L"1"});
    ASSERT_TRUE(runCommandLoop().ok);
    EXPECT_EQ(entityCount(), 1u);

    answers({L"UNDO", L"BE", L"ADDLINE", L"0,1", L"1,1", L"addline", L"0,2", L"1,2", L"UNDO", L"E", L"U"});
    ASSERT_TRUE(runCommandLoop().ok);
    EXPECT_EQ(entityCount(), 1u);
}

// U and UNDO say what they took back: the command typed, "GROUP" for a LISP
// expression or an UNDO BEgin/End group, and that everything has been undone
// when fewer steps were left than asked for.
TEST_F(HostCommands, UndoSaysWhatItTookBack) {
    static HostCommands* self;
    self = this;
    acedRegCmds->addCommand(L"TestDraw", L"AddLine", L"AddLine", ACRX_CMD_MODAL, [] { self->addLine(0, 0, 1, 0); });
    const struct {
        const char* name;
        std::vector<std::wstring> lines;
        std::size_t left;
        const char* said;
    } cases[] = {
        {"a command", {L"ADDLINE", L"ADDLINE", L"U"}, 1, "\nAddLine"},
        {"a LISP expression", {L"ADDLINE", L"(command \"ADDLINE\")", L"U"}, 1, "\nGROUP"},
        {"a group", {L"UNDO", L"BE", L"ADDLINE", L"ADDLINE", L"UNDO", L"E", L"ADDLINE", L"UNDO", L"2"}, 0,
         "\nAddLine GROUP"},
        {"more than there are", {L"ADDLINE", L"UNDO", L"3"}, 0, "\nAddLine\nEverything has been undone"},
        {"nothing left", {L"ADDLINE", L"U", L"U"}, 0, "\nAddLine\nCommand: U\nEverything has been undone"},
    };
    for (const auto& c : cases) {
        db->undoJournal().clear();
        answers(c.lines);
        out.clear();
        ASSERT_TRUE(runCommandLoop().ok) << c.name;
        EXPECT_EQ(entityCount(), c.left) << c.name;
        EXPECT_NE(out.text().find(c.said), std::string::npos) << c.name << "\n" << out.text();
        answers({L"UNDO", L"99"});
        ASSERT_TRUE(runCommandLoop().ok);
    }
}

// Marks set and taken back by a LISP function while it runs, as a command
// that offers its own "undo the last step" does.
TEST_F(HostCommands, UndoMarksNestedInsideOneLispFunction) {
    static HostCommands* self;
    self = this;
    acedDefun(L"marks", 0);
    acedRegFunc(
        [] {
            auto undo = [](const wchar_t* option) { acedCommand(RTSTR, L"UNDO", RTSTR, option, RTNONE); };
            undo(L"M");
            self->addLine(0, 0, 1, 0);
            undo(L"M");
            self->addLine(0, 1, 1, 1);
            undo(L"M");
            self->addLine(0, 2, 1, 2);
            undo(L"B");  // the third line
            EXPECT_EQ(self->entityCount(), 2u);
            undo(L"M");
            undo(L"B");  // nothing followed that mark
            EXPECT_EQ(self->entityCount(), 2u);
            undo(L"B");  // the second line
            EXPECT_EQ(self->entityCount(), 1u);
            acedRetVoid();
            return RSRSLT;
        },
        0);
    answers({L"(marks)"});
    ASSERT_TRUE(runCommandLoop().ok);
    EXPECT_EQ(entityCount(), 1u);
    EXPECT_EQ(out.text().find("Everything has been undone"), std::string::npos);

    answers({L"UNDO", L"Back"});  // the function's first mark
    ASSERT_TRUE(runCommandLoop().ok);
    EXPECT_EQ(entityCount(), 0u);
    EXPECT_EQ(out.text().find("Everything has been undone"), std::string::npos);
    answers({L"UNDO", L"Back"});  // no mark left: back to the start
    ASSERT_TRUE(runCommandLoop().ok);
    EXPECT_NE(out.text().find("Everything has been undone"), std::string::npos);
}

// A command (or a LISP function) that runs host commands, sets marks and
// takes them back, or opens a group of its own while it works, as the
// package's label refresh and masking do: one U takes back all it did, UNDO
// Back to a mark set before it takes back it and no more, and a command that
// changed nothing is taken back alone.
TEST_F(HostCommands, OneCommandIsOneStepWhateverItRunsInside) {
    static HostCommands* self;
    self = this;
    using Body = void (*)();
    struct Case {
        const char* what;
        Body body;
    };
    static auto undo = [](const wchar_t* option) { acedCommand(RTSTR, L"UNDO", RTSTR, option, RTNONE); };
    const Case kCases[] = {
        {"lines between marks taken back empty",
         [] {
             self->addLine(0, 1, 1, 1);
             undo(L"M");
             undo(L"B");
             self->addLine(0, 2, 1, 2);
             undo(L"M");
             self->addLine(0, 3, 1, 3);
             undo(L"B");  // the third line goes
             self->addLine(0, 4, 1, 4);
         }},
        {"a host command between changes",
         [] {
             self->addLine(0, 1, 1, 1);
             ads_point a = {0, 5, 0}, b = {3, 5, 0};
             acedCommand(RTSTR, L"LINE", RTPOINT, a, RTPOINT, b, RTSTR, L"", RTNONE);
             acedCommand(RTSTR, L"ZOOM", RTSTR, L"E", RTNONE);
             self->addLine(0, 2, 1, 2);
         }},
        {"a group of its own after a change",
         [] {
             self->addLine(0, 1, 1, 1);
             undo(L"BE");
             self->addLine(0, 2, 1, 2);
             undo(L"E");
             self->addLine(0, 3, 1, 3);
         }},
        {"nothing changed", [] {}},
    };
    static Body body = nullptr;
    acedRegCmds->addCommand(L"TestDraw", L"Work", L"Work", ACRX_CMD_MODAL, [] { body(); });
    acedDefun(L"work", 0);
    acedRegFunc(
        [] {
            body();
            acedRetVoid();
            return RSRSLT;
        },
        0);
    for (const Case& c : kCases) {
        for (const wchar_t* typed : {L"WORK", L"(work)"}) {
            SCOPED_TRACE(std::string(c.what) + (typed[0] == L'(' ? ", LISP" : ", command"));
            body = c.body;
            // A line drawn by a command before it; the command; U takes it back.
            answers({L"LINE", L"9,9", L"10,10", L""});
            ASSERT_TRUE(runCommandLoop().ok);
            const std::size_t before = entityCount();
            answers({typed, L"U"});
            ASSERT_TRUE(runCommandLoop().ok);
            EXPECT_EQ(entityCount(), before);
            // A mark before it; the command; UNDO Back stops at the mark.
            answers({L"UNDO", L"M", typed, L"UNDO", L"Back"});
            ASSERT_TRUE(runCommandLoop().ok);
            EXPECT_EQ(entityCount(), before);
            // The command twice: U, U takes back both, and no more.
            answers({typed, typed, L"U", L"U"});
            ASSERT_TRUE(runCommandLoop().ok);
            EXPECT_EQ(entityCount(), before);
        }
    }
}

TEST_F(HostCommands, ZoomAndPanChangeTheViewOnly) {
    addLine(0, 0, 100, 50);
    ads_point p1 = {10, 10, 0}, p2 = {30, 20, 0};
    ASSERT_EQ(acedCommand(RTSTR, L"ZOOM", RTSTR, L"W", RTPOINT, p1, RTPOINT, p2, RTNONE), RTNORM);
    EXPECT_EQ(currentView().center, AcGePoint3d(20, 15, 0));
    EXPECT_DOUBLE_EQ(currentView().height, 12.5);  // 20 wide on a 1600 x 1000 screen

    ASSERT_EQ(acedCommand(RTSTR, L"_.ZOOM", RTSTR, L"_E", 0), RTNORM);
    EXPECT_EQ(currentView().center, AcGePoint3d(50, 25, 0));
    EXPECT_DOUBLE_EQ(currentView().height, 62.5);

    ASSERT_EQ(acedCommand(RTSTR, L"ZOOM", RTSTR, L"2x", 0), RTNORM);
    EXPECT_DOUBLE_EQ(currentView().height, 31.25);
    ASSERT_EQ(acedCommand(RTSTR, L"ZOOM", RTSTR, L"P", 0), RTNORM);
    EXPECT_DOUBLE_EQ(currentView().height, 62.5);
    ASSERT_EQ(acedCommand(RTSTR, L"ZOOM", RTSTR, L"C", RTPOINT, p1, RTREAL, 10.0, 0), RTNORM);
    EXPECT_EQ(currentView().center, AcGePoint3d(10, 10, 0));
    EXPECT_DOUBLE_EQ(currentView().height, 10.0);

    answers({L"-PAN", L"0,0", L"5,-5"});
    ASSERT_TRUE(runCommandLoop().ok);
    EXPECT_EQ(currentView().center, AcGePoint3d(5, 15, 0));
    ASSERT_EQ(entityCount(), 1u);
}

// A drawing from another program may hold points at infinity, of no number
// or near the largest number: the view stays a finite centre and height.
TEST_F(HostCommands, ZoomKeepsTheViewDefinedWhateverTheDrawingHolds) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    addLine(-1e308, -1e308, 1e308, 1e308);
    addLine(nan, 0, inf, -inf);
    ASSERT_EQ(acedCommand(RTSTR, L"ZOOM", RTSTR, L"E", 0), RTNORM);
    const auto defined = [](const cadhost::ViewState& view) {
        return std::isfinite(view.center.x) && std::isfinite(view.center.y) && std::isfinite(view.height) &&
               view.height > 0.0 && std::isfinite(view.width());
    };
    EXPECT_TRUE(defined(currentView()));
    EXPECT_EQ(currentView().center, AcGePoint3d(0, 0, 0));
    ASSERT_EQ(acedCommand(RTSTR, L"ZOOM", RTSTR, L"0.000001x", 0), RTNORM);
    EXPECT_TRUE(defined(currentView()));
    resbuf size{};
    ASSERT_EQ(acedGetVar(L"VIEWSIZE", &size), RTNORM);
    EXPECT_TRUE(std::isfinite(size.resval.rreal));
}

// A host command run from code echoes its prompts, answers and messages
// ("1 found") unless CMDECHO is 0: then it says nothing at all, however it
// was run (acedCommand, acedCmd or LISP's command).
TEST_F(HostCommands, CodeAnswersEchoUnlessCmdechoIsOff) {
    const struct {
        const char* name;
        int (HostCommands::*run)();
        const char* echoed;  // part of what CMDECHO 1 shows
    } cases[] = {
        {"ZOOM by acedCommand", &HostCommands::zoomWindow, "<real time>: W\n"},
        {"ERASE by acedCommand", &HostCommands::eraseLastByCommand, "1 found"},
        {"ERASE by acedCmd", &HostCommands::eraseLastByCmd, "1 found"},
        {"ERASE by LISP", &HostCommands::eraseLastByLisp, "1 found"},
    };
    for (const int echo : {1, 0}) {
        resbuf value{};
        value.restype = RTSHORT;
        value.resval.rint = static_cast<short>(echo);
        acedSetVar(L"CMDECHO", &value);
        for (const auto& c : cases) {
            addLine(0, 0, 10, 10);
            out.clear();
            EXPECT_EQ((this->*c.run)(), RTNORM) << c.name;
            // The LISP line's own prompt and echo belong to the loop, not to the command.
            const std::string text = out.text();
            EXPECT_EQ(text.find(c.echoed) != std::string::npos, echo == 1) << c.name << "\n" << text;
            if (!echo && c.run != &HostCommands::eraseLastByLisp) {
                EXPECT_EQ(text, "") << c.name;
            }
        }
    }
    resbuf on{};
    on.restype = RTSHORT;
    on.resval.rint = 1;
    acedSetVar(L"CMDECHO", &on);
}

TEST_F(HostCommands, UnknownCommandFromCodeAnswersRtError) {
    EXPECT_EQ(acedCommand(RTSTR, L"NOSUCH", RTSTR, L"x", 0), RTERROR);
    EXPECT_NE(out.text().find("Unknown command \"NOSUCH\""), std::string::npos);
    resbuf* args = acutBuildList(RTSTR, L"REDRAW", 0);
    ads_point a = {0, 0, 0}, b = {1, 1, 0};
    acedGrDraw(a, b, 1, 0);
    EXPECT_EQ(acedCmd(args), RTNORM);
    EXPECT_TRUE(cadhost::temporaryVectors().empty());
    acutRelRb(args);
}

TEST_F(HostCommands, UcsTransforms) {
    cadhost::UcsState ucs;
    ucs.origin = AcGePoint3d(10, 0, 0);
    ucs.rotation = cadhost::kHalfPi;
    cadhost::setCurrentUcs(ucs);
    resbuf wcs{}, user{};
    wcs.restype = user.restype = RTSHORT;
    wcs.resval.rint = 0;
    user.resval.rint = 1;
    ads_point p = {1, 0, 0}, result;
    ASSERT_EQ(acedTrans(p, &user, &wcs, 0, result), RTNORM);
    EXPECT_NEAR(result[X], 10, 1e-12);
    EXPECT_NEAR(result[Y], 1, 1e-12);
    ASSERT_EQ(acedTrans(p, &user, &wcs, 1, result), RTNORM);
    EXPECT_NEAR(result[X], 0, 1e-12);
    ASSERT_EQ(acedTrans(result, &wcs, &user, 1, result), RTNORM);
    EXPECT_NEAR(result[X], 1, 1e-12);
    EXPECT_NEAR(cadhost::ucsAngleToWcs(0), cadhost::kHalfPi, 1e-12);
    answers({L"2,3"});
    ads_point picked;
    ASSERT_EQ(acedGetPoint(nullptr, L"P: ", picked), RTNORM);
    EXPECT_EQ(picked[X], 2);  // prompts answer in the UCS
    resbuf bad{};
    bad.restype = RTSHORT;
    bad.resval.rint = 7;
    EXPECT_EQ(acedTrans(p, &bad, &wcs, 0, result), RTERROR);
    cadhost::setCurrentUcs({});
}

TEST_F(HostCommands, LispReachesEntitiesByHandleAndLast) {
    AcDbObjectId first = addLine(0, 0, 1, 1);
    AcDbObjectId last = addLine(0, 0, 2, 2);
    wchar_t line[64], expected[64];
    std::swprintf(line, 64, L"(handent \"%llX\")", static_cast<unsigned long long>(first.handle().value()));
    std::swprintf(expected, 64, L"\n<Entity name: %llx>", static_cast<unsigned long long>(first.handle().value()));
    cadhost::runLine(line);
    EXPECT_EQ(out.text(), cadhost::wideToUtf8(expected));
    out.clear();
    cadhost::runLine(L"(entlast)");
    std::swprintf(expected, 64, L"\n<Entity name: %llx>", static_cast<unsigned long long>(last.handle().value()));
    EXPECT_EQ(out.text(), cadhost::wideToUtf8(expected));
    out.clear();
    cadhost::runLine(L"(handent \"FFFFF\")");
    EXPECT_EQ(out.text(), "\nnil");
}

}  // namespace

namespace {

TEST_F(HostCommands, UcsTurnsAndMovesAndPlanAlignsTheView) {
    using cadhost::currentUcs;
    using cadhost::kHalfPi;
    ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"_New", RTSTR, L"Z", RTANG, kHalfPi, RTNONE), RTNORM);
    EXPECT_NEAR(currentUcs().rotation, kHalfPi, 1e-12);
    ads_point origin = {10, 0, 0};
    ASSERT_EQ(acedCommand(RTSTR, L"UCS", RTPOINT, origin, RTNONE), RTNORM);  // typed in the turned UCS
    EXPECT_NEAR(currentUcs().origin.x, 0.0, 1e-12);
    EXPECT_NEAR(currentUcs().origin.y, 10.0, 1e-12);

    addLine(0, 0, 100, 50);
    ASSERT_EQ(acedCommand(RTSTR, L"_.PLAN", RTSTR, L"_Current", RTNONE), RTNORM);
    EXPECT_NEAR(currentView().twist, 3 * kHalfPi, 1e-12);
    EXPECT_EQ(currentView().center, AcGePoint3d(50, 25, 0));

    ASSERT_EQ(acedCommand(RTSTR, L"UCS", RTSTR, L"P", RTNONE), RTNORM);
    EXPECT_EQ(currentUcs().origin, AcGePoint3d::kOrigin);
    EXPECT_NEAR(currentUcs().rotation, kHalfPi, 1e-12);
    answers({L"UCS", L"", L"PLAN", L"W"});
    ASSERT_TRUE(runCommandLoop().ok);
    EXPECT_EQ(currentUcs().rotation, 0.0);
    EXPECT_EQ(currentView().twist, 0.0);
}

}  // namespace
