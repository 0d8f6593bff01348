// "vemk_veve" as the host calls it: the plug-in loaded after the core, its
// dialog answered from the editor's input like every prompt.

#include "AdsCodes.h"
#include "AfxWinApp.h"
#include "ArxDbgRbList.h"
#include "CommandFaults.h"
#include "DialogTemplate.h"
#include "DxfFile.h"
#include "Editor.h"
#include "HostDocuments.h"
#include "FailingAllocation.h"
#include "HeapInUse.h"
#include "HostFaults.h"
#include "HostServices.h"
#include "InputSource.h"
#include "LispValue.h"
#include "PackagePluginFixture.h"
#include "PluginHost.h"
#include "QvSelSet.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "UiIo.h"
#include "Vemk.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class RouteDrawPlugin : public PackagePluginTest {
protected:
    RouteDrawPlugin() : PackagePluginTest(L"libVemkRouteDraw.so") {}

    std::wstring call(std::vector<std::wstring> answers) {
        cadhost::editorInput().setScript(std::move(answers));
        cadhost::LispValue value;
        if (cadhost::evaluateLisp(L"(vemk_veve)", value) != RTNORM) return L"error";
        return cadhost::printLisp(value);
    }

    static int routesInDrawing() {
        const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
        CQvSelSet set;
        set.allSelect(filter.data());
        return set.length();
    }
};

TEST_F(RouteDrawPlugin, ACancelledDialogDrawsNothingAndGivesTheResourcesBack) {
    const HINSTANCE before = cadhost::currentResourceHandle();
    EXPECT_EQ(call({L"CANCEL"}), L"");  // no value, as acedRetVoid gives
    EXPECT_EQ(cadhost::currentResourceHandle(), before);
    EXPECT_EQ(routesInDrawing(), 0);
}

TEST_F(RouteDrawPlugin, RoutesAreDrawnAfterTheDialogUntilEsc) {
    const HINSTANCE before = cadhost::currentResourceHandle();
    EXPECT_EQ(call({L"OK", L"0,0", L"10,0", L"", L"0,20", L"10,20", L"20,20", L"^C"}), L"");  // no value, as acedRetVoid gives
    EXPECT_EQ(cadhost::currentResourceHandle(), before);
    EXPECT_EQ(routesInDrawing(), 3);
}

// "(vemk_veve)" as the manual starts it, failing at any object it reaches
// (memory running out there): every well and route it made goes, the script
// stops at its line, and the drawing saves as before.
TEST_F(RouteDrawPlugin, AFailureAnywhereCancelsTheWholeCommand) {
    expectFailuresCancelTheLine(
        [] {
            cadhost::closeAllDocuments();
            cadhost::newDocument();
            return acdbCurDwg();
        },
        {L"(vemk_veve)", L"OK", L"0,0", L"10,0", L"", L"0,20", L"10,20", L"20,20", L"^C", L"(setq after 1)"},
        L"out of memory: VEMK_VEVE cancelled and what it changed undone",
        cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf"))));
}

// Memory running out while the library drawing of the first well is read:
// the host's reader answers as for a drawing it cannot read, and the command
// says so in its own words ("图块文件…不能使用"), but it has failed all the
// same, and is cancelled whole however it was started.
TEST_F(RouteDrawPlugin, MemoryRunningOutAsAWellBlockIsReadCancelsTheCommand) {
    expectHostFaultsCancelTheCommand(
        [] {
            cadhost::closeAllDocuments();
            cadhost::newDocument();
            return acdbCurDwg();
        },
        L"vemk_veve", {L"OK", L"0,0", L"10,0", L"", L"0,20", L"10,20", L"20,20", L"^C"}, L"out of memory",
        failingDrawingRead(L"dwg"), cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf"))));
}

// A drawing saved under some memory is saved under the same memory after a
// "(vemk_veve)" cancelled for want of it: the command gives back what it took
// (the save Ctrl-D makes is the same writing as a SAVEAS). Memory here is a
// cap on the heap in use, found as the least a save of the drawing needs.
// What the command gave back, the allocator keeps as the free blocks the
// command's objects left, not as one block: the save after it gets none
// larger than those (128 KB), as under a real cap.
TEST_F(RouteDrawPlugin, ASaveMadeBeforeACancelledCommandIsMadeAfterItUnderTheSameMemory) {
    const std::string path = cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf")));
    const std::vector<std::wstring> command{L"(vemk_veve)", L"OK",    L"0,0",  L"10,0", L"",
                                            L"0,20",        L"10,20", L"20,20", L"^C"};
    // The work under a limit of the heap in use (0: none).
    const auto under = [](std::size_t limit, const std::function<void()>& work) {
        const std::size_t inUse = heapInUse();
        if (limit > 0) cadhost::test::capAllocations(limit > inUse ? limit - inUse : 1);
        try {
            work();
        } catch (...) {
            cadhost::test::capAllocations(0);
            throw;
        }
        cadhost::test::capAllocations(0);
    };
    const auto run = [&](std::size_t limit) {
        cadhost::editorInput().clear();
        cadhost::editorInput().setScript(command);
        cadhost::LoopResult result;
        under(limit, [&] { result = cadhost::runCommandLoop(); });
        return result;
    };
    const auto saves = [&](std::size_t limit, std::size_t largestBlock = 0) {
        Acad::ErrorStatus es = Acad::eOk;
        cadhost::test::failAllocationsOver(largestBlock);
        under(limit, [&] { es = cadhost::writeDxfFile(acdbCurDwg(), path); });
        cadhost::test::failAllocationsOver(0);
        return es == Acad::eOk;
    };
    // What a first run fills once (the plug-in's tables, the dialog's
    // settings) is there before measuring.
    ASSERT_TRUE(run(0).ok);
    cadhost::closeAllDocuments();
    cadhost::newDocument();
    std::size_t limit = heapInUse() + (16 << 10);
    for (; !saves(limit); limit += 16 << 10) ASSERT_LT(limit, heapInUse() + (16 << 20)) << "no save under 16 MB";
    EXPECT_EQ(run(limit).message,
              L"script line 1 \"(vemk_veve)\": out of memory: VEMK_VEVE cancelled and what it changed undone");
    EXPECT_TRUE(saves(limit, 128 << 10)) << cadhost::lastDxfError();
}

// The same whatever the allocator does with what the command gave back.
TEST_F(RouteDrawPlugin, ASaveMadeBeforeACancelledCommandIsMadeAfterItWhateverTheHeap) {
    expectASaveMadeBeforeACancelIsMadeAfterIt(
        [] {
            cadhost::closeAllDocuments();
            cadhost::newDocument();
            return acdbCurDwg();
        },
        {L"(vemk_veve)", L"OK", L"0,0", L"10,0", L"", L"0,20", L"10,20", L"20,20", L"^C"}, L"VEMK_VEVE",
        cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf"))));
}

}  // namespace
