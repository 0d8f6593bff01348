/*
 * Describes the default-parameter dialog in code and registers it under the plug-in's resource
 * handle. defaultsResources passes its own address, the plug-in name and the registration callback
 * to pluginResources, and keeps the result's state in a function-local static record.
 */
#include "DefaultsResources.h"

#include "CommCtrl.h"
#include "DialogTemplate.h"
#include "PluginHost.h"

namespace defaults {

namespace {

void registerResources(HINSTANCE module) {
    using namespace cadhost::dlg;
    using namespace res;
    // The dialog has OK and Cancel buttons under a report-style list view named "Sizes", with
    // single selection and editable labels, and a static label above the list.
    cadhost::registerDialogTemplate(
        module, {IDD_MRCS, L"默认参数设置", L"宋体", 9, 0, 0, 139, 129, cadhost::kModalDialogStyle,
                 {
                     defPushButton(L"确定", IDOK, 21, 108, 42, 14),
                     pushButton(L"取消", IDCANCEL, 72, 108, 42, 14),
                     control(L"", IDC_LIST_SIZE, WC_LISTVIEW,
                             WS_VISIBLE | WS_BORDER | WS_GROUP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                 LVS_EDITLABELS,
                             5, 15, 128, 83)
                         .named(L"Sizes"),
                     label(L"结点表示大小:", IDC_STATIC, 5, 2, 53, 11),
                 }});
}

}  // namespace

HINSTANCE defaultsResources() {
    // The record lives for the whole process and is handed to every call, so every caller uses the
    // same record.
    static cadhost::PluginResources resources;
    return cadhost::pluginResources(resources, reinterpret_cast<const void*>(&defaultsResources), L"VemkDefaults",
                                    &registerResources);
}

}  // namespace defaults
