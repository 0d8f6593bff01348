/*
 * Builds the cross-section data dialog's template in code and registers it under the plug-in's
 * resource module. `wellElevResources` registers it the first time it sees a given module handle
 * and returns that handle for constructing dialogs.
 */
#include "WellElevResources.h"

#include "DialogTemplate.h"
#include "ElevResources.h"

#include <set>

namespace wellelev {

namespace {

void registerResources(HINSTANCE module) {
    using namespace cadhost::dlg;
    using namespace res;
    // Path edits scroll and take the tab key. Read-only edits show the stake code and name but
    // have no tab stop.
    const DWORD pathEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    const DWORD readOnly = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
    // `IDD_HDDBG_GETDATA` is 102, which matches `CHddbgGetDataDlg::IDD`. Coordinates and sizes are
    // in dialog units, in a 230 × 165 box.
    cadhost::registerDialogTemplate(
        module, {IDD_HDDBG_GETDATA, L"提取数据", L"宋体", 9, 0, 0, 230, 165, cadhost::kModalDialogStyle,
                 {
                     defPushButton(L"确定", IDOK, 41, 144, 50, 14),
                     pushButton(L"取消", IDCANCEL, 134, 144, 50, 14),
                     groupBox(L"获取线路数据", IDC_STATIC, 5, 6, 218, 49),
                     label(L"选择道路：", IDC_STATIC, 13, 21, 41, 8),
                     pushButton(L"", IDC_BUTTON_PICK, 56, 16, 15, 14, BS_OWNERDRAW | WS_TABSTOP).named(L"Pick"),
                     label(L"加宽方式：", IDC_STATIC, 93, 21, 41, 8),
                     // The widening types by their index: 0 linear, 1 high-order parabolic.
                     comboBox(IDC_COMBO_WIDEN, 136, 18, 79, 72, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
                         .named(L"Widen")
                         .withItems({L"线性加宽", L"高次抛物线加宽"}),
                     label(L"桩号代号：", IDC_STATIC, 13, 38, 41, 8),
                     edit(IDC_EDIT_CODE, 58, 38, 50, 12, readOnly).named(L"Code"),
                     label(L"道路名称：", IDC_STATIC, 118, 38, 41, 8),
                     edit(IDC_EDIT_NAME, 164, 38, 50, 12, readOnly).named(L"Name"),
                     groupBox(L"基本数据", IDC_STATIC, 5, 57, 218, 83),
                     label(L"横断面文件：", IDC_STATIC, 13, 69, 49, 8),
                     edit(IDC_EDIT_HDM, 65, 67, 133, 14, pathEdit).named(L"Hdm"),
                     pushButton(L"..", IDC_BUTTON_HDM, 202, 67, 15, 14),
                     label(L"纵断面文件：", IDC_STATIC, 13, 86, 49, 8),
                     edit(IDC_EDIT_BGS, 65, 84, 133, 14, pathEdit).named(L"Bgs"),
                     pushButton(L"..", IDC_BUTTON_BGS, 202, 84, 15, 14),
                     label(L"超高文件：", IDC_STATIC, 13, 104, 41, 8),
                     edit(IDC_EDIT_CG, 65, 102, 133, 14, pathEdit).named(L"Cg"),
                     pushButton(L"..", IDC_BUTTON_CG, 202, 102, 15, 14),
                     label(L"加宽文件：", IDC_STATIC, 13, 122, 41, 8),
                     edit(IDC_EDIT_JK, 65, 120, 133, 14, pathEdit).named(L"Jk"),
                     pushButton(L"..", IDC_BUTTON_JK, 202, 119, 15, 14),
                 }});
}

}  // namespace

// The set records every module handle already registered. Calling this again with the same handle
// returns it without building the template a second time, while a new handle gets its own
// registration.
HINSTANCE wellElevResources() {
    static std::set<HINSTANCE> registered;
    const HINSTANCE module = ElevPluginResources();
    if (registered.insert(module).second) registerResources(module);
    return module;
}

}  // namespace wellelev
