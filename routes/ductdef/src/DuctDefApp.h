#pragma once
// What VemkDuctDef registers with the host: one LISP function, "vemk_dypg".

namespace ductdef {

// The LISP function's name, as the network's messages name the command too.
constexpr const wchar_t* kCommandName = L"vemk_dypg";

int vemk_dypg();

// The command behind "vemk_dypg": the duct-bank dialog, the mode prompt and
// the curves defined. The plug-in's resources stay current for the whole command.
void DefPgFromCurves();

}  // namespace ductdef
