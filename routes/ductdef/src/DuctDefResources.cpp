/*
 * Registers the duct-bank dialog's template under the plug-in's resource handle and hands that
 * handle out. ductDefResources keeps one static PluginResources record and passes it, with its own
 * function address, the module name and registerResources, to pluginResources, and returns the
 * handle that call gives back.
 */
#include "DuctDefResources.h"

#include "DialogTemplate.h"
#include "PluginHost.h"

namespace ductdef {

namespace {

void registerResources(HINSTANCE module) {
    using namespace cadhost::dlg;
    using namespace res;
    // The first radio button carries WS_GROUP and is disabled, so only 排管 can be picked; the check
    // box's WS_GROUP closes that group, which is what lets DDX_Radio, started from IDC_RADIO_QG,
    // number the two buttons 0 and 1.
    cadhost::registerDialogTemplate(
        module, {IDD_DYPG, L"定义排管", L"宋体", 9, 0, 0, 131, 201, cadhost::kModalDialogStyle,
                 {
                     defPushButton(L"确定", IDOK, 23, 182, 50, 14),
                     pushButton(L"取消", IDCANCEL, 76, 182, 50, 14),
                     groupBox(L"线路类型", IDC_STATIC, 6, 4, 119, 28),
                     radioButton(L"Kelvo", IDC_RADIO_QG, 11, 16, 48, 10, WS_GROUP | WS_TABSTOP | WS_DISABLED)
                         .named(L"Trench"),
                     radioButton(L"排管", IDC_RADIO_PG, 79, 16, 32, 10).named(L"DuctBank"),
                     checkBox(L"布置现状线路", IDC_CHECK_OLD, 6, 37, 64, 10, WS_GROUP).named(L"Existing"),
                     edit(IDC_EDIT_FUTU, 60, 165, 44, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP).named(L"Cover"),
                     label(L"排管覆土(m):", IDC_STATIC, 6, 167, 48, 8),
                     label(L"线路规格:", IDC_STATIC, 6, 52, 43, 8),
                     listBox(IDC_LIST_GG, 6, 63, 119, 95,
                             LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT | WS_TABSTOP)
                         .named(L"Spec"),
                 }});
}

}  // namespace

HINSTANCE ductDefResources() {
    // A function-local static, so every call shares the same record.
    static cadhost::PluginResources resources;
    return cadhost::pluginResources(resources, reinterpret_cast<const void*>(&ductDefResources), L"VemkDuctDef", &registerResources);
}

}  // namespace ductdef
