/*
 * Tells whether a file or folder exists; an empty path is false without asking the host.
 */
#include "QvKRTBase.h"

#include "HostPath.h"

namespace QvKRTBase {

bool FileExists(const CString& path) {
    if (path.IsEmpty()) return false;
    const LPCTSTR text = path;
    return cadhost::fileExists(text) || cadhost::directoryExists(text);
}

}  // namespace QvKRTBase
