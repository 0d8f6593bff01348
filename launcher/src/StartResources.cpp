/*
 * Builds the launcher's resource handle and registers on it the about box, the captionless splash
 * dialog, the splash bitmap, the icon and the about entry's string.
 */
#include "StartResources.h"

#include "DialogTemplate.h"

using namespace startres;

HINSTANCE StartResources() {
    // A function-local static: the lambda runs on the first call only, and later calls return the
    // same handle.
    static const HINSTANCE handle = [] {
        using namespace cadhost::dlg;
        const HINSTANCE h = cadhost::newResourceHandle(L"VemkStart");
        cadhost::registerDialogTemplate(
            h, {IDD_ABOUTBOX, L"关于 VemkStart", L"宋体", 9, 0, 0, 170, 62, cadhost::kModalDialogStyle,
                {
                    control(L"", IDC_STATIC, L"Static", SS_ICON | WS_VISIBLE, 11, 17, 20, 20),
                    label(L"VemkStart 1.0 版", IDC_STATIC, 40, 10, 119, 8, SS_LEFT | SS_NOPREFIX),
                    defPushButton(L"确定", IDOK, 113, 41, 50, 14),
                }});
        // No caption: the title names the window for the transcript only.
        cadhost::registerDialogTemplate(h, {IDD_SPLASH, L"VemkStart", L"宋体", 9, 0, 0, 267, 167,
                                            DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_SYSMENU,
                                            {bitmap(IDB_SPLASH, IDC_PICTURE, 0, 0, 267, 167)}});
        // The built-in picture's size, which the splash window takes when no other picture loads.
        cadhost::registerBitmapResource(h, IDB_SPLASH, 400, 250);
        cadhost::registerIconResource(h, IDR_MAINFRAME);
        cadhost::registerStringResource(h, IDS_ABOUTBOX, L"关于 VemkStart(&A)...");
        return h;
    }();
    return handle;
}
