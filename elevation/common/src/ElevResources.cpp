/*
 * Returns the host's module handle for the plug-in holding this function, else a handle made on
 * first call.
 */
#include "ElevResources.h"

#include "DialogTemplate.h"
#include "PluginHost.h"

HINSTANCE ElevPluginResources() {
    static const HINSTANCE ownHandle = cadhost::newResourceHandle(L"VemkElevation");
    const cadhost::PluginModule* plugin = cadhost::findPlugin(reinterpret_cast<const void*>(&ElevPluginResources));
    return plugin ? plugin->instance() : ownHandle;
}
