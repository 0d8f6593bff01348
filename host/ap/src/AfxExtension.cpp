/*
 * Keeps the CDynLinkLibrary objects that plug-ins create with new, owning each from construction
 * until AfxTermExtensionModule deletes those made for the same module handle, or the process
 * exits. AfxInitExtensionModule only records the handle as both module and resource handle, so it
 * has to run before a CDynLinkLibrary is built from the module.
 */
#include "AfxExtension.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The libraries the plug-ins made, owned here as MFC's module state owns them.
std::vector<std::unique_ptr<CDynLinkLibrary>>& libraries() {
    static std::vector<std::unique_ptr<CDynLinkLibrary>> all;
    return all;
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HMODULE instance) {
    module.bInitialized = TRUE;
    module.hModule = instance;
    module.hResource = instance;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module, BOOL) {
    // Matching is by module handle, so every library made from this module goes at once, and
    // erasing its unique_ptr deletes it.
    std::erase_if(libraries(), [&](const auto& library) { return library->m_hModule == module.hModule; });
    module.bInitialized = FALSE;
}

CDynLinkLibrary::~CDynLinkLibrary() = default;

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& module, BOOL)
    : m_hModule(module.hModule), m_hResource(module.hResource) {
    // The vector adopts the raw this pointer, which is why the plug-in's `new
    // CDynLinkLibrary(...)` is never paired with a delete.
    libraries().emplace_back(this);
}
