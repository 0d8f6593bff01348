#pragma once
// The part of the public parameters that comes from the drawing and from the
// installation's table file "User\qvzrtpz.ini" rather than from the profile
// settings: text height, text style and width factor, grid, label and unit
// switches, the node label line lengths and the three profile line layers.
// A drawn profile does not store this part; reading it back refills it here.

struct stuDmPubParam;

// Refills that part of the record; always 1 (a missing file or key reads as
// its default). A text height the drawing cannot give is reported and taken
// as 3.5; a current text style the drawing lacks leaves the style id as it
// was with the width factor 0.7.
int ReadPubParamIni(stuDmPubParam& param);
