// "vemk_veve" as the host calls it: the plug-in loaded after the core, its
// dialog answered from the editor's input like every prompt.

#include "AdsCodes.h"
#include "AfxWinApp.h"
#include "ArxDbgRbList.h"
#include "CommandFaults.h"
#include "DialogTemplate.h"
#include "Editor.h"
#include "HostDocuments.h"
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

// A "(vemk_veve)" cancelled for want of memory gives back what it took, as
// a host command does: a drawing that could be saved before it can be saved
// after it under the same memory (a SAVEAS, or the save Ctrl-D makes). Of
// what the same command keeps when done, a cancelled one keeps no more than a
// quarter (the records of the handles it used).
TEST_F(RouteDrawPlugin, ACancelledCommandGivesBackTheMemoryItTook) {
    const std::vector<std::wstring> script{L"(vemk_veve)", L"OK",    L"0,0",  L"10,0", L"",
                                           L"0,20",        L"10,20", L"20,20", L"^C"};
    const auto run = [&](std::size_t failAt) {
        cadhost::editorInput().clear();
        cadhost::editorInput().setScript(script);
        const FailingReactor failing(acdbCurDwg(), FailingReactor::At::Appended, failAt);
        const cadhost::LoopResult result = cadhost::runCommandLoop();
        EXPECT_EQ(result.ok, !failing.fired()) << cadhost::wideToUtf8(result.message);
        return failing.fired();
    };
    // What any first run fills once (the plug-in's tables, the dialog's
    // settings, the wells' blocks) is there before measuring.
    run(0);
    cadhost::closeAllDocuments();
    cadhost::newDocument();
    ASSERT_TRUE(run(12));
    const std::size_t before = heapInUse();
    ASSERT_TRUE(run(12));
    const std::size_t cancelled = heapInUse();
    run(0);
    const std::size_t done = heapInUse();
    ASSERT_GT(done, cancelled);
    const std::size_t kept = cancelled > before ? cancelled - before : 0;
    EXPECT_LT(kept, (done - cancelled) / 4) << "kept " << kept << " bytes, the command takes " << done - cancelled;
}

}  // namespace
