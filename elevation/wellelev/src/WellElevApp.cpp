// VemkWellElev as a plug-in of the host: its entry point, its application
// object and its two LISP functions.

#include "AcEdLisp.h"
#include "AcRxArxApp.h"
#include "AfxExtension.h"
#include "WellElev.h"

namespace {

// No undo mark: every well is written on its own.
int vemk_djsjbg() {
    acedGetArgs();  // any arguments are ignored
    RunWellElevMenu(kDesign);
    acedRetVoid();
    return RSRSLT;
}

int vemk_djzrbg() {
    acedGetArgs();  // any arguments are ignored
    RunWellElevMenu(kNatural);
    acedRetVoid();
    return RSRSLT;
}

const AcRxArxLispFunction kLispFunctions[] = {
    {L"vemk_djsjbg", &vemk_djsjbg},
    {L"vemk_djzrbg", &vemk_djzrbg},
};

class CVemkWellElevApp : public AcRxArxApp {
public:
    CVemkWellElevApp() : AcRxArxApp({}, kLispFunctions, {}) {}
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(CVemkWellElevApp)

static AFX_EXTENSION_MODULE VemkWellElevDLL = {FALSE, nullptr, nullptr};

extern "C" int APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        arxApplication().SetModuleInstance(instance);
        if (!AfxInitExtensionModule(VemkWellElevDLL, instance)) return 0;
        new CDynLinkLibrary(VemkWellElevDLL);
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(VemkWellElevDLL);
    }
    return 1;
}
