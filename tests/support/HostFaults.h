#pragma once
// Failures the host meets on behalf of a command, on cue, for commands that
// answer a failure in their own words (a library drawing "not usable", a
// setting taken as missing, "未知原因" after an object it could not add):
// memory running out while a drawing file is read, a folder that cannot be
// listed for want of memory as a file is looked for, handles used up. And
// the ways a user starts a plug-in's LISP function, each run under each
// such failure: the command is cancelled whole, however it was started and
// whatever it made of the failure.
//
// A test executable that uses it adds FailingAllocation.cpp and
// FailingSystemCalls.cpp to its sources.

#include "CommandFaults.h"
#include "FailingAllocation.h"
#include "FailingSystemCalls.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbPoint.h"
#include "AcDbUndo.h"
#include "AdsCodes.h"
#include "CommandLineOutput.h"
#include "DxfFile.h"
#include "Editor.h"
#include "InputSource.h"
#include "LispValue.h"
#include "NoCase.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A failure armed for one run; whether it came.
class HostFault {
public:
    virtual ~HostFault() = default;
    virtual bool fired() const = 0;
};
// Arms the failure for the nth time the host meets its occasion in the run
// on db; null when there is no nth time to try (a failure that is no count).
using ArmHostFault = std::function<std::unique_ptr<HostFault>(AcDbDatabase* db, std::size_t n)>;

namespace hostfaults {

// The nth allocation of reading a drawing file whose path holds `part`
// (a library drawing a command reads); the reading is the host's, which
// answers running out of memory as a drawing it could not read.
class FailingDrawingRead : public HostFault {
public:
    FailingDrawingRead(std::wstring part, std::size_t n) {
        state() = {std::move(part), n, false};
        cadhost::setDrawingFileIo(read, write);
    }
    ~FailingDrawingRead() override {
        cadhost::setDrawingFileIo(read, write);
        state() = {};
    }
    bool fired() const override { return state().fired; }

private:
    struct State {
        std::wstring part;
        std::size_t n = 0;
        bool fired = false;
    };
    static State& state() {
        static State armed;
        return armed;
    }
    static Acad::ErrorStatus read(AcDbDatabase* db, const ACHAR* name, cadhost::DrawingRead how) {
        State& armed = state();
        if (armed.n == 0 || !name || std::wstring(name).find(armed.part) == std::wstring::npos)
            return cadhost::readDxfFile(db, name, how);
        const cadhost::test::FailingAllocation failing(armed.n);
        armed.n = 0;  // the first such read only
        try {
            const Acad::ErrorStatus es = cadhost::readDxfFile(db, name, how);
            armed.fired = failing.fired();
            return es;
        } catch (...) {
            armed.fired = failing.fired();
            throw;
        }
    }
    static Acad::ErrorStatus write(AcDbDatabase* db, const ACHAR* name) { return cadhost::writeDxfFile(db, name); }
};

class FolderListing : public HostFault {
public:
    explicit FolderListing(std::size_t n) : mFailing(cadhost::test::SystemCall::kFolderListing, n) {}
    bool fired() const override { return mFailing.fired(); }

private:
    cadhost::test::FailingSystemCall mFailing;
};

// The nth allocation once the command appends its first object of a kind
// (a sheet's polyline): memory running out as the host takes it for what the
// command draws, its pools' blocks and slabs, vertex lists, texts.
class FailingAllocationOnceDrawing : public HostFault, public AcDbDatabaseReactor {
public:
    FailingAllocationOnceDrawing(AcDbDatabase* db, AcRxClass* kind, std::size_t n) : mDb(db), mKind(kind), mN(n) {
        mDb->addReactor(this);
    }
    ~FailingAllocationOnceDrawing() override {
        cadhost::test::failAllocation(0);
        mDb->removeReactor(this);
    }
    bool fired() const override { return mArmed && cadhost::test::allocationFailed(); }
    void objectAppended(const AcDbDatabase*, const AcDbObject* object) override {
        if (mArmed || !object->isKindOf(mKind)) return;
        mArmed = true;
        cadhost::test::failAllocation(mN);
    }

private:
    AcDbDatabase* mDb;
    AcRxClass* mKind;
    std::size_t mN;
    bool mArmed = false;
};

class InTheDrawing : public HostFault {
public:
    bool fired() const override { return true; }
};

}  // namespace hostfaults

