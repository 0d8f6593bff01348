/*
 * Tests the layer that reads and writes text files. readTextLines, readSourceLines, readTextFile
 * and decodeText turn UTF-16, UTF-8 or GBK bytes with any line ends into wide text, choosing the
 * encoding line by line and reporting the choice through TextDecoding counters and notices.
 * readFileBytes admits only a regular file of at most kLargestTextFile bytes, or a pipe when
 * AlsoOpen::kPipe asks for one. escapeSettingLine and unescapeSettingLine must round-trip setting
 * lines, and writeTextFile and writeFileAtomic must replace a file whole. Each test works in its
 * own ScratchFolder, and HeardNotices collects what the notice sink is told while it lives.
 */
#include "TextFile.h"

#include "LimitedRun.h"
#include "Notice.h"
#include "TextEncoding.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

using namespace cadhost;

namespace {

TEST(TextFile, ReadsLinesInEveryEncodingAndLineEnd) {
    using namespace std::string_literals;
    // A line end of CR, LF or CRLF ends a line without starting an empty one, so "\n" alone is one
    // empty line, and an empty file or a BOM alone gives no line at all.
    struct Case { const char* label; std::string bytes; std::vector<std::wstring> lines; };
    const Case cases[] = {
        // A Windows editor's "Unicode": its BOM names its encoding.
        {"utf-16 little-endian", "\xFF\xFE\x35\x75\x9B\x52\x0D\x00\x0A\x00\x62\x00"s, {L"电力", L"b"}},
        {"utf-16 big-endian", "\xFE\xFF\x75\x35\x52\x9B\x00\x0D\x00\x0A\x00\x62"s, {L"电力", L"b"}},
        {"utf-8 with BOM", "\xEF\xBB\xBF电力\r\nb\n", {L"电力", L"b"}},
        {"utf-8 without BOM", "电力\nb", {L"电力", L"b"}},
        {"gbk", "\xB5\xE7\xC1\xA6\r\n\xC7\xB3\xB9\xB5\r\n", {L"电力", L"浅沟"}},
        {"mixed ends", "a\rb\r\n\r\nc\n", {L"a", L"b", L"", L"c"}},
        {"final newline only", "\n", {L""}},
        {"empty", "", {}},
        {"BOM only", "\xEF\xBB\xBF", {}},
    };
    ScratchFolder scratch;
    for (const Case& c : cases) {
        scratch.makeFile("in.txt", c.bytes);
        // Seeded with a stale line, so the expected result proves the reader replaces the vector
        // instead of appending to it.
        std::vector<std::wstring> lines{L"stale"};
        // The file was made as "in.txt" but is read as "IN.TXT", so the read is expected to find a
        // file whatever the case of its name.
        ASSERT_TRUE(readTextLines(scratch.path() + "IN.TXT", lines)) << c.label;
        EXPECT_EQ(lines, c.lines) << c.label;
        // A script's lines with their bytes: the same text.
        std::vector<SourceLine> source{{L"stale", std::nullopt}};
        ASSERT_TRUE(readSourceLines(scratch.path() + "IN.TXT", source)) << c.label;
        lines.clear();
        // Only each SourceLine's text is compared here; which bytes a line keeps is checked by the
        // next test.
        for (const SourceLine& line : source) lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines) << c.label;
    }
}

// A line beyond ASCII keeps the bytes it was read from, whichever encoding
// read it or none (a name in it is those bytes); an ASCII line needs none.
TEST(TextFile, SourceLinesKeepTheBytesOfLinesBeyondAscii) {
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<SourceLine> lines;
    };
    // An ASCII line keeps no bytes (nullopt). A UTF-8 line keeps its bytes without the BOM, and a
    // GBK line keeps its GBK bytes. A line neither decoder reads becomes U+FFFD in its text but
    // keeps its original byte, so a name in it still points at the file.
    const Case cases[] = {
        {"ascii", "LINE\r\n0,0\n", {{L"LINE", std::nullopt}, {L"0,0", std::nullopt}}},
        {"utf-8 with BOM", "\xEF\xBB\xBF井1.dxf\n", {{L"井1.dxf", "井1.dxf"}}},
        {"gbk", "OPEN\r\n\xBE\xAE" "1.dxf\r\n", {{L"OPEN", std::nullopt}, {L"井1.dxf", "\xBE\xAE" "1.dxf"}}},
        {"latin-1, read by neither", "SAVEAS\ncaf\xE9.dxf\n", {{L"SAVEAS", std::nullopt}, {L"caf\uFFFD.dxf", "caf\xE9.dxf"}}},
    };
    ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        scratch.makeFile("in.scr", c.bytes);
        std::vector<SourceLine> lines;
        ASSERT_TRUE(readSourceLines(scratch.path() + "in.scr", lines));
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i].text) << i;
            EXPECT_EQ(lines[i].bytes, c.lines[i].bytes) << i;
        }
        // A line typed or piped in, read alone, the same.
        const SourceLine last = decodeSourceLine(c.lines.back().bytes.value_or(wideToUtf8(c.lines.back().text)));
        EXPECT_EQ(last.bytes, c.lines.back().bytes);
    }
}

