#pragma once
// The launcher's resources: its dialogs, the splash picture, the icon and
// the about entry's text, registered under the launcher's own handle.

#include "WinTypes.h"

namespace startres {
enum : int {
    IDD_ABOUTBOX = 100,
    IDS_ABOUTBOX = 101,     // "关于 VemkStart(&A)..."
    IDD_SPLASH = 102,
    IDR_MAINFRAME = 128,    // the application icon
    IDB_SPLASH = 130,       // the built-in splash picture
    IDC_PICTURE = 1000,
    IDM_ABOUTBOX = 0x0010,  // the window menu's entry
};
}  // namespace startres

HINSTANCE StartResources();
