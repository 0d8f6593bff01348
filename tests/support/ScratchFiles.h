#pragma once
// A fresh folder for one test's fixture files, removed afterwards. Files are
// written from wide text in the encoding a case asks for.

#include "CString.h"
#include "ScratchFolder.h"
#include "TextEncoding.h"

#include <string>

class ScratchFiles {
public:
    enum Encoding { Utf8, Utf8Bom, Gbk };

    // Writes the file and answers its path.
    CString write(const std::string& name, const std::wstring& text, Encoding encoding = Utf8) const {
        std::string bytes = encoding == Gbk ? cadhost::wideToGbk(text) : cadhost::wideToUtf8(text);
        if (encoding == Utf8Bom) bytes.insert(0, "\xEF\xBB\xBF");
        folder_.makeFile(name, bytes);
        return path(name);
    }
    CString path(const std::string& name) const { return CString(cadhost::utf8ToWide(folder_.path() + name).c_str()); }
    std::string read(const std::string& name) const { return folder_.contentOf(name); }
    bool has(const std::string& name) const { return folder_.has(name); }
    void remove(const std::string& name) const {
        std::error_code ignored;
        std::filesystem::remove(folder_.path() + name, ignored);
    }

private:
    ScratchFolder folder_;
};
