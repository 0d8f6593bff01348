// VemkDuctDef as a plug-in of the host: its entry point, its application
// object and its one LISP function.

#include "DuctDefApp.h"

#include "AcEdLisp.h"
#include "AcRxArxApp.h"
#include "AfxExtension.h"
#include "DUDIR.h"
#include "Vemk.h"

namespace {

const AcRxArxLispFunction kLispFunctions[] = {
    {ductdef::kCommandName, &ductdef::vemk_dypg},
};

class CDypgApp : public AcRxArxApp {
public:
    CDypgApp() : AcRxArxApp({}, kLispFunctions, {}) {}
};

}  // namespace

int ductdef::vemk_dypg() {
    acedGetArgs();  // any arguments are ignored
    acedRetNil();
    // One host undo afterwards takes back everything the command defined.
    QV::UndoM();
    const Vemk::WellKindRun kinds;
    DefPgFromCurves();
    acedRetVoid();
    return RSRSLT;
}

IMPLEMENT_ARX_ENTRYPOINT(CDypgApp)

static AFX_EXTENSION_MODULE VemkDuctDefDLL = {FALSE, nullptr, nullptr};

extern "C" int APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        arxApplication().SetModuleInstance(instance);
        if (!AfxInitExtensionModule(VemkDuctDefDLL, instance)) return 0;
        new CDynLinkLibrary(VemkDuctDefDLL);
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(VemkDuctDefDLL);
    }
    return 1;
}
