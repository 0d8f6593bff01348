// A command that fails at any point, memory running out or a reactor
// throwing, whichever object it has reached: every object is as it was
// before it, none is left open, and the drawing saves as it was read.

#include "AcDbDatabase.h"
#include "AcDbUndo.h"
#include "DrawingFixture.h"
#include "DxfFile.h"
#include "FailingAllocation.h"
#include "ScratchFolder.h"

#include <cstdlib>
#include <functional>
#include <new>
#include <map>
#include <sstream>

namespace {

using cadhost::test::FailingAllocation;

// Throws std::bad_alloc at the nth notice of one kind (once).
class FailingReactor : public AcDbDatabaseReactor {
public:
    enum class At { Appended, Modified, Erased };
    FailingReactor(At at, std::size_t n) : mAt(at), mLeft(n) {}
    void objectAppended(const AcDbDatabase*, const AcDbObject*) override { notice(At::Appended); }
    void objectModified(const AcDbDatabase*, const AcDbObject*) override { notice(At::Modified); }
    void objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean) override { notice(At::Erased); }
    bool fired() const { return mFired; }

private:
    void notice(At at) {
        if (at != mAt || mLeft == 0 || --mLeft > 0) return;
        mFired = true;
        throw std::bad_alloc();
    }
    At mAt;
    std::size_t mLeft;
    bool mFired = false;
};

// A failure armed for the run of one command; whether it struck.
using Fault = std::function<bool(AcDbDatabase* db, std::size_t n, const std::function<void()>& run)>;

bool reactorFault(FailingReactor::At at, AcDbDatabase* db, std::size_t n, const std::function<void()>& run) {
    FailingReactor reactor(at, n);
    db->addReactor(&reactor);
    run();
    db->removeReactor(&reactor);
    return reactor.fired();
}

// Handles as the order they come in: a command undone has used up handles,
// which shifts those the writer gives the records it makes (the blocks'
// BLOCK and ENDBLK), and the handle seed.
std::string withHandlesInOrder(const std::string& dxf) {
    std::istringstream in(dxf);
    std::ostringstream out;
    std::map<std::string, std::size_t> order;
    std::string code, value;
    bool seed = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        const int group = std::atoi(code.c_str());
        const bool handle = group == 5 || group == 105 || (group >= 320 && group <= 369) || group == 390 || group == 1005;
        if (seed) value = "seed";
        else if (handle) value = std::to_string(order.emplace(value, order.size()).first->second);
        seed = value == "$HANDSEED";
        out << code << '\n' << value << '\n';
    }
    return out.str();
}

class FailureMidCommand : public cadhost::test::DrawingTest {
protected:
    std::string saved(const ScratchFolder& scratch) {
        const std::string path = scratch.path() + "saved.dxf";
        EXPECT_EQ(cadhost::writeDxfFile(db.get(), path), Acad::eOk) << cadhost::lastDxfError();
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
    using At = FailingReactor::At;
    const struct {
        const char* what;
        Fault fault;
    } kFaults[] = {
        {"the nth allocation",
         [](AcDbDatabase*, std::size_t n, const std::function<void()>& run) {
             FailingAllocation failing(n);
             run();
             return failing.fired();
         }},
        {"the nth object appended", std::bind_front(reactorFault, At::Appended)},
        {"the nth object modified", std::bind_front(reactorFault, At::Modified)},
        {"the nth object erased", std::bind_front(reactorFault, At::Erased)},
    };
    ScratchFolder scratch;
    openDrawing(drawing);
    const std::string before = saved(scratch);
    for (const auto& command : kCommands) {
        SCOPED_TRACE(command.what);
        openDrawing(drawing);
        answers(command.lines);
        ASSERT_TRUE(cadhost::runCommandLoop().ok) << out.text();
        const std::string done = saved(scratch);
        for (const auto& fault : kFaults) {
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
                    EXPECT_NE(result.message.find(L"out of memory"), std::wstring::npos);
                }
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

}  // namespace
