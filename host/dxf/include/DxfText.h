#pragma once
// Text values of a drawing file. From AC1021 (R2007) on files are UTF-8; older
// ones are 8-bit in the code page named by $DWGCODEPAGE, with characters
// outside it written as \U+XXXX (or \M+nXXXX, a character of an East Asian
// code page). Control characters are stored as ^ and a letter (^J, ^M, ^I), a
// caret itself as "^ ", so no value breaks a line; a backslash that would
// start an escape is written as \U+005C, so that every text reads back as it
// was written.

#include <string>
#include <string_view>
#include <utility>

namespace cadhost {

class DxfTextDecoder {
public:
    DxfTextDecoder();
    // Until told otherwise, values are taken as UTF-8 (the host's code page
    // when not valid).
    void setAcadVersion(std::string_view acadver);
    // A code page the system does not know leaves the host's.
    void setCodePage(std::string_view dwgcodepage);

    // The text the value stands for, escapes decoded.
    std::wstring toWide(std::string_view value) const;
    // The same into text, whose room is reused (plain ASCII costs no allocation).
    void toWide(std::string_view value, std::wstring& text) const;
    // The value as a UTF-8 file stores it, for groups written back as read:
    // unchanged from a UTF-8 file but for control characters, escaped; from
    // an older file decoded and escaped again.
    std::string toUtf8(std::string_view value) const;

    // Once a value held bytes above 127 that a file naming no code page gave
    // (read in the host's, whatever they were written in), or bytes the named
    // code page cannot decode (read as U+FFFD): the first time, what to tell
    // of them (naming the code page, and when the file names none,
    // --codepage); empty before and after.
    std::string takeDoubt();
    bool doubtUntold() const { return (guessed_ || undecodable_) && !told_; }
    // Once a value held an escape of half a character (\U+D800 to \U+DFFF
    // without its other half), read as U+FFFD: the escape's code, the first
    // since the last call; 0 for none.
    int takeLoneSurrogate() { return std::exchange(loneSurrogate_, 0); }

private:
    std::wstring decode8Bit(std::string_view value) const;

    std::string charset_;  // iconv's name of the 8-bit code page
    bool unicodeFile_ = false;
    bool eightBitFile_ = false;
    bool fileCodePage_ = false;  // the file named a code page the system has
    mutable bool guessed_ = false;  // bytes above 127 read in the host's code page
    mutable bool undecodable_ = false;
    bool told_ = false;
    mutable int loneSurrogate_ = 0;
};

// The iconv name of a $DWGCODEPAGE value ("ANSI_1252" -> "CP1252"), empty
// when the system has no such code page.
std::string dxfCodePageCharset(std::string_view dwgcodepage);
// The code page of files before R2007 that name none, as the CAD host reads
// them in the system's: ANSI_936 (GBK) unless set. False for a name
// dxfCodePageCharset does not know.
bool setDxfHostCodePage(std::string_view dwgcodepage);
// The host's code page as $DWGCODEPAGE names it ("ANSI_936"): what a drawing
// that names none is saved as naming.
const std::string& dxfHostCodePageName();

// Whether the value is printable ASCII without an escape: the text it stands
// for is its own characters, whatever the file's code page.
bool isPlainDxfText(std::string_view value);

// The value line for a text: UTF-8 with control characters and carets escaped,
// and what stands for a byte of a file's name (bytesToWide; in the UTF-8
// form, the byte itself) as \U+DC80 to \U+DCFF, which reads back the same.
void appendDxfText(std::string& out, std::wstring_view text);
void appendDxfText(std::string& out, std::string_view utf8);

}  // namespace cadhost
