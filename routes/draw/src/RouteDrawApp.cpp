// VemkRouteDraw as a plug-in of the host: its entry point, its application
// object and its one LISP function.

#include "RouteDrawApp.h"

#include "AcEdLisp.h"
#include "AcRxArxApp.h"
#include "AfxExtension.h"
#include "DUDIR.h"

namespace {

const AcRxArxLispFunction kLispFunctions[] = {
    {L"vemk_veve", &RouteDrawLisp::vemk_veve},
};

class CJHBXApp : public AcRxArxApp {
public:
    CJHBXApp() : AcRxArxApp({}, kLispFunctions, {}) {}
};

}  // namespace

int RouteDrawLisp::vemk_veve() {
    acedGetArgs();  // any arguments are ignored
    // One host undo afterwards takes back everything the command drew.
    QV::UndoM();
    DrawRoutesCommand();
    acedRetVoid();
    return RSRSLT;
}

IMPLEMENT_ARX_ENTRYPOINT(CJHBXApp)

static AFX_EXTENSION_MODULE VemkRouteDrawDLL = {FALSE, nullptr, nullptr};

extern "C" int APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        arxApplication().SetModuleInstance(instance);
        if (!AfxInitExtensionModule(VemkRouteDrawDLL, instance)) return 0;
        new CDynLinkLibrary(VemkRouteDrawDLL);
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(VemkRouteDrawDLL);
    }
    return 1;
}
