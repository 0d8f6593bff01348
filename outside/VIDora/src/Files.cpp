#include "VIDora.h"

#include "HostPath.h"

#include <filesystem>
#include <system_error>

namespace QV {

CString GetWorkDir() {
    std::error_code error;
    std::wstring dir = std::filesystem::current_path(error).wstring();
    if (error) return CString();
    if (dir.empty() || dir.back() != L'/') dir += L'/';
    return CString(dir.c_str());
}

bool IsExist(const CString& path) { return !path.IsEmpty() && cadhost::fileExists(static_cast<LPCTSTR>(path)); }

}  // namespace QV
