// The chainage library's application object: it registers nothing and only
// answers the host's load and unload messages.

#include "AcRxArxApp.h"

namespace {
class CVemkChainageApp : public AcRxArxApp {};
}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(CVemkChainageApp)
