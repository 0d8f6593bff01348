#pragma once
// General helpers (`QV::` functions): installation folder, file and number
// tests, message boxes.

#include "AcGePoint3d.h"
#include "AfxCollections.h"
#include "CString.h"
#include "WinTypes.h"

class CWnd;

namespace QV {

// The installation folder with a trailing separator, "" when it cannot be
// found.
CString GetInstallDir();

// Comparisons of reals read from files and drawings; a tolerance of -1 (or
// any negative one) means the default, 1e-6.
bool IsDoubleEQ(double a, double b, double tol = -1);
bool ISZERO(double value);
// Whether the two points lie within tol of each other (in space: callers
// comparing plan points set their z to 0 first).
bool IsPointEQ(const AcGePoint3d& a, const AcGePoint3d& b, double tol);

// Whether the text, blanks around it aside, is wholly one finite decimal
// number ("12", "-3.5", "1e3"; not "", "0x10", "nan", "1e999", "12a"): the
// one rule of QvKRTBase::IsNumber.
bool IsNum(const CString& text);

// A message box with an OK button and the caption "Quorvel提示！", owned by
// the window (the host's main window when null); IDOK.
int MsgOk(HWND owner, const CString& text);
int MsgOk(CWnd* owner, const CString& text);
// An OK box with the caption "Quorvel提示！" and the information icon, owned
// by the host's main window: the text with its "%s" replaced by the
// argument; IDOK.
int ShowMessage(const CString& text, const CString& argument = CString());

// The folder a session works in (the current directory) with a trailing
// separator.
CString GetWorkDir();

// Whether a file (not a folder) is found at the path; separators and the
// case of names are taken as the host's paths take them.
bool IsExist(const CString& path);

// Element n (from 0) of a LISP-style list such as "((300 4.5) (400 4.0))":
// the text of that element, parentheses kept for a sub-list, "" when the
// list has fewer elements. Text in double quotes is one element, given with
// its quotes, or without them (the text between, as it stands) when unquote
// is set: then an empty quoted element reads as "" too.
CString Nth(const CString& list, int n, bool unquote = false);

// Every line of the text file in order, empty ones included, without line
// ends, replacing the array's content; false (array as it was) when the
// file cannot be read.
bool ReadTextFileToStringArray(const CString& path, CStringArray& lines);

}  // namespace QV