// GBK bytes of the text in the comment.
const std::string kGbkPower = "\xB5\xE7\xC1\xA6";               // 电力
const std::string kGbkTrench = "\xC7\xB3\xB9\xB5";              // 浅沟
const std::string kGbkSettings = "\xC9\xE8\xD6\xC3";            // 设置
const std::string kGbkRoad = "\xC8\xCB\xC3\xF1\xC2\xB7";      // 人民路
const std::string kGbkOne = "\xD2\xBB";                          // 一, valid UTF-8 (U+04BB) by chance

TEST(TextFile, DecidesTheEncodingLineByLine) {
    struct Case {
        const char* label;
        std::string bytes;
        std::wstring text;
        // gbkLines and firstGbkLine (counted from 1) count lines not read as UTF-8 in a file
        // otherwise taken as UTF-8. utf8Lines and firstUtf8Line count lines that are valid UTF-8
        // but were read as GBK because the whole file was. A zero means there are none.
        std::size_t gbkLines, firstGbkLine, utf8Lines = 0, firstUtf8Line = 0;
    };
    // A UTF-8 line holding only a sign such as ×, φ, ° or ± beside a GBK line still leaves the
    // file read as UTF-8, with its GBK lines counted. A line that is UTF-8 only by chance, such as
    // the kGbkOne case, does not, and the file is read as GBK. The line of a lone 0xFF byte is
    // counted as a GBK line even though it decodes to U+FFFD.
    const Case cases[] = {
        {"utf-8", "电力\n浅沟\n", L"电力\n浅沟\n", 0, 0},
        {"gbk", kGbkPower + "\r\n" + kGbkTrench + "\r\n", L"电力\r\n浅沟\r\n", 0, 0},
        {"gbk with a line valid as utf-8 by chance", "Name=" + kGbkOne + "\r\nRoad=" + kGbkRoad + "\r\n",
         L"Name=一\r\nRoad=人民路\r\n", 0, 0, 1, 1},
        {"utf-8 with a gbk comment line", "; " + kGbkSettings + "\n[Other]\nProductName=电力电缆通道设计\n",
         L"; 设置\n[Other]\nProductName=电力电缆通道设计\n", 1, 1},
        {"utf-8 and crlf with gbk lines inside", "a=电力\r\n" + kGbkTrench + "\r\nb=人民路\r\n" + kGbkSettings + "\r\n",
         L"a=电力\r\n浅沟\r\nb=人民路\r\n设置\r\n", 2, 2},
        {"bom, no Chinese in utf-8, a gbk line", "\xEF\xBB\xBFSpec=9×9\r\n" + kGbkPower, L"Spec=9×9\r\n电力", 1, 2},
        {"× beside a gbk comment line", "; " + kGbkSettings + "\nSpec=3×3\n", L"; 设置\nSpec=3×3\n", 1, 1},
        {"φ beside a gbk comment line", "D=φ100\n; " + kGbkSettings + "\n", L"D=φ100\n; 设置\n", 1, 2},
        {"° beside a gbk comment line", "; " + kGbkSettings + "\r\nAngle=20°\r\n", L"; 设置\r\nAngle=20°\r\n", 1, 1},
        {"signs and gbk lines", kGbkPower + "\n±0.5 ℃ ≤ ①\n" + kGbkTrench + "\n", L"电力\n±0.5 ℃ ≤ ①\n浅沟\n", 2, 1},
        {"gbk read as utf-8 by chance into other letters", "; " + kGbkSettings + "\nName=" + kGbkOne + "\n",
         L"; 设置\nName=一\n", 0, 0, 1, 2},
        {"lone cr line ends", "电力\r" + kGbkTrench + "\r", L"电力\r浅沟\r", 1, 2},
        {"a line neither encoding reads", "a=电力\n\xFF\n", L"a=电力\n\uFFFD\n", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every counter starts at 99, so each expected zero proves decodeText wrote it.
        TextDecoding how{99, 99, 99, 99};
        EXPECT_EQ(decodeText(c.bytes, &how), c.text);
        EXPECT_EQ(how.gbkLines, c.gbkLines);
        EXPECT_EQ(how.firstGbkLine, c.firstGbkLine);
        EXPECT_EQ(how.utf8Lines, c.utf8Lines);
        EXPECT_EQ(how.firstUtf8Line, c.firstUtf8Line);
    }
}

// Collects what is said while it lives.
class HeardNotices {
public:
    // The sink is set on construction and cleared with nullptr on destruction, so only notices
    // given while this object lives land in `said`.
    HeardNotices() { setNoticeSink([this](std::wstring_view message) { said.emplace_back(message); }); }
    ~HeardNotices() { setNoticeSink(nullptr); }
    std::vector<std::wstring> said;
};

// mixed.ini is read twice, once through a name of another case, yet it yields one notice. That
// notice names the file as it is spelled in the folder, its first GBK line and how many more
// follow. chance.ini reports its by-chance UTF-8 line. gbk.ini, which is GBK throughout with no
// such line, reports nothing.
TEST(TextFile, TellsOnceOfAFileReadPartlyAsGbk) {
    ScratchFolder scratch;
    scratch.makeFile("mixed.ini", "[Other]\nProductName=电力电缆通道设计\n; " + kGbkSettings + "\n; " + kGbkSettings + "\n");
    scratch.makeFile("gbk.ini", "; " + kGbkSettings + "\n");
    scratch.makeFile("chance.ini", "Name=" + kGbkOne + "\n; " + kGbkSettings + "\n");
    HeardNotices notices;
    std::vector<std::wstring> lines;
    ASSERT_TRUE(readTextLines(scratch.path() + "MIXED.ini", lines));
    ASSERT_TRUE(readTextLines(scratch.path() + "mixed.ini", lines));
    ASSERT_TRUE(readTextLines(scratch.path() + "chance.ini", lines));
    ASSERT_TRUE(readTextLines(scratch.path() + "gbk.ini", lines));
    // Each read replaces the vector, so only gbk.ini's single line remains.
    EXPECT_EQ(lines, std::vector<std::wstring>{L"; 设置"});
    EXPECT_EQ(notices.said,
              (std::vector<std::wstring>{
                  scratch.wpath() + L"mixed.ini: line 3 and 1 more are not UTF-8 and were read as GBK",
                  scratch.wpath() + L"chance.ini: line 1 is valid UTF-8 but was read as GBK, as the whole file is"}));
}

// A NUL cuts what reaches a C string ("9.4<NUL>78" read as 9.4): the file is
// refused whole, naming the line; a script's lines are read as they are, the
// script refusing such a line itself when it comes.
TEST(TextFile, RefusesAFileHoldingANulNamingItsLine) {
    using namespace std::string_literals;
    struct Case { const char* label; std::string bytes; std::string why; };
    const Case cases[] = {
        {"inside a number", "0 12 -2 30 0 11.6\n300 9.4\0" "78 -2 30 0 12\n"s,
         "line 2 holds a NUL byte, which no text does"},
        {"alone on a line", "a\r\n\r\n\0\r\n"s, "line 3 holds a NUL byte, which no text does"},
        {"after a lone CR", "a\rb\r\0"s, "line 3 holds a NUL byte, which no text does"},
        {"first byte", "\0abc"s, "line 1 holds a NUL byte, which no text does"},
        {"in a GBK file", kGbkPower + "\r\n" + kGbkTrench + "\0\r\n"s, "line 2 holds a NUL byte, which no text does"},
        {"a NUL character in a UTF-16 file", "\xFF\xFE\x61\x00\x0A\x00\x00\x00"s, "line 2 holds a NUL byte, which no text does"},
        {"none", "a\nb\n"s, ""},
    };
    ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        scratch.makeFile("in.gx", c.bytes);
        // A refused read must leave the vector as it was, so "kept" is checked after each failure.
        std::vector<std::wstring> lines{L"kept"};
        std::string why;
        // The read succeeds exactly when no reason is expected, and `why` must then still be
        // empty.
        EXPECT_EQ(readTextLines(scratch.path() + "in.gx", lines, &why), c.why.empty());
        EXPECT_EQ(why, c.why);
        if (!c.why.empty()) {
            EXPECT_EQ(lines, std::vector<std::wstring>{L"kept"});
            std::vector<SourceLine> script;
            // The same file is read as a script without refusal, and the NUL survives in a line's
            // text for the script to refuse when it reaches that line.
            ASSERT_TRUE(readSourceLines(scratch.path() + "in.gx", script, &why));
            EXPECT_TRUE(std::any_of(script.begin(), script.end(), [](const SourceLine& line) {
                return line.text.find(L'\0') != std::wstring::npos;
            }));
        }
    }
}

