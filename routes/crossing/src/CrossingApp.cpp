// VemkCrossing as a plug-in of the host: its entry point, its application
// object and its LISP functions.

#include "CrossingApp.h"

#include "AcEdLisp.h"
#include "AcRxArxApp.h"
#include "AfxExtension.h"
#include "BzLsPgCommand.h"
#include "LsPgBgCommand.h"

namespace {

const AcRxArxLispFunction kLispFunctions[] = {
    {L"bzlspg", &CrossingLisp::bzlspg},
    {L"autodef_lspgbg", &CrossingLisp::autodef_lspgbg},
};

class CVemkCrossingApp : public AcRxArxApp {
public:
    CVemkCrossingApp() : AcRxArxApp({}, kLispFunctions, {}) {}
};

}  // namespace

int CrossingLisp::bzlspg() {
    acedGetArgs();  // any arguments are ignored
    BzLsPg();
    acedRetVoid();
    return RSRSLT;
}

// No undo mark: elevations written before a cancelled question stay.
int CrossingLisp::autodef_lspgbg() {
    acedGetArgs();  // any arguments are ignored
    AutoDefLsPgBg();
    acedRetVoid();
    return RSRSLT;
}

IMPLEMENT_ARX_ENTRYPOINT(CVemkCrossingApp)

static AFX_EXTENSION_MODULE VemkCrossingDLL = {FALSE, nullptr, nullptr};

extern "C" int APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        arxApplication().SetModuleInstance(instance);
        if (!AfxInitExtensionModule(VemkCrossingDLL, instance)) return 0;
        new CDynLinkLibrary(VemkCrossingDLL);
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(VemkCrossingDLL);
    }
    return 1;
}
