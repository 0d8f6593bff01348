#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace cadhost {

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open(PathArg path) {
    target_ = resolvePath(path);
    if (namesNothing(target_) || target_.back() == '/') return false;
    // Saving through a link replaces what it points at, not the link.
    struct stat old {};
    bool hadOld = ::lstat(target_.c_str(), &old) == 0;
    if (hadOld && S_ISLNK(old.st_mode)) {
        char real[PATH_MAX];
        if (::realpath(target_.c_str(), real)) target_ = real;
        hadOld = ::stat(target_.c_str(), &old) == 0;
    }
    if (hadOld && S_ISDIR(old.st_mode)) return false;
    mode_ = old.st_mode & 07777;
    const size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string pattern = folder + "." + name + ".tmpXXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    fd_ = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd_ < 0) return false;
    temporary_ = buffer.data();
    // mkostemp makes the file private; a new drawing gets the usual mode.
    if (!hadOld) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = 0666 & ~mask;
    }
    return true;
}

bool AtomicFile::write(std::string_view piece) {
    if (fd_ < 0) return false;
    while (!piece.empty()) {
        const ssize_t written = ::write(fd_, piece.data(), piece.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        piece.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0) return false;
    bool ok = ::fchmod(fd_, mode_) == 0;
    ok = ::fsync(fd_) == 0 && ok;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    ok = ok && ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!ok) {
        discard();
        return false;
    }
    temporary_.clear();
    const size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace cadhost
