// Running out of memory in a command or in a LISP expression cancels what ran
// out, as an error does, and the host goes on; a command typed at the prompt
// leaves the drawing as it was before it.

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbLine.h"
#include "AcDbUndo.h"
#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdLisp.h"
#include "AcEdPrompts.h"
#include "AcEdSysVars.h"
#include "AdsCodes.h"
#include "DrawingFixture.h"
#include "CommandFaults.h"
#include "DxfFile.h"
#include "FailingAllocation.h"
#include "HostFaults.h"
#include "ScratchFolder.h"
#include "TextFile.h"

#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>

namespace {

using cadhost::editorInput;
using cadhost::runCommandLoop;
using cadhost::runLine;

// EXHAUST: draws a line, then runs out of memory, as a plug-in's command may half-way.
void exhaustingCommand() {
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, acdbCurDwg()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return;
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, line.get()) == Acad::eOk) line.release()->close();
    space->close();
    throw std::bad_alloc();
}

// BREAKS: draws a line, then fails with an error of its own.
void breakingCommand() {
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, acdbCurDwg()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return;
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, line.get()) == Acad::eOk) line.release();
    // The line and the space are left open, as code that throws leaves them.
    throw std::runtime_error("the plug-in broke");
}

// (exhaust): a plug-in's LISP function that runs out of memory.
int exhaustingFunction() { throw std::bad_alloc(); }

// What the plug-in of (hoards) keeps between calls.
std::vector<std::unique_ptr<char[]>>& hoard() {
    static std::vector<std::unique_ptr<char[]>> kept;
    return kept;
}

// A line across the drawing, as a command makes it.
void drawLine(double y) {
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, acdbCurDwg()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return;
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0));
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, line.get()) == Acad::eOk) line.release()->close();
    space->close();
}

// (drawexhaust): a plug-in's LISP function (as the package's commands are
// started) that draws, then runs out of memory.
int drawingExhaustingFunction() {
    drawLine(7);
    throw std::bad_alloc();
}

// RUNS: a plug-in's command that runs host commands from code, one of which
// fails, then asks for a point (which must take no script line) and draws.
void runningCommand() {
    acedCommand(RTSTR, L"LINE", RTSTR, L"0,5", RTSTR, L"5,5", RTSTR, L"", RTNONE);
    acedCommand(RTSTR, L"EXHAUST", RTNONE);
    ads_point p;
    if (acedGetPoint(nullptr, L"\nNext point: ", p) == RTNORM) drawLine(p[1]);
}

// ZOOMS: a plug-in's command that zooms in and sets a variable of the
// drawing, then runs out of memory.
void zoomingCommand() {
    acedCommand(RTSTR, L"ZOOM", RTSTR, L"W", RTSTR, L"100,100", RTSTR, L"130,120", RTNONE);
    resbuf size{};
    size.restype = RTREAL;
    size.resval.rreal = 7.5;
    acedSetVar(L"TEXTSIZE", &size);
    throw std::bad_alloc();
}

// SENDS: a plug-in's command that sends the failing command to the document.
void sendingCommand() { cadhost::editorInput().sendString(L"EXHAUST"); }

// AGAIN: one line per run, at the height of the point given, as "DmEdit"
// makes one edit per run: each run queues the next (sends it to the
// document), and Enter ends the series. The run numbered failingRun() runs
// out of memory on its way and answers it in its own words, as a plug-in may.
// With groupsItsRuns(), as "bzlspg" does, the series is one undo group: its
// first run opens it, the run that ends the series closes it.
struct AgainSeries {
    std::size_t runs = 0;
    std::size_t failingRun = 0;
    bool groupsItsRuns = false;
    bool open = false;
};
AgainSeries& again() {
    static AgainSeries series;
    return series;
}

void againCommand() {
    AgainSeries& series = again();
    if (series.groupsItsRuns && !series.open) {
        acedCommand(RTSTR, L"UNDO", RTSTR, L"BE", RTNONE);
        series.open = true;
    }
    ads_point p;
    if (acedGetPoint(nullptr, L"\nHeight: ", p) != RTNORM) {
        if (series.open) acedCommand(RTSTR, L"UNDO", RTSTR, L"E", RTNONE);
        series.open = false;
        return;
    }
    if (++series.runs == series.failingRun) {
        try {
            const cadhost::test::FailingAllocation failing(1);
            hoard().push_back(std::make_unique<char[]>(64));
        } catch (const std::bad_alloc&) {
            acutPrintf(L"\nNot kept: the line is drawn all the same.");
        }
    }
    drawLine(p[1]);
    editorInput().sendString(L"AGAIN ");
}

