#pragma once
// General helpers (`QV::` functions): installation folder, file and number
// tests, message boxes.

#include "AcGePoint3d.h"
#include "AfxCollections.h"
#include "CString.h"
#include "INISetting.h"
#include "OutsideRequests.h"
#include "WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class CWnd;

namespace QV {

// The installation folder with a trailing separator, "" when it cannot be
// found.
CString GetInstallDir();
// The same; false (dir empty) when the package is not installed.
bool GetInstallDir(CString& dir);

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
// A message box of the kind: "x" or "X" an error, "I" information (else
// plain), caption "Quorvel提示！", owned by the window (the host's main window
// when null).
int ShowMessage(HWND owner, LPCTSTR text, LPCTSTR kind);
// The library's own message of that number (10 "找不到安装目录，程序不能继续！",
// 11 "当前目录为空，程序不能继续！"); false, text empty, for any other.
bool LoadStr(UINT id, CString& text);

// The folder a session works in (the current directory) with a trailing
// separator.
CString GetWorkDir();

// Whether a file (not a folder) is found at the path; separators and the
// case of names are taken as the host's paths take them.
bool IsExist(const CString& path);
// Whether a file or a folder is found at the path.
bool IsExist(LPCTSTR path);
// Whether this user cannot write into the folder (a missing folder neither).
bool IsDirReadOnly(const CString& dir);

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

// ---- The start of the host (the launcher's calls) ----

// Clears harmful start-up files of the host: recorded as a request, no file
// touched.
void KillCadVirus();
// Stores the folder the package works in (HKEY_CURRENT_USER, key
// "Software\Quorvel\Vemk", value "WorkDir"); false when it cannot.
bool SetRegWorkDir(const CString& dir);
// The registry position of the host, "Software\cadhost".
bool GetCADRegPos(CString& key);
// The string value `name` of the key; false (out empty) when missing.
bool GetRegStr(HKEY root, LPCTSTR key, LPCTSTR name, CString& out);
// The full path, with a trailing backslash, of the first key below `key`
// that holds the value `name`; false (out empty) when none does.
bool GetRegPos(HKEY root, LPCTSTR name, CString& out, LPCTSTR key);
// Writes the string value, making the key; false when it cannot.
bool SetRegStr(HKEY root, LPCTSTR key, LPCTSTR name, LPCTSTR data);
// The package's settings, "Sys\VemkSet.ini" of the installation.
INISetting CInitSetting();

// Starts the host: `cadhost` from the folder of the running program takes its
// place (the launcher's process becomes the host, which keeps the terminal)
// with the arguments --install (the installation root), --arg (the argument
// file) and --profile (the host's profile folder, or its sub-folder named by a
// non-empty project); no shell. Output is flushed first. False when the
// program is missing or cannot be run; otherwise it does not return. The
// third text and the two out-pointers are kept for the callers' shape.
bool StartupACAD(LPCTSTR argFile, LPCTSTR project, LPCTSTR third, void* processInfo, void* threadHandle);
// Who starts the program in place of the real start (for tests): it gets
// the program path and the argument vector (program first) and answers
// whether it started; null restores the real start (exec).
using HostStarter = std::function<bool(const std::string& program, const std::vector<std::string>& args)>;
void SetHostStarter(HostStarter starter);

}  // namespace QV
