#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vemk_XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, ending with a separator.
    std::string path() const { return path_ + "/"; }
    std::wstring wpath() const { return std::filesystem::path(path()).wstring(); }

    void makeFolder(const std::string& relative) const {
        std::filesystem::create_directories(path_ + "/" + relative);
    }
    // Writes the file, making the folders on its way.
    void makeFile(const std::string& relative, const std::string& bytes = "") const {
        std::filesystem::create_directories(std::filesystem::path(path_ + "/" + relative).parent_path());
        std::ofstream(path_ + "/" + relative, std::ios::binary) << bytes;
    }
    std::string contentOf(const std::string& relative) const {
        std::ifstream in(path_ + "/" + relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool has(const std::string& relative) const {
        return std::filesystem::exists(path_ + "/" + relative);
    }
    std::size_t entryCount(const std::string& relative = "") const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_ + "/" + relative)) ++n;
        return n;
    }

private:
    std::string path_;
};

// A folder of this process under TMPDIR, named PREFIX_XXXXXX, removed with
// everything in it when the process exits. The path is made on the first
// call (later prefixes are ignored) and never destroyed: the removal runs from
// atexit, after the destructors of statics made later, so a static path would
// be gone by then and nothing removed.
inline const std::filesystem::path& processScratchFolder(const std::string& prefix) {
    static const std::filesystem::path* const folder = [&prefix] {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        const char* made = ::mkdtemp(pattern.data());
        auto* path = new std::filesystem::path(made ? made : "/nonexistent");
        if (made)
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(*folder, ignored);
            });
        return path;
    }();
    return *folder;
}
