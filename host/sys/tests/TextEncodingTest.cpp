#include "TextEncoding.h"

#include <gtest/gtest.h>

using namespace cadhost;

TEST(TextEncoding, Utf8RoundTripKeepsCjkAndFullWidthForms) {
    const std::wstring text = L"电力设施－浅沟\u3000%%c Kelvo";
    EXPECT_EQ(utf8ToWide(wideToUtf8(text)), text);
    EXPECT_TRUE(isValidUtf8(wideToUtf8(text)));
}

TEST(TextEncoding, MalformedUtf8IsReplacedNotDropped) {
    struct Case { std::string bytes; bool valid; std::wstring wide; };
    const Case cases[] = {
        {"abc", true, L"abc"},
        {"\xE4\xB8", false, L"\uFFFD\uFFFD"},          // cut-off sequence
        {"\xC0\xAF", false, L"\uFFFD\uFFFD"},          // overlong slash
        {"\xED\xA0\x80", false, L"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xF0\x9F\x98\x80", true, L"\U0001F600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(utf8ToWide(c.bytes), c.wide) << c.bytes;
    }
}

TEST(TextEncoding, GbkRoundTrip) {
    const std::string gbk = "\xB5\xE7\xC1\xA6";  // 电力
    EXPECT_EQ(gbkToWide(gbk), L"电力");
    EXPECT_EQ(wideToGbk(L"电力 ok"), gbk + " ok");
    EXPECT_EQ(gbkToWide("plain"), L"plain");
}

TEST(TextEncoding, GbkBadBytesAndUnmappableCharacters) {
    EXPECT_EQ(gbkToWide("a\xB5"), L"a\uFFFD");       // lead byte at the end
    EXPECT_EQ(wideToGbk(L"x\U0001F600y"), "x?y");    // no GBK form
}

TEST(TextEncoding, OtherCodePagesDecodeThroughTheirConverter) {
    struct Case {
        const char* charset;
        std::string bytes;
        std::wstring text;
    };
    const Case kCases[] = {
        {"CP1252", "Stra\xDF" "e \x80", L"Straße €"},
        {"CP1251", "\xCA\xE0\xE1\xE5\xEB\xFC", L"Кабель"},
        {"CP950", "\xB9\x71\xC6\x6C", L"電纜"},
        {"CP932", "\x93\xFA\x96\x7B", L"日本"},
        {"CP1252", "plain", L"plain"},
        {"NO-SUCH-PAGE", "a\xE9", L"a\uFFFD"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.charset);
        EXPECT_EQ(cadhost::codePageToWide(c.bytes, c.charset), c.text);
    }
    EXPECT_TRUE(cadhost::isKnownCodePage("CP1250"));
    EXPECT_FALSE(cadhost::isKnownCodePage("NO-SUCH-PAGE"));
}

// A file's name made wide and back is the name it was: the bytes of a GBK name
// (井1, 管1) copied from Windows stay apart instead of both becoming U+FFFD,
// which would name one file for the other.
TEST(TextEncoding, NameBytesSurviveTheWideForm) {
    struct Case { std::string bytes; std::wstring wide; };
    const Case kCases[] = {
        {"\xBE\xAE" "1.dxf", L"\xDCBE\xDCAE" L"1.dxf"},
        {"\xB9\xDC" "1.dxf", L"\xDCB9\xDCDC" L"1.dxf"},
        {"out\xFF.dxf", L"out\xDCFF.dxf"},
        {"\xE4\xBA\x95" "1.dxf", L"井1.dxf"},                       // UTF-8 as it is
        {"\xEF\xBF\xBD" ".dxf", L"\uFFFD.dxf"},                    // a real U+FFFD stays one
        {"\xED\xB2\xBE", L"\xDCED\xDCB2\xDCBE"},                   // the UTF-8 form of a unit is no UTF-8
        {"\xE4\xB8", L"\xDCE4\xDCB8"},                              // a cut-off sequence
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(bytesToWide(c.bytes), c.wide);
        EXPECT_EQ(wideToBytes(c.wide), c.bytes);
    }
    // Shown or saved as text, such a unit is the replacement character.
    EXPECT_EQ(wideToUtf8(bytesToWide("out\xFF.dxf")), "out\xEF\xBF\xBD.dxf");
    EXPECT_EQ(wideToBytes(L"\xDC41\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // no unit of a byte above 0x7F
    EXPECT_EQ(escapedByte(L'\xDCBE'), 0xBE);
    EXPECT_EQ(escapedByte(L'\xDC7F'), -1);
    EXPECT_EQ(escapedByte(L'A'), -1);
}
