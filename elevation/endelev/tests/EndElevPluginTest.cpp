// "dim_xdbg" as the host calls it: the plug-in loaded after the core, its
// facade registered with the label service while it is loaded.

#include "DimUpdateServ.h"
#include "EndElevFixture.h"
#include "HostDocuments.h"
#include "AfxWinApp.h"
#include "HostServices.h"
#include "LispValue.h"
#include "PluginHost.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

namespace {

// Each test runs in a fresh host state. The constructor sets a scratch profile folder, clears the
// scripted editor input, opens a new document and loads the core plug-in, then the end-elevation
// plug-in. The destructor undoes these steps, so no document, plug-in or leftover answer reaches
// the next test.
class EndElevPlugin : public ::testing::Test {
protected:
    EndElevPlugin() {
        cadhost::setProfileFolder(std::wstring(files.path("profile")));
        cadhost::editorInput().clear();
        cadhost::newDocument();
        for (const wchar_t* plugin : {L"libVemkCore.so", L"libVemkEndElev.so"}) {
            std::wstring error;
            EXPECT_TRUE(cadhost::loadPlugin(plugin, error)) << cadhost::wideToUtf8(error);
        }
    }
    ~EndElevPlugin() override {
        cadhost::closeAllDocuments();
        cadhost::unloadAllPlugins();
        cadhost::editorInput().clear();
        cadhost::setProfileFolder(L"");
    }

    // The facade the label service holds for a label kind, or null when no facade is registered
    // under that kind.
    static CDimFacade* registered(const wchar_t* kind) {
        return CDimUpdateServ::getInstance()->getDimRegServ()->getAt(kind);
    }

    ScratchFiles files;
};

// One facade serves both kinds, so the start and end kinds must return the same non-null pointer.
TEST_F(EndElevPlugin, DimXdBgLabelsAndTheFacadeServesBothKinds) {
    ASSERT_NE(registered(L"xdbg_st"), nullptr);
    EXPECT_EQ(registered(L"xdbg_st"), registered(L"xdbg_ed"));

    const AcDbObjectId pg =
        makeDuctBank(acdbHostApplicationServices()->workingDatabase(), {{0, 0, 0}, {100, 0, 0}}, 10.5, 12.25);
    cadhost::editorInput().setScript({L"Y", L"90,0", L">95,10", L"95,5", L"^C"});
    cadhost::LispValue value;
    // The command runs through the Lisp evaluator as the host calls it, with two arguments, and
    // its printed result must be empty.
    ASSERT_EQ(cadhost::evaluateLisp(L"(dim_xdbg 1 2)", value), RTNORM);
    EXPECT_EQ(cadhost::printLisp(value), L"");
    EXPECT_TRUE(hasLabel(pg, L"xdbg_ed"));
    const Labels drawn = labels();
    ASSERT_EQ(drawn.strings.size(), 1u);
    EXPECT_EQ(drawn.strings[0], L"12.25");
    EXPECT_EQ(drawn.lines.size(), 2u);

    // Rebuilt through the service once the elevation changed.
    setElevations(pg, 10.5, 12.5);
    // After the end elevation moves from 12.25 to 12.5, the service rebuilds the label from its
    // records, and the text shows the new value at two decimals.
    EXPECT_EQ(CDimManager::UpdateDim(pg), Acad::eOk);
    EXPECT_EQ(labels().strings, std::vector<std::wstring>{L"12.50"});

    // Unloading the plug-ins must also remove the facade's registrations for both kinds.
    cadhost::unloadAllPlugins();
    EXPECT_EQ(registered(L"xdbg_st"), nullptr);
    EXPECT_EQ(registered(L"xdbg_ed"), nullptr);
}

}  // namespace
