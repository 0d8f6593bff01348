#pragma once
// The resources of VemkWellElev: the cross-section data dialog's template
// and control ids.

#include "WinTypes.h"

namespace wellelev {

namespace res {
enum : int {
    IDD_HDDBG_GETDATA = 102,  // "提取数据"
    IDC_BUTTON_PICK = 100,
    IDC_EDIT_CODE = 101,
    IDC_EDIT_HDM = 102,
    IDC_EDIT_NAME = 103,
    IDC_BUTTON_HDM = 104,
    IDC_EDIT_BGS = 105,
    IDC_BUTTON_BGS = 106,
    IDC_EDIT_CG = 107,
    IDC_EDIT_JK = 108,
    IDC_BUTTON_CG = 109,
    IDC_BUTTON_JK = 110,
    IDC_COMBO_WIDEN = 112,
};
}  // namespace res

// The plug-in's resource handle, with its dialog registered under it.
HINSTANCE wellElevResources();

}  // namespace wellelev
