/*
 * Builds the trench dialog's template in code and registers it under the plug-in's resource
 * handle. trenchDefResources passes pluginResources a static record, an address inside this
 * module, the module's name and registerResources, and returns the handle it gives back.
 */
#include "TrenchDefResources.h"

#include "DialogTemplate.h"
#include "PluginHost.h"

namespace trenchdef {

namespace {

void registerResources(HINSTANCE module) {
    using namespace cadhost::dlg;
    using namespace res;
    // Ids match CDyqgDlg: IDD_DYQG equals its IDD 102, and the controls match its DDX calls. Sizes
    // are dialog units. LBS_SORT makes the list's positions those of the sorted names.
    cadhost::registerDialogTemplate(
        module, {IDD_DYQG, L"定义浅沟", L"宋体", 9, 0, 0, 131, 201, cadhost::kModalDialogStyle,
                 {
                     groupBox(L"线路类型", IDC_STATIC, 6, 4, 119, 28),
                     radioButton(L"Kelvo", IDC_RADIO_QG, 11, 16, 48, 10, WS_GROUP | WS_TABSTOP).named(L"Trench"),
                     radioButton(L"排管", IDC_RADIO_PG, 79, 16, 32, 10, WS_DISABLED).named(L"DuctBank"),
                     listBox(IDC_LIST_GG, 6, 63, 119, 95,
                             LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT | WS_TABSTOP)
                         .named(L"Spec"),
                     checkBox(L"布置现状管道", IDC_CHECK_OLD, 6, 37, 64, 10, WS_GROUP).named(L"Existing"),
                     // Not the default button: Enter in the list does not close the dialog.
                     pushButton(L"确定", IDOK, 23, 182, 50, 14),
                     pushButton(L"取消", IDCANCEL, 76, 182, 50, 14),
                     label(L"线路规格:", IDC_STATIC, 6, 52, 43, 8),
                 }});
}

}  // namespace

HINSTANCE trenchDefResources() {
    // Static, so every call hands pluginResources the same record.
    static cadhost::PluginResources resources;
    return cadhost::pluginResources(resources, reinterpret_cast<const void*>(&trenchDefResources), L"VemkTrenchDef", &registerResources);
}

}  // namespace trenchdef