// (readsandasks): a plug-in's LISP function that answers every failure in
// its own words and goes on, as the package's commands do: it draws a line,
// reads a library drawing and a settings file (found in a folder whose name
// it spells in another case), asks for a point and draws a second line there.
int readingAndAskingFunction() {
    drawLine(7);
    AcDbDatabase library(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    if (library.readDwgFile(L"" VEMK_TEST_DATA "/tests/fixtures/entity_kinds.dxf") != Acad::eOk)
        acutPrintf(L"\nThe library drawing cannot be used.");
    std::vector<std::wstring> lines;
    if (!cadhost::readTextLines(VEMK_TEST_DATA "/TESTS/fixtures/entity_kinds.dxf", lines))
        acutPrintf(L"\nNo settings: the defaults are used.");
    ads_point p;
    if (acedGetPoint(nullptr, L"\nNext point: ", p) == RTNORM) drawLine(p[1]);
    return acedRetVoid();
}

// (hoards): a plug-in's LISP function that keeps what it reads until memory
// runs out under the test's cap, to the last byte, says so in its own words
// and goes on, keeping it.
int hoardingFunction() {
    drawLine(7);
    try {
        while (const std::size_t room = cadhost::test::allocationRoom())
            hoard().push_back(std::make_unique<char[]>(std::min<std::size_t>(room, 4096)));
        hoard().push_back(std::make_unique<char[]>(1));
    } catch (const std::bad_alloc&) {
        acutPrintf(L"\nNot all of it could be kept.");
    }
    ads_point p;
    if (acedGetPoint(nullptr, L"\nNext point: ", p) == RTNORM) drawLine(p[1]);
    return acedRetVoid();
}

class OutOfMemory : public cadhost::test::DrawingTest {
protected:
    OutOfMemory() {
        acedRegCmds->addCommand(L"TestCmds", L"EXHAUST", L"EXHAUST", ACRX_CMD_MODAL, exhaustingCommand);
        acedRegCmds->addCommand(L"TestCmds", L"BREAKS", L"BREAKS", ACRX_CMD_MODAL, breakingCommand);
        acedRegCmds->addCommand(L"TestCmds", L"RUNS", L"RUNS", ACRX_CMD_MODAL, runningCommand);
        acedRegCmds->addCommand(L"TestCmds", L"SENDS", L"SENDS", ACRX_CMD_MODAL, sendingCommand);
        acedRegCmds->addCommand(L"TestCmds", L"ZOOMS", L"ZOOMS", ACRX_CMD_MODAL, zoomingCommand);
        acedRegCmds->addCommand(L"TestCmds", L"AGAIN", L"AGAIN", ACRX_CMD_MODAL, againCommand);
        acedDefun(L"exhaust", 0);
        acedRegFunc(exhaustingFunction, 0);
        acedDefun(L"drawexhaust", 1);
        acedRegFunc(drawingExhaustingFunction, 1);
        acedDefun(L"readsandasks", 2);
        acedRegFunc(readingAndAskingFunction, 2);
        acedDefun(L"hoards", 3);
        acedRegFunc(hoardingFunction, 3);
    }

    // A new drawing in place of the fixture's.
    AcDbDatabase* freshDrawing() {
        cadhost::documentClosed(db.get());
        db = std::make_unique<AcDbDatabase>();
        cadhost::setCurrentDocument(db.get());
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        acedDefun(L"readsandasks", 2);
        return db.get();
    }
    ~OutOfMemory() override {
        acedRegCmds->removeGroup(L"TestCmds");
        cadhost::forgetApp(nullptr);
    }
};

// The line LINE drew stays; the one the command drew goes with it, and the
// script stops at its line, as at a save that failed. A command that fails
// with any other error is cancelled and undone the same way, the error named.
// What it left open is closed, and the drawing goes on.
TEST_F(OutOfMemory, ACommandIsCancelledAndWhatItChangedUndone) {
    const struct {
        const wchar_t* command;
        const char* said;
    } kCases[] = {
        {L"EXHAUST", "out of memory: EXHAUST cancelled and what it changed undone"},
        {L"BREAKS", "error: the plug-in broke: BREAKS cancelled and what it changed undone"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.said);
        const std::size_t before = entityCount();
        editorInput().clear();
        answers({L"LINE", L"0,0", L"5,5", L"", c.command, L"REDRAW"});
        const auto result = runCommandLoop();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, L"script line 5 \"" + std::wstring(c.command) + L"\": " + cadhost::utf8ToWide(c.said));
        EXPECT_NE(out.text().find("\nCommand: " + cadhost::wideToUtf8(c.command) + "\n" + c.said), std::string::npos)
            << out.text();
        EXPECT_EQ(entityCount(), before + 1);
        EXPECT_TRUE(editorInput().hasPending());
        EXPECT_EQ(cadhost::closeObjectsLeftOpen(db.get()), 0u);
        editorInput().clear();
        answers({L"LINE", L"1,1", L"2,2", L""});
        EXPECT_TRUE(runCommandLoop().ok);
        EXPECT_EQ(entityCount(), before + 2);
    }
}

