#include "ResultBuffers.h"

namespace cadhost {

LispValue entityNameValue(const long name[2]) { return LispValue::entityName(name[0], 0); }

}  // namespace cadhost
