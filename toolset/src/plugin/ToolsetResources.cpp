/*
 * Builds the toolset's dialog templates in code and registers them with the plugin host for this
 * module. They are a well-type picker, two caption-less stake popups, a start-number list and two
 * specification pickers. toolsetResources returns the module instance through
 * cadhost::pluginResources, passing the address of a function of this module and registerResources
 * as the routine that fills in the templates.
 */
#include "plugin/ToolsetResources.h"

#include "CommCtrl.h"
#include "DialogTemplate.h"
#include "PluginHost.h"
#include "ductbanks/StandarDlg.h"

namespace toolset {

namespace {

void registerResources(HINSTANCE module) {
    using namespace cadhost::dlg;
    using namespace res;
    // Positions and sizes are dialog units, as in a resource script: x, y, width, height.
    cadhost::registerDialogTemplate(
        module, {IDD_SELECT_WELL, L"布置井类", L"宋体", 9, 0, 0, 245, 151, cadhost::kModalDialogStyle,
                 {
                     // Only the slide grid's area: never shown.
                     control(L"", IDC_SLIDE_FRAME, L"Static", SS_ETCHEDFRAME, 7, 7, 231, 118),
                     label(L"", IDC_MESSAGE, 7, 133, 120, 10).named(L"Message"),
                     defPushButton(L"确定", IDOK, 132, 130, 50, 14),
                     pushButton(L"取消", IDCANCEL, 188, 130, 50, 14),
                 }});
    // WS_POPUP with no caption or border style makes a bare box with no title bar, holding the
    // stake and stake-difference fields.
    cadhost::registerDialogTemplate(module, {IDD_WELL_MOVE_STAKE, L"", L"宋体", 9, 0, 0, 81, 30, DS_SETFONT | WS_POPUP,
                                             {
                                                 label(L"桩号:", IDC_STATIC, 2, 3, 28, 8),
                                                 edit(IDC_MOVE_ZH, 30, 1, 49, 11, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
                                                     .named(L"Zh"),
                                                 label(L"桩号差:", IDC_STATIC, 2, 17, 28, 8),
                                                 edit(IDC_MOVE_ZH_DIFF, 30, 15, 49, 11,
                                                      ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
                                                     .named(L"ZhDiff"),
                                             }});
    // Report-view list allowing one selection at a time, kept highlighted while unfocused, with
    // the first column's labels editable in place. The check box reads "all start from 1".
    cadhost::registerDialogTemplate(
        module, {IDD_WELL_START_NUMBER, L"设置井起始编号", L"宋体", 9, 0, 0, 152, 160, cadhost::kModalDialogStyle,
                 {
                     control(L"", IDC_START_NUMBERS, L"SysListView32",
                             WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP,
                             7, 7, 138, 110)
                         .named(L"StartNumbers"),
                     checkBox(L"全部从1开始", IDC_ALL_FROM_ONE, 7, 122, 80, 10).named(L"AllFromOne"),
                     defPushButton(L"确定", IDOK, 40, 139, 50, 14),
                     pushButton(L"取消", IDCANCEL, 95, 139, 50, 14),
                 }});
    // Same bare popup style, with only the stake field.
    cadhost::registerDialogTemplate(module, {IDD_WELL_STAKE, L"", L"宋体", 9, 0, 0, 65, 13, DS_SETFONT | WS_POPUP,
                                             {
                                                 label(L"桩号:", IDC_STATIC, 2, 3, 20, 8),
                                                 edit(IDC_WELL_STAKE, 22, 1, 41, 11, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
                                                     .named(L"Zh"),
                                             }});
    // Shared by both specification dialogs: LBS_SORT keeps the specs sorted whatever order they
    // are added in, and LBS_NOTIFY reports clicks and double-clicks to the dialog.
    constexpr DWORD kSpecList = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // One list of route specifications, with accept and refuse buttons whose ids belong to
    // CStandarDlg, not IDOK and IDCANCEL.
    cadhost::registerDialogTemplate(
        module, {CStandarDlg::IDD, L"定义规格", L"宋体", 9, 0, 0, 135, 126, cadhost::kModalDialogStyle,
                 {
                     label(L"线路规格：", IDC_STATIC, 2, 4, 46, 8),
                     listBox(CStandarDlg::IDC_SPEC_LIST, 1, 15, 131, 83, kSpecList).named(L"Spec"),
                     defPushButton(L"确定", CStandarDlg::IDC_ACCEPT, 31, 108, 50, 14),
                     pushButton(L"取消", CStandarDlg::IDC_REFUSE, 81, 108, 50, 14),
                 }});
    // Duct-bank specs sit on the left and trench specs on the right, each list in its own group
    // box.
    cadhost::registerDialogTemplate(
        module, {CXlStandarDlg::IDD, L"定义规格", L"宋体", 9, 0, 0, 192, 123, cadhost::kModalDialogStyle,
                 {
                     groupBox(L"排管规格", IDC_STATIC, 3, 1, 89, 92),
                     listBox(CXlStandarDlg::IDC_DUCT_LIST, 7, 12, 82, 76, kSpecList).named(L"PgSpec"),
                     groupBox(L"浅沟规格", IDC_STATIC, 94, 1, 95, 92),
                     listBox(CXlStandarDlg::IDC_TRENCH_LIST, 97, 12, 87, 76, kSpecList).named(L"QgSpec"),
                     defPushButton(L"确定", CXlStandarDlg::IDC_ACCEPT, 19, 101, 50, 14),
                     pushButton(L"取消", CXlStandarDlg::IDC_REFUSE, 116, 102, 50, 14),
                 }});
}

}  // namespace

HINSTANCE toolsetResources() {
    // A single static PluginResources for the process, shared by every call.
    static cadhost::PluginResources resources;
    return cadhost::pluginResources(resources, reinterpret_cast<const void*>(&toolsetResources), L"VemkToolset",
                                    &registerResources);
}

}  // namespace toolset
