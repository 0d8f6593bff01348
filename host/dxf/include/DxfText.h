#pragma once
// Text values of a drawing file. From AC1021 (R2007) on files are UTF-8; older
// ones are 8-bit in the code page named by $DWGCODEPAGE, with characters
// outside it written as \U+XXXX. Control characters are stored as ^ and a
// letter (^J, ^M, ^I), a caret itself as "^ ", so no value breaks a line.

#include <string>
#include <string_view>

namespace cadhost {

class DxfTextDecoder {
public:
    enum class Encoding { kUtf8, kGbk, kCp1252 };

    // Until told otherwise, values are taken as UTF-8 (GBK when not valid).
    void setAcadVersion(std::string_view acadver);
    void setCodePage(std::string_view dwgcodepage);
    Encoding encoding() const { return encoding_; }

    // The text the value stands for, escapes decoded.
    std::wstring toWide(std::string_view value) const;
    // The value as a UTF-8 file stores it, for groups written back as read:
    // unchanged from a UTF-8 file; from an older file decoded and escaped again.
    std::string toUtf8(std::string_view value) const;

private:
    std::wstring decode8Bit(std::string_view value) const;

    Encoding encoding_ = Encoding::kUtf8;
    bool unicodeFile_ = false;
};

// The value line for a text: UTF-8 with control characters and carets escaped.
void appendDxfText(std::string& out, std::wstring_view text);
void appendDxfText(std::string& out, std::string_view utf8);

}  // namespace cadhost
