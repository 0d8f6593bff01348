#pragma once
// The start-up of a plug-in written as an MFC extension library, so its
// DllMain reads as written:
//
//   static AFX_EXTENSION_MODULE VemkCoreDLL = {false, nullptr};
//   extern "C" int APIENTRY DllMain(HINSTANCE hInstance, DWORD reason, LPVOID) {
//       if (reason == DLL_PROCESS_ATTACH) {
//           _hdllInstance = hInstance;
//           if (!AfxInitExtensionModule(VemkCoreDLL, hInstance)) return 0;
//           new CDynLinkLibrary(VemkCoreDLL);
//           InitAcUiDLL();
//       } else if (reason == DLL_PROCESS_DETACH) {
//           AfxTermExtensionModule(VemkCoreDLL);
//       }
//       return 1;
//   }
//
// The host calls an exported extern "C" DllMain right after loading the
// library (DLL_PROCESS_ATTACH, with the module handle) and before unloading it
// (DLL_PROCESS_DETACH); a zero answer to the attach fails the load. The module
// handle is also the plug-in's resource handle.

#include "WinTypes.h"

#ifndef APIENTRY
#define APIENTRY
#endif
#ifndef WINAPI
#define WINAPI
#endif

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

using DllMainFn = int (*)(HINSTANCE, DWORD, LPVOID);

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HMODULE instance);
// Deletes the CDynLinkLibrary objects made for the module.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module, BOOL all = FALSE);

// Links the module's resources into the host's search; the host owns it from
// construction on (plug-ins write `new CDynLinkLibrary(module)` and never
// delete it): it goes with AfxTermExtensionModule or at exit.
class CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& module, BOOL system = FALSE);
    virtual ~CDynLinkLibrary();
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HMODULE m_hResource;
};

// The host's dialog library needs no start-up here.
inline void InitAcUiDLL() {}
