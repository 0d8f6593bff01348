/*
 * Builtin lookup by name; every name yields null.
 */
#include "LispBuiltins.h"

#include "EdText.h"

namespace cadhost {

LispBuiltin findLispBuiltin(std::wstring_view) { return nullptr; }

}  // namespace cadhost
