/*
 * Tests the DXF tag reader, tag writer, text decoder and raw-group passthrough mostly by round
 * trips. Text is written with DxfTagWriter or built by hand, read back with DxfTagReader, and
 * compared through the local Tag copy. Reader tests cover line endings, a byte order mark,
 * pushBack, errors that name a line, a large file with a very long line, and number parsing
 * checked against std::from_chars. Writer tests compare real text with std::to_chars and check
 * that a sink gets in pieces exactly the text an unsinked writer holds. setDxfHostCodePage changes
 * what decoders made afterwards use for files that name no code page.
 */
#include "DxfRawGroups.h"
#include "DxfTagReader.h"
#include "DxfTagWriter.h"
#include "DxfText.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <vector>

using namespace cadhost;

namespace {

// Copy of a DxfTag with the value held as std::string, so a whole read can be stored in a vector
// and compared with the defaulted ==, which checks code, value and line.
struct Tag {
    int code;
    std::string value;
    long line;
    bool operator==(const Tag&) const = default;
};

// Reads until next returns false, which happens both at end of input and on an error; tests that
// must tell these apart check failed() afterwards.
std::vector<Tag> readAll(DxfTagReader& reader) {
    std::vector<Tag> tags;
    DxfTag tag;
    while (reader.next(tag)) tags.push_back({tag.code, std::string(tag.value), tag.line});
    return tags;
}

}  // namespace

TEST(DxfTagReader, ReadsCrLfAndLfWithLineNumbers) {
    for (const char* eol : {"\n", "\r\n"}) {
        std::string text = std::string("  0") + eol + "SECTION" + eol + "  2" + eol + "HEADER" + eol +
                           "  1" + eol + " lead and trail " + eol + "999" + eol + eol + "-3" + eol + "X";
        DxfTagReader reader(text);
        const std::vector<Tag> expected = {
            {0, "SECTION", 1}, {2, "HEADER", 3}, {1, " lead and trail ", 5}, {999, "", 7}, {-3, "X", 9}};
        // The streamed label tells which line ending failed.
        EXPECT_EQ(readAll(reader), expected) << (eol[0] == '\r' ? "CR-LF" : "LF");
        EXPECT_FALSE(reader.failed());
    }
}

TEST(DxfTagReader, SkipsByteOrderMarkAndHandsBackPushedTag) {
    // The three bytes before the first code are a UTF-8 byte order mark and must not become part
    // of the code.
    DxfTagReader reader("\xEF\xBB\xBF" "0\nLINE\n8\nWalls\n");
    DxfTag tag;
    ASSERT_TRUE(reader.next(tag));
    EXPECT_EQ(tag.value, "LINE");
    ASSERT_TRUE(reader.next(tag));
    // pushBack makes the next call hand back the tag just read (8, Walls) again, after which input
    // is at its end.
    reader.pushBack();
    ASSERT_TRUE(reader.next(tag));
    EXPECT_EQ(tag.code, 8);
    EXPECT_EQ(tag.value, "Walls");
    EXPECT_FALSE(reader.next(tag));
}

TEST(DxfTagReader, MalformedInputNamesTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0\nSECTION\nabc\nHEADER\n", "DXF line 3: group code expected"},
        {"0\nSECTION\n2\n", "DXF line 4: value expected (unexpected end of file)"},
        {"0\nSECTION\n 1 2\nX\n", "DXF line 3: group code expected"},
        {"0\nSECTION\n\nX\n", "DXF line 3: group code expected"},
    };
    for (const Case& c : cases) {
        DxfTagReader reader(c.text);
        readAll(reader);
        EXPECT_TRUE(reader.failed()) << c.text;
        EXPECT_EQ(reader.error(), c.message);
    }
}

