#pragma once
// The route dialog as "vemk_veve" shows it: the plug-in's resources current,
// the specification tables loaded by the core plug-in, the application
// profile in a scratch folder, and answers from a list of lines.

#include "AfxWinApp.h"
#include "CoreSpecifications.h"
#include "PluginHost.h"
#include "ProbingUiIo.h"
#include "ResourceScope.h"
#include "RouteDrawResources.h"
#include "ScratchFiles.h"

#include <gtest/gtest.h>

class RouteDialogTest : public ::testing::Test {
protected:
    RouteDialogTest() { cadhost::setProfileFolder(std::wstring(files.path("profile"))); }
    ~RouteDialogTest() override {
        cadhost::unloadAllPlugins();
        cadhost::setProfileFolder(L"");
    }

    // The shipped tables, or these route specifications (the well table left empty).
    void loadSpecifications(const wchar_t* routeTable = nullptr) { loadCoreSpecifications(files, routeTable); }

    static int profileInt(const wchar_t* key) {
        return static_cast<int>(AfxGetApp()->GetProfileInt(L"VemkVeve", key, -99));
    }
    static CString profileString(const wchar_t* key) {
        return AfxGetApp()->GetProfileString(L"VemkVeve", key, L"?");
    }

    ScratchFiles files;
    ProbingUiIo io;
    cadhost::ScopedUiIo scope{io};
    CResourceScope resources{routedraw::routeDrawResources()};
};