// An expression that runs out of memory is an error: the function's
// parameters and locals get their global values back, and nesting counts
// from where it was (a failure deep in calls, three times, leaves room for
// the deepest calls there may be).
TEST_F(OutOfMemory, LispSaysSoAndGoesOn) {
    // The plug-in's function is a command that failed: its line is cancelled.
    const char* const kExhausted = "\n; error: out of memory\nout of memory: EXHAUST cancelled and what it changed undone";
    const struct {
        const wchar_t* expression;
        const char* printed;
    } kCases[] = {
        {L"(setq x 1 y \"global\")", "\n\"global\""},
        {L"(defun f (x / y) (setq y 2) (exhaust))", "\nF"},
        {L"(f 5)", kExhausted},
        {L"(list x y)", "\n(1 \"global\")"},
        {L"(defun deep (n) (if (> n 0) (deep (1- n)) (exhaust)))", "\nDEEP"},
        {L"(deep 200)", kExhausted},
        {L"(deep 200)", kExhausted},
        {L"(deep 200)", kExhausted},
        {L"(progn (defun down (n) (if (> n 0) (down (1- n)) 0)) (down 500))", "\n0"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.expression));
        out.clear();
        runLine(c.expression);
        EXPECT_EQ(out.text(), c.printed);
    }
}

// Memory running out at any step of an expression, reading it and printing
// its value included, is the same error, as often as it happens; the next
// expression runs.
TEST_F(OutOfMemory, AtAnyStepOfAnExpressionLispSaysSoAndGoesOn) {
    runLine(L"(setq l (list \"a text too long to be kept in place\" 1 2.5 (list 3 4)))");
    const std::string printed = "\n(0 \"a text too long to be kept in place\" 1 2.5 (3 4))";
    for (std::size_t n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        out.clear();
        bool failed = false;
        {
            const cadhost::test::FailingAllocation failing(n);
            runLine(L"(cons 0 l)");
            failed = failing.fired();
        }
        if (!failed) {
            EXPECT_EQ(out.text(), printed);
            break;
        }
        // Where it was caught on the way (the name of the undo step), the
        // value stands; one cut short as it is printed leaves no more than its
        // line break.
        if (out.text() != printed) {
            const std::string said = out.text();
            const std::size_t text = said.find_first_not_of('\n');
            EXPECT_GE(text, 1u) << said;
            EXPECT_EQ(said.substr(text == std::string::npos ? said.size() : text), "; error: out of memory") << said;
        }
        out.clear();
        runLine(L"(length l)");
        EXPECT_EQ(out.text(), "\n4");
        if (HasFailure()) return;
    }
}

