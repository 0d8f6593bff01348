// "vemk_veve" as the host calls it: the plug-in loaded after the core, its
// dialog answered from the editor's input like every prompt.

#include "AdsCodes.h"
#include "AfxWinApp.h"
#include "ArxDbgRbList.h"
#include "CommandFaults.h"
#include "DialogTemplate.h"
#include "Editor.h"
#include "HostDocuments.h"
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

}  // namespace
