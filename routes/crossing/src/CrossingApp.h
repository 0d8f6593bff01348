#pragma once
// What VemkCrossing registers with the host: two LISP functions, "bzlspg"
// (placing temporary road crossings) and "autodef_lspgbg" (their elevations).

namespace CrossingLisp {
int bzlspg();
int autodef_lspgbg();
}  // namespace CrossingLisp
