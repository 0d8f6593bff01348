#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <climits>
#include <cstdlib>
#include <vector>

namespace cadhost {

namespace {

// As the kernel, which gives up on a path after 40 links.
constexpr int kMaxLinks = 40;

// The part of a native path up to and with its last separator; empty for a bare name.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows the symbolic links path leads through, to the file they end in:
// path becomes that file, exists whether it is there (st its status). A link
// to a file not made yet leads to where that file will be. False for a loop.
bool followLinks(std::string& path, struct stat& st, bool& exists) {
    for (int links = 0; links <= kMaxLinks; ++links) {
        exists = ::lstat(path.c_str(), &st) == 0;
        if (!exists || !S_ISLNK(st.st_mode)) return true;
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t size = ::readlink(path.c_str(), target.data(), target.size());
        if (size <= 0 || static_cast<size_t>(size) >= target.size()) return true;
        const std::string next(target.data(), static_cast<size_t>(size));
        // A relative link counts from the folder the link is in.
        path = next.front() == '/' ? next : folderOf(path) + next;
    }
    return false;
}

std::string folderName(const std::string& folder) {
    if (folder.empty()) return ".";
    return folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
}

// Why no new file can be made in folder, from the errno of the attempt.
std::string whyNotIn(const std::string& folder, int error) {
    const std::string name = folderName(folder);
    struct stat st;
    switch (error) {
    case ENOTDIR:
        if (::stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return name + " is a file, not a folder";
        [[fallthrough]];
    case ENOENT: return "the folder " + name + " does not exist";
    case EACCES:
    case EPERM: return "no permission to write in " + name;
    case EROFS: return name + " is on a read-only file system";
    case ENOSPC:
    case EDQUOT: return "no space left in " + name;
    default: return "cannot write in " + name + ": " + std::strerror(error);
    }
}

// Appended rather than "\"" + s: GCC 12's optimiser reports a false overlap (-Wrestrict) there.
std::string quoted(const std::string& s) {
    std::string q;
    q.reserve(s.size() + 2);
    q += '"';
    q += s;
    q += '"';
    return q;
}

}  // namespace

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open(PathArg path) {
    error_.clear();
    target_ = resolvePath(path);
    if (namesNothing(target_)) return fail(quoted(path.utf8()) + " names no file here");
    if (target_.back() == '/') return fail(target_ + " names a folder, not a file");
    struct stat old {};
    bool hadOld = false;
    if (!followLinks(target_, old, hadOld)) return fail(target_ + " is a loop of symbolic links");
    if (hadOld && S_ISDIR(old.st_mode)) return fail(target_ + " is a directory");
    if (hadOld && !S_ISREG(old.st_mode)) return fail(target_ + " is not a regular file");
    mode_ = old.st_mode & 07777;
    const std::string folder = folderOf(target_);
    std::string pattern = folder + "." + target_.substr(folder.size()) + ".tmpXXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    fd_ = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd_ < 0) return fail(whyNotIn(folder, errno));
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
            const int error = errno;
            discard();
            return fail(error == ENOSPC || error == EDQUOT ? "no space left to write " + target_
                                                           : "cannot write " + target_ + ": " + std::strerror(error));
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
    const int error = errno;
    if (!ok) {
        discard();
        return fail(error == ENOSPC || error == EDQUOT ? "no space left to write " + target_
                                                       : "cannot write " + target_ + ": " + std::strerror(error));
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int renameError = errno;
        discard();
        return fail("cannot replace " + target_ + ": " + std::strerror(renameError));
    }
    temporary_.clear();
    const std::string folder = folderOf(target_);
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

bool AtomicFile::fail(std::string why) {
    error_ = std::move(why);
    return false;
}

}  // namespace cadhost
