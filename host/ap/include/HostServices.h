#pragma once
// What the host offers plug-ins about itself: its main window (the parent of
// their dialogs and message boxes) and its version; and how the host program
// connects the dialogs to the application.

#include "WinTypes.h"

class CWnd;

// The host's main window, made on first use; it lives to the end of the run.
HWND adsw_acadMainWnd();
// The same window as a window object, for dialogs constructed with a parent;
// the window owns the object.
CWnd* acedGetAcadFrame();
// The drawing's view: a child of the main window filling its client area,
// which is the editor's view screen (AcEdScreen.h): drawing points show
// there (dialogs placed beside a point use it).
CWnd* acedGetAcadDwgView();

namespace cadhost {

// The host's version text, e.g. "0.1.0".
const ACHAR* hostVersion();

// Dialog data (SetDialogData / GetDialogData) is kept in the application
// profile, section "DialogData\<dialog>".
void keepDialogDataInProfile();
// Dialogs, message boxes and file dialogs read their answers from the
// editor's input (sent strings, the script, the keyboard) and print on the
// command line; floating windows take the drags' floating-window lines, and
// the mouse follows a drag's cursor over the drawing view.
void answerDialogsFromEditor();

}  // namespace cadhost
