// The longest-path library's application object: it registers nothing and
// only answers the host's load and unload messages.

#include "AcRxArxApp.h"

namespace {
class CVemkPathApp : public AcRxArxApp {};
}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(CVemkPathApp)
