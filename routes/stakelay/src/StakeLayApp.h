#pragma once
// The plug-in VemkStakeLay: one LISP function, "qgzhbx", which lays trenches
// and duct banks along a road stake line.

// "qgzhbx" (arguments ignored): an undo mark, object snaps nearest and
// extension, no command echo, the command, then the snaps back and the
// echo on. Returns 5100.
int qgzhbx();
