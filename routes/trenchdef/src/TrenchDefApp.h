#pragma once
// What VemkTrenchDef registers with the host: one LISP function, "vemk_dyqg".

namespace trenchdef {

// The LISP function's name, as the network's messages name the command too.
constexpr const wchar_t* kCommandName = L"vemk_dyqg";

int vemk_dyqg();

// The command behind "vemk_dyqg": the trench dialog, the mode prompt and the
// curves defined. The plug-in's resources stay current for the whole command.
void DefQgFromCurves();

}  // namespace trenchdef