inline ArmHostFault failingDrawingRead(std::wstring part) {
    return [part](AcDbDatabase*, std::size_t n) { return std::make_unique<hostfaults::FailingDrawingRead>(part, n); };
}

inline ArmHostFault failingFolderListing() {
    return [](AcDbDatabase*, std::size_t n) { return std::make_unique<hostfaults::FolderListing>(n); };
}

inline ArmHostFault failingAllocationOnceDrawing(AcRxClass* kind) {
    return [kind](AcDbDatabase* db, std::size_t n) {
        return std::make_unique<hostfaults::FailingAllocationOnceDrawing>(db, kind, n);
    };
}

// A failure the drawing fresh() makes holds already (its handles used up):
// one run.
inline ArmHostFault inTheDrawing() {
    return [](AcDbDatabase*, std::size_t n) -> std::unique_ptr<HostFault> {
        if (n > 1) return nullptr;
        return std::make_unique<hostfaults::InTheDrawing>();
    };
}

// Leaves `count` handles no object has yet in db.
inline void leaveHandles(AcDbDatabase* db, std::uint64_t count) {
    constexpr std::uint64_t kLast = ~std::uint64_t(0);
    ASSERT_EQ(db->setHandseed(AcDbHandle::fromValue(kLast - (count ? count - 1 : 0))), Acad::eOk);
    if (count > 0) return;
    // The last handle taken by an object of no command's.
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
    ASSERT_EQ(space.openStatus(), Acad::eOk);
    auto point = std::make_unique<AcDbPoint>(AcGePoint3d(-1e4, -1e4, 0));
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, point.get()), Acad::eOk);
    point.release()->close();
}

// How a user starts a plug-in's LISP function, as the manual starts the
// package's commands: a script line, inside an expression, as the body of a
// command defined in LISP (typed, or run by LISP's command), or typed at a
// terminal, where the session goes on.
struct CommandStart {
    const char* way;
    std::vector<std::wstring> prelude;  // run first, as it was
    std::wstring line;
    std::wstring named;  // what the failure names
    bool typed = false;
};

inline std::vector<CommandStart> waysToStart(const std::wstring& function, const std::wstring& arguments = L"") {
    const std::wstring call = L"(" + function + (arguments.empty() ? L"" : L" " + arguments) + L")";
    const std::wstring name = cadhost::upperCase(function);
    const std::wstring defined = L"(defun C:ZZ () " + call + L")";
    return {
        {"a script line", {}, call, name},
        {"inside an expression", {}, L"(progn " + call + L" (setq inside 1))", name},
        {"a command defined in LISP", {defined}, L"ZZ", L"ZZ"},
        {"that command run by LISP's command", {defined}, L"(command \"ZZ\")", L"ZZ"},
        {"typed at a terminal", {}, call, name, true},
    };
}

