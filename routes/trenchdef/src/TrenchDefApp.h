#pragma once
// What VemkTrenchDef registers with the host: one LISP function, "vemk_dyqg".

namespace trenchdef {

int vemk_dyqg();

// The command behind "vemk_dyqg": the trench dialog, the mode prompt and the
// curves defined. The plug-in's resources stay current for the whole command.
void DefQgFromCurves();

}  // namespace trenchdef
