// VemkProfile as a plug-in of the host: its entry point, its application
// object and the tables of its commands and LISP functions.

#include "AcEdCommandStack.h"
#include "AcRxArxApp.h"
#include "AfxExtension.h"
#include "DmEdit.h"
#include "DmHz.h"
#include "DmResources.h"
#include "DmToPm.h"

#include <array>

namespace {

const wchar_t kDmCommandGroup[] = L"QVVemkDm";

// One entry per command, in group kDmCommandGroup.
constexpr std::array<AcRxArxCommand, 1> kCommands{{
    {kDmCommandGroup, L"_DmEdit", L"DmEdit", ACRX_CMD_MODAL, &CmdDmEdit},
}};
// The table position of each function is its function code; every one is
// defined per drawing and run through the invoke message.
constexpr std::array<AcRxArxLispFunction, 2> kLispFunctions{{
    {L"DmHz", &LispDmHz},
    {L"DmToPm", &LispDmToPm},
}};

class CDmApp : public AcRxArxApp {
public:
    CDmApp() : AcRxArxApp(kCommands, kLispFunctions) {}

    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
        const AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
        DmResources();
        return result;
    }

    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
        const AcRx::AppRetCode result = AcRxArxApp::On_kUnloadAppMsg(pkt);
        acedRegCmds->removeGroup(kDmCommandGroup);
        return result;
    }

    void RegisterServerComponents() override {}
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(CDmApp)

static AFX_EXTENSION_MODULE VemkProfileDLL = {FALSE, nullptr, nullptr};

extern "C" int APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        if (VemkProfileDLL.bInitialized) return 1;
        arxApplication().SetModuleInstance(instance);
        if (!AfxInitExtensionModule(VemkProfileDLL, instance)) return 0;
        new CDynLinkLibrary(VemkProfileDLL);
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        if (VemkProfileDLL.bInitialized) AfxTermExtensionModule(VemkProfileDLL);
    }
    return 1;
}
