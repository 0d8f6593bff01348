#pragma once
// The few host LISP functions scripts need (handent, entlast).

#include <string>
#include <string_view>
#include <vector>

#include "LispValue.h"

namespace cadhost {
using LispBuiltin = bool (*)(const std::vector<LispValue>& args, LispValue& value, std::wstring& error);
LispBuiltin findLispBuiltin(std::wstring_view name);
}  // namespace cadhost
