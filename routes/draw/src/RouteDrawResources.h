#pragma once
// The resources of VemkRouteDraw: the route dialog's template and control ids.

#include "WinTypes.h"

namespace routedraw {

namespace res {
enum : int {
    IDD_BZGD = 102,
    IDC_RADIO_QG = 102,  // first of the radio group
    IDC_RADIO_PG = 103,
    IDC_CHECK_OLD = 104,
    IDC_LIST_GG = 105,
    IDC_EDIT_FUTU = 106,
};
}  // namespace res

// The plug-in's own resource handle, with its dialog registered under it: the
// module handle when the host loaded the plug-in, else one made for it (tests).
HINSTANCE routeDrawResources();

}  // namespace routedraw
