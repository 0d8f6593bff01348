// VemkMask as a plug-in of the host: its four LISP functions.

#include "AcEdLisp.h"
#include "AcRxArxApp.h"
#include "MaskRestore.h"
#include "WellMask.h"

namespace {

// Each takes no arguments (any are ignored) and returns nothing.
template <void (*Run)()>
int lispFunction() {
    acedGetArgs();
    Run();
    acedRetVoid();
    return RSRSLT;
}

const AcRxArxLispFunction kLispFunctions[] = {
    {L"vemk_tmcl", &lispFunction<&wellmask::WellTreatment>},
    {L"resumetmcl", &lispFunction<&wellmask::RestoreMaskedWells>},
    {L"delwipeout", &lispFunction<&wellmask::DeleteLooseWipeouts>},
    {L"preview", &lispFunction<&wellmask::PreviewWellOutlines>},
};

class CVemkMaskApp : public AcRxArxApp {
public:
    CVemkMaskApp() : AcRxArxApp({}, kLispFunctions, {}) {}
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(CVemkMaskApp)
