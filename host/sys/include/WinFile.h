#pragma once
// The small Windows file functions the package calls, over resolvePath so
// they accept the package's `\` paths; what they read is found in any case,
// what they make or remove is the path as given (targetPath).

#include "WinTypes.h"

#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(-1))
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080

// True for files and folders alike.
BOOL PathFileExists(LPCTSTR path);
// FILE_ATTRIBUTE_DIRECTORY or FILE_ATTRIBUTE_NORMAL (plus READONLY when no
// one may write it); INVALID_FILE_ATTRIBUTES when nothing is there.
DWORD GetFileAttributes(LPCTSTR path);
// Mode 0 asks for existence, 2 for writing, 4 for reading, 6 for both;
// 0 when granted, -1 otherwise.
int _waccess(const wchar_t* path, int mode);
// FALSE when the folder already exists or its parent does not.
BOOL CreateDirectory(LPCTSTR path, LPVOID securityAttributes);
// Files only; a folder is not deleted.
BOOL DeleteFile(LPCTSTR path);
// The copy is written atomically.
BOOL CopyFile(LPCTSTR from, LPCTSTR to, BOOL failIfExists);

inline BOOL PathFileExistsW(LPCTSTR path) { return PathFileExists(path); }
inline DWORD GetFileAttributesW(LPCTSTR path) { return GetFileAttributes(path); }
inline BOOL CreateDirectoryW(LPCTSTR path, LPVOID securityAttributes) {
    return CreateDirectory(path, securityAttributes);
}
inline BOOL DeleteFileW(LPCTSTR path) { return DeleteFile(path); }
inline BOOL CopyFileW(LPCTSTR from, LPCTSTR to, BOOL failIfExists) { return CopyFile(from, to, failIfExists); }
