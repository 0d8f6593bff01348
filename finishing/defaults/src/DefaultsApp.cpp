// VemkDefaults as a plug-in of the host: its entry point and the table of its
// LISP functions. It registers nothing else.

#include "DefaultsApp.h"

#include "AcRxArxApp.h"

namespace {

// The table position of each function is its function code.
const AcRxArxLispFunction kLispFunctions[] = {
    {L"qvmrcssz", &defaults::qvmrcssz},
};

class CDefaultsApp : public AcRxArxApp {
public:
    CDefaultsApp() : AcRxArxApp({}, kLispFunctions, {}) {}
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(CDefaultsApp)
