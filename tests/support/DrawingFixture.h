#pragma once
// A fresh drawing as the working database for one test.

#include "CString.h"
#include "CurrentDrawingTest.h"
#include "VIDora.h"
#include "WorkingDrawingTest.h"

using DrawingTest = WorkingDrawingTest;

// The fresh drawing as the editor's current document, with an empty input
// queue, for tests that prompt or select.
class EditorDrawingTest : public CurrentDrawingTest {
protected:
    // A library block drawing as the package names it.
    static CString blockFile(const wchar_t* name) {
        CString path;
        path.Format(L"%sdwg\\%s.dwg", static_cast<LPCTSTR>(QV::GetInstallDir()), name);
        return path;
    }
};
