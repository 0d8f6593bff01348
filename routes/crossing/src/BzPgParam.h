#pragma once
// The placing parameters of temporary road-crossing duct banks, as the dialog
// "布置临时过街排管" gives them.

#include "CString.h"

struct stuBzPgParam {
    double spacing = 0;  // of a group, along the trench (drawing units)
    double length = 0;   // of each crossing
    double slope = 0;    // rise per unit length
    double cover = 0.7;  // minimum cover
    CString spec;        // duct-bank specification
    bool group = false;  // "成组布置"
    bool snap = false;   // placement chainage snapped to whole metres
};
