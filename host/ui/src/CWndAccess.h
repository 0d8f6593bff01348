#pragma once
// How the toolkit's own sources attach CWnd objects to windows.

#include "WinUser.h"

struct CWndAccess {
    static LRESULT objectProc(void* object, UINT message, WPARAM wParam, LPARAM lParam);
    // A creation hook (WindowSystem.h) that attaches the CWnd given as object.
    static void creationHook(void* object, HWND hwnd);
};
