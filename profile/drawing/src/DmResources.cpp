#include "DmResources.h"

#include "DialogTemplate.h"
#include "DmHddbgGetDataDlg.h"
#include "EditDlg.h"
#include "PluginHost.h"

namespace {

// The profile settings: the dialog that holds the sheet, and its two pages.
void registerSettingsDialogs(HINSTANCE module) {
    using namespace cadhost::dlg;
    using namespace dmres;
    cadhost::registerDialogTemplate(module, {IDD_MAIN, L"断面裁图", L"宋体", 9, 0, 0, 270, 262, cadhost::kModalDialogStyle,
                                             {
                                                 defPushButton(L"确定", IDOK, 150, 242, 50, 14),
                                                 pushButton(L"取消", IDCANCEL, 210, 242, 50, 14),
                                             }});
    cadhost::registerStringResource(module, IDS_SHEET_CAPTION, L"断面裁图");
    cadhost::registerDialogTemplate(
        module, {IDD_PAGE_DM, L"断面设置", L"宋体", 9, 0, 0, 260, 230, cadhost::kChildDialogStyle,
                 {
                     groupBox(L"道路桩号", IDC_STATIC, 7, 4, 120, 36),
                     radioButton(L"有道路桩号", IDC_RADIO_ROADZH, 14, 14, 80, 10, WS_GROUP | WS_TABSTOP),
                     radioButton(L"没有道路桩号", IDC_RADIO_NOROADZH, 14, 26, 80, 10),
                     label(L"横向比例：", IDC_STATIC, 134, 8, 48, 8),
                     edit(IDC_EDIT_HORZSCALE, 184, 6, 68, 12),
                     label(L"竖向比例：", IDC_STATIC, 134, 24, 48, 8),
                     edit(IDC_EDIT_VERTSCALE, 184, 22, 68, 12),
                     label(L"标尺高度(m)：", IDC_STATIC_RULER, 7, 48, 56, 8),
                     edit(IDC_EDIT_RULER, 64, 46, 60, 12),
                     label(L"道牙高度", IDC_STATIC, 134, 48, 48, 8),
                     edit(IDC_EDIT_CURB, 184, 46, 68, 12),
                     label(L"当排管没有标高时，将由地面", IDC_STATIC, 134, 62, 120, 8),
                     label(L"标高减去道牙高，再减去0.5来", IDC_STATIC, 134, 72, 120, 8),
                     label(L"计算。", IDC_STATIC, 134, 82, 120, 8),
                     groupBox(L"自然地面标高确定方法", IDC_GROUP_NATURE, 7, 94, 122, 112, WS_GROUP),
                     listBox(IDC_LIST_NATURE, 13, 106, 110, 56, LBS_NOTIFY | WS_VSCROLL),
                     edit(IDC_EDIT_NATUREFILE, 13, 166, 110, 12),
                     pushButton(L"浏览(&V)", IDC_BTN_NATUREFILE, 73, 184, 50, 14),
                     groupBox(L"设计地面标高确定方法", IDC_GROUP_DESIGN, 132, 94, 122, 112),
                     listBox(IDC_LIST_DESIGN, 138, 106, 110, 56, LBS_NOTIFY | WS_VSCROLL),
                     edit(IDC_EDIT_DESIGNFILE, 138, 166, 110, 12),
                     pushButton(L"浏览(&R)", IDC_BTN_DESIGNFILE, 198, 184, 50, 14),
                     label(L"道路横坡：", IDC_STATIC_CROSSSLOPE, 7, 214, 48, 8),
                     edit(IDC_EDIT_CROSSSLOPE, 56, 212, 68, 12),
                 }});
    cadhost::registerDialogTemplate(
        module, {IDD_PAGE_CT, L"裁图参数设置", L"宋体", 9, 0, 0, 260, 230, cadhost::kChildDialogStyle,
                 {
                     groupBox(L"裁图方式", IDC_STATIC, 7, 4, 120, 36),
                     radioButton(L"固定长度", IDC_RADIO_FIXEDLEN, 14, 14, 60, 10, WS_GROUP | WS_TABSTOP),
                     radioButton(L"按裁图线", IDC_RADIO_CUTLINES, 14, 26, 60, 10, WS_DISABLED),
                     label(L"重叠长度  ：", IDC_STATIC, 134, 8, 52, 8),
                     edit(IDC_EDIT_OVERLAP, 188, 6, 64, 12),
                     label(L"起始分图号：", IDC_STATIC, 134, 24, 52, 8),
                     edit(IDC_EDIT_FIRSTNO, 188, 22, 64, 12, ES_AUTOHSCROLL | ES_NUMBER),
                     label(L"单幅桩号数：", IDC_STATIC_SHEETZH, 134, 40, 52, 8),
                     edit(IDC_EDIT_SHEETZH, 188, 38, 64, 12),
                     groupBox(L"图框格式", IDC_STATIC, 7, 56, 120, 36, WS_GROUP),
                     radioButton(L"横放", IDC_RADIO_LANDSCAPE, 14, 66, 60, 10, WS_GROUP | WS_TABSTOP),
                     radioButton(L"竖放", IDC_RADIO_PORTRAIT, 14, 78, 60, 10),
                     groupBox(L"图签样式", IDC_STATIC, 134, 56, 120, 36, WS_GROUP),
                     comboBox(IDC_COMBO_TITLESTYLE, 140, 68, 108, 80, CBS_DROPDOWNLIST | WS_VSCROLL),
                     checkBox(L"绘制图框", IDC_CHECK_DRAWFRAME, 7, 100, 80, 10),
                     label(L"标准图幅：", IDC_STATIC, 7, 118, 48, 8),
                     comboBox(IDC_COMBO_STDSHEET, 56, 116, 64, 80, CBS_DROPDOWNLIST | WS_VSCROLL)
                         .withItems({L"A0", L"A1", L"A2", L"A3", L"A4"}),
                     label(L"加长系数：", IDC_STATIC, 134, 118, 48, 8),
                     comboBox(IDC_COMBO_LENGTHEN, 184, 116, 64, 80, CBS_DROPDOWNLIST | WS_VSCROLL).withItems({L"0"}),
                     label(L"图幅长度：", IDC_STATIC, 7, 136, 48, 8),
                     edit(IDC_EDIT_SHEETLEN, 56, 134, 64, 12),
                     label(L"图幅宽度：", IDC_STATIC, 134, 136, 48, 8),
                     edit(IDC_EDIT_SHEETWIDTH, 184, 134, 64, 12),
                 }});
}

// The templates of the plug-in's dialogs, each under its class's IDD.
void registerResources(HINSTANCE module) {
    registerSettingsDialogs(module);
    RegisterHddbgGetDataDlg(module);
    RegisterEditDlgs(module);
}

}  // namespace

HINSTANCE DmResources() {
    static cadhost::PluginResources resources;
    return cadhost::pluginResources(resources, reinterpret_cast<const void*>(&DmResources), L"VemkProfile",
                                    &registerResources);
}
