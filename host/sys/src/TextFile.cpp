#include "TextFile.h"

#include "AtomicFile.h"
#include "TextEncoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
    AtomicFile file;
    return file.open(path) && file.write(bytes) && file.commit();
}

bool writeTextFile(PathArg path, std::wstring_view text) {
    return writeFileAtomic(path, wideToUtf8(text));
}

}  // namespace cadhost
