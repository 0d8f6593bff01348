// Running out of memory in a command or in a LISP expression cancels what ran
// out, as an error does, and the host goes on; a command typed at the prompt
// leaves the drawing as it was before it.

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbLine.h"
#include "AcEdCommandStack.h"
#include "AcEdLisp.h"
#include "DrawingFixture.h"
#include "FailingAllocation.h"

#include <memory>
#include <new>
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

class OutOfMemory : public cadhost::test::DrawingTest {
protected:
    OutOfMemory() {
        acedRegCmds->addCommand(L"TestCmds", L"EXHAUST", L"EXHAUST", ACRX_CMD_MODAL, exhaustingCommand);
        acedRegCmds->addCommand(L"TestCmds", L"BREAKS", L"BREAKS", ACRX_CMD_MODAL, breakingCommand);
        acedDefun(L"exhaust", 0);
        acedRegFunc(exhaustingFunction, 0);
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
    const struct {
        const wchar_t* expression;
        const char* printed;
    } kCases[] = {
        {L"(setq x 1 y \"global\")", "\n\"global\""},
        {L"(defun f (x / y) (setq y 2) (exhaust))", "\nF"},
        {L"(f 5)", "\n; error: out of memory"},
        {L"(list x y)", "\n(1 \"global\")"},
        {L"(defun deep (n) (if (> n 0) (deep (1- n)) (exhaust)))", "\nDEEP"},
        {L"(deep 200)", "\n; error: out of memory"},
        {L"(deep 200)", "\n; error: out of memory"},
        {L"(deep 200)", "\n; error: out of memory"},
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

// LISP's command runs commands on a thread of its own: one that runs out of
// memory there is cancelled, and the expression goes on.
TEST_F(OutOfMemory, ACommandRunFromLispIsCancelled) {
    answers({L"(command \"EXHAUST\") (setq after 1)"});
    const auto result = runCommandLoop();
    EXPECT_TRUE(result.ok) << cadhost::wideToUtf8(result.message);
    EXPECT_NE(out.text().find("\nout of memory: EXHAUST cancelled\nnil\n1"), std::string::npos) << out.text();
}

}  // namespace
