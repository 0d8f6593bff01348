// The toolset as the host loads and unloads it.

#include "AcEdCommandStack.h"
#include "AcRxObject.h"
#include "DimManager.h"
#include "DimUpdateServ.h"
#include "HostDocuments.h"
#include "PluginHost.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with a new document, and the destructor closes all documents and unloads all
// plugins, so a test that stops early still leaves no toolset class, command or facade behind for
// the next test.
class ToolsetPlugin : public ::testing::Test {
protected:
    ToolsetPlugin() { cadhost::newDocument(); }
    ~ToolsetPlugin() override {
        cadhost::closeAllDocuments();
        cadhost::unloadAllPlugins();
    }

    // ASSERT_TRUE in a void helper only returns from load itself, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test; the wide error text is converted to UTF-8 for the
    // gtest message.
    static void load() {
        std::wstring error;
        ASSERT_TRUE(cadhost::loadPlugin(L"libVemkToolset.so", error)) << cadhost::wideToUtf8(error);
    }
};

TEST_F(ToolsetPlugin, LoadsItsClassAndTheSetupCommandAndTakesThemAway) {
    ASSERT_NO_FATAL_FAILURE(load());
    AcRxClass* axis = acrxFindAcRxClass(L"CRidizIvRefAxis");
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->myParent(), acrxFindAcRxClass(L"CRidizIvEntity"));
    EXPECT_STREQ(axis->dxfName(), L"RIDIZIVREFAXIS");
    // rfind with position 0 can only match at the start, so this checks that the app name begins
    // with the quoted toolset name.
    EXPECT_EQ(std::wstring(axis->appName()).rfind(L"\"VEMKTOOLSETAPP\"", 0), 0u);
    EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"QvDwgSetup"), nullptr);

    cadhost::unloadAllPlugins();
    EXPECT_EQ(acrxFindAcRxClass(L"CRidizIvRefAxis"), nullptr);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"QvDwgSetup"), nullptr);
    EXPECT_NE(acrxFindAcRxClass(L"CRidizIvEntity"), nullptr);  // the base library's own
}

TEST_F(ToolsetPlugin, ASetupCommandRegisteredBeforeStays) {
    // The command is first registered under a group of the test's own; after load and unload it
    // must still be found, so unloading removes only what the toolset added.
    ASSERT_EQ(acedRegCmds->addCommand(L"Other", L"QvDwgSetup", L"QvDwgSetup", ACRX_CMD_MODAL, [] {}), Acad::eOk);
    ASSERT_NO_FATAL_FAILURE(load());
    cadhost::unloadAllPlugins();
    EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"QvDwgSetup"), nullptr);
    // The test's own group is removed so the command does not reach the following tests.
    acedRegCmds->removeGroup(L"Other");
}

TEST_F(ToolsetPlugin, RegistersTheRouteLabelFacadeAndWithdrawsIt) {
    // The registry is fetched before loading, and the same pointer is used after unloading, so it
    // has to outlive the plugin.
    CDimupateRegisiter* registry = CDimUpdateServ::getInstance()->getDimRegServ();
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_NE(registry->getAt(CDimManager::kXzDimName), nullptr);
    EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"QGDimAlign"), nullptr);
    cadhost::unloadAllPlugins();
    EXPECT_EQ(registry->getAt(CDimManager::kXzDimName), nullptr);

    // One registered before the toolset loaded stays its owner's.
    auto* before = new CDimFacade;
    ASSERT_NE(registry->regist(CDimManager::kXzDimName, before), 0);
    ASSERT_NO_FATAL_FAILURE(load());
    EXPECT_EQ(registry->getAt(CDimManager::kXzDimName), before);
    cadhost::unloadAllPlugins();
    EXPECT_EQ(registry->getAt(CDimManager::kXzDimName), before);
    // The facade was registered by the test, so the test also takes it out of the registry.
    registry->logout(CDimManager::kXzDimName);
}

}  // namespace
