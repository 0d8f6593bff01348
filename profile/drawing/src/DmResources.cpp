#include "DmResources.h"

#include "DialogTemplate.h"
#include "DmHddbgGetDataDlg.h"
#include "PluginHost.h"

namespace {

// The templates of the plug-in's dialogs, each under its class's IDD; the
// settings and edit dialogs add theirs here.
void registerResources(HINSTANCE module) { RegisterHddbgGetDataDlg(module); }

}  // namespace

HINSTANCE DmResources() {
    static cadhost::PluginResources resources;
    return cadhost::pluginResources(resources, reinterpret_cast<const void*>(&DmResources), L"VemkProfile",
                                    &registerResources);
}
