#include "InstallRoot.h"

#include "HostPath.h"
#include "TextEncoding.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace cadhost {

namespace {

std::mutex rootMutex;
std::wstring chosenRoot;

// Full, so a later change of the working folder does not move it; with one
// trailing separator, so callers can append "Sys\\x.ini".
std::wstring asRoot(std::string_view path) {
    std::wstring text = fullPath(resolvePath(path));
    if (text.empty() || text.back() != L'/') text += L'/';
    return text;
}

}  // namespace

void setInstallRoot(std::wstring_view path) {
    std::wstring root = path.empty() ? std::wstring() : asRoot(wideToBytes(path));
    std::lock_guard lock(rootMutex);
    chosenRoot = std::move(root);
}

std::wstring hostLibraryPath() {
    Dl_info info;
    if (::dladdr(reinterpret_cast<void*>(&hostLibraryPath), &info) == 0 || !info.dli_fname)
        return std::wstring();
    return fullPath(info.dli_fname);
}

std::wstring installRoot() {
    {
        std::lock_guard lock(rootMutex);
        if (!chosenRoot.empty()) return chosenRoot;
    }
    if (const char* home = std::getenv("VEMK_HOME"); home && *home) return asRoot(home);
    const std::filesystem::path library(wideToBytes(hostLibraryPath()));
    return asRoot(library.parent_path().parent_path().string());
}

}  // namespace cadhost
