/*
 * Loads plug-in shared libraries into the host and drives their life through entry-point messages.
 * loadPlugin opens a library with dlopen, takes acrxEntryPoint and an optional DllMain only from
 * the library itself, runs DllMain's attach, then sends the init message and the per-drawing load
 * messages. unload runs the same steps backwards and drops the record. Records live in a
 * std::list, so pointers from findPlugin, loadedPlugins and currentPlugin stay valid while other
 * plug-ins come and go. Each message goes through sendToPlugin, which marks its plug-in as the one
 * being messaged while the entry point runs.
 */
#include "NoCase.h"
#include "PluginHost.h"

#include "AdsCodes.h"
#include "AfxExtension.h"
#include "DialogTemplate.h"
#include "Editor.h"
#include "HostDocuments.h"
#include "HostPath.h"
#include "InstallRoot.h"
#include "TextEncoding.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <list>

namespace cadhost {

namespace {

std::list<PluginModule>& modules() {
    static std::list<PluginModule> loaded;
    return loaded;
}

// The plug-in whose entry point is running now, or null between messages. Set and restored only by
// Messaged.
const PluginModule* messaged = nullptr;

std::wstring quoted(std::wstring_view name) { return L"plug-in \"" + std::wstring(name) + L"\""; }

std::wstring lastDlError() {
    const char* text = ::dlerror();
    return text ? utf8ToWide(text) : std::wstring(L"unknown error");
}

std::wstring realPathOf(const std::string& path) {
    char buffer[PATH_MAX];
    // If realpath fails, the path as given is used, so comparisons fall back to the unresolved
    // name.
    return bytesToWide(::realpath(path.c_str(), buffer) ? buffer : path.c_str());
}

// A symbol of the library itself: dlsym also finds the libraries it links,
// and a plug-in linking the core must not get the core's DllMain or entry point.
void* ownSymbol(void* handle, const std::wstring& path, const char* name) {
    void* symbol = ::dlsym(handle, name);
    Dl_info info;
    if (!symbol || ::dladdr(symbol, &info) == 0 || !info.dli_fname) return nullptr;
    // The path must already be a real path, as loadPlugin's realPath is, for the comparison to
    // match.
    return realPathOf(info.dli_fname) == path ? symbol : nullptr;
}

DllMainFn dllMainOf(const PluginModule& plugin) {
    return reinterpret_cast<DllMainFn>(ownSymbol(plugin.handle, plugin.path, "DllMain"));
}

void detachAndClose(const PluginModule& plugin) {
    // DllMain, when the library has one, hears of the detach before the library is closed.
    if (DllMainFn dllMain = dllMainOf(plugin)) dllMain(plugin.instance(), DLL_PROCESS_DETACH, nullptr);
    ::dlclose(plugin.handle);
}

void forget(const PluginModule* plugin) {
    // Matches by address, so only the one record is removed, even if two have the same path.
    modules().remove_if([&](const PluginModule& m) { return &m == plugin; });
}

// A LISP call of a function the plug-in defined: RTERROR when it answers
// with an error (RSERR or RTERROR), RTNORM otherwise.
int invokeLisp(const void* app) {
    const PluginModule* plugin = findPlugin(app);
    if (!plugin) return RTERROR;
    // Only an answer that is neither kRetError nor RTERROR counts as success.
    const int answer = sendToPlugin(*plugin, AcRx::kInvkSubrMsg, nullptr);
    return answer == AcRx::kRetError || answer == RTERROR ? RTERROR : RTNORM;
}

// Steps run in reverse of loading: drawings first, then the application, then DllMain's detach and
// dlclose. The record goes last, since the earlier steps still read it.
void unload(const PluginModule* plugin) {
    sendDrawingMessages(*plugin, AcRx::kUnloadDwgMsg);
    sendToPlugin(*plugin, AcRx::kUnloadAppMsg, plugin->handle);
    forgetApp(plugin->handle);
    detachAndClose(*plugin);
    forget(plugin);
}

}  // namespace

std::wstring PluginModule::fileName() const { return cadhost::fileNameOf(path); }

std::wstring pluginPath(std::wstring_view name) {
    std::wstring path(name);
    const bool absolute = !path.empty() && (path.front() == L'/' || path.front() == L'\\');
    // A relative name is looked up in the install root's bin folder. For example, "x.so" becomes
    // installRoot() + "bin/x.so" before resolvePath.
    if (!absolute) path = installRoot() + L"bin/" + path;
    return bytesToWide(resolvePath(path));
}

bool loadPlugin(std::wstring_view name, std::wstring& error) {
    const std::wstring path = pluginPath(name);
    if (!fileExists(path)) {
        error = quoted(name) + L" not found: " + path;
        return false;
    }
    // A library already loaded under the same real path counts as loaded, and no message is sent
    // again.
    if (findPluginByName(path)) return true;

    // RTLD_NOW makes unresolved symbols fail here rather than at first use. RTLD_GLOBAL lets
    // libraries loaded later bind to this one's symbols.
    void* handle = ::dlopen(wideToBytes(path).c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        error = quoted(name) + L" could not be loaded: " + lastDlError();
        return false;
    }
    const std::wstring realPath = realPathOf(wideToBytes(path));
    auto entryPoint = reinterpret_cast<AcRxEntryPointFn>(ownSymbol(handle, realPath, "acrxEntryPoint"));
    if (!entryPoint) {
        ::dlclose(handle);
        error = quoted(name) + L" has no entry point acrxEntryPoint";
        return false;
    }
    // The record is added before DllMain runs, because DllMain receives plugin.instance() taken
    // from it.
    PluginModule& plugin = modules().emplace_back();
    plugin.path = realPath;
    plugin.handle = handle;
    plugin.entryPoint = entryPoint;

    DllMainFn dllMain = dllMainOf(plugin);
    if (dllMain && !dllMain(plugin.instance(), DLL_PROCESS_ATTACH, nullptr)) {
        ::dlclose(handle);
        modules().pop_back();
        error = quoted(name) + L" refused to start (DllMain)";
        return false;
    }
    // The invoker is installed before the init message, whose handling may define LISP functions
    // served through invokeLisp.
    setLispInvoker(&invokeLisp);
    if (sendToPlugin(plugin, AcRx::kInitAppMsg, handle) != AcRx::kRetOK) {
        // The attach succeeded here, so detachAndClose sends the matching detach before closing.
        detachAndClose(plugin);
        forget(&plugin);
        error = quoted(name) + L" failed to initialise";
        return false;
    }
    sendDrawingMessages(plugin, AcRx::kLoadDwgMsg);
    return true;
}

bool unloadPlugin(std::wstring_view name, bool force, std::wstring& error) {
    const PluginModule* plugin = findPluginByName(name);
    if (!plugin) {
        error = quoted(name) + L" is not loaded";
        return false;
    }
    if (!plugin->unlocked && !force) {
        error = quoted(name) + L" is locked and cannot be unloaded";
        return false;
    }
    unload(plugin);
    return true;
}

void unloadAllPlugins() {
    while (!modules().empty()) unload(&modules().back());
}

std::vector<const PluginModule*> loadedPlugins() {
    std::vector<const PluginModule*> all;
    for (const PluginModule& plugin : modules()) all.push_back(&plugin);
    return all;
}

const PluginModule* findPlugin(const void* handleOrAddress) {
    if (!handleOrAddress) return nullptr;
    for (const PluginModule& plugin : modules())
        if (plugin.handle == handleOrAddress) return &plugin;
    Dl_info info;
    if (::dladdr(handleOrAddress, &info) == 0 || !info.dli_fname) return nullptr;
    const std::wstring path = realPathOf(info.dli_fname);
    for (const PluginModule& plugin : modules())
        if (plugin.path == path) return &plugin;
    return nullptr;
}

HINSTANCE pluginResources(PluginResources& resources, const void* address, std::wstring_view name,
                          void (*registerResources)(HINSTANCE)) {
    const PluginModule* plugin = findPlugin(address);
    // An address outside every plug-in shares one handle per PluginResources, made with
    // newResourceHandle on first need.
    if (!plugin && !resources.ownHandle) resources.ownHandle = newResourceHandle(name);
    const HINSTANCE module = plugin ? plugin->instance() : resources.ownHandle;
    // registerResources runs once for each distinct module handle this resources object returns.
    if (resources.registered.insert(module).second && registerResources) registerResources(module);
    return module;
}

const PluginModule* findPluginByName(std::wstring_view name) {
    // A name containing a slash or backslash is matched against full real paths, and any other
    // name against file names only; case is ignored either way.
    const bool hasFolder = name.find_first_of(L"/\\") != std::wstring_view::npos;
    const std::wstring wanted = hasFolder ? realPathOf(resolvePath(name)) : std::wstring(name);
    for (const PluginModule& plugin : modules())
        if (equalsNoCase(hasFolder ? plugin.path : plugin.fileName(), wanted)) return &plugin;
    return nullptr;
}

bool setPluginUnlocked(const void* appId, bool unlocked) {
    for (PluginModule& plugin : modules())
        if (plugin.handle == appId) return plugin.unlocked = unlocked, true;
    return false;
}

bool setPluginMdiAware(const void* appId, bool aware) {
    for (PluginModule& plugin : modules())
        if (plugin.handle == appId) return plugin.mdiAware = aware, true;
    return false;
}

void sendToAllPlugins(AcRx::AppMsgCode message, void* packet) {
    // Messages go out in load order over a list of pointers taken before the first message is
    // sent.
    for (const PluginModule* plugin : loadedPlugins()) sendToPlugin(*plugin, message, packet);
}

namespace {
// The plug-in being messaged, for as long as its entry point runs: a LISP
// function it serves may throw (memory running out), and the one messaged
// before must be again all the same.
class Messaged {
public:
    // Saves the plug-in messaged before, so that nested messages, such as a LISP call made from
    // inside an entry point, restore it in turn.
    explicit Messaged(const PluginModule& plugin) : mOuter(messaged) {
        messaged = &plugin;
        setMessagedApp(plugin.handle);
    }
    // Also runs when the entry point throws, so the outer plug-in is current again.
    ~Messaged() {
        messaged = mOuter;
        setMessagedApp(mOuter ? mOuter->handle : nullptr);
    }
    Messaged(const Messaged&) = delete;
    Messaged& operator=(const Messaged&) = delete;

private:
    const PluginModule* mOuter;
};
}  // namespace

AcRx::AppRetCode sendToPlugin(const PluginModule& plugin, AcRx::AppMsgCode message, void* packet) {
    const Messaged messaging(plugin);
    return plugin.entryPoint(message, packet);
}

const PluginModule* currentPlugin() { return messaged; }

std::wstring moduleFileName(const void* handleOrAddress) {
    std::wstring path;
    if (!handleOrAddress) {
        char buffer[PATH_MAX];
        // A null argument means the host program itself. readlink does not end the text with a
        // null, so only length bytes are used.
        const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (length > 0) path = bytesToWide(std::string_view(buffer, static_cast<size_t>(length)));
    } else if (const PluginModule* plugin = findPlugin(handleOrAddress)) {
        path = plugin->path;
    }
    // An address found in no plug-in gives an empty path. Otherwise slashes become backslashes, so
    // "/opt/x/a.so" is returned as "\opt\x\a.so".
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

}  // namespace cadhost
