#include "RegularFile.h"

#include "FileModes.h"
#include "HostFailures.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cadhost {

std::string nonFileKind(mode_t mode) {
    if (S_ISREG(mode)) return std::string();
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

namespace {

// A pipe made by pipe(2) lives on the kernel's pipe file system; a FIFO lives
// in a folder of a disk.
bool isUnnamedPipe(int fd, mode_t mode) {
    struct statfs fs {};
    return S_ISFIFO(mode) && ::fstatfs(fd, &fs) == 0 && fs.f_type == PIPEFS_MAGIC;
}

}  // namespace

RegularFile::RegularFile(PathArg path, AlsoOpen also) {
    const std::string native = resolvePath(path);
    if (namesNothing(native)) {
        missing_ = true;
        error_ = "no such file";
        return;
    }
    // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever.
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        recordIfOutOfMemory(error);
        struct stat st {};
        switch (error) {
        case ENOENT:
        case ENOTDIR:
            missing_ = true;
            error_ = "no such file";
            break;
        case ELOOP: error_ = "a loop of symbolic links"; break;
        case EACCES:
        case EPERM: error_ = "no permission to read it"; break;
        // A socket cannot be opened at all; its kind is looked up only to say so.
        case ENXIO:
            if (::stat(native.c_str(), &st) == 0) kind_ = nonFileKind(st.st_mode);
            error_ = kind_.empty() ? std::string(std::strerror(error)) : kind_;
            break;
        default: error_ = std::strerror(error);
        }
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        recordIfOutOfMemory(errno);
        error_ = std::strerror(errno);
        ::close(fd);
        return;
    }
    pipe_ = also == AlsoOpen::kPipe && isUnnamedPipe(fd, st.st_mode);
    kind_ = pipe_ ? std::string() : nonFileKind(st.st_mode);
    if (!kind_.empty()) {
        error_ = kind_;
        ::close(fd);
        return;
    }
    // A regular file never blocks, and a pipe is read as it comes: the flag is
    // dropped so that reads behave as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool isMissing(PathArg path) { return RegularFile(path).missing(); }

}  // namespace cadhost
