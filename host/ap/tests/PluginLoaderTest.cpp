/*
 * Tests plug-in loading and the module calls plug-ins make. It covers loadPlugin's errors for a
 * missing file, a file that is not a library, and a library without an entry point. It also checks
 * how pluginPath resolves names against the install root, GetModuleFileName's Windows-style name
 * and truncation, extension-module start-up, and the handle pluginResources gives a library it did
 * not load. A test that sets the install root puts it back to empty before it ends.
 */
#include "AfxExtension.h"
#include "DialogTemplate.h"
#include "InstallRoot.h"
#include "PluginHost.h"
#include "WinModule.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PluginLoader, FailuresNameTheFileAndLeaveNothingLoaded) {
    ScratchFolder scratch;
    scratch.makeFile("notalibrary.so", "plain text");
    struct Case {
        std::wstring name;
        std::wstring startOfError;
    };
    // Each error begins with the quoted file name and the reason. Only that prefix is compared,
    // because anything after the colon may vary.
    const Case cases[] = {
        {scratch.wpath() + L"missing.so", L"plug-in \"" + scratch.wpath() + L"missing.so\" not found: "},
        {scratch.wpath() + L"notalibrary.so", L"plug-in \"" + scratch.wpath() + L"notalibrary.so\" could not be loaded: "},
        // The host library itself is a library without an entry point.
        {cadhost::hostLibraryPath(), L"plug-in \"" + cadhost::hostLibraryPath() + L"\" has no entry point acrxEntryPoint"},
    };
    for (const Case& c : cases) {
        std::wstring error;
        EXPECT_FALSE(cadhost::loadPlugin(c.name, error));
        EXPECT_EQ(error.substr(0, c.startOfError.size()), c.startOfError);
    }
    // No failed attempt leaves anything in the list of loaded plug-ins.
    EXPECT_TRUE(cadhost::loadedPlugins().empty());
}

TEST(PluginLoader, RelativeNamesAreTakenFromTheInstallationsBin) {
    cadhost::setInstallRoot(L"/opt/vemk");
    // A relative name is joined to the root's bin folder, and an absolute path is returned
    // unchanged.
    EXPECT_EQ(cadhost::pluginPath(L"VemkCore.so"), L"/opt/vemk/bin/VemkCore.so");
    EXPECT_EQ(cadhost::pluginPath(L"/elsewhere/x.so"), L"/elsewhere/x.so");
    cadhost::setInstallRoot(L"");
}

TEST(PluginLoader, ModuleFileNameOfTheProgramHasWindowsSeparators) {
    wchar_t buffer[MAX_PATH];
    // A null module names the running program.
    const DWORD length = GetModuleFileName(nullptr, buffer, MAX_PATH);
    ASSERT_GT(length, 0u);
    const std::wstring name(buffer, length);
    EXPECT_EQ(name.find(L'/'), std::wstring::npos);
    // After the last backslash comes the test program's own name.
    EXPECT_EQ(name.substr(name.rfind(L'\\')), L"\\test_host_ap");

    wchar_t small[5];
    // With a 5-character buffer the call returns 5 and the buffer holds the first 4 characters
    // plus a terminator.
    EXPECT_EQ(GetModuleFileName(nullptr, small, 5), 5u);
    EXPECT_EQ(std::wstring(small), name.substr(0, 4));
    // An address that is not a module gives 0.
    EXPECT_EQ(GetModuleFileName(reinterpret_cast<HMODULE>(&small), buffer, MAX_PATH), 0u);
}

TEST(PluginLoader, ExtensionModuleStartUpKeepsTheHandles) {
    // The address of a static gives a distinct value to use as an instance handle.
    static int anchor;
    AFX_EXTENSION_MODULE module = {FALSE, nullptr, nullptr};
    const auto instance = reinterpret_cast<HINSTANCE>(&anchor);
    ASSERT_TRUE(AfxInitExtensionModule(module, instance));
    // Initialising stores the instance as the resource handle, and CDynLinkLibrary takes it from
    // the module.
    EXPECT_EQ(module.hResource, instance);
    auto* library = new CDynLinkLibrary(module);  // owned by the host, as plug-ins expect
    EXPECT_EQ(library->m_hResource, instance);
    InitAcUiDLL();
    AfxTermExtensionModule(module);
    EXPECT_FALSE(module.bInitialized);
}

// Set by countRegistration, the registration callback handed to pluginResources.
int registrations = 0;
HINSTANCE registeredUnder = nullptr;
void countRegistration(HINSTANCE resources) {
    ++registrations;
    registeredUnder = resources;
}

TEST(PluginLoader, ResourcesOfALibraryTheHostDidNotLoadGetAHandleOfTheirOwn) {
    cadhost::PluginResources resources;
    // countRegistration's address lies inside the test program, a library the host did not load.
    // The name and the callback go along with it.
    const HINSTANCE first = cadhost::pluginResources(resources, reinterpret_cast<const void*>(&countRegistration),
                                                     L"TestResources", &countRegistration);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cadhost::resourceModuleName(first), L"TestResources");
    EXPECT_EQ(registeredUnder, first);
    // A second call for the same address returns the same handle without calling back, so
    // registrations stays at 1.
    EXPECT_EQ(cadhost::pluginResources(resources, reinterpret_cast<const void*>(&countRegistration),
                                       L"TestResources", &countRegistration),
              first);
    EXPECT_EQ(registrations, 1);
}

}  // namespace
