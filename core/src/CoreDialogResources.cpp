/*
 * Registers the core's two dialog templates and its built-in about bitmap under one resource
 * handle, and hands that handle out. coreResources keeps a single static PluginResources record
 * for the whole process. It passes that record to cadhost::pluginResources together with an
 * address inside this library, the name "VemkCore" and registerResources as the function that
 * fills the handle. Dialogs such as CDlgAboutMe take this handle as their template resource, so
 * their ids must match the templates registered here.
 */
#include "CoreDialogResources.h"

#include "DialogTemplate.h"
#include "DlgAboutMe.h"
#include "PluginHost.h"
#include "TmwzyxDlg.h"

namespace vemk {

namespace {

// The built-in about picture, in pixels.
constexpr int kAboutPictureSize = 72;

void registerResources(HINSTANCE module) {
    using namespace cadhost::dlg;
    using namespace res;
    // The bitmap is registered before the about template, whose picture control refers to it by
    // IDB_ABOUT.
    cadhost::registerBitmapResource(module, IDB_ABOUT, kAboutPictureSize, kAboutPictureSize);
    // Laid out with the update log showing; the dialog hides it when it opens.
    cadhost::registerDialogTemplate(
        module, {CDlgAboutMe::IDD, L"关于", L"宋体", 9, 0, 0, 220, 175, cadhost::kModalDialogStyle,
                 {
                     bitmap(IDB_ABOUT, IDC_PICTURE, 7, 7, 48, 48).named(L"Picture"),
                     label(L"", IDC_PRODUCT_TITLE, 62, 9, 150, 10).named(L"Product"),
                     label(L"", IDC_VERSION, 62, 23, 150, 10).named(L"Version"),
                     label(L"使用帮助", IDC_LINK_HELP, 62, 37, 60, 10, SS_NOTIFY).named(L"Help"),
                     label(L"安装目录", IDC_LINK_FOLDER, 62, 49, 60, 10, SS_NOTIFY).named(L"Folder"),
                     label(L"更新记录", IDC_LOG_LABEL, 7, 64, 60, 8).named(L"LogLabel"),
                     edit(IDC_UPDATE_LOG, 7, 74, 206, 72, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL)
                         .named(L"Log"),
                     pushButton(L"隐藏更新", IDC_SHOW_HIDE, 7, 154, 50, 14).named(L"ShowHide"),
                     defPushButton(L"关闭", IDOK, 163, 154, 50, 14).named(L"Close"),
                 }});
    // The layer chooser's list sorts its entries itself (LBS_SORT), so the order in which names
    // are added is not kept. LBS_NOTIFY makes the list report selection changes and double-clicks
    // to the dialog.
    cadhost::registerDialogTemplate(
        module, {CTmwzyxDlg::IDD, L"选择文本转换到的图层", L"宋体", 9, 0, 0, 160, 130, cadhost::kModalDialogStyle,
                 {
                     listBox(IDC_LAYER_LIST, 7, 7, 146, 96, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP)
                         .named(L"Layers"),
                     defPushButton(L"确　定", IDOK, 25, 108, 50, 14),
                     pushButton(L"取　消", IDCANCEL, 85, 108, 50, 14),
                 }});
}

}  // namespace

HINSTANCE coreResources() {
    // Static, so every call hands the same record to pluginResources. The address of this function
    // lies inside the library, so the handle belongs to this module.
    static cadhost::PluginResources resources;
    return cadhost::pluginResources(resources, reinterpret_cast<const void*>(&coreResources), L"VemkCore",
                                    &registerResources);
}

}  // namespace vemk
