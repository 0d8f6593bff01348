#pragma once
// VemkDefaults as a plug-in: its one LISP function.

namespace defaults {

// "qvmrcssz": the default-parameter dialog; no result.
int qvmrcssz();

}  // namespace defaults
