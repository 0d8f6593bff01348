#pragma once
// The installation root: the folder holding bin/, Sys/, User/ and dwg/.
// Every caller asks here, so they all agree. It is, in order:
//   1. the folder given to setInstallRoot (the host program's --install),
//   2. the VEMK_HOME environment variable,
//   3. the folder above the bin/ folder holding libcadhost.so (the build
//      tree is laid out like an installation, so this works there too).
// The answer is absolute and ends with a separator.

#include <string>
#include <string_view>

namespace cadhost {

std::wstring installRoot();
// An empty path forgets the folder set before.
void setInstallRoot(std::wstring_view path);

// The full path of the loaded host library.
std::wstring hostLibraryPath();

}  // namespace cadhost