// However a command is started (typed, from LISP's command, as a plug-in's
// LISP function, by a plug-in's command from code or by a string it sends to
// the document), a failure in it cancels the line that started it: all the
// line changed is undone (the drawing saves as before it), nothing more is
// read for it and the script stops there.
TEST_F(OutOfMemory, HoweverACommandIsStartedItsFailureTakesItsLineBack) {
    const struct {
        const char* way;
        std::vector<std::wstring> prelude;  // run first, as it was
        std::vector<std::wstring> lines;
        std::size_t failingLine;  // of lines, from 1
        const char* said;
    } kWays[] = {
        {"typed", {}, {L"EXHAUST"}, 1, "out of memory: EXHAUST cancelled and what it changed undone"},
        {"from LISP's command", {}, {L"(command \"LINE\" \"0,5\" \"5,5\" \"\") (command \"EXHAUST\") (setq after 1)"}, 1,
         "out of memory: EXHAUST cancelled and what it changed undone"},
        {"a plug-in's LISP function", {}, {L"(setq before 1) (drawexhaust) (setq after 1)"}, 1,
         "out of memory: DRAWEXHAUST cancelled and what it changed undone"},
        {"a plug-in's command from code", {}, {L"RUNS", L"3,3"}, 1, "out of memory: RUNS cancelled and what it changed undone"},
        {"a command defined in LISP", {L"(defun C:VIALISP () (command \"LINE\" \"0,5\" \"5,5\" \"\") (command \"EXHAUST\"))"},
         {L"VIALISP"}, 1, "out of memory: VIALISP cancelled and what it changed undone"},
        {"sent to the document", {}, {L"SENDS"}, 1, "out of memory: EXHAUST cancelled and what it changed undone"},
        {"after zooming and setting a variable", {}, {L"ZOOMS"}, 1,
         "out of memory: ZOOMS cancelled and what it changed undone"},
    };
    ScratchFolder scratch;
    const auto saved = [&] {
        EXPECT_EQ(cadhost::writeDxfFile(db.get(), scratch.path() + "saved.dxf"), Acad::eOk);
        return withHandlesInOrder(scratch.contentOf("saved.dxf"));
    };
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.way);
        std::vector<std::wstring> first = way.prelude;
        for (const wchar_t* line : {L"LINE", L"0,0", L"5,0", L""}) first.emplace_back(line);
        editorInput().clear();
        answers(first);
        ASSERT_TRUE(runCommandLoop().ok) << out.text();
        const std::size_t count = entityCount();
        const std::string before = saved();

        std::vector<std::wstring> script = way.lines;
        for (const wchar_t* line : {L"CIRCLE", L"1,1", L"1"}) script.emplace_back(line);
        editorInput().clear();
        answers(script);
        const auto result = runCommandLoop();
        EXPECT_FALSE(result.ok);
        if (way.failingLine > 0) {
            EXPECT_EQ(result.message, L"script line " + std::to_wstring(way.failingLine) + L" \"" +
                                          way.lines[way.failingLine - 1] + L"\": " + cadhost::utf8ToWide(way.said));
        }
        EXPECT_NE(out.text().find(way.said), std::string::npos) << out.text();
        EXPECT_EQ(entityCount(), count);
        EXPECT_TRUE(saved() == before);
        EXPECT_TRUE(editorInput().hasPending()) << "the lines after it were read";
        EXPECT_EQ(cadhost::closeObjectsLeftOpen(db.get()), 0u);
        cadhost::LispValue after;
        EXPECT_EQ(cadhost::evaluateLisp(L"after", after), RTNORM);
        EXPECT_TRUE(after.isNil()) << "the expression went on after the failure";
        runLine(L"(setq after nil)");

        // The next line runs as ever.
        editorInput().clear();
        answers({L"LINE", L"1,1", L"2,2", L""});
        EXPECT_TRUE(runCommandLoop().ok) << out.text();
        EXPECT_EQ(entityCount(), count + 1);
        if (HasFailure()) return;
    }
}

// The host's failures inside a function that answers them in its own words
// and goes on (a drawing it cannot read, a file it does not find, an object
// it cannot add): recorded where the host met them, they cancel the command
// whole, however it was started, and its answers are never read as commands.
TEST_F(OutOfMemory, AFailureTheCommandAnswersItselfStillCancelsIt) {
    ScratchFolder scratch;
    const struct {
        const char* what;
        ArmHostFault fault;
        std::uint64_t handles;  // left in the drawing, or all of them
        const wchar_t* why;
    } kFaults[] = {
        {"memory running out as a drawing is read", failingDrawingRead(L"entity_kinds"), ~std::uint64_t(0),
         L"out of memory"},
        {"a folder that cannot be listed for want of memory", failingFolderListing(), ~std::uint64_t(0),
         L"out of memory"},
        {"the one handle left taken", inTheDrawing(), 1, L"no handle left for a new object"},
    };
    for (const auto& fault : kFaults) {
        SCOPED_TRACE(fault.what);
        expectHostFaultsCancelTheCommand(
            [&] {
                AcDbDatabase* fresh = freshDrawing();
                if (fault.handles != ~std::uint64_t(0)) leaveHandles(fresh, fault.handles);
                return fresh;
            },
            L"readsandasks", {L"3,3"}, fault.why, fault.fault, scratch.path() + "saved.dxf");
        if (HasFailure()) return;
    }
}

