#pragma once
// What VemkRouteDraw registers with the host: one LISP function, "vemk_veve".

namespace RouteDrawLisp {
int vemk_veve();
}  // namespace RouteDrawLisp

// The command behind "vemk_veve": the route dialog, then routes drawn point
// by point until the user leaves. The plug-in's resources stay current for
// the whole command.
void DrawRoutesCommand();
