#pragma once
// The host's own commands, typed or run from code (acedCommand): each reads
// its answers through the prompts, so both run the same implementation.

#include <string_view>

namespace cadhost {
// Runs and returns RTNORM, RTCAN or RTERROR.
using BuiltinCommand = int (*)();
BuiltinCommand findBuiltinCommand(std::wstring_view name);
}  // namespace cadhost
