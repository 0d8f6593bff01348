// "vemk_djsjbg" and "vemk_djzrbg" as the host calls them: registered for the
// drawing while the plug-in is loaded.

#include "AcEdLisp.h"
#include "CommandLineOutput.h"
#include "Editor.h"
#include "HostDocuments.h"
#include "InputSource.h"
#include "LispValue.h"
#include "PluginHost.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with an empty input script and a new document, then loads both plug-ins, the
// core one first. The destructor closes every document, unloads every plug-in and clears the
// script again, so no function registration or queued input carries over into the next test.
class WellElevPlugin : public ::testing::Test {
protected:
    WellElevPlugin() {
        cadhost::editorInput().clear();
        cadhost::newDocument();
        for (const wchar_t* plugin : {L"libVemkCore.so", L"libVemkWellElev.so"}) {
            std::wstring error;
            EXPECT_TRUE(cadhost::loadPlugin(plugin, error)) << cadhost::wideToUtf8(error);
        }
    }
    ~WellElevPlugin() override {
        cadhost::closeAllDocuments();
        cadhost::unloadAllPlugins();
        cadhost::editorInput().clear();
    }
};

TEST_F(WellElevPlugin, EachFunctionRunsItsKindsMenuAndGivesNothingBack) {
    struct Case {
        const wchar_t* call;
        const char* menu;
    };
    const Case kCases[] = {
        {L"(vemk_djsjbg)", "<路标高计算>"},
        {L"(vemk_djzrbg 1 \"any\")", "<选择定义>"},
    };
    // Each call runs with the single input "E" queued. It must return RTNORM, print as an empty
    // value, and leave that function's menu prompt in the captured command-line output.
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.call));
        cadhost::CapturedOutput output;
        cadhost::editorInput().setScript({L"E"});
        cadhost::LispValue value;
        ASSERT_EQ(cadhost::evaluateLisp(c.call, value), RTNORM);
        EXPECT_EQ(cadhost::printLisp(value), L"");
        EXPECT_NE(output.text().find(c.menu), std::string::npos) << output.text();
    }
}

// Only the well-elevation plug-in is unloaded here. Evaluating its function must then fail, which
// shows that the function is registered by that plug-in and leaves with it.
TEST_F(WellElevPlugin, TheFunctionsGoWithThePlugin) {
    std::wstring error;
    ASSERT_TRUE(cadhost::unloadPlugin(L"libVemkWellElev.so", false, error)) << cadhost::wideToUtf8(error);
    cadhost::CapturedOutput output;
    cadhost::LispValue value;
    EXPECT_NE(cadhost::evaluateLisp(L"(vemk_djsjbg)", value), RTNORM);
}

}  // namespace
