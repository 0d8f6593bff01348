#pragma once
// The host's own commands, typed or run from code (acedCommand): each reads
// its answers through the prompts, so both run the same implementation.

#include <string>
#include <string_view>

class AcDbDatabase;

namespace cadhost {
// Runs and returns RTNORM, RTCAN or RTERROR.
using BuiltinCommand = int (*)();
BuiltinCommand findBuiltinCommand(std::wstring_view name);

// The name U and UNDO say when they take back the drawing's last undo step:
// the command typed at the prompt that made it. A step no command was named
// for (a LISP expression, a group) says "GROUP". Called when a command's step ends;
// forgetUndoNames when the drawing closes.
void nameLastUndoStep(AcDbDatabase* db, const std::wstring& name);
void forgetUndoNames(AcDbDatabase* db);
}  // namespace cadhost
