/*
 * Returns the install root, or empty when unset or not an existing folder.
 */
#include "VIDora.h"

#include "HostPath.h"
#include "InstallRoot.h"

namespace QV {

CString GetInstallDir() {
    const std::wstring root = cadhost::installRoot();
    if (root.empty() || !cadhost::directoryExists(root)) return CString();
    return CString(root.c_str());
}

}  // namespace QV
