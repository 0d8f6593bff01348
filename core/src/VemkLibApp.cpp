// VemkCore as a plug-in of the host: its entry point, its application object
// and the tables of its LISP functions, commands and host classes.

#include "VemkCoreApp.h"

#include "AcEdDisplay.h"
#include "AcRxArxApp.h"
#include "AfxExtension.h"
#include "VemkDocReactor.h"
#include "VemkGGFile.h"

namespace {

// The table position of each function is its function code.
const AcRxArxLispFunction kLispFunctions[] = {
    {L"qv_getfirstderiv", &VemkLisp::qv_getfirstderiv},
    {L"ucsanglexz", &VemkLisp::ucsanglexz},
    {L"isuseucs", &VemkLisp::isuseucs},
    {L"putptinview", &VemkLisp::putptinview},
    {L"qventext", &VemkLisp::qventext},
    {L"qvbreakgroup", &VemkLisp::qvbreakgroup},
    {L"zoome", &VemkLisp::zoome},
    {L"qvgetlayer", &VemkLisp::qvgetlayer},
    {L"Vmek_Init", &VemkLisp::Vmek_Init},
    {L"Vmek_GetPz", &VemkLisp::Vmek_GetPz},
    {L"Vmek_Test", &VemkLisp::Vmek_Test},
};

const AcRxArxCommand kCommands[] = {
    {L"VemkCore", L"_QGSetDimRefDir", L"QGSetDimRefDir", ACRX_CMD_MODAL, &VemkCmd::QGSetDimRefDir},
    {L"VemkCore", L"_AboutVemk", L"AboutVemk", ACRX_CMD_MODAL, &VemkCmd::AboutVemk},
    {L"VemkCore", L"_VemkHelp", L"VemkHelp", ACRX_CMD_MODAL, &VemkCmd::VemkHelp},
};

const AcRxArxClass kClasses[] = {
    ACRX_ARX_CLASS(CVemkDbReactor),
    ACRX_ARX_CLASS(CVemkDocReactor),
};

class CVemkLibApp : public AcRxArxApp {
public:
    CVemkLibApp() : AcRxArxApp(kCommands, kLispFunctions, kClasses) {}

    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
        const AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
        m_docReactor.attach();
        // On a line of its own: what the host printed before it (its banner)
        // does not end its line.
        if (!CVemkGGFile::Instance().Load()) acutPrintf(L"\n读取规格数据文件败失");
        return result;
    }

    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
        m_docReactor.detach();
        // The library stays mapped while plug-ins linking it are loaded: its
        // database reactors must not outlive drawings whose closing it no
        // longer hears.
        m_docReactor.removeDbReactors();
        return AcRxArxApp::On_kUnloadAppMsg(pkt);
    }

private:
    CVemkDocReactor m_docReactor{false};
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(CVemkLibApp)

static AFX_EXTENSION_MODULE VemkCoreDLL = {FALSE, nullptr, nullptr};

extern "C" int APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        arxApplication().SetModuleInstance(instance);
        if (!AfxInitExtensionModule(VemkCoreDLL, instance)) return 0;
        new CDynLinkLibrary(VemkCoreDLL);
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(VemkCoreDLL);
    }
    return 1;
}