// Runs the function (with its arguments), started each way, with its
// answers, on the drawing fresh() makes anew each time, under the failure arm
// gives for each n in turn (1 to 4, then doubling) up to the first the command outlives.
// A run the failure struck says "WHY: NAME cancelled and what it changed
// undone" and leaves the drawing as a save before it wrote it; a script
// stops at the command's line and reads none after it; a terminal goes on.
// The save after it is made. savePath is a scratch file.
inline void expectHostFaultsCancelTheCommand(const std::function<AcDbDatabase*()>& fresh, const std::wstring& function,
                                             const std::vector<std::wstring>& answers, const std::wstring& why,
                                             const ArmHostFault& arm, const std::string& savePath,
                                             const std::wstring& arguments = L"") {
    for (const CommandStart& start : waysToStart(function, arguments)) {
        SCOPED_TRACE(start.way);
        bool reached = false;
        for (std::size_t n = 1;; n = n < 4 ? n + 1 : 2 * n) {
            SCOPED_TRACE("n = " + std::to_string(n));
            AcDbDatabase* db = fresh();
            std::vector<std::wstring> prelude{L"(setq after nil inside nil)"};
            prelude.insert(prelude.end(), start.prelude.begin(), start.prelude.end());
            cadhost::editorInput().clear();
            cadhost::editorInput().setScript(prelude);
            ASSERT_TRUE(cadhost::runCommandLoop().ok);
            std::vector<std::wstring> lines{start.line};
            lines.insert(lines.end(), answers.begin(), answers.end());
            lines.emplace_back(L"(setq after 1)");
            cadhost::editorInput().clear();
            std::istringstream typed;
            if (start.typed) {
                for (const std::wstring& line : lines) typed.str(typed.str() + cadhost::wideToUtf8(line) + "\n");
                cadhost::editorInput().setKeyboard(&typed, true);
            } else {
                cadhost::editorInput().setScript(lines);
            }
            const std::string before = savedDrawing(db, savePath);
            cadhost::CapturedOutput output;
            cadhost::LoopResult result;
            bool struck = false;
            {
                const std::unique_ptr<HostFault> fault = arm(db, n);
                if (!fault) break;
                result = cadhost::runCommandLoop();
                struck = fault->fired();
            }
            if (!struck) {
                EXPECT_TRUE(result.ok) << cadhost::wideToUtf8(result.message);
                break;
            }
            reached = true;
            const std::wstring said = why + L": " + start.named + L" cancelled and what it changed undone";
            if (start.typed) {
                EXPECT_TRUE(result.ok) << cadhost::wideToUtf8(result.message);
                EXPECT_NE(output.text().find(cadhost::wideToUtf8(said)), std::string::npos) << output.text();
            } else {
                EXPECT_EQ(result.message, L"script line 1 \"" + start.line + L"\": " + said) << output.text();
                EXPECT_TRUE(cadhost::editorInput().hasPending()) << "the lines after the command ran";
                for (const wchar_t* variable : {L"after", L"inside"}) {
                    cadhost::LispValue value;
                    EXPECT_EQ(cadhost::evaluateLisp(variable, value), RTNORM);
                    EXPECT_TRUE(value.isNil()) << cadhost::wideToUtf8(variable) << ": the expression went on";
                }
            }
            expectSameSave(before, savedDrawing(db, savePath));
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_TRUE(reached) << "the command meets no such failure";
    }
}

// A command that queues its own next run when a run is done, as "DmEdit" and
// "bzlspg" do (sendStringToExecute), started by the line `start` and
// answered run by run (runs: the answers of each), the failure struck in its
// run `failingRun` (from 1): that run is cancelled with the run it queued,
// and says `said` ("WHY: NAME cancelled and what it changed undone"). A
// script stops at the line that started the command and reads no line after
// it; at a terminal the line typed next is a command again ((setq after 1)
// runs), never the answer of a run nobody asked for, and an undo group the
// runs share ends with the one that failed. The drawing fresh()
// makes holds the failure, or arm(db, n) arms it for each n in turn (1 to 4,
// then doubling) up to the first the command outlives.
inline void expectAFailedRunQueuesNothing(const std::function<AcDbDatabase*()>& fresh, const std::wstring& start,
                                          const std::vector<std::vector<std::wstring>>& runs, std::size_t failingRun,
                                          const std::wstring& said, const ArmHostFault& arm) {
    std::vector<std::wstring> lines{start};
    for (std::size_t run = 0; run < failingRun; ++run) lines.insert(lines.end(), runs[run].begin(), runs[run].end());
    lines.emplace_back(L"(setq after 1)");
    bool reached = false;
    for (std::size_t n = 1;; n = n < 4 ? n + 1 : 2 * n) {
        SCOPED_TRACE("n = " + std::to_string(n));
        bool struck = true;
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(typed ? "typed at a terminal" : "a script");
            AcDbDatabase* db = fresh();
            cadhost::editorInput().clear();
            cadhost::editorInput().setScript({L"(setq after nil)"});
            ASSERT_TRUE(cadhost::runCommandLoop().ok);
            cadhost::editorInput().clear();
            std::istringstream keyboard;
            if (typed) {
                for (const std::wstring& line : lines) keyboard.str(keyboard.str() + cadhost::wideToUtf8(line) + "\n");
                cadhost::editorInput().setKeyboard(&keyboard, true);
            } else {
                cadhost::editorInput().setScript(lines);
            }
            cadhost::CapturedOutput output;
            cadhost::LoopResult result;
            {
                const std::unique_ptr<HostFault> fault = arm(db, n);
                if (!fault) return;
                result = cadhost::runCommandLoop();
                struck = fault->fired();
            }
            cadhost::editorInput().setKeyboard(nullptr);
            if (!struck) break;
            reached = true;
            EXPECT_NE(output.text().find(cadhost::wideToUtf8(said)), std::string::npos) << output.text();
            EXPECT_EQ(cadhost::editorInput().sentWaiting(), 0u) << "a run it queued waits";
            EXPECT_FALSE(db->undoJournal().inGroup()) << "the runs' undo group is left open";
            cadhost::LispValue after;
            EXPECT_EQ(cadhost::evaluateLisp(L"after", after), RTNORM);
            if (typed) {
                EXPECT_TRUE(result.ok) << cadhost::wideToUtf8(result.message);
                EXPECT_FALSE(after.isNil()) << "the line typed after it was no command:\n" << output.text();
            } else {
                EXPECT_EQ(result.message, L"script line 1 \"" + start + L"\": " + said) << output.text();
                EXPECT_TRUE(after.isNil()) << "the script went on";
            }
            if (::testing::Test::HasFailure()) return;
        }
        if (!struck) break;
    }
    EXPECT_TRUE(reached) << "the command meets no such failure";
}

