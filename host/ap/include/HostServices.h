#pragma once
// What the host offers plug-ins about itself: its main window (the parent of
// their dialogs and message boxes) and its version; and how the host program
// connects the dialogs to the application.

#include "WinTypes.h"

#include <deque>
#include <string>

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

// The debug output of plug-ins and libraries: kept in memory for whoever
// looks (the tests), never shown on the command line, so a transcript stays
// what the user saw.
void OutputDebugString(LPCTSTR text);
inline void OutputDebugStringW(LPCTSTR text) { OutputDebugString(text); }

namespace cadhost {

// The debug output so far, one entry per call, oldest first; only the latest
// kDebugOutputKept entries are kept, so a long session does not grow it
// without end.
constexpr std::size_t kDebugOutputKept = 1000;
const std::deque<std::wstring>& debugOutput();
void clearDebugOutput();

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
