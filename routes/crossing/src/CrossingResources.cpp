/*
 * Registers the crossing dialogs with the host and hands out the module handle they live under.
 * crossingResources() finds the plug-in module that holds this code, or else falls back to a
 * handle created for "VemkCrossing". The first time it sees a given handle, it registers the three
 * dialog templates under it. Callers such as ShowLsPgBgDataDlg make the returned handle current
 * before creating a dialog.
 */
#include "CrossingResources.h"

#include "DialogTemplate.h"
#include "PluginHost.h"
#include "TreeListCtrl.h"

#include <set>

namespace crossing {

namespace {

// Registers the templates by their res ids, and each working control gets a name as well as an id.
// Run once per handle by crossingResources, which keeps a second registration from happening.
void registerResources(HINSTANCE module) {
    using namespace cadhost::dlg;
    using namespace res;
    cadhost::registerDialogTemplate(
        module, {IDD_BZLSPG, L"布置临时过街排管", L"宋体", 9, 0, 0, 160, 214, cadhost::kModalDialogStyle,
                 {
                     label(L"过街排管长度(m):", IDC_STATIC, 7, 9, 72, 8),
                     edit(IDC_EDIT_LENGTH, 84, 7, 68, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP).named(L"Length"),
                     checkBox(L"确定布置点时自动捕捉整桩号", IDC_CHECK_SNAP, 7, 25, 145, 10, WS_TABSTOP).named(L"Snap"),
                     checkBox(L"成组布置", IDC_CHECK_GROUP, 7, 40, 60, 10, WS_TABSTOP).named(L"Group"),
                     label(L"布置间距(m):", IDC_STATIC, 7, 57, 72, 8),
                     edit(IDC_EDIT_SPACING, 84, 55, 68, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP).named(L"Spacing"),
                     label(L"排管最小覆土(m):", IDC_STATIC, 7, 74, 72, 8),
                     edit(IDC_EDIT_COVER, 84, 72, 68, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP).named(L"Cover"),
                     label(L"排管坡度:", IDC_STATIC, 7, 91, 72, 8),
                     edit(IDC_EDIT_SLOPE, 84, 89, 68, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP).named(L"Slope"),
                     label(L"排管规格:", IDC_STATIC, 7, 107, 72, 8),
                     listBox(IDC_LIST_GG, 7, 118, 145, 70,
                             LBS_NOTIFY | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT | WS_TABSTOP)
                         .named(L"Spec"),
                     defPushButton(L"确定", IDOK, 30, 194, 50, 14),
                     pushButton(L"取消", IDCANCEL, 90, 194, 50, 14),
                 }});
    // A captionless popup holding only a label and an edit, with no buttons, so nothing in the
    // template closes it.
    cadhost::registerDialogTemplate(module, {IDD_ZH, L"", L"宋体", 9, 0, 0, 90, 16, DS_SETFONT | WS_POPUP,
                                             {
                                                 label(L"桩号:", IDC_STATIC, 3, 4, 22, 8),
                                                 edit(IDC_EDIT_ZH, 26, 2, 61, 12, ES_AUTOHSCROLL | WS_TABSTOP)
                                                     .named(L"Zh"),
                                             }});
    // The tree is created from CTreeListCtrl's registered window class, which CSetLsPgBgDataDlg
    // binds to its CMyTreeListCtrl through IDC_TREE (109).
    cadhost::registerDialogTemplate(
        module, {IDD_LSPGBG, L"设置自动定过街排管标高数据", L"宋体", 9, 0, 0, 180, 196, cadhost::kModalDialogStyle,
                 {
                     control(L"", IDC_TREE_LSPGBG, CTreeListCtrl::kClassName, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 7, 7, 166, 160)
                         .named(L"Tree"),
                     defPushButton(L"确定", IDOK, 30, 174, 50, 14),
                     pushButton(L"取消", IDCANCEL, 100, 174, 50, 14),
                 }});
}

}  // namespace

HINSTANCE crossingResources() {
    // Handles that already have their templates, kept for the life of the process.
    static std::set<HINSTANCE> registered;
    // Created on the first call, even when a plug-in module is found then.
    static const HINSTANCE ownHandle = cadhost::newResourceHandle(L"VemkCrossing");
    // The plug-in is looked up by the address of this function, so the module found is the one
    // that contains this code.
    const cadhost::PluginModule* plugin = cadhost::findPlugin(reinterpret_cast<const void*>(&crossingResources));
    const HINSTANCE module = plugin ? plugin->instance() : ownHandle;
    if (registered.insert(module).second) registerResources(module);
    return module;
}

}  // namespace crossing