// The fewest handles the first run of such a command (its queued run ended
// by Esc at once) is done with on the drawing fresh() makes: left so many,
// the run after it finds none. At least what it takes: an add may ask for
// more at once (an INSERT for every object of the drawing it reads).
inline std::uint64_t fewestHandlesForAFirstRun(const std::function<AcDbDatabase*()>& fresh, const std::wstring& start,
                                               const std::vector<std::wstring>& answers) {
    std::vector<std::wstring> lines{start};
    lines.insert(lines.end(), answers.begin(), answers.end());
    lines.emplace_back(L"^C");
    const auto run = [&lines](AcDbDatabase* db, std::uint64_t* used) {
        const std::uint64_t before = db->handseed().value();
        cadhost::editorInput().clear();
        cadhost::editorInput().setScript(lines);
        const cadhost::CapturedOutput output;
        const bool done = cadhost::runCommandLoop().ok;
        if (used) *used = db->handseed().value() - before;
        return done;
    };
    std::uint64_t taken = 0;
    EXPECT_TRUE(run(fresh(), &taken)) << "the first run fails as it is";
    for (std::uint64_t left = taken; left < taken + 1000; ++left) {
        AcDbDatabase* db = fresh();
        leaveHandles(db, left);
        if (run(db, nullptr)) return left;
    }
    ADD_FAILURE() << "no number of handles is enough";
    return 0;
}

// A drawing saved under some memory is saved under the same memory after the
// command (its script's first line, with its answers) cancelled for want of
// it, whatever the allocator does with what is given back: memory here is a
// cap of the heap as each model of it has it, found as the least under which
// a save of the drawing fresh() makes is made. A first run, not capped, fills
// what a first run fills once (the plug-in's tables, the dialog's settings).
inline void expectASaveMadeBeforeACancelIsMadeAfterIt(
    const std::function<AcDbDatabase*()>& fresh, const std::vector<std::wstring>& script, const std::wstring& named,
    const std::string& savePath,
    const std::vector<cadhost::test::Heap>& heaps = {cadhost::test::Heap::kCounted, cadhost::test::Heap::kPageByPage}) {
    const auto run = [&] {
        cadhost::editorInput().clear();
        cadhost::editorInput().setScript(script);
        return cadhost::runCommandLoop();
    };
    fresh();
    const cadhost::LoopResult first = run();
    ASSERT_TRUE(first.ok) << cadhost::wideToUtf8(first.message);
    for (const cadhost::test::Heap heap : heaps) {
        SCOPED_TRACE(heap == cadhost::test::Heap::kCounted ? "every byte given back makes room"
                                                           : "a heap grown and trimmed a page at a time");
        // From an empty heap of the cap's own: what the process held before is the same for both saves.
        const auto capped = [&](std::size_t bytes, const std::function<void()>& work) {
            cadhost::test::capAllocations(bytes, heap);
            try {
                work();
            } catch (...) {
                cadhost::test::capAllocations(0);
                throw;
            }
            cadhost::test::capAllocations(0);
        };
        AcDbDatabase* db = fresh();
        const auto saves = [&] { return cadhost::writeDxfFile(db, savePath) == Acad::eOk; };
        std::size_t cap = 16 << 10;
        for (bool saved = false; capped(cap, [&] { saved = saves(); }), !saved; cap += 16 << 10)
            ASSERT_LT(cap, std::size_t{16} << 20) << "no save under 16 MB";
        cadhost::LoopResult result;
        bool saved = false;
        capped(cap, [&] {
            result = run();
            saved = saves();
        });
        EXPECT_EQ(result.message, L"script line 1 \"" + script.front() + L"\": out of memory: " + named +
                                      L" cancelled and what it changed undone");
        EXPECT_TRUE(saved) << "under " << cap << " bytes: " << cadhost::lastDxfError();
    }
}