// Writes 100000 short pairs with CR-LF ends and then a 3,000,000-character value, so the reader
// must go through the whole file and return that single long line whole.
TEST(DxfTagReader, ReadsAFileLargerThanItsWindowWithALongLine) {
    const std::string path = std::string(VEMK_BINARY_DIR) + "/dxf_tag_window_test.dxf";
    const std::string chunk(3'000'000, 'A');
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 100000; ++i) out << " 10\r\n" << i << ".5\r\n";
        // Code 310 is the binary chunk group, followed by the closing 0/EOF pair.
        out << "310\r\n" << chunk << "\r\n  0\r\nEOF\r\n";
    }
    std::string error;
    auto reader = DxfTagReader::openFile(path, &error);
    ASSERT_TRUE(reader) << error;
    DxfTag tag;
    for (int i = 0; i < 100000; ++i) {
        ASSERT_TRUE(reader->next(tag));
        double x = 0;
        ASSERT_TRUE(parseDxfDouble(tag.value, x));
        ASSERT_EQ(x, i + 0.5);
        ASSERT_EQ(tag.line, 2 * i + 1);
    }
    ASSERT_TRUE(reader->next(tag));
    EXPECT_EQ(tag.code, 310);
    EXPECT_EQ(tag.value, chunk);
    ASSERT_TRUE(reader->next(tag));
    EXPECT_EQ(tag.value, "EOF");
    EXPECT_FALSE(reader->next(tag));
    EXPECT_FALSE(reader->failed());
    std::remove(path.c_str());

    // Once the file is removed, openFile returns nothing and puts a message containing "cannot
    // open" into error.
    EXPECT_FALSE(DxfTagReader::openFile(path, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// Integers may have surrounding spaces but no trailing junk, and empty text fails. Doubles take an
// exponent and a leading + with no integer digits. Handles are hexadecimal in either case, and a
// non-hex digit fails.
TEST(DxfTagReader, ParsesNumbers) {
    long long i = 0;
    double d = 0;
    unsigned long long h = 0;
    EXPECT_TRUE(parseDxfInt("   -42 ", i));
    EXPECT_EQ(i, -42);
    EXPECT_FALSE(parseDxfInt("4x", i));
    EXPECT_FALSE(parseDxfInt("", i));
    EXPECT_TRUE(parseDxfDouble(" 1.5E+3", d));
    EXPECT_EQ(d, 1500.0);
    EXPECT_TRUE(parseDxfDouble("+.25", d));
    EXPECT_EQ(d, 0.25);
    EXPECT_FALSE(parseDxfDouble("abc", d));
    EXPECT_TRUE(parseDxfHandle("1aF", h));
    EXPECT_EQ(h, 0x1AFu);
    EXPECT_FALSE(parseDxfHandle("G1", h));
}

// Each group kind is written once and read back, giving 8 tags in order.
TEST(DxfTagWriter, WritesShortestRealsHandlesAndWholeBinaryChunks) {
    DxfTagWriter out;
    out.real(40, 1.0);
    out.real(40, 0.1);
    out.real(40, -2.5e-12);
    out.real(40, 1e300);
    out.integer(70, -3);
    out.handle(5, 0x2AF);
    std::string bytes(700, '\0');
    // k * 7 is truncated to a byte, so the first bytes are 0, 7 and 14, which come back as hex
    // "00070E"; 700 bytes give 1400 hex characters in one group.
    for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(k * 7);
    out.binary(310, bytes.data(), bytes.size());
    out.text(1001, "Vemk");

    DxfTagReader reader(out.text());
    const std::vector<Tag> tags = readAll(reader);
    ASSERT_EQ(tags.size(), 8u);
    // A whole number is written with ".0" and 0.1 as its shortest form.
    EXPECT_EQ(tags[0].value, "1.0");
    EXPECT_EQ(tags[1].value, "0.1");
    double d = 0;
    ASSERT_TRUE(parseDxfDouble(tags[2].value, d));
    EXPECT_EQ(d, -2.5e-12);
    ASSERT_TRUE(parseDxfDouble(tags[3].value, d));
    EXPECT_EQ(d, 1e300);
    EXPECT_EQ(tags[4].value, "-3");
    EXPECT_EQ(tags[5].value, "2AF");
    EXPECT_EQ(tags[6].value.size(), 1400u);
    EXPECT_EQ(tags[6].value.substr(0, 6), "00070E");
    EXPECT_EQ(tags[7], (Tag{1001, "Vemk", 15}));
    // Codes are right-aligned in three columns, so 40 is written as " 40".
    EXPECT_EQ(out.text().substr(0, 8), " 40\n1.0\n");
}

namespace {

// What std::to_chars gives for the value, with ".0" after a whole number.
std::string shortestText(double value) {
    // The format-free to_chars gives the shortest text that reads back exactly; 1.0 gives "1",
    // which becomes "1.0", while 1e15 gives text with an 'e' and is left alone. inf and nan skip
    // the suffix through isfinite. 32 characters hold any such form.
    char digits[32];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, end);
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// Values as drawings hold them: eighths and thousandths, tenths that no
// double holds, thirds, whole numbers of every size, values at the edges of
// the short forms, and decimals of up to 17 digits at every scale.
std::vector<double> realsToWrite() {
    // Includes both signed zeros, the smallest subnormal, the smallest normal, infinity and NaN,
    // next to values around 1e15 where a double's digits run out.
    std::vector<double> values = {0.001, 0.00099999999999999, 0.0010000000000000002, 0.0001, 0.00012, 0.1 + 0.2,
                                  999999999999999.9, 99999999999999.98, 1e15 - 0.5, 1e15, 1e15 + 2, 4503599627370495.5,
                                  100000.0, 123000.0, 1e300, 5e-324, 2.2250738585072014e-308, -0.0, 0.0,
                                  std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (int i = -3000; i <= 3000; ++i) {
        // 6001 values of i, each giving seven values.
        values.insert(values.end(), {i / 8.0, i / 1000.0, i * 0.1, i / 3.0, i * 1e-5, i * 12345.678, i * 1e11 + 0.5});
    }
    std::mt19937_64 random(20);
    for (int i = 0; i < 30000; ++i) {
        // Takes the first 1 to 17 digits of a number below 10^17 (substr stops early on shorter
        // numbers) with an exponent from -20 to 19. from_chars turns it into a double with a
        // random sign, and the fixed seed repeats the set on every run.
        std::string text = std::to_string(random() % 100000000000000000ull).substr(0, 1 + random() % 17);
        text += 'e';
        text += std::to_string(static_cast<int>(random() % 40) - 20);
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        values.push_back(random() % 2 ? value : -value);
    }
    return values;
}

}  // namespace

// The written text must match shortestText exactly. Finite values must also read back to the same
// double, with the sign of zero kept.
TEST(DxfTagWriter, RealsAreTheShortestTextThatReadsBackAsToCharsGivesIt) {
    const std::vector<double> values = realsToWrite();
    DxfTagWriter out;
    for (const double value : values) out.real(10, value);
    DxfTagReader reader(out.text());
    DxfTag tag;
    for (const double value : values) {
        SCOPED_TRACE(shortestText(value));
        ASSERT_TRUE(reader.next(tag));
        ASSERT_EQ(tag.value, shortestText(value));
        // NaN never equals itself, so non-finite values are compared only as text.
        if (!std::isfinite(value)) continue;
        double back = 0;
        ASSERT_TRUE(parseDxfDouble(tag.value, back));
        ASSERT_EQ(std::signbit(back), std::signbit(value));
        ASSERT_EQ(back, value);
    }
}

TEST(DxfTagReader, ReadsDecimalsAndHandlesAsFromCharsDoes) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        // 1 to 24 digits, the point anywhere or nowhere, either sign.
        const int digits = 1 + static_cast<int>(random() % 24);
        // point runs from 0 to digits + 1. A value of 0 gives a leading point such as ".5", and
        // digits or digits + 1 leave the text with no point, because the loop only reaches k <
        // digits.
        const int point = static_cast<int>(random() % (digits + 2));
        std::string text = random() % 2 ? "-" : "";
        for (int k = 0; k < digits; ++k) {
            if (k == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        SCOPED_TRACE(text);
        double expected = 0;
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        // Up to 24 digits exceed what a double holds, so the result must round exactly as
        // from_chars does.
        ASSERT_TRUE(parseDxfDouble(text, value));
        ASSERT_EQ(std::signbit(value), std::signbit(expected));
        ASSERT_EQ(value, expected);
    }
    struct Case {
        const char* text;
        bool read;
        unsigned long long handle;
    };
    // Handles keep at most 16 significant hex digits. Leading zeros do not count, so 20 characters
    // still read 0x2A, while 17 significant digits fail. Spaces around are allowed; a sign or
    // empty text fails.
    const Case kCases[] = {
        {"FFFFFFFFFFFFFFFF", true, ~0ull},          {"0000000000000000002A", true, 0x2A},
        {"10000000000000000", false, 0},            {"ffff", true, 0xFFFF},
        {" 7B ", true, 0x7B},                       {"7G", false, 0},
        {"-1", false, 0},                           {"", false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        unsigned long long handle = 0;
        EXPECT_EQ(parseDxfHandle(c.text, handle), c.read);
        if (c.read) {
            EXPECT_EQ(handle, c.handle);
        }
    }
}

// With a sink, text is handed on in pieces. 200000 integer groups produce more than one piece, and
// finish returns true once the sink has accepted everything.
TEST(DxfTagWriter, HandsFullChunksToItsSink) {
    std::string sunk;
    int pieces = 0;
    DxfTagWriter out([&](std::string_view piece) {
        sunk += piece;
        ++pieces;
        return true;
    });
    for (int i = 0; i < 200000; ++i) out.integer(90, i);
    ASSERT_TRUE(out.finish());
    EXPECT_GT(pieces, 1);
    DxfTagReader reader(sunk);
    EXPECT_EQ(readAll(reader).size(), 200000u);

    // A sink that refuses makes finish return false even for a single 2 MiB (2 << 20) text group.
    DxfTagWriter refused([](std::string_view) { return false; });
    refused.text(1, std::string(2 << 20, 'x'));
    EXPECT_FALSE(refused.finish());
}

TEST(DxfTagWriter, ASinkGetsInPiecesWhatTheWholeTextHolds) {
    // Groups of every kind across many pieces, some longer than a piece.
    const std::string longText(3 << 20, 'x');
    const std::string chunk(1 << 20, '\x5A');
    // Both writers get the same call sequence. The 3 MiB text goes in at i = 3, 40003 and 80003,
    // and the 1 MiB binary chunk (2 MiB as hex) at i = 11, 50011 and 100011, so single groups span
    // several pieces.
    const auto writeAll = [&](DxfTagWriter& out) {
        for (int i = 0; i < 120000; ++i) {
            out.integer(90, i);
            out.real(10, i / 8.0);
            out.handle(5, static_cast<unsigned long long>(i) * 977);
            out.text(1000, "te^xt\\U+0041");
            out.raw(-3, "raw");
            if (i % 40000 == 3) out.text(1, longText);
            if (i % 50000 == 11) out.binary(310, chunk.data(), chunk.size());
        }
    };
    DxfTagWriter whole;
    writeAll(whole);
    std::string sunk;
    DxfTagWriter pieces([&](std::string_view piece) {
        sunk += piece;
        return true;
    });
    writeAll(pieces);
    ASSERT_TRUE(pieces.finish());
    // The total exceeds 8 MiB, so the sink must have received many pieces.
    EXPECT_GT(whole.text().size(), 8u << 20);
    EXPECT_TRUE(sunk == whole.text());
    // Pair 0 writes integer 0 and then real 0 / 8.0 as "0.0".
    EXPECT_EQ(whole.text().substr(0, 13), " 90\n0\n 10\n0.0");
}

TEST(DxfText, DecodesByVersionCodePageAndEscapes) {
    struct Case {
        const char* acadver;
        const char* codepage;
        std::string stored;
        std::wstring text;
    };
    const Case cases[] = {
        {"AC1027", "ANSI_1252", "\xE7\x94\xB5\xE5\x8A\x9B－", L"电力－"},
        {"AC1015", "ANSI_936", "\xB5\xE7\xC1\xA6", L"电力"},
        {"AC1009", "ansi_936", "A\\U+7535\\u+529B", L"A电力"},
        {"AC1015", "ANSI_1252", "caf\xE9 \x80", L"café €"},
        {"AC1027", "ANSI_936", "%%c200 a^Jb^ c^I", L"%%c200 a\nb^c\t"},
        {"AC1027", "", "\\U+12 stays", L"\\U+12 stays"},
        {"AC1015", "ANSI_1251", "\xCA\xE0\xE1", L"Каб"},
        {"AC1015", "ANSI_950", "\xB9\x71\xC6\x6C", L"電纜"},
        {"AC1015", "ANSI_932", "\x93\xFA", L"日"},
        {"AC1015", "ANSI_1250", "\xB9", L"ą"},
        {"AC1015", "", "\xB5\xE7", L"电"},           // no code page: the host's
        {"AC1015", "ANSI_9999", "\xB5\xE7", L"电"},  // one the system lacks: the host's
        {"", "", "\xE7\x94\xB5", L"电"},            // neither version nor code page: UTF-8 when it is
        {"", "", "\xB5\xE7", L"电"},
        {"AC1009", "ANSI_1252", "a\\M+5B5E7b\\M+193FA", L"a电b日"},
        {"AC1009", "ANSI_1252", "\\M+5B5 short", L"\\M+5B5 short"},
    };
    for (const Case& c : cases) {
        DxfTextDecoder decoder;
        // An empty field skips the setter, so the decoder's own defaults are tested.
        if (*c.acadver) decoder.setAcadVersion(c.acadver);
        if (*c.codepage) decoder.setCodePage(c.codepage);
        EXPECT_EQ(decoder.toWide(c.stored), c.text) << c.stored;
    }
    DxfTextDecoder gbk;
    gbk.setAcadVersion("AC1015");
    gbk.setCodePage("ANSI_936");
    // toUtf8 converts code page bytes to UTF-8 and resolves \U+ escapes, but keeps ^J in its caret
    // form.
    EXPECT_EQ(gbk.toUtf8("\xB5\xE7\\U+529B^J"), "\xE7\x94\xB5\xE5\x8A\x9B^J");
    DxfTextDecoder utf8;
    utf8.setAcadVersion("AC1027");
    // Escapes are kept as the characters they stand for, as an older file's
    // are: a kept section written before the header is read there before the
    // file's version is known.
    EXPECT_EQ(utf8.toUtf8("\\U+529B^J"), "\xE5\x8A\x9B^J");
}

TEST(DxfText, FilesThatNameNoCodePageAreReadInTheHostsOwn) {
    // Leaves the host code page at ANSI_936 for every test that runs later.
    ASSERT_TRUE(setDxfHostCodePage("ansi_1252"));
    DxfTextDecoder western;
    western.setAcadVersion("AC1015");
    EXPECT_EQ(western.toWide("caf\xE9"), L"café");
    // An unknown code page is refused with false.
    EXPECT_FALSE(setDxfHostCodePage("ANSI_9999"));
    ASSERT_TRUE(setDxfHostCodePage("ANSI_936"));
    DxfTextDecoder chinese;
    chinese.setAcadVersion("AC1015");
    EXPECT_EQ(chinese.toWide("\xB5\xE7"), L"电");
}

TEST(DxfText, WritesControlCharactersAndCaretsEscapedAndReadsThemBack) {
    // The stored form must contain no raw newline, since that would end the DXF line and split the
    // value.
    const std::wstring text = L"线\u3000a\r\nb^c\t";
    std::string stored;
    appendDxfText(stored, text);
    EXPECT_EQ(stored.find('\n'), std::string::npos);
    DxfTextDecoder decoder;
    decoder.setAcadVersion("AC1027");
    EXPECT_EQ(decoder.toWide(stored), text);
}

// Whatever a text holds, its stored form reads back to it, so saving a file
// read back gives the same bytes again.
TEST(DxfText, EveryTextReadsBackAsWritten) {
    struct Case {
        std::wstring text;
        std::string stored;
    };
    const Case cases[] = {
        {std::wstring(L"V\x03\0\0est", 7), "V^C^@^@est"},
        {L"^@ is a caret and an at", "^ @ is a caret and an at"},
        {L"\\U+0041 is no A", "\\U+005CU+0041 is no A"},
        {L"\\u+00e9\\M+5B5E7", "\\U+005Cu+00e9\\U+005CM+5B5E7"},
        {L"\\\\U+0041", "\\\\U+005CU+0041"},
        {L"C:\\dir\\U+12 \\P\\M+6B5E7 \\U+", "C:\\dir\\U+12 \\P\\M+6B5E7 \\U+"},
        {L"\\\x7f\u00e9", "\\\x7f\xC3\xA9"},
    };
    DxfTextDecoder decoder;
    decoder.setAcadVersion("AC1027");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string stored;
        appendDxfText(stored, std::wstring_view(c.text));
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(decoder.toWide(stored), c.text);
        std::string fromUtf8;
        // Wide and UTF-8 input must give the same stored bytes.
        appendDxfText(fromUtf8, std::string_view(wideToUtf8(c.text)));
        EXPECT_EQ(fromUtf8, c.stored);
    }
    // Groups kept as read: control characters another program left in are escaped.
    EXPECT_EQ(decoder.toUtf8(std::string("\\U+0041\x03\0^ ", 11)), "A^C^@^ ");
    EXPECT_EQ(decoder.toUtf8(std::string("a\rb\0", 4)), "a^Mb^@");
    // Bytes that are no UTF-8 are kept as the replacement they read as.
    EXPECT_EQ(decoder.toUtf8("a\xFF^J\xC3"), "a\xEF\xBF\xBD^J\xEF\xBF\xBD");
    // An older file's text in the form a UTF-8 file stores it: the same.
    DxfTextDecoder gbk;
    gbk.setAcadVersion("AC1015");
    gbk.setCodePage("ANSI_936");
    // The escaped backslash stays escaped, the GBK bytes become UTF-8, and 0x03 becomes ^C.
    EXPECT_EQ(gbk.toUtf8("\\U+005CU+0041\xB5\xE7\x03"), "\\U+005CU+0041\xE7\x94\xB5^C");
    // A character no file can hold reads back as the replacement, which then stays.
    std::string surrogate;
    // A lone surrogate cannot be stored, so it reads back as U+FFFD.
    appendDxfText(surrogate, std::wstring_view(L"\xD800", 1));
    EXPECT_EQ(decoder.toWide(surrogate), L"\xFFFD");
}

TEST(DxfRawGroups, WritesGroupsBackAsRead) {
    // The value 1.50000000 would lose its zeros if it were reformatted, and \U+7535^J would change
    // if it were decoded. The codes are padded as the writer pads them.
    const std::string text = "100\nAcDbThing\n 10\n1.50000000\n  1\n\\U+7535^J\n";
    DxfTagReader reader(text);
    DxfRawGroups raw;
    DxfTag tag;
    while (reader.next(tag)) raw.add(tag.code, std::string(tag.value));
    DxfTagWriter out;
    raw.writeTo(out);
    // Raw groups must be written back byte for byte, including the padding of codes.
    EXPECT_EQ(out.text(), text);
}
