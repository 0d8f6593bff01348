#pragma once
// Conversions between the host's wide text (wchar_t) and the 8-bit encodings
// the package meets: UTF-8 (text files, console, DXF from R2007 on) and GBK,
// code page 936 (the system's 8-bit "ANSI" code page, older DXF, old files),
// and the other code pages of older DXF files.

#include <string>
#include <string_view>

namespace cadhost {

// Malformed sequences become U+FFFD; never fails. A code unit that is no
// character (a surrogate, bytesToWide's units among them) is written as
// U+FFFD, so text shown or saved is always UTF-8.
std::wstring utf8ToWide(std::string_view text);
std::string wideToUtf8(std::wstring_view text);
bool isValidUtf8(std::string_view text);

// Names of files as the system hands them over (the command line, folder
// listings, the working folder) are bytes: UTF-8 as a rule, but a folder
// copied from Windows holds GBK names. Where such a name passes through wide
// text it keeps every byte: each byte that is no part of a UTF-8 sequence
// becomes the lone code unit U+DC80..U+DCFF (byte 0x80..0xFF), which
// wideToBytes gives back as that byte, so the name reaches the file it came
// from and no other. Everything else is as utf8ToWide and wideToUtf8 have it.
std::wstring bytesToWide(std::string_view bytes);
std::string wideToBytes(std::wstring_view text);
// The byte a code unit of bytesToWide stands for; -1 for any other character.
int escapedByte(wchar_t c);

// Bytes that GBK cannot decode become U+FFFD; characters GBK cannot encode
// become '?'.
std::wstring gbkToWide(std::string_view text);
std::string wideToGbk(std::wstring_view text);

// Text in another 8-bit code page, named as iconv names it ("CP1252",
// "CP932"). Bytes it cannot decode, and every byte above 0x7F of a code page
// the system lacks, become U+FFFD.
std::wstring codePageToWide(std::string_view text, const std::string& charset);
bool isKnownCodePage(const std::string& charset);

// The system code page (GBK) for 8-bit text of the Windows APIs and CString.
inline std::wstring ansiToWide(std::string_view text) { return gbkToWide(text); }
inline std::string wideToAnsi(std::wstring_view text) { return wideToGbk(text); }

}  // namespace cadhost
