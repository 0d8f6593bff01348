#pragma once
// Package plug-ins loaded after the core as the host loads them, in a new
// document of the host's, their dialogs answered from the editor's input
// like every prompt; settings go to a scratch profile folder.

#include "AcDbDatabase.h"
#include "AfxWinApp.h"
#include "HostDocuments.h"
#include "HostServices.h"
#include "InputSource.h"
#include "PluginHost.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "UiIo.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

class PackagePluginTest : public ::testing::Test {
protected:
    explicit PackagePluginTest(const wchar_t* plugin) : PackagePluginTest({plugin}) {}
    // In the order given, after the core.
    explicit PackagePluginTest(std::initializer_list<const wchar_t*> plugins) {
        cadhost::setProfileFolder(std::wstring(files.path("profile")));
        cadhost::answerDialogsFromEditor();
        cadhost::editorInput().clear();
        cadhost::newDocument();
        std::vector<const wchar_t*> names{L"libVemkCore.so"};
        names.insert(names.end(), plugins.begin(), plugins.end());
        for (const wchar_t* name : names) {
            std::wstring error;
            EXPECT_TRUE(cadhost::loadPlugin(name, error)) << cadhost::wideToUtf8(error);
        }
    }
    ~PackagePluginTest() override {
        cadhost::closeAllDocuments();
        cadhost::unloadAllPlugins();
        cadhost::editorInput().clear();
        cadhost::setUiIo(nullptr);
        cadhost::setProfileFolder(L"");
    }

    // Every drawing closed and the test fixture drawing NAME (of tests/e2e/fixtures)
    // opened in their place: its database.
    static AcDbDatabase* reopenFixtureDrawing(const std::wstring& name) {
        return reopenDrawing(L"" VEMK_SOURCE_DIR "/tests/e2e/fixtures/" + name);
    }
    // The same for the drawing at path.
    static AcDbDatabase* reopenDrawing(const std::wstring& path) {
        cadhost::closeAllDocuments();
        std::wstring error;
        EXPECT_NE(cadhost::openDocument(path, error), nullptr) << cadhost::wideToUtf8(error);
        return acdbCurDwg();
    }

    ScratchFiles files;
};
