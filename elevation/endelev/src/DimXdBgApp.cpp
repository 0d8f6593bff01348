// VemkEndElev as a plug-in of the host: its entry point, its application
// object with the one LISP function "dim_xdbg", and the label facade's
// registration with the label service.

#include "AcEdLisp.h"
#include "AcRxArxApp.h"
#include "AfxExtension.h"
#include "DimFacadeXdBg.h"
#include "DimXdBgGlobal.h"

namespace {

int dim_xdbg() {
    acedGetArgs();  // any arguments are ignored
    DimXdBgGlobal().facade()->go(nullptr);
    acedRetVoid();
    return RSRSLT;
}

const AcRxArxLispFunction kLispFunctions[] = {
    {L"dim_xdbg", &dim_xdbg},
};

class CDimXdBgApp : public AcRxArxApp {
public:
    CDimXdBgApp() : AcRxArxApp({}, kLispFunctions, {}) {}

    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
        const AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
        DimXdBgGlobal().Register();
        return result;
    }
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
        // Withdrawn first: the label service must not call into code about to go.
        DimXdBgGlobal().Unregister();
        return AcRxArxApp::On_kUnloadAppMsg(pkt);
    }
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(CDimXdBgApp)

static AFX_EXTENSION_MODULE VemkEndElevDLL = {FALSE, nullptr, nullptr};

extern "C" int APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        arxApplication().SetModuleInstance(instance);
        if (!AfxInitExtensionModule(VemkEndElevDLL, instance)) return 0;
        new CDynLinkLibrary(VemkEndElevDLL);
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(VemkEndElevDLL);
    }
    return 1;
}
