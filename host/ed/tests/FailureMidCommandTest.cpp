// A command that fails at any point, memory running out or a reactor
// throwing, whichever object it has reached: every object is as it was
// before it, none is left open, and the drawing saves as it was read.

#include "AcDbDatabase.h"
#include "AcDbPolyline.h"
#include "AcDbUndo.h"
#include "CommandFaults.h"
#include "DrawingFixture.h"
#include "DxfFile.h"
#include "DxfTestSupport.h"
#include "FailingAllocation.h"
#include "HeapInUse.h"
#include "ScratchFolder.h"

#include <functional>
#include <vector>

namespace {

using cadhost::test::FailingAllocation;

// A failure armed for the run of one command; whether it struck.
using Fault = std::function<bool(AcDbDatabase* db, std::size_t n, const std::function<void()>& run)>;

class FailureMidCommand : public cadhost::test::DrawingTest {
protected:
    // Read by ezdxf too where checked (the drawing each command makes, not
    // each of the thousands a failure leaves).
    std::string saved(const ScratchFolder& scratch, bool checked = false) {
        const std::string path = scratch.path() + "saved.dxf";
        EXPECT_EQ(checked ? dxftest::save(db.get(), path) : cadhost::writeDxfFile(db.get(), path), Acad::eOk)
            << cadhost::lastDxfError();
        return withHandlesInOrder(scratch.contentOf("saved.dxf"));
    }
};

TEST_F(FailureMidCommand, LeavesEveryObjectAsItWas) {
    const std::string drawing = VEMK_TEST_DATA "/tests/fixtures/entity_kinds.dxf";
    const struct {
        const char* what;
        std::vector<std::wstring> lines;
    } kCommands[] = {
        {"COPY", {L"COPY", L"ALL", L"", L"0,0", L"8,4", L""}},
        {"COPY twice", {L"COPY", L"ALL", L"", L"0,0", L"8,4", L"3,3", L""}},
        {"MOVE", {L"MOVE", L"ALL", L"", L"0,0", L"8,4"}},
        {"ROTATE", {L"ROTATE", L"ALL", L"", L"1,1", L"30"}},
        {"ROTATE a copy", {L"ROTATE", L"ALL", L"", L"1,1", L"C", L"30"}},
        {"SCALE", {L"SCALE", L"ALL", L"", L"1,1", L"2"}},
        {"ERASE", {L"ERASE", L"ALL", L""}},
        {"EXPLODE", {L"EXPLODE", L"ALL", L""}},
    };
    struct NamedFault {
        const char* what;
        Fault fault;
    };
    std::vector<NamedFault> faults = {{"the nth allocation", [](AcDbDatabase*, std::size_t n, const std::function<void()>& run) {
                                           FailingAllocation failing(n);
                                           run();
                                           return failing.fired();
                                       }}};
    for (const auto& object : kObjectFaults)
        faults.push_back({object.what, [at = object.at](AcDbDatabase* db, std::size_t n, const std::function<void()>& run) {
                              FailingReactor failing(db, at, n);
                              run();
                              return failing.fired();
                          }});
    ScratchFolder scratch;
    openDrawing(drawing);
    const std::string before = saved(scratch, true);
    for (const auto& command : kCommands) {
        SCOPED_TRACE(command.what);
        openDrawing(drawing);
        answers(command.lines);
        ASSERT_TRUE(cadhost::runCommandLoop().ok) << out.text();
        const std::string done = saved(scratch, true);
        for (const auto& fault : faults) {
            SCOPED_TRACE(fault.what);
            // Up to the first n that the command outlives: each of the first
            // 32, then more sparsely (a command makes thousands of allocations).
            for (std::size_t n = 1;; n += 1 + n / 32) {
                SCOPED_TRACE("n = " + std::to_string(n));
                openDrawing(drawing);
                cadhost::editorInput().clear();
                answers(command.lines);
                out.clear();
                cadhost::LoopResult result;
                const bool struck = fault.fault(db.get(), n, [&] { result = cadhost::runCommandLoop(); });
                EXPECT_EQ(cadhost::closeObjectsLeftOpen(db.get()), 0u) << "objects left open";
                EXPECT_FALSE(db->undoJournal().someNotRestored());
                const std::string after = saved(scratch);
                if (!struck) {
                    EXPECT_TRUE(result.ok) << out.text();
                    EXPECT_TRUE(after == done);
                    break;
                }
                // Caught where it could be, the failure may take nothing back.
                const bool same = result.ok ? after == done || after == before : after == before;
                EXPECT_TRUE(same) << out.text();
                // Said as the command's failure (before it began: nothing to
                // undo), or as the line's when it struck outside any command.
                if (!result.ok) {
                    EXPECT_NE(result.message.find(L"out of memory"), std::wstring::npos) << cadhost::wideToUtf8(result.message);
                }
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

// A command cancelled and undone gives back the memory it took: the objects
// it made and what the undo kept of them. A COPY of many objects (or an
// EXPLODE) that failed at its last object keeps no more than the records of
// the handles it used, a quarter at most of what the same command done takes.
TEST_F(FailureMidCommand, GivesBackTheMemoryItTook) {
    constexpr std::size_t kLines = 3000;
    const struct {
        const char* what;
        std::vector<std::wstring> lines;
        FailingReactor::At at;
        std::size_t n;
    } kCommands[] = {
        {"COPY", {L"COPY", L"ALL", L"", L"0,0", L"8,4", L""}, FailingReactor::At::Appended, kLines},
        {"EXPLODE", {L"EXPLODE", L"ALL", L""}, FailingReactor::At::Erased, kLines},
    };
    for (const auto& command : kCommands) {
        SCOPED_TRACE(command.what);
        openDrawing(VEMK_TEST_DATA "/tests/fixtures/entity_kinds.dxf");
        cadhost::editorInput().clear();
        answers({L"ERASE", L"ALL", L""});
        ASSERT_TRUE(cadhost::runCommandLoop().ok);
        for (std::size_t i = 0; i < kLines; ++i) {
            auto* polyline = new AcDbPolyline;
            for (unsigned j = 0; j < 4; ++j) polyline->addVertexAt(j, AcGePoint2d(double(i), double(j)));
            add(polyline);
        }
        db->undoJournal().clear();
        const auto fail = [&] {
            cadhost::editorInput().clear();
            answers(command.lines);
            const FailingReactor failing(db.get(), command.at, command.n);
            EXPECT_FALSE(cadhost::runCommandLoop().ok);
            EXPECT_TRUE(failing.fired());
            out.clear();
        };
        // The first run fills what the drawing keeps of its objects once
        // asked (the curves' paths), as any command would.
        fail();
        const std::size_t before = heapInUse();
        fail();
        const std::size_t cancelled = heapInUse();
        cadhost::editorInput().clear();
        answers(command.lines);
        ASSERT_TRUE(cadhost::runCommandLoop().ok);
        out.clear();
        const std::size_t done = heapInUse();
        ASSERT_GT(done, cancelled);
        const std::size_t kept = cancelled > before ? cancelled - before : 0;
        EXPECT_LT(kept, (done - cancelled) / 4) << "kept " << kept << " bytes, the command takes " << done - cancelled;
    }
}

}  // namespace
