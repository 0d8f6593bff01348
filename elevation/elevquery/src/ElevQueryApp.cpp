// VemkElevQuery as a plug-in of the host: its entry point, its application
// object and its LISP function.

#include "AcEdLisp.h"
#include "AcRxArxApp.h"
#include "AfxExtension.h"
#include "ElevQuery.h"

namespace {

int vemk_cxbg() {
    acedGetArgs();  // any arguments are ignored
    QueryRoadElevations();
    acedRetVoid();
    return RSRSLT;
}

const AcRxArxLispFunction kLispFunctions[] = {
    {L"vemk_cxbg", &vemk_cxbg},
};

class CVemkElevQueryApp : public AcRxArxApp {
public:
    CVemkElevQueryApp() : AcRxArxApp({}, kLispFunctions, {}) {}
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(CVemkElevQueryApp)

static AFX_EXTENSION_MODULE VemkElevQueryDLL = {FALSE, nullptr, nullptr};

extern "C" int APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        arxApplication().SetModuleInstance(instance);
        if (!AfxInitExtensionModule(VemkElevQueryDLL, instance)) return 0;
        new CDynLinkLibrary(VemkElevQueryDLL);
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(VemkElevQueryDLL);
    }
    return 1;
}
