#pragma once
// A file written piece by piece: the pieces go to a temporary file beside the
// target, which replaces the target only once everything reached the disk. A
// write that fails half-way leaves the old file as it was and no temporary
// file behind, and the whole content never has to be held in memory. Writing
// through a symbolic link writes what it points at, even when that does not
// exist yet, and keeps the link.
//
// The new file has the old one's mode, and its owner and group where the
// saver may give them (the superuser may; another user may give a group it
// belongs to); other names hard-linked to the old file keep the old content.
//
// The temporary file is ".NAME.tmpXXXXXX" beside the target, NAME shortened
// where that would be longer than a file name may be, so any target name that
// fits has a temporary name that fits. A save ended by a signal the program
// catches removes its temporary file (removeUnfinishedWrites); one that is
// killed cannot: the next successful save of the same target does, leaving
// alone those another save still writes. A file-size limit (SIGXFSZ ignored,
// as the host program does) fails the write like a full disk.

#include "HostPath.h"

#include <sys/types.h>

#include <string>
#include <string_view>

namespace cadhost {

class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes the temporary file; false when the target is a folder or no
    // regular file (a FIFO, a device), when it is read-only (no write bit
    // for anyone, for the superuser too) or the user may not write it, when
    // its name is too long, or when its folder cannot take it.
    bool open(PathArg path);
    bool write(std::string_view piece);
    // Flushes, syncs and renames the temporary file over the target, then
    // removes what earlier killed saves of the target left.
    bool commit();
    // Why the last open, write or commit failed, for a person: "the folder
    // /data/out does not exist", "/data/x.dxf is a directory", "no permission
    // to write in /data" ...
    const std::string& error() const { return error_; }

private:
    void discard();
    bool fail(std::string why);

    std::string target_;
    std::string temporary_;
    std::string stem_;  // the target's name as its temporary files begin with it
    int fd_ = -1;
    unsigned mode_ = 0;
    // The replaced file's; -1 (no change) for a new file.
    uid_t owner_ = static_cast<uid_t>(-1);
    gid_t group_ = static_cast<gid_t>(-1);
    std::string error_;
};

// Removes the temporary file of every AtomicFile still being written (up to
// eight at once; one beyond is left for the next save to remove). For a
// signal handler that is about to end the process: async-signal-safe.
void removeUnfinishedWrites();

}  // namespace cadhost
