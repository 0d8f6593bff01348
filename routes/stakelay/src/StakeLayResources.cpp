/*
 * Registers the plug-in's two dialog templates and hands out its resource handle. One template is
 * the modal parameter dialog of the route command, with the route kind, the existing-route box,
 * the specification list, the centre-line offset and the minimum cover. The other is the chainage
 * child window with its two edit fields. stakeLayResources keeps one static PluginResources and
 * passes it to cadhost::pluginResources, together with an address inside this module, the plug-in
 * name and registerResources.
 */
#include "StakeLayResources.h"

#include "DialogTemplate.h"
#include "PluginHost.h"
#include "StakeCreLineDlg.h"
#include "StakeShowDlg.h"

namespace stakelay {

namespace {

// Control ids come from the dialog classes so their handlers match. The .named names are the ones
// tests script with, such as "DuctBank=1". WS_GROUP on the first radio opens the radio group, and
// WS_GROUP on the check box closes it, so only the two radios switch each other.
void registerResources(HINSTANCE module) {
    using namespace cadhost::dlg;
    cadhost::registerDialogTemplate(
        module, {CStakeCreLineDlg::IDD, L"沿桩号线布线", L"宋体", 9, 0, 0, 170, 160, cadhost::kModalDialogStyle,
                 {
                     groupBox(L"线路类型", IDC_STATIC, 7, 4, 156, 26),
                     radioButton(L"Kelvo", CStakeCreLineDlg::IDC_TRENCH, 16, 15, 60, 10, WS_GROUP | WS_TABSTOP)
                         .named(L"Kelvo"),
                     radioButton(L"排管", CStakeCreLineDlg::IDC_DUCTBANK, 90, 15, 60, 10).named(L"DuctBank"),
                     checkBox(L"布置现状线路", CStakeCreLineDlg::IDC_EXISTING, 7, 35, 100, 10, WS_GROUP | WS_TABSTOP)
                         .named(L"Existing"),
                     listBox(CStakeCreLineDlg::IDC_SPEC, 7, 49, 156, 56, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP)
                         .named(L"Spec"),
                     label(L"距中心线距离：", IDC_STATIC, 7, 112, 64, 8),
                     edit(CStakeCreLineDlg::IDC_OFFSET, 75, 110, 88, 12).named(L"Offset"),
                     label(L"排管最小覆土：", IDC_STATIC, 7, 127, 64, 8),
                     edit(CStakeCreLineDlg::IDC_MIN_COVER, 75, 125, 88, 12).named(L"Cover"),
                     defPushButton(L"确定", IDOK, 35, 142, 50, 14),
                     pushButton(L"取消", IDCANCEL, 95, 142, 50, 14),
                 }});
    // Child style with an empty caption, because this window lives inside the host's main window
    // instead of standing alone.
    cadhost::registerDialogTemplate(
        module, {CStakeShowDlg::IDD, L"", L"宋体", 9, 0, 0, 96, 30, cadhost::kChildDialogStyle,
                 {
                     label(L"桩号：", IDC_STATIC, 2, 4, 32, 8),
                     edit(CStakeShowDlg::IDC_ZH, 36, 2, 58, 12).named(L"Zh"),
                     label(L"桩号差：", IDC_STATIC, 2, 18, 32, 8),
                     edit(CStakeShowDlg::IDC_ZH_DIFF, 36, 16, 58, 12).named(L"ZhDiff"),
                 }});
}

}  // namespace

// The address of this function identifies the module that holds the templates; the static keeps
// one resource record for every call.
HINSTANCE stakeLayResources() {
    static cadhost::PluginResources resources;
    return cadhost::pluginResources(resources, reinterpret_cast<const void*>(&stakeLayResources), L"VemkStakeLay",
                                    &registerResources);
}

}  // namespace stakelay
