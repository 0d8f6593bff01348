#pragma once
// The resources of the core's dialogs (templates, control ids, the about
// picture), as a resource script would declare them.

#include "WinTypes.h"

namespace vemk {

namespace res {
enum : int {
    IDC_PRODUCT_TITLE = 201,
    IDC_VERSION = 202,
    IDC_PICTURE = 207,
    IDB_ABOUT = 208,
    IDC_UPDATE_LOG = 211,
    IDC_LINK_HELP = 212,
    IDC_LINK_FOLDER = 213,
    IDC_SHOW_HIDE = 214,
    IDC_LOG_LABEL = 215,
    IDC_LAYER_LIST = 1001,
};
}  // namespace res

// The core's own resource handle, with its dialogs registered under it: the
// module handle when the host loaded the library as a plug-in, else a handle
// made for it.
HINSTANCE coreResources();

}  // namespace vemk