// With no `why` to fill, the refusal is reported as a notice ending "the file is not read". A
// second refused read of the same file, through a name of another case, reports nothing more.
TEST(TextFile, ANulRefusedWithoutAReasonAskedForIsSaidOnce) {
    using namespace std::string_literals;
    ScratchFolder scratch;
    scratch.makeFile("road.bgs", "300 13.5\n400 9.4\0" "78\n"s);
    HeardNotices notices;
    std::vector<std::wstring> lines;
    EXPECT_FALSE(readTextLines(scratch.path() + "road.bgs", lines));
    EXPECT_FALSE(readTextLines(scratch.path() + "ROAD.bgs", lines));
    EXPECT_EQ(notices.said, std::vector<std::wstring>{
                                scratch.wpath() + L"road.bgs: line 2 holds a NUL byte, which no text does: the file is not read"});
}

// A settings line holds, escaped, what no line holds as it is (a line break,
// a byte of a file's name that is no UTF-8), and a backslash only where it
// would read as such an escape; nothing else is read as an escape, so a line
// an older host or an editor wrote reads as it stands and is written back
// as it was.
TEST(TextFile, SettingLinesEscapeWhatNoLineHoldsAndNothingElse) {
    struct Case {
        const char* label;
        std::wstring text, line;
    };
    // Each case is checked both ways. Only line breaks and units that stand for a byte of a name
    // (from bytesToWide) are escaped, plus a backslash that would otherwise start such an escape.
    // Lowercase forms, \U+0041, \U+DC7F and a cut-off \U+00 are no escapes, so they stand as
    // written.
    const Case kCases[] = {
        {"a Windows path", L"Dwg=C:\\work\\new\\", L"Dwg=C:\\work\\new\\"},
        {"a GBK name whose trail byte is a backslash", bytesToWide("/w\x9C\x5C/x.bgz"), L"/w\\U+DC9C\\/x.bgz"},
        {"a Latin-1 name", bytesToWide("caf\xE9"), L"caf\\U+DCE9"},
        {"line breaks", L"a\nb\r\nc", L"a\\U+000Ab\\U+000D\\U+000Ac"},
        {"a backslash that would read as an escape", L"\\U+000A", L"\\U+005CU+000A"},
        {"one before escaped backslashes", L"\\U+005CU+DC80", L"\\U+005CU+005CU+DC80"},
        {"a backslash before an escaped byte", L"\\" + bytesToWide("\x80"), L"\\\\U+DC80"},
        {"escapes of what a line holds", L"\\U+0041 \\u+000a \\U+000a \\U+DC7F \\U+005Cx \\U+00",
         L"\\U+0041 \\u+000a \\U+000a \\U+DC7F \\U+005Cx \\U+00"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(escapeSettingLine(c.text), c.line);
        EXPECT_EQ(unescapeSettingLine(c.line), c.text);
        // Escaping what was unescaped gives the line back, so a line read and written unchanged
        // stays as it was.
        EXPECT_EQ(escapeSettingLine(unescapeSettingLine(c.line)), c.line);
    }
}

TEST(TextFile, ReadsWholeTextWithLineEndsKept) {
    ScratchFolder scratch;
    // readTextFile drops the BOM but keeps the CRLF inside one string.
    scratch.makeFile("in.txt", "\xEF\xBB\xBF" "a\r\nb");
    std::wstring text;
    ASSERT_TRUE(readTextFile(scratch.path() + "in.txt", text));
    EXPECT_EQ(text, L"a\r\nb");
}

TEST(TextFile, MissingFileOrFolderIsNotRead) {
    ScratchFolder scratch;
    std::vector<std::wstring> lines{L"kept"};
    std::wstring text = L"kept";
    EXPECT_FALSE(readTextLines(scratch.path() + "missing.txt", lines));
    // A folder is no file to read. Both outputs keep their "kept" values after a failed read.
    EXPECT_FALSE(readTextFile(scratch.path(), text));
    EXPECT_EQ(lines, std::vector<std::wstring>{L"kept"});
    EXPECT_EQ(text, L"kept");
}

// What a read of path says: how many bytes it read, or why it read none.
std::string readOf(const std::string& path, AlsoOpen also = AlsoOpen::kNothing) {
    std::string bytes;
    std::string why = "(no reason)";
    return readFileBytes(path, bytes, &why, also) ? std::to_string(bytes.size()) + " bytes" : why;
}

// A pipe as a shell hands it over (/dev/fd/N), whose writer gives `size`
// bytes and ends. Its writing end is closed here, so that no process forked
// later holds it and keeps the pipe from ending.
class ShellPipe {
public:
    // The child writes `size` bytes of 'x' in 64 KiB blocks and exits, so SIZE_MAX yields a writer
    // that does not end within the test. If pipe() fails, both ends stay -1.
    explicit ShellPipe(std::size_t size) {
        if (::pipe(ends_) != 0) return;
        writer_ = ::fork();
        if (writer_ == 0) {
            ::close(ends_[0]);
            const std::string block(65536, 'x');
            for (std::size_t left = size; left > 0;) {
                const ssize_t put = ::write(ends_[1], block.data(), std::min(left, block.size()));
                // A failed or empty write stops the child early instead of looping.
                if (put <= 0) break;
                left -= static_cast<std::size_t>(put);
            }
            ::_exit(0);
        }
        ::close(ends_[1]);
    }
    // The writer may still be blocked on a full pipe, or may be the endless one, so it is killed
    // and reaped to keep any child from outliving the test.
    ~ShellPipe() {
        ::close(ends_[0]);
        if (writer_ > 0) {
            ::kill(writer_, SIGKILL);
            ::waitpid(writer_, nullptr, 0);
        }
    }
    // The read end is named by its descriptor under /dev/fd, as a shell names a process
    // substitution.
    std::string path() const { return "/dev/fd/" + std::to_string(ends_[0]); }

private:
    // ends_[0] is the read end and ends_[1] the write end, as pipe() fills them; writer_ is the
    // child's pid, or -1 when no fork happened.
    int ends_[2] = {-1, -1};
    pid_t writer_ = -1;
};

// Every text file is read by this one rule: a regular file of at most
// kLargestTextFile bytes (a pipe too, where asked for); anything else is
// refused at once, saying what it is, under a time and memory limit that a
// read waiting for a writer or reading without end would break.
TEST(TextFile, OnlyARegularFileOfBoundedSizeIsRead) {
    ScratchFolder scratch;
    scratch.makeFolder("folder.txt");
    scratch.makeFile("small.txt", "abc\n");
    // Opening a FIFO with no writer for reading would block, so it must be refused by its type
    // before any read waits on it.
    ASSERT_EQ(::mkfifo((scratch.path() + "fifo.txt").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", scratch.path() + "zero.txt");
    // The link points to itself, so resolving it fails as a loop.
    std::filesystem::create_symlink("loop.txt", scratch.path() + "loop.txt");
    // Sparse: as large as they say, without taking the disk.
    for (const auto& [name, size] : {std::pair{"largest.txt", kLargestTextFile}, {"larger.txt", kLargestTextFile + 1}}) {
        scratch.makeFile(name);
        std::filesystem::resize_file(scratch.path() + name, size);
    }
    const std::string tooLarge = "larger than 64 MiB, the most a text file may hold";
    const std::string largest = std::to_string(kLargestTextFile) + " bytes";
    // The endless and overfull pipes must be refused once more than kLargestTextFile bytes arrive,
    // not read to their end.
    const ShellPipe small(4), endless(SIZE_MAX), full(kLargestTextFile), overfull(kLargestTextFile + 1);
    struct Case {
        const char* label;
        std::string path;
        AlsoOpen also;
        std::string read;
    };
    // kPipe admits a pipe handed over as /dev/fd/N but still refuses a named FIFO or a device.
    // Without kPipe, the same /dev/fd pipe is refused as a FIFO.
    const Case kCases[] = {
        {"a text file", scratch.path() + "small.txt", AlsoOpen::kNothing, "4 bytes"},
        {"nothing there", scratch.path() + "none.txt", AlsoOpen::kNothing, ""},
        {"a folder", scratch.path() + "folder.txt", AlsoOpen::kNothing, "a directory, not a text file"},
        {"a FIFO without a writer", scratch.path() + "fifo.txt", AlsoOpen::kNothing, "a FIFO (named pipe), not a text file"},
        {"a FIFO where a pipe may be", scratch.path() + "fifo.txt", AlsoOpen::kPipe, "a FIFO (named pipe), not a text file"},
        {"a device", "/dev/zero", AlsoOpen::kNothing, "a device, not a text file"},
        {"a device where a pipe may be", "/dev/zero", AlsoOpen::kPipe, "a device, not a text file"},
        {"a link to a device", scratch.path() + "zero.txt", AlsoOpen::kNothing, "a device, not a text file"},
        {"a loop of links", scratch.path() + "loop.txt", AlsoOpen::kNothing, "a loop of symbolic links"},
        {"a file of the largest size", scratch.path() + "largest.txt", AlsoOpen::kNothing, largest},
        {"a file one byte larger", scratch.path() + "larger.txt", AlsoOpen::kNothing, tooLarge},
        {"a pipe", small.path(), AlsoOpen::kPipe, "4 bytes"},
        {"a pipe where none may be", small.path(), AlsoOpen::kNothing, "a FIFO (named pipe), not a text file"},
        {"a pipe of the largest size", full.path(), AlsoOpen::kPipe, largest},
        {"a pipe one byte larger", overfull.path(), AlsoOpen::kPipe, tooLarge},
        {"a pipe without end", endless.path(), AlsoOpen::kPipe, tooLarge},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // runLimited runs each read under the time and memory limit, so a read that blocked or
        // kept reading would break the test instead of hanging it.
        EXPECT_EQ(runLimited([&c] { return readOf(c.path, c.also); }), c.read);
    }
}

TEST(TextFile, WritesUtf8AndReplacesTheOldFileWhole) {
    ScratchFolder scratch;
    scratch.makeFile("out.txt", "a much longer old content that must not survive");
    ::chmod((scratch.path() + "out.txt").c_str(), 0640);
    // The text is written as UTF-8 without a BOM, and the longer old content must not remain past
    // it.
    ASSERT_TRUE(writeTextFile(scratch.wpath() + L"out.txt", L"电力\n"));
    EXPECT_EQ(scratch.contentOf("out.txt"), "电力\n");
    struct stat st;
    ASSERT_EQ(::stat((scratch.path() + "out.txt").c_str(), &st), 0);
    // The old file's mode 0640 must carry over to the replaced file.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(scratch.entryCount(), 1u);  // no temporary left behind
}

TEST(TextFile, WriteThroughALinkReplacesItsTarget) {
    ScratchFolder scratch;
    scratch.makeFolder("real");
    scratch.makeFile("real/set.ini", "old");
    std::filesystem::create_symlink(scratch.path() + "real/set.ini", scratch.path() + "link.ini");
    // Writing through a symbolic link keeps the link and replaces the file it points to.
    ASSERT_TRUE(writeFileAtomic(scratch.path() + "link.ini", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.path() + "link.ini"));
    EXPECT_EQ(scratch.contentOf("real/set.ini"), "new");
}

TEST(TextFile, FailedWriteLeavesNothingBehind) {
    ScratchFolder scratch;
    scratch.makeFolder("taken");
    scratch.makeFile("taken/inside.txt", "old");
    // The four failures are a missing folder, a folder as the target, a trailing slash, and a file
    // used as a folder. None may leave an entry behind or change inside.txt.
    EXPECT_FALSE(writeFileAtomic(scratch.path() + "no folder/out.txt", "x"));
    EXPECT_FALSE(writeFileAtomic(scratch.path() + "taken", "x"));
    EXPECT_FALSE(writeFileAtomic(scratch.path() + "taken/", "x"));
    EXPECT_FALSE(writeFileAtomic(scratch.path() + "taken/inside.txt/x", "x"));
    EXPECT_EQ(scratch.entryCount(), 1u);
    EXPECT_EQ(scratch.entryCount("taken"), 1u);
    EXPECT_EQ(scratch.contentOf("taken/inside.txt"), "old");
}

}  // namespace
