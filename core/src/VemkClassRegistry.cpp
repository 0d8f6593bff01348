// Links the class records while the library loads. All registrations live in
// this one file because their order fixes the order of the derived lists,
// which the typed entity access searches: a duct bank is tried before a
// shallow trench, a well before a route.

#include "VemkObj.h"
#include "VemkTypeManage.h"
#include "VemkEnt.h"
#include "VemkXL.h"
#include "VemkWell.h"

namespace {
CVemkClassInit initTypeManage(&CVemkTypeManage::classCVemkTypeManage);
CVemkClassInit initTypeCustomManage(&CVemkTypeCustomManage::classCVemkTypeCustomManage);
CVemkClassInit initEnt(&CVemkEnt::classCVemkEnt);
CVemkClassInit initObj(&CVemkObj::classCVemkObj);
CVemkClassInit initXL(&CVemkXL::classCVemkXL);
CVemkClassInit initQg(&CVemkQg::classCVemkQg);
CVemkClassInit initPg(&CVemkPg::classCVemkPg);
CVemkClassInit initWell(&CVemkWell::classCVemkWell);
}  // namespace
