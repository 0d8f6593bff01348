// VemkTrenchDef as a plug-in of the host: its entry point, its application
// object and its one LISP function.

#include "TrenchDefApp.h"

#include "AcEdLisp.h"
#include "AcRxArxApp.h"
#include "AfxExtension.h"
#include "DUDIR.h"
#include "Vemk.h"

namespace {

const AcRxArxLispFunction kLispFunctions[] = {
    {trenchdef::kCommandName, &trenchdef::vemk_dyqg},
};

class CDYQGApp : public AcRxArxApp {
public:
    CDYQGApp() : AcRxArxApp({}, kLispFunctions, {}) {}
};

}  // namespace

int trenchdef::vemk_dyqg() {
    acedGetArgs();  // any arguments are ignored
    acedRetNil();
    // One host undo afterwards takes back everything the command defined.
    QV::UndoM();
    const Vemk::WellKindRun kinds;
    DefQgFromCurves();
    acedRetVoid();
    return RSRSLT;
}

IMPLEMENT_ARX_ENTRYPOINT(CDYQGApp)

static AFX_EXTENSION_MODULE VemkTrenchDefDLL = {FALSE, nullptr, nullptr};

extern "C" int APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        arxApplication().SetModuleInstance(instance);
        if (!AfxInitExtensionModule(VemkTrenchDefDLL, instance)) return 0;
        new CDynLinkLibrary(VemkTrenchDefDLL);
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(VemkTrenchDefDLL);
    }
    return 1;
}
