/*
 * The dynamic linker and the acrx free functions forward loading, unloading, locking and MDI
 * awareness to the plug-in host, each acrx function calling the linker's method of the same sense.
 * A null file name is treated as an empty one. Two Win32 calls are answered from the host's own
 * state, following their buffer conventions: GetModuleFileName truncates to fit,
 * GetCurrentDirectory asks for a larger buffer.
 */
#include "AcRxApp.h"
#include "PluginHost.h"
#include "WinModule.h"
#include "HostOutput.h"
#include "HostPath.h"

#include <algorithm>

bool AcRxDynamicLinker::loadModule(const ACHAR* fileName, bool printErrors, bool) {
    std::wstring error;
    if (cadhost::loadPlugin(fileName ? fileName : L"", error)) return true;
    // The error is printed only when asked; otherwise a failed load is reported just by false.
    if (printErrors) cadhost::hostPrint(L"\n" + error);
    return false;
}

bool AcRxDynamicLinker::unloadModule(const ACHAR* fileName, bool) {
    std::wstring error;
    return cadhost::unloadPlugin(fileName ? fileName : L"", false, error);
}

bool AcRxDynamicLinker::unlockApplication(void* appId) const { return cadhost::setPluginUnlocked(appId, true); }
bool AcRxDynamicLinker::lockApplication(void* appId) const { return cadhost::setPluginUnlocked(appId, false); }

bool AcRxDynamicLinker::isApplicationLocked(const ACHAR* fileName) const {
    const cadhost::PluginModule* plugin = cadhost::findPluginByName(fileName ? fileName : L"");
    // A file that names no loaded plug-in reports not locked.
    return plugin && !plugin->unlocked;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) const { return cadhost::setPluginMdiAware(appId, true); }
bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) const { return cadhost::setPluginMdiAware(appId, false); }

AcRxDynamicLinker* acrxDynamicLinkerPtr() {
    static AcRxDynamicLinker linker;
    return &linker;
}

bool acrxUnlockApplication(void* appId) { return acrxDynamicLinker->unlockApplication(appId); }
bool acrxLockApplication(void* appId) { return acrxDynamicLinker->lockApplication(appId); }
bool acrxApplicationIsLocked(const ACHAR* fileName) { return acrxDynamicLinker->isApplicationLocked(fileName); }
bool acrxRegisterAppMDIAware(void* appId) { return acrxDynamicLinker->registerAppMDIAware(appId); }
bool acrxRegisterAppNotMDIAware(void* appId) { return acrxDynamicLinker->registerAppNotMDIAware(appId); }

DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size) {
    const std::wstring path = cadhost::moduleFileName(module);
    if (path.empty() || !buffer || size == 0) return 0;
    // At most size - 1 characters go in before the terminator; a 10-character path into a buffer
    // of 5 copies 4 and returns 5, the buffer size, to show truncation.
    const DWORD copied = static_cast<DWORD>(std::min<size_t>(path.size(), size - 1));
    std::copy_n(path.begin(), copied, buffer);
    buffer[copied] = L'\0';
    return copied < path.size() ? size : copied;
}

DWORD GetCurrentDirectory(DWORD size, LPTSTR buffer) {
    const std::wstring path = cadhost::workingFolder();
    if (path.empty()) return 0;
    // A buffer too small is not written: an 8-character folder with size 8 returns 9, the size
    // needed with the terminator; on success the length without it is returned.
    if (!buffer || size <= path.size()) return static_cast<DWORD>(path.size() + 1);
    std::copy(path.begin(), path.end(), buffer);
    buffer[path.size()] = L'\0';
    return static_cast<DWORD>(path.size());
}
