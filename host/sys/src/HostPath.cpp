#include "HostPath.h"

#include "HostFailures.h"
#include "NoCase.h"
#include "TextEncoding.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace cadhost {

std::string PathArg::utf8() const {
    return isWide_ ? wideToBytes(wide_) : std::string(narrow_);
}

namespace {

bool isGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool isGbkTrail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// A name copied from Windows is GBK, and 116 GBK characters end in the byte
// of `\` (淺 is 9C 5C): there that byte is half of a character, not a
// separator. A name is taken as text is (UTF-8 first, GBK when its bytes are
// no UTF-8), each part between `/` on its own, as a folder copied from
// Windows may sit in a folder named in UTF-8. `/` is never part of a GBK
// character.
std::string withSlashes(std::string_view path) {
    std::string out(path);
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('/', start);
        if (end == std::string::npos) end = out.size();
        const bool gbk = !isValidUtf8(std::string_view(out).substr(start, end - start));
        for (std::size_t i = start; i < end; ++i) {
            const auto c = static_cast<unsigned char>(out[i]);
            if (gbk && isGbkLead(c) && i + 1 < end && isGbkTrail(static_cast<unsigned char>(out[i + 1]))) ++i;
            else if (c == '\\') out[i] = '/';
        }
        start = end + 1;
    }
    return out;
}

std::string normalise(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (const char c : withSlashes(path)) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    return out;
}

// Where the last name of a wide path starts. A path holding bytes that are
// no UTF-8 is cut where its bytes are, so a GBK name keeps its `\` bytes.
std::size_t lastNameStart(std::wstring_view path) {
    const bool holdsBytes = std::any_of(path.begin(), path.end(), [](wchar_t c) { return escapedByte(c) >= 0; });
    const std::string bytes = holdsBytes ? wideToBytes(path) : std::string();
    if (!holdsBytes || bytesToWide(bytes) != path) {
        const std::size_t slash = path.find_last_of(L"/\\");
        return slash == std::wstring_view::npos ? 0 : slash + 1;
    }
    const std::size_t slash = withSlashes(bytes).rfind('/');
    // The bytes before an ASCII byte read the same alone as in the whole.
    return slash == std::string::npos ? 0 : bytesToWide(std::string_view(bytes).substr(0, slash)).size() + 1;
}

// A look that failed for want of memory is no answer that the file is not
// there: it is recorded, so the command that looked fails (HostFailures.h).
bool exists(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return true;
    recordIfOutOfMemory(errno);
    return false;
}

// The entry of `folder` equal to `name` without regard to case; the first
// such in byte order so the answer is stable. Names are compared with every
// byte they hold, so two names that differ in a byte that is no UTF-8 (GBK
// names) never match.
std::optional<std::string> findNoCase(const std::string& folder, std::string_view name) {
    // Closed however the search ends: memory may run out in it.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) {
        // opendir takes its buffer from the heap: a heap used up reads as no such name.
        recordIfOutOfMemory(errno);
        return std::nullopt;
    }
    const std::wstring wanted = bytesToWide(name);
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string_view candidate = entry->d_name;
        if (equalsNoCase(bytesToWide(candidate), wanted) && (!best || candidate < *best))
            best = std::string(candidate);
    }
    return best;
}

}  // namespace

bool namesNothing(std::string_view path) {
    return path.empty() || (path.size() >= 2 && path[1] == ':' &&
                            ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')));
}

std::string targetPath(PathArg path) { return normalise(path.utf8()); }

std::string resolvePath(PathArg path) {
    std::string written = targetPath(path);
    if (namesNothing(written) || exists(written)) return written;

    std::string resolved;
    std::size_t pos = 0;
    if (written[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    while (pos < written.size()) {
        std::size_t end = written.find('/', pos);
        if (end == std::string::npos) end = written.size();
        const std::string_view name(written.data() + pos, end - pos);
        std::string candidate = resolved + std::string(name);
        if (!exists(candidate)) {
            std::optional<std::string> found = findNoCase(resolved, name);
            if (!found) return resolved + written.substr(pos);
            candidate = resolved + *found;
        }
        resolved = std::move(candidate);
        if (end < written.size()) resolved += '/';
        pos = end + 1;
    }
    return resolved;
}

namespace {

bool isFull(std::string_view path) { return !path.empty() && (path[0] == '/' || namesNothing(path)); }

std::string workingFolderBytes() {
    std::error_code error;
    std::string current = std::filesystem::current_path(error).string();
    return error ? std::string() : current;
}

}  // namespace

std::wstring workingFolder() { return bytesToWide(workingFolderBytes()); }

std::wstring fullPath(PathArg path, PathArg folder) {
    std::string full = normalise(path.utf8());
    if (!isFull(full)) {
        std::string base = normalise(folder.utf8());
        if (!isFull(base)) {
            // Without a working folder the path stays relative rather than
            // taken from a made-up one.
            if (const std::string current = workingFolderBytes(); !current.empty())
                base = base.empty() ? current : current + '/' + base;
        }
        if (!base.empty()) full = base + (base.back() == '/' ? "" : "/") + full;
    }
    return bytesToWide(std::filesystem::path(full).lexically_normal().string());
}

namespace {

std::optional<bool> isDirectory(PathArg path) {
    const std::string native = resolvePath(path);
    struct stat st;
    if (namesNothing(native)) return std::nullopt;
    if (::stat(native.c_str(), &st) != 0) {
        recordIfOutOfMemory(errno);
        return std::nullopt;
    }
    return S_ISDIR(st.st_mode);
}

}  // namespace

bool fileExists(PathArg path) { return isDirectory(path) == false; }

bool directoryExists(PathArg path) { return isDirectory(path) == true; }

std::wstring fileNameOf(std::wstring_view path) { return std::wstring(path.substr(lastNameStart(path))); }

std::wstring folderOf(std::wstring_view path) { return std::wstring(path.substr(0, lastNameStart(path))); }

}  // namespace cadhost
