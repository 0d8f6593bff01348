#pragma once
// The core plug-in loaded as the host loads it, so that it reads its
// specification tables: the shipped ones, or the route table given (with an
// empty well table) from a scratch installation. The caller unloads it
// (cadhost::unloadAllPlugins).

#include <gtest/gtest.h>

#include <string>

#include "CommandLineOutput.h"
#include "InstallRoot.h"
#include "PluginHost.h"
#include "ScratchFiles.h"

inline void loadCoreSpecifications(ScratchFiles& files, const wchar_t* routeTable = nullptr) {
    const std::wstring plugin = cadhost::pluginPath(L"libVemkCore.so");
    if (routeTable) {
        files.write("install/User/Xlgg.txt", routeTable);
        files.write("install/User/wellgg.txt", L"");
        cadhost::setInstallRoot(std::wstring(files.path("install/")));
    }
    cadhost::CapturedOutput quiet;
    std::wstring error;
    EXPECT_TRUE(cadhost::loadPlugin(plugin, error)) << std::string(error.begin(), error.end());
    cadhost::setInstallRoot(L"");
}
