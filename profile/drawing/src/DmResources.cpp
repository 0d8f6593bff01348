#include "DmResources.h"

#include "DialogTemplate.h"
#include "PluginHost.h"

#include <set>
#include <vector>

namespace {

// The templates of the plug-in's dialogs, each under its class's IDD; the
// settings and edit dialogs add theirs here.
std::vector<cadhost::DialogTemplate> DialogTemplates() { return {}; }

}  // namespace

HINSTANCE DmResources() {
    static std::set<HINSTANCE> registered;
    static const HINSTANCE ownHandle = cadhost::newResourceHandle(L"VemkProfile");
    const cadhost::PluginModule* plugin = cadhost::findPlugin(reinterpret_cast<const void*>(&DmResources));
    const HINSTANCE module = plugin ? plugin->instance() : ownHandle;
    if (registered.insert(module).second) {
        for (cadhost::DialogTemplate& dialog : DialogTemplates()) cadhost::registerDialogTemplate(module, std::move(dialog));
    }
    return module;
}
