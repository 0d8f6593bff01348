/*
 * Gives a curve-definition plug-in its resource handle, with its dialog templates registered once
 * per handle. The static set and map last across calls, so a repeat call returns the same handle
 * without registering again.
 */
#include "PluginResources.h"

#include "DialogTemplate.h"
#include "PluginHost.h"

#include <map>
#include <set>
#include <string>

HINSTANCE CurveDefResources(const wchar_t* moduleName, void (*registerTemplates)(HINSTANCE)) {
    static std::set<HINSTANCE> registered;
    static std::map<std::wstring, HINSTANCE> ownHandles;
    // The plug-in is looked up by the address of registerTemplates, which lies in the module
    // holding it.
    const cadhost::PluginModule* plugin = cadhost::findPlugin(reinterpret_cast<const void*>(registerTemplates));
    HINSTANCE module = plugin ? plugin->instance() : nullptr;
    if (!module) {
        HINSTANCE& own = ownHandles[moduleName];
        // A made handle is kept under moduleName, so the same name always gets the same handle.
        if (!own) own = cadhost::newResourceHandle(moduleName);
        module = own;
    }
    // insert reports true in second only for a handle not seen before.
    if (registered.insert(module).second) registerTemplates(module);
    return module;
}
