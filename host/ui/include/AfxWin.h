#pragma once
// The MFC-style toolkit in one include: windows, message maps, drawing
// objects, dialogs, controls, message boxes and file dialogs.

#include "AfxCmn.h"
#include "AfxCollections.h"
#include "AfxControls.h"
#include "AfxDialog.h"
#include "AfxDlgs.h"
#include "AfxGdi.h"
#include "AfxMsgMap.h"
#include "AfxTypes.h"
#include "AfxWnd.h"
#include "CString.h"
#include "WinGdi.h"
#include "WinUser.h"

// The resource handle dialogs, bitmaps and strings are looked up under. The
// application's resource stack sets it while a plug-in runs.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);
HINSTANCE AfxGetInstanceHandle();

// A window class with DefWindowProc for MFC windows that draw themselves; the
// name stays valid for the process.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
// Registers the class unless one of that name exists already (TRUE then too).
BOOL AfxRegisterClass(WNDCLASS* wndClass);

// The application's main window (null until the application names it): a
// child dialog created without a parent is made inside it, as a child
// window cannot stand alone.
CWnd* AfxGetMainWnd();
namespace cadhost {
using MainWindowSource = HWND (*)();
// The previous source.
MainWindowSource setMainWindowSource(MainWindowSource source);
}  // namespace cadhost
