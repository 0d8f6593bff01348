#pragma once
// What VemkDuctDef registers with the host: one LISP function, "vemk_dypg".

namespace ductdef {

int vemk_dypg();

// The command behind "vemk_dypg": the duct-bank dialog, the mode prompt and
// the curves defined. The plug-in's resources stay current for the whole command.
void DefPgFromCurves();

}  // namespace ductdef
