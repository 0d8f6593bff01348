#pragma once
// The resources of VemkDefaults: the default-parameter dialog's template.

#include "WinTypes.h"

namespace defaults {

namespace res {
enum : int {
    IDD_MRCS = 102,
    IDC_LIST_SIZE = 100,
};
}  // namespace res

// The plug-in's own resource handle, with its dialog registered under it: the
// module handle when the host loaded the plug-in, else one made for it (tests).
HINSTANCE defaultsResources();

}  // namespace defaults
