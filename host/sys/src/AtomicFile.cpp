#include "AtomicFile.h"

#include "FileModes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace cadhost {

namespace {

// fchown's "leave it as it is".
constexpr uid_t kNoOwner = static_cast<uid_t>(-1);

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

// Why the temporary file of target could not be written, from the errno of the attempt.
std::string whyNotWritten(const std::string& target, int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return "no space left to write " + target;
    case EFBIG: return "cannot write " + target + ": it would be larger than the file size limit allows";
    default: return "cannot write " + target + ": " + std::strerror(error);
    }
}

// The longest file name the folder takes (NAME_MAX on most file systems).
size_t longestName(const std::string& folder) {
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
}

// A temporary file is named ".NAME.tmpXXXXXX" (mkostemp's six letters and
// digits). Where the whole would be longer than the folder takes, NAME is cut
// at a character's start and ends in "~" and a digest of the whole name, so
// that any name the target may have, its temporary file may have too, and
// two long names alike in their start still have temporary files apart (the
// cleanup of one never takes the other's).
constexpr std::string_view kTemporaryTag = ".tmp";
constexpr size_t kUniqueLetters = 6;
constexpr size_t kDigestDigits = 16;

// FNV-1a of the name's bytes, in hexadecimal.
std::string digestOf(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::string digits(kDigestDigits, '0');
    for (size_t i = kDigestDigits; i-- > 0; hash >>= 4) digits[i] = "0123456789abcdef"[hash & 0xF];
    return digits;
}

std::string temporaryStem(const std::string& name, size_t longest) {
    const size_t extra = 1 + kTemporaryTag.size() + kUniqueLetters;
    const size_t room = longest > extra ? longest - extra : 1;
    if (name.size() <= room) return name;
    const size_t mark = 1 + kDigestDigits;
    size_t cut = room > mark ? room - mark : 1;
    while (cut > 1 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut) + "~" + digestOf(name);
}

bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kUniqueLetters || !name.starts_with(prefix)) return false;
    for (const char c : name.substr(prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// A save holds its temporary file locked until the file has its final name,
// so one that nobody holds was left by a save that was killed. One still
// held (another host saving the same drawing) is left alone; so is anything
// that is no regular file or that changed while it was looked at.
void removeIfAbandoned(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return;
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
        ::unlinkat(folder, name, 0);
    ::close(fd);
}

// The temporary files that earlier saves of a target with this stem left in its folder.
void removeAbandonedTemporaries(const std::string& folder, const std::string& stem) {
    // Closed however the search ends: memory may run out in it.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!listing) return;
    const std::string prefix = "." + stem + std::string(kTemporaryTag);
    while (const dirent* entry = ::readdir(listing.get()))
        if (isTemporaryName(entry->d_name, prefix)) removeIfAbandoned(::dirfd(listing.get()), entry->d_name);
}

// The file replaced was someone's: the new one is theirs too where the saver
// may say so (the superuser may), else at least of their group where the saver
// belongs to it; otherwise it stays the saver's, as a new file is.
void keepOwner(int fd, uid_t owner, gid_t group) {
    if (owner == kNoOwner) return;
    if (::fchown(fd, owner, group) != 0) ::fchown(fd, kNoOwner, group);
}

// The temporary files being written, where a signal handler may read them at
// any moment: a fixed table of lock-free slots.
std::atomic<const char*> unfinished[8];
static_assert(std::atomic<const char*>::is_always_lock_free);

void listUnfinished(const char* temporary) {
    for (auto& slot : unfinished) {
        const char* none = nullptr;
        if (slot.compare_exchange_strong(none, temporary)) return;
    }
}

void unlistUnfinished(const char* temporary) {
    for (auto& slot : unfinished) {
        const char* listed = temporary;
        if (slot.compare_exchange_strong(listed, nullptr)) return;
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
    target_ = targetPath(path);
    if (namesNothing(target_)) return fail(quoted(path.utf8()) + " names no file here");
    if (target_.back() == '/') return fail(target_ + " names a folder, not a file");
    struct stat old {};
    bool hadOld = false;
    if (!followLinks(target_, old, hadOld)) return fail(target_ + " is a loop of symbolic links");
    if (hadOld && S_ISDIR(old.st_mode)) return fail(target_ + " is a directory");
    if (hadOld && !S_ISREG(old.st_mode)) return fail(target_ + " is not a regular file");
    // The folder would let the file be replaced; the file itself says no.
    if (hadOld && isReadOnlyMode(old.st_mode)) return fail(target_ + " is read-only");
    if (hadOld && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
        return fail("no permission to write " + target_);
    mode_ = old.st_mode & 07777;
    owner_ = hadOld ? old.st_uid : kNoOwner;
    group_ = hadOld ? old.st_gid : static_cast<gid_t>(kNoOwner);
    const std::string folder = folderOf(target_);
    const std::string name = target_.substr(folder.size());
    const size_t longest = longestName(folder);
    if (name.size() > longest)
        return fail("the name " + name + " is longer than the " + std::to_string(longest) + " bytes a file name may have");
    stem_ = temporaryStem(name, longest);
    std::string pattern = folder + "." + stem_ + std::string(kTemporaryTag) + std::string(kUniqueLetters, 'X');
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    fd_ = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd_ < 0) return fail(whyNotIn(folder, errno));
    temporary_ = buffer.data();
    listUnfinished(temporary_.c_str());
    // Held until the file is renamed: see removeIfAbandoned. A file system
    // without locks keeps every temporary file from being taken for abandoned.
    ::flock(fd_, LOCK_EX);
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
            return fail(whyNotWritten(target_, error));
        }
        piece.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0) return false;
    // Before the mode: a change of owner drops the set-id bits.
    keepOwner(fd_, owner_, group_);
    int error = ::fchmod(fd_, mode_) == 0 ? 0 : errno;
    if (::fsync(fd_) != 0 && error == 0) error = errno;
    if (error != 0) {
        discard();
        return fail(whyNotWritten(target_, error));
    }
    // Renamed while still open, so that it is held locked until it has its final name.
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int renameError = errno;
        discard();
        return fail("cannot replace " + target_ + ": " + std::strerror(renameError));
    }
    unlistUnfinished(temporary_.c_str());
    temporary_.clear();
    // Everything reached the disk at fsync: closing can lose nothing now.
    ::close(fd_);
    fd_ = -1;
    const std::string folder = folderOf(target_);
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    removeAbandonedTemporaries(folder, stem_);
    return true;
}

void AtomicFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        unlistUnfinished(temporary_.c_str());
    }
    temporary_.clear();
}

bool AtomicFile::fail(std::string why) {
    error_ = std::move(why);
    return false;
}

void removeUnfinishedWrites() {
    for (auto& slot : unfinished)
        if (const char* temporary = slot.load()) ::unlink(temporary);
}

}  // namespace cadhost
