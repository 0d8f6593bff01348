// A plug-in that links the test plug-in, as the package's plug-ins link the
// core: it has an entry point of its own and no DllMain, so the host must not
// take the linked library's for it.

#include "AcEdDisplay.h"
#include "AcRxArxApp.h"

namespace {

class DependentApp : public AcRxArxApp {
public:
    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
        acutPrintf(L"\ndependent plug-in: init");
        return AcRxArxApp::On_kInitAppMsg(pkt);
    }
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(DependentApp)
