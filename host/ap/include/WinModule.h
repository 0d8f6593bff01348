#pragma once
// Module file names and the current directory as the package's code asks for them. The name comes with
// `\` separators, as Windows gives it, because callers cut it at its last
// backslash and append "\..\Sys\..."; every file access goes through
// resolvePath, which takes such a path.

#include "WinTypes.h"

// The full path of a plug-in (its module handle, or any address inside it),
// or of the program for a null handle. The text is cut to size - 1 characters
// and the result is then size, as on Windows; 0 for an unknown module.
DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size);
inline DWORD GetModuleFileNameW(HMODULE module, LPTSTR buffer, DWORD size) {
    return GetModuleFileName(module, buffer, size);
}

// The process's current directory (`/` separators): its length when it fits
// the buffer with its null, else the size needed (null included) and the
// buffer untouched; 0 when it cannot be read (a folder removed meanwhile).
DWORD GetCurrentDirectory(DWORD size, LPTSTR buffer);
inline DWORD GetCurrentDirectoryW(DWORD size, LPTSTR buffer) { return GetCurrentDirectory(size, buffer); }
