/*
 * Provides Windows-style file calls on top of POSIX by turning each given path into a native path
 * with cadhost's resolving functions. Null paths and paths that name nothing fail. Queries use
 * resolvePath, while making or removing uses targetPath.
 */
#include "WinFile.h"

#include "FileModes.h"
#include "HostPath.h"
#include "TextFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// The native path to read, or empty when the path names nothing here.
std::string nativeOf(LPCTSTR path) {
    std::string native = path ? cadhost::resolvePath(path) : std::string();
    return cadhost::namesNothing(native) ? std::string() : native;
}

// The native path to make or remove, likewise.
std::string targetOf(LPCTSTR path) {
    std::string target = path ? cadhost::targetPath(path) : std::string();
    return cadhost::namesNothing(target) ? std::string() : target;
}

// When the path resolves to nothing, stat is never called and the path reads as missing.
bool statOf(LPCTSTR path, struct stat& st) {
    const std::string native = nativeOf(path);
    return !native.empty() && ::stat(native.c_str(), &st) == 0;
}

}  // namespace

BOOL PathFileExists(LPCTSTR path) {
    struct stat st;
    return statOf(path, st) ? TRUE : FALSE;
}

DWORD GetFileAttributes(LPCTSTR path) {
    struct stat st;
    if (!statOf(path, st)) return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    if (cadhost::isReadOnlyMode(st.st_mode)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

int _waccess(const wchar_t* path, int mode) {
    const std::string native = nativeOf(path);
    int wanted = F_OK;
    // The Windows mode bits map as 2 to write and 4 to read, so a mode of 0 only checks existence.
    if (mode & 2) wanted |= W_OK;
    if (mode & 4) wanted |= R_OK;
    return !native.empty() && ::access(native.c_str(), wanted) == 0 ? 0 : -1;
}

BOOL CreateDirectory(LPCTSTR path, LPVOID) {
    const std::string target = targetOf(path);
    return !target.empty() && ::mkdir(target.c_str(), 0777) == 0 ? TRUE : FALSE;
}

BOOL DeleteFile(LPCTSTR path) {
    const std::string target = targetOf(path);
    struct stat st;
    // lstat does not follow links, so a link to a folder is unlinked itself, while a real folder
    // is refused.
    if (target.empty() || ::lstat(target.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return FALSE;
    return ::unlink(target.c_str()) == 0 ? TRUE : FALSE;
}

BOOL CopyFile(LPCTSTR from, LPCTSTR to, BOOL failIfExists) {
    if (!from || !to) return FALSE;
    struct stat st;
    // lstat also counts a dangling link at the destination as existing.
    if (failIfExists && ::lstat(targetOf(to).c_str(), &st) == 0) return FALSE;
    std::string bytes;
    return cadhost::readFileBytes(from, bytes) && cadhost::writeFileAtomic(to, bytes) ? TRUE : FALSE;
}
