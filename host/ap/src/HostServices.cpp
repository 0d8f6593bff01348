#include "HostServices.h"

namespace cadhost {

const ACHAR* hostVersion() { return L"0.1.0"; }

}  // namespace cadhost
