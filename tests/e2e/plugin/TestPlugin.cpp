// The plug-in the end-to-end cases load: written as the package's plug-ins
// are, against the host's API only.

#include "AcRxApp.h"
#include "AfxExtension.h"

#include <cstdio>

HINSTANCE _hdllInstance = nullptr;
static AFX_EXTENSION_MODULE TestPluginDLL = {FALSE, nullptr, nullptr};

extern "C" int APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        _hdllInstance = instance;
        if (!AfxInitExtensionModule(TestPluginDLL, instance)) return 0;
        new CDynLinkLibrary(TestPluginDLL);
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(TestPluginDLL);
    }
    return 1;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
    switch (message) {
    case AcRx::kInitAppMsg:
        acrxUnlockApplication(appId);
        acrxRegisterAppMDIAware(appId);
        std::puts("test plug-in: init");
        break;
    case AcRx::kUnloadAppMsg:
        std::puts("test plug-in: unload");
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
