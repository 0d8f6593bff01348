#pragma once
// The resources of VemkCrossing: its dialog templates and control ids.

#include "WinTypes.h"

namespace crossing {

namespace res {
enum : int {
    IDD_BZLSPG = 102,  // "布置临时过街排管"
    IDC_EDIT_LENGTH = 100,
    IDC_CHECK_SNAP = 101,
    IDC_CHECK_GROUP = 102,
    IDC_EDIT_SPACING = 103,
    IDC_EDIT_COVER = 104,
    IDC_EDIT_SLOPE = 105,
    IDC_LIST_GG = 106,
    IDD_ZH = 103,  // the floating chainage window
    IDC_EDIT_ZH = 108,
    IDD_LSPGBG = 104,  // "设置自动定过街排管标高数据"
    IDC_TREE_LSPGBG = 109,
};
}  // namespace res

// The plug-in's own resource handle, with its dialogs registered under it:
// the module handle when the host loaded the plug-in, else one made for it
// (tests).
HINSTANCE crossingResources();

}  // namespace crossing
