#include "TextFile.h"

#include "TextEncoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace cadhost {

namespace {

// Closes the descriptor on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    bool close() {
        const bool ok = fd_ < 0 || ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A name beside the target that no other writer (thread or process) picks.
std::string temporaryNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + name + ".tmp" + std::to_string(::getpid()) + "-" +
           std::to_string(seed) + "-" + std::to_string(counter++);
}

void syncFolderOf(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

std::vector<std::wstring> splitLines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace

bool readFileBytes(PathArg path, std::string& bytes) {
    const std::string native = resolvePath(path);
    if (namesNothing(native)) return false;
    FileDescriptor fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return false;
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    bytes = std::move(content);
    return true;
}

std::wstring decodeText(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return isValidUtf8(bytes) ? utf8ToWide(bytes) : gbkToWide(bytes);
}

bool readTextFile(PathArg path, std::wstring& text) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) return false;
    text = decodeText(bytes);
    return true;
}

bool readTextLines(PathArg path, std::vector<std::wstring>& lines) {
    std::wstring text;
    if (!readTextFile(path, text)) return false;
    lines = splitLines(text);
    return true;
}

bool writeFileAtomic(PathArg path, std::string_view bytes) {
    std::string target = resolvePath(path);
    if (namesNothing(target) || target.back() == '/') return false;

    // Writing through a link replaces what it points at, not the link.
    struct stat old;
    bool hadOld = ::lstat(target.c_str(), &old) == 0;
    if (hadOld && S_ISLNK(old.st_mode)) {
        char real[PATH_MAX];
        if (::realpath(target.c_str(), real)) target = real;
        hadOld = ::stat(target.c_str(), &old) == 0;
    }
    if (hadOld && S_ISDIR(old.st_mode)) return false;

    std::string temporary;
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temporary = temporaryNameFor(target);
        raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST) return false;
    }
    FileDescriptor fd(raw);
    if (!fd.valid()) return false;

    bool ok = writeAll(fd.get(), bytes);
    if (ok && hadOld) ok = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd.get()) == 0;
    ok = fd.close() && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}

bool writeTextFile(PathArg path, std::wstring_view text) {
    return writeFileAtomic(path, wideToUtf8(text));
}

}  // namespace cadhost