// A command that queues its own next run (as "DmEdit" and "bzlspg" do) and
// fails in one, whatever it made of the failure, is cancelled with the run
// it queued: a script stops at the line that started the series (the runs
// it queued have no line of their own), and at a terminal the lines typed
// next are commands again, never the answers of a run nobody asked for.
// The runs before the one that failed stay; where the series is one undo
// group, the run that failed is taken back all the same, and the group ends.
TEST_F(OutOfMemory, ACommandThatFailedRunsNothingItQueued) {
    const struct {
        const char* what;
        bool memory;  // else the drawing's handles run out
        std::size_t failingRun;
        bool typed;
        bool grouped = false;
    } kCases[] = {
        {"memory, its first run, a script", true, 1, false},
        {"memory, its second run, a script", true, 2, false},
        {"memory, its first run, a terminal", true, 1, true},
        {"memory, its second run, a terminal", true, 2, true},
        {"no handle, its first run, a script", false, 1, false},
        {"no handle, its second run, a script", false, 2, false},
        {"no handle, its first run, a terminal", false, 1, true},
        {"no handle, its second run, a terminal", false, 2, true},
        {"one group, memory, its second run, a terminal", true, 2, true, true},
        {"one group, no handle, its second run, a script", false, 2, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        AcDbDatabase* drawing = freshDrawing();
        // Enough for the runs before the one that fails.
        if (!c.memory) leaveHandles(drawing, c.failingRun - 1);
        runLine(L"(setq after nil)");
        again() = AgainSeries{0, c.memory ? c.failingRun : 0, c.grouped, false};
        const std::size_t count = entityCount();
        std::vector<std::wstring> lines{L"AGAIN", L"0,1"};
        if (c.failingRun == 2) lines.emplace_back(L"0,2");
        lines.emplace_back(L"(setq after 1)");
        editorInput().clear();
        std::istringstream keyboard;
        if (c.typed) {
            for (const std::wstring& line : lines) keyboard.str(keyboard.str() + cadhost::wideToUtf8(line) + "\n");
            editorInput().setKeyboard(&keyboard, true);
        } else {
            answers(lines);
        }
        out.clear();
        const auto result = runCommandLoop();
        editorInput().setKeyboard(nullptr);
        const std::wstring said = std::wstring(c.memory ? L"out of memory" : L"no handle left for a new object") +
                                  L": AGAIN cancelled and what it changed undone";
        EXPECT_NE(out.text().find(cadhost::wideToUtf8(said)), std::string::npos) << out.text();
        EXPECT_EQ(again().runs, c.failingRun) << out.text();
        EXPECT_EQ(entityCount(), count + c.failingRun - 1);
        EXPECT_EQ(editorInput().sentWaiting(), 0u);
        EXPECT_FALSE(drawing->undoJournal().inGroup());
        cadhost::LispValue after;
        EXPECT_EQ(cadhost::evaluateLisp(L"after", after), RTNORM);
        if (c.typed) {
            EXPECT_TRUE(result.ok) << cadhost::wideToUtf8(result.message);
            EXPECT_FALSE(after.isNil()) << "the line typed after it was no command: " << out.text();
        } else {
            EXPECT_EQ(result.message, L"script line 1 \"AGAIN\": " + said);
            EXPECT_TRUE(after.isNil()) << "the script went on";
        }
        if (c.grouped) {
            // One U takes back the runs before it (after the line typed since, a step of its own).
            editorInput().clear();
            answers(c.typed ? std::vector<std::wstring>{L"U", L"U"} : std::vector<std::wstring>{L"U"});
            EXPECT_TRUE(runCommandLoop().ok) << out.text();
            EXPECT_EQ(entityCount(), count);
        }
    }
}

// LISP's command without a thread to run the command on (its stack is
// memory the run lacks) has failed, as a command that ran out of memory
// has; one naming no command stops a script as a line naming none does.
// Neither goes on with the expression, nor the script after it.
TEST_F(OutOfMemory, LispsCommandThatCannotRunTheCommandStopsTheScript) {
    const std::wstring draws = L"(command \"LINE\" \"0,0\" \"5,5\" \"\") (setq after 1)";
    const std::wstring misspelt = L"(command \"CIRCL\" \"0,0\" \"5\") (setq after 1)";
    const struct {
        const char* what;
        const std::wstring& line;
        bool noThread;
        std::wstring stopped;
        const char* said;
    } kCases[] = {
        {"no thread", draws, true, L"no thread to run the command on: LINE cancelled and what it changed undone",
         "command: no thread to run the command on."},
        {"no such command", misspelt, false, L"not a command or a defined function", "Unknown command \"CIRCL\""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        runLine(L"(setq after nil)");
        const std::size_t count = entityCount();
        editorInput().clear();
        answers({c.line, L"CIRCLE", L"1,1", L"1"});
        out.clear();
        cadhost::LoopResult result;
        {
            const cadhost::test::FailingSystemCall failing(cadhost::test::SystemCall::kThreadStart, c.noThread ? 1 : 0);
            result = runCommandLoop();
            EXPECT_EQ(failing.fired(), c.noThread);
        }
        EXPECT_EQ(result.message, L"script line 1 \"" + c.line + L"\": " + c.stopped);
        EXPECT_NE(out.text().find(c.said), std::string::npos) << out.text();
        EXPECT_EQ(entityCount(), count);
        cadhost::LispValue after;
        EXPECT_EQ(cadhost::evaluateLisp(L"after", after), RTNORM);
        EXPECT_TRUE(after.isNil()) << "the expression went on";
    }
}

// At the very edge of memory, the command having kept all it could take, the
// line that started it still stops the script, and the command is named.
TEST_F(OutOfMemory, AtTheEdgeOfMemoryTheLineAndItsCommandAreNamed) {
    hoard().reserve(1 << 20);
    for (const std::size_t cap : {std::size_t{64} << 10, std::size_t{1} << 20}) {
        SCOPED_TRACE("cap " + std::to_string(cap));
        const std::size_t count = entityCount();
        // A line first, as before any: the host sets its memory aside there.
        editorInput().clear();
        answers({L"(setq after nil)"});
        ASSERT_TRUE(runCommandLoop().ok);
        editorInput().clear();
        answers({L"(hoards)", L"3,3", L"(setq after 1)"});
        cadhost::LoopResult result;
        {
            cadhost::test::capAllocations(cap);
            result = runCommandLoop();
            cadhost::test::capAllocations(0);
        }
        hoard().clear();
        EXPECT_EQ(result.message,
                  L"script line 1 \"(hoards)\": out of memory: HOARDS cancelled and what it changed undone");
        EXPECT_EQ(entityCount(), count);
        EXPECT_TRUE(editorInput().hasPending());
    }
}

// A command any of whose new objects was refused for want of a handle has
// failed as one that ran out of memory has, whether it could add the others
// or none; it is named as it was started, from LISP too.
TEST_F(OutOfMemory, ACommandThatCouldNotAddAllItWasToAddFails) {
    const struct {
        const char* what;
        std::uint64_t handlesLeft;
        std::vector<std::wstring> lines;
        const wchar_t* stopped;  // the message, or null for a run that goes on
    } kCases[] = {
        {"no handle left", 0, {L"CIRCLE", L"1,1", L"1"},
         L"script line 1 \"CIRCLE\": no handle left for a new object: CIRCLE cancelled and what it changed undone"},
        {"no handle left, from LISP", 0, {L"(command \"CIRCLE\" \"1,1\" \"1\")"},
         L"script line 1 \"(command \"CIRCLE\" \"1,1\" \"1\")\": no handle left for a new object: CIRCLE cancelled and what it changed undone"},
        {"one of two segments", 1, {L"LINE", L"0,0", L"1,0", L"2,0", L""},
         L"script line 1 \"LINE\": no handle left for a new object: LINE cancelled and what it changed undone"},
        {"handles enough", 5, {L"CIRCLE", L"1,1", L"1"}, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        leaveHandles(freshDrawing(), c.handlesLeft);
        const std::size_t count = entityCount();
        editorInput().clear();
        answers(c.lines);
        out.clear();
        const auto result = runCommandLoop();
        if (!c.stopped) {
            EXPECT_TRUE(result.ok) << out.text();
            EXPECT_GT(entityCount(), count);
            continue;
        }
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.stopped);
        EXPECT_EQ(entityCount(), count);
    }
}

}  // namespace
