#pragma once
// The plug-ins the host has loaded: shared libraries exporting acrxEntryPoint,
// loaded in order with dlopen (RTLD_NOW | RTLD_GLOBAL, so every plug-in sees
// the same host library and the ones loaded before it) and sent the host's
// messages. A plug-in's module handle (HINSTANCE) is its dlopen handle; it is
// also the application id its init message carries.

#include "AcRxApp.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

struct PluginModule {
    std::wstring path;  // the library's real path
    void* handle = nullptr;
    AcRxEntryPointFn entryPoint = nullptr;
    bool unlocked = false;
    bool mdiAware = false;

    HINSTANCE instance() const { return static_cast<HINSTANCE>(handle); }
    // The file name without folder, as users name the plug-in.
    std::wstring fileName() const;
};

// The path a plug-in named in the argument file or a load request has:
// relative paths are taken from the installation's bin/ folder.
std::wstring pluginPath(std::wstring_view name);

// Loads the library and sends it kInitAppMsg, then kLoadDwgMsg for each open
// document (that document current meanwhile). On failure nothing stays loaded
// and error says why, naming the file.
bool loadPlugin(std::wstring_view name, std::wstring& error);
// Sends kUnloadDwgMsg for each open document and kUnloadAppMsg, then unloads.
// A locked plug-in stays unless force is set.
bool unloadPlugin(std::wstring_view name, bool force, std::wstring& error);
// Unloads every plug-in, the last loaded first (at exit: locks do not hold).
void unloadAllPlugins();

// The loaded plug-ins in load order. A plug-in's record stays where it is
// while the plug-in is loaded.
std::vector<const PluginModule*> loadedPlugins();
// The plug-in of a module handle, an application id, or an address inside the
// library; null when none.
const PluginModule* findPlugin(const void* handleOrAddress);
// The plug-in of a file name or path (without regard to case); null when none.
const PluginModule* findPluginByName(std::wstring_view name);

// The switches a plug-in sets through the dynamic linker; false for an
// unknown application id.
bool setPluginUnlocked(const void* appId, bool unlocked);
bool setPluginMdiAware(const void* appId, bool aware);

// Sends a message to every loaded plug-in in load order.
void sendToAllPlugins(AcRx::AppMsgCode message, void* packet = nullptr);
// Sends a message to one plug-in; the plug-in being messaged is the current
// plug-in meanwhile.
AcRx::AppRetCode sendToPlugin(const PluginModule& plugin, AcRx::AppMsgCode message, void* packet);
// The plug-in whose entry point is running, or null.
const PluginModule* currentPlugin();

// What a plug-in keeps of its resources: a static of the plug-in's own
// library, so that it goes when the library unloads.
struct PluginResources {
    std::set<HINSTANCE> registered;
    HINSTANCE ownHandle = nullptr;
};
// The handle a plug-in's dialogs are found under: the module handle of the
// loaded plug-in holding address, else one handle made under name (the
// library linked into a program, as in the tests). registerResources runs
// once for each handle.
HINSTANCE pluginResources(PluginResources& resources, const void* address, std::wstring_view name,
                          void (*registerResources)(HINSTANCE));

// The path of the module as Windows gives it (`\` separators): a plug-in by
// handle or address, the program itself for null.
std::wstring moduleFileName(const void* handleOrAddress);

}  // namespace cadhost
