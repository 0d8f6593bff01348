// A package command that fails at any object it reaches (memory running out
// there) leaves the network as it was: erasing a well between two duct banks
// erases the well and both routes, makes one route across it, and turns and
// numbers the far wells again.

#include "plugin/ToolsetCommands.h"
#include "ToolsetFixture.h"

#include "AcDbUndo.h"
#include "AcEdCommandStack.h"
#include "CommandFaults.h"
#include "DxfFile.h"
#include "Editor.h"
#include "ScratchFolder.h"

namespace {

class FailingWellErase : public ToolsetTest {
protected:
    FailingWellErase() {
        acedRegCmds->addCommand(L"FaultTest", L"QGEraseWell", L"QGEraseWell", ACRX_CMD_MODAL, QGEraseWell);
    }
    ~FailingWellErase() override { acedRegCmds->removeGroup(L"FaultTest"); }

    // The network in a new drawing, the command waiting to run on it.
    void network() {
        newDrawing();
        addWell(at(0, 0), L"PgJcjWell", Vemk::PgJcjWell, 1);
        addWell(at(100, 0), L"PgJcjWell", Vemk::PgJcjWell, 2);
        addWell(at(100, 100), L"PgJcjWell", Vemk::PgJcjWell, 3);
        addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0);
        addDuctBank({at(100, 100), at(100, 0)}, 8.0, 9.0);
        cadhost::editorInput().clear();
        answer({L"QGEraseWell", L"100,0", L""});
    }
    std::string saved() {
        const std::string path = scratch.path() + "saved.dxf";
        EXPECT_EQ(cadhost::writeDxfFile(db.get(), path), Acad::eOk) << cadhost::lastDxfError();
        return withHandlesInOrder(scratch.contentOf("saved.dxf"));
    }

    ScratchFolder scratch;
};

TEST_F(FailingWellErase, LeavesTheNetworkAsItWas) {
    network();
    const std::string before = saved();
    ASSERT_TRUE(cadhost::runCommandLoop().ok);
    const std::string done = saved();
    ASSERT_FALSE(done == before);
    for (const auto& fault : kObjectFaults) {
        SCOPED_TRACE(fault.what);
        // Up to the first n that the command outlives.
        for (std::size_t n = 1;; ++n) {
            SCOPED_TRACE("n = " + std::to_string(n));
            network();
            cadhost::LoopResult result;
            bool struck = false;
            {
                const FailingReactor failing(db.get(), fault.at, n);
                result = cadhost::runCommandLoop();
                struck = failing.fired();
            }
            EXPECT_EQ(cadhost::closeObjectsLeftOpen(db.get()), 0u) << "objects left open";
            EXPECT_FALSE(db->undoJournal().someNotRestored());
            const std::string after = saved();
            if (!struck) {
                EXPECT_GT(n, 1u) << "the command reaches no such object";
                EXPECT_TRUE(result.ok) << cadhost::wideToUtf8(result.message);
                EXPECT_TRUE(after == done);
                break;
            }
            EXPECT_NE(result.message.find(L"out of memory: QGEraseWell cancelled and what it changed undone"),
                      std::wstring::npos)
                << cadhost::wideToUtf8(result.message);
            EXPECT_TRUE(after == before);
            if (HasFailure()) return;
        }
    }
}

}  // namespace
