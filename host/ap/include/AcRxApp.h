#pragma once
// How the host talks to a plug-in: the messages its exported entry point
//   extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
// receives, and the dynamic linker a plug-in asks to unlock it and to mark it
// as working with several documents. On kInitAppMsg and kUnloadAppMsg the
// packet is the application's id, the value those requests take.

#include "WinTypes.h"

namespace AcRx {
enum AppMsgCode {
    kInitAppMsg = 0,
    kUnloadAppMsg = 1,
    kLoadDwgMsg = 2,
    kUnloadDwgMsg = 3,
    kInvkSubrMsg = 4,
    kCfgMsg = 5,
    kEndMsg = 6,
    kQuitMsg = 7,
    kSaveMsg = 8,
    kDependencyMsg = 9,
    kNoDependencyMsg = 10,
    kOleUnloadAppMsg = 11,
    kPreQuitMsg = 12,
    kInitDialogMsg = 13,
    kEndDialogMsg = 14,
    kSuspendMsg = 15,
};
// The invoke message answers with a result code of the LISP interface
// (RSRSLT, RSERR or RTERROR), which the type holds too.
enum AppRetCode : int { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

using AcRxEntryPointFn = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

// The plug-ins the host has loaded, by the id their init message carried.
class AcRxDynamicLinker {
public:
    // Loads a plug-in by path (relative paths from the installation's bin/)
    // and sends it the init message and a load-drawing message per document.
    bool loadModule(const ACHAR* fileName, bool printErrors = true, bool asCmd = false);
    // Sends the unload message and unloads; false for a locked or unknown module.
    bool unloadModule(const ACHAR* fileName, bool asCmd = false);
    bool unlockApplication(void* appId) const;
    bool lockApplication(void* appId) const;
    bool isApplicationLocked(const ACHAR* fileName) const;
    bool registerAppMDIAware(void* appId) const;
    bool registerAppNotMDIAware(void* appId) const;
};

AcRxDynamicLinker* acrxDynamicLinkerPtr();
#define acrxDynamicLinker (acrxDynamicLinkerPtr())

bool acrxUnlockApplication(void* appId);
bool acrxLockApplication(void* appId);
bool acrxApplicationIsLocked(const ACHAR* fileName);
bool acrxRegisterAppMDIAware(void* appId);
bool acrxRegisterAppNotMDIAware(void* appId);
