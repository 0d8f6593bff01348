#pragma once
// The resources of VemkToolset: its dialog templates and control ids.

#include "WinTypes.h"

namespace toolset {

namespace res {
enum : int {
    IDD_SELECT_WELL = 103,
    IDC_FIRST_SLIDE = 103,  // slide k is IDC_FIRST_SLIDE + k (made at run time)
    IDC_MESSAGE = 104,
    IDC_SLIDE_FRAME = 1000,
    IDD_WELL_MOVE_STAKE = 104,
    IDC_MOVE_ZH = 105,
    IDC_MOVE_ZH_DIFF = 106,
    IDD_WELL_START_NUMBER = 109,
    IDC_START_NUMBERS = 113,
    IDC_ALL_FROM_ONE = 114,
    IDD_WELL_STAKE = 110,
    IDC_WELL_STAKE = 115,
};
}  // namespace res

// The plug-in's own resource handle, with its dialogs registered under it: the
// module handle when the host loaded the plug-in, else one made for it (tests).
HINSTANCE toolsetResources();

}  // namespace toolset
