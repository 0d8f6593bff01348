#pragma once
// What a file's mode bits say, decided once for every file function of the host.

#include <sys/stat.h>

#include <string>

namespace cadhost {

// The CAD host's read-only file attribute: no one may write the file. Taken
// from the mode bits rather than from access(), which lets the superuser
// write anything, so that a read-only drawing is read-only for every user.
inline bool isReadOnlyMode(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// What stands there when it is no regular file, for a person: "a directory",
// "a FIFO (named pipe)", "a device", "a socket"; empty for a regular file.
std::string nonFileKind(mode_t mode);

}  // namespace cadhost
