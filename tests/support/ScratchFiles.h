#pragma once
// A fresh folder for one test's fixture files, removed afterwards. Files are
// written from wide text in the encoding a case asks for.

#include "CString.h"
#include "TextEncoding.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ScratchFiles {
public:
    enum Encoding { Utf8, Utf8Bom, Gbk };

    ScratchFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vemk_XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern + "/";
    }
    ~ScratchFiles() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;

    // Writes the file and answers its path.
    CString write(const std::string& name, const std::wstring& text, Encoding encoding = Utf8) const {
        std::string bytes = encoding == Gbk ? cadhost::wideToGbk(text) : cadhost::wideToUtf8(text);
        if (encoding == Utf8Bom) bytes.insert(0, "\xEF\xBB\xBF");
        std::filesystem::create_directories(std::filesystem::path(folder_ + name).parent_path());
        std::ofstream(folder_ + name, std::ios::binary) << bytes;
        return path(name);
    }
    CString path(const std::string& name) const {
        return CString(cadhost::utf8ToWide(folder_ + name).c_str());
    }
    std::string read(const std::string& name) const {
        std::ifstream in(folder_ + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool has(const std::string& name) const { return std::filesystem::exists(folder_ + name); }

private:
    std::string folder_;
};
