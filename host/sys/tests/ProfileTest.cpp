/*
 * Tests the host's Windows-style profile functions GetPrivateProfileString, GetPrivateProfileInt
 * and WritePrivateProfileString against settings files in a ScratchFolder. Reads match file names,
 * sections and keys in any case, trim spaces and quotes, cut values to the buffer and fall back to
 * defaults. Writes change only the lines they must and keep the file's BOM, encoding and line
 * ends. A file that cannot be read or written is reported once through the notice sink, which
 * HeardNotices captures. TwoWriters runs two writes at once, and runLimited wraps reads of a FIFO
 * or a device.
 */
#include "Profile.h"

#include "LimitedRun.h"
#include "Notice.h"
#include "ScratchFolder.h"
#include "TextEncoding.h"
#include "TextFile.h"
#include "TwoWriters.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// Spaces around names, a quoted value, digits followed by letters, a negative and an empty value
// each feed a read case below; the CR-LF ends let the write test check that untouched lines come
// back byte for byte.
const char* const kSettings =
    "; settings of the package\r\n"
    "[Other]\r\n"
    "AboutBmp = about.bmp  \r\n"
    "Quoted = \"  spaced  \"\r\n"
    "Long=abcdefghij\r\n"
    "Num = 42abc\r\n"
    "Neg=-7\r\n"
    "Word=abc\r\n"
    "Empty=\r\n"
    "\r\n"
    "; where drawings go\r\n"
    "[ Paths ]\r\n"
    "Dwg=dwg\\\r\n";

// Each test starts from a fresh Sys/VemkSet.ini that holds kSettings.
class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.makeFolder("Sys");
        scratch.makeFile("Sys/VemkSet.ini", kSettings);
    }
    // Read in any case; written, a file of the name given (the name as shipped).
    std::wstring file(const std::wstring& name = L"sys\\vemkset.INI") const { return scratch.wpath() + name; }
    std::wstring shipped() const { return file(L"Sys\\VemkSet.ini"); }
    ScratchFolder scratch;
};

TEST_F(Profile, ReadsValuesAsWindowsDoes) {
    // size is the buffer length passed to the call; count is the number of characters it returns,
    // without the terminating NUL.
    struct Case { LPCTSTR section, key, def; DWORD size; std::wstring value; DWORD count; };
    // A value is cut to size - 1 characters so the NUL fits: abcdefghij with size 5 gives abcd and
    // 4, and size 1 gives an empty string and 0. A default loses its trailing spaces but keeps its
    // leading ones, and a null default reads as empty.
    const Case cases[] = {
        {L"Other", L"AboutBmp", L"", 780, L"about.bmp", 9},
        {L"OTHER", L"aboutbmp", L"", 780, L"about.bmp", 9},
        {L" other ", L" ABOUTBMP ", L"", 780, L"about.bmp", 9},
        {L"Other", L"Quoted", L"", 780, L"  spaced  ", 10},
        {L"Other", L"Long", L"", 5, L"abcd", 4},
        {L"Other", L"Long", L"", 1, L"", 0},
        {L"Other", L"Empty", L"def", 780, L"", 0},
        {L"paths", L"dwg", L"", 780, L"dwg\\", 4},
        {L"Other", L"Missing", L"  fallback  ", 780, L"  fallback", 10},
        {L"Nowhere", L"AboutBmp", L"fallback", 4, L"fal", 3},
        {L"Other", L"Missing", nullptr, 780, L"", 0},
    };
    for (const Case& c : cases) {
        // One extra slot filled with '#' is a sentinel: the call is told c.size, so that slot must
        // stay untouched.
        std::vector<wchar_t> buffer(c.size + 1, L'#');
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.def, buffer.data(), c.size, file().c_str()),
                  c.count) << c.section << L"/" << c.key;
        EXPECT_EQ(std::wstring(buffer.data()), c.value) << c.section << L"/" << c.key;
        EXPECT_EQ(buffer[c.size], L'#') << L"wrote past the buffer: " << c.key;
    }
}

TEST_F(Profile, MissingFileGivesTheDefault) {
    wchar_t buffer[16];
    // The default "def " comes back without its trailing space, so the count is 3.
    EXPECT_EQ(GetPrivateProfileString(L"Other", L"AboutBmp", L"def ", buffer, 16,
                                      file(L"Sys\\none.ini").c_str()), 3u);
    EXPECT_EQ(std::wstring(buffer), L"def");
    EXPECT_EQ(GetPrivateProfileInt(L"Other", L"Num", 5, file(L"Sys\\none.ini").c_str()), 5u);
}

TEST_F(Profile, ReadsIntegersAsWindowsDoes) {
    // Num=42abc reads 42 from its leading digits and Word=abc reads 0, while an empty value falls
    // back to the default.
    struct Case { LPCTSTR key; INT def; INT value; };
    const Case cases[] = {
        {L"Num", 9, 42}, {L"NEG", 9, -7}, {L"Word", 9, 0}, {L"Empty", 9, 9}, {L"Missing", -3, -3},
    };
    // GetPrivateProfileInt returns an unsigned value; casting back to INT lets -7 and -3 compare
    // as negatives.
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<INT>(GetPrivateProfileInt(L"other", c.key, c.def, file().c_str())), c.value)
            << c.key;
}

TEST_F(Profile, ListsSectionsAndKeys) {
    wchar_t buffer[64];
    // With no section, the buffer gets each section name with its NUL and then one more NUL; 12
    // counts Other, NUL, Paths, NUL, without the last NUL, and [ Paths ] is listed trimmed.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, L"", buffer, 64, file().c_str()), 12u);
    EXPECT_EQ(std::wstring(buffer, 13), std::wstring(L"Other\0Paths\0\0", 13));

    // With a section and no key, the section's keys are listed the same way: Dwg and its NUL make
    // 4.
    EXPECT_EQ(GetPrivateProfileString(L"paths", nullptr, L"", buffer, 64, file().c_str()), 4u);
    EXPECT_EQ(std::wstring(buffer, 5), std::wstring(L"Dwg\0\0", 5));

    // A buffer of 8 cannot hold Paths, so the list stops after Other and its NUL and ends in NULs
    // within the 8; the count 6 is the size less 2.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, L"", buffer, 8, file().c_str()), 6u);
    EXPECT_EQ(std::wstring(buffer, 8), std::wstring(L"Other\0P\0\0", 8).substr(0, 6) + std::wstring(2, L'\0'));

    // An unknown section lists nothing: the count is 0 and the buffer starts with two NULs.
    EXPECT_EQ(GetPrivateProfileString(L"none", nullptr, L"", buffer, 64, file().c_str()), 0u);
    EXPECT_EQ(std::wstring(buffer, 2), std::wstring(2, L'\0'));
}

TEST_F(Profile, WritesKeepEverythingElse) {
    const std::wstring path = shipped();
    // Section and key match in any case, and the line keeps the key as the file spells it (Word)
    // with only the value replaced.
    EXPECT_TRUE(WritePrivateProfileString(L"other", L"WORD", L"xyz", path.c_str()));
    // A new key goes after the section's last key line, ahead of the blank line that ends the
    // section.
    EXPECT_TRUE(WritePrivateProfileString(L"OTHER", L"Added", L"1", path.c_str()));
    // A null value deletes the key's line; deleting a key that is not there still succeeds and
    // changes nothing.
    EXPECT_TRUE(WritePrivateProfileString(L"Other", L"Neg", nullptr, path.c_str()));
    EXPECT_TRUE(WritePrivateProfileString(L"Other", L"NotThere", nullptr, path.c_str()));
    // A new section is appended after a blank line, and each of its lines takes the file's CR-LF
    // end.
    EXPECT_TRUE(WritePrivateProfileString(L"New", L"Key", L"值", path.c_str()));
    EXPECT_EQ(scratch.contentOf("Sys/VemkSet.ini"),
              "; settings of the package\r\n"
              "[Other]\r\n"
              "AboutBmp = about.bmp  \r\n"
              "Quoted = \"  spaced  \"\r\n"
              "Long=abcdefghij\r\n"
              "Num = 42abc\r\n"
              "Word=xyz\r\n"
              "Empty=\r\n"
              "Added=1\r\n"
              "\r\n"
              "; where drawings go\r\n"
              "[ Paths ]\r\n"
              "Dwg=dwg\\\r\n"
              "\r\n"
              "[New]\r\n"
              "Key=值\r\n");

    // A null key removes the section from its header up to the next header, including the blank
    // line and comment between them; removing a section that does not exist still succeeds.
    EXPECT_TRUE(WritePrivateProfileString(L"Other", nullptr, nullptr, path.c_str()));
    EXPECT_TRUE(WritePrivateProfileString(L"Gone", nullptr, nullptr, path.c_str()));
    EXPECT_EQ(scratch.contentOf("Sys/VemkSet.ini"),
              "; settings of the package\r\n"
              "[ Paths ]\r\n"
              "Dwg=dwg\\\r\n"
              "\r\n"
              "[New]\r\n"
              "Key=值\r\n");
}

// Whatever a change writes, a settings file keeps its form: its BOM, its
// encoding and each line's end. A line no change touches is written back
// byte for byte, a changed one keeps its end, a new one takes the file's
// (its first line's), also after a last line that had none. A GBK file that
// cannot hold the new text is written as UTF-8 throughout. The bytes on
// both sides are worked out by hand, not by the host's encoder.
TEST_F(Profile, AChangeKeepsTheFilesBomEncodingAndLineEnds) {
    // The four encodings a settings file is built in; the UTF-16 forms in kForms also carry a BOM.
    enum class Encoding { kUtf8, kGbk, kUtf16Le, kUtf16Be };
    // The host's GBK, for the few characters the file holds.
    const auto gbk = [](std::wstring_view text) {
        // Only these five characters have GBK codes here; any other character is taken as a single
        // byte, so the rest of each line must be ASCII.
        const std::pair<wchar_t, const char*> kCodes[] = {
            {L'设', "\xC9\xE8"}, {L'置', "\xD6\xC3"}, {L'浅', "\xC7\xB3"}, {L'沟', "\xB9\xB5"}, {L'值', "\xD6\xB5"}};
        std::string bytes;
        for (const wchar_t c : text) {
            const auto code = std::find_if(std::begin(kCodes), std::end(kCodes), [c](const auto& k) { return k.first == c; });
            bytes += code != std::end(kCodes) ? std::string(code->second) : std::string(1, static_cast<char>(c));
        }
        return bytes;
    };
    // Builds the expected bytes for one encoding; UTF-16 writes each character as two bytes in the
    // form's byte order, which works because no character sent here lies outside the first plane.
    const auto encoded = [&](Encoding encoding, std::wstring_view text) {
        if (encoding == Encoding::kUtf8) return cadhost::wideToUtf8(text);
        if (encoding == Encoding::kGbk) return gbk(text);
        std::string bytes;
        for (const wchar_t c : text) {  // all of them in the first plane
            // static_cast<char> keeps the low 8 bits of each half, so high is the upper byte and
            // low the lower byte of the character.
            const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
            bytes += encoding == Encoding::kUtf16Le ? std::string{low, high} : std::string{high, low};
        }
        return bytes;
    };
    // One shape of file: its encoding, BOM and line ends, whether its last line ends, the value
    // written, and the encoding expected afterwards.
    struct Form {
        const char* label;
        Encoding encoding;
        std::string bom;
        std::vector<std::wstring> ends;  // of each line, the last for the lines after; a new line takes the first
        // False means the file's last line has no line end.
        bool lastEnded = true;
        const wchar_t* value = L"值";
        Encoding written = encoding;  // of the lines written anew
    };
    const std::string utf8Bom = "\xEF\xBB\xBF";
    const Form kForms[] = {
        {"LF", Encoding::kUtf8, "", {L"\n"}},
        {"CR-LF", Encoding::kUtf8, "", {L"\r\n"}},
        {"CR", Encoding::kUtf8, "", {L"\r"}},
        {"a BOM and LF", Encoding::kUtf8, utf8Bom, {L"\n"}},
        {"a BOM and CR-LF", Encoding::kUtf8, utf8Bom, {L"\r\n"}},
        {"a BOM and CR", Encoding::kUtf8, utf8Bom, {L"\r"}},
        {"CR-LF, none after the last line", Encoding::kUtf8, "", {L"\r\n"}, false},
        {"CR-LF first, LF after", Encoding::kUtf8, "", {L"\r\n", L"\n"}},
        {"UTF-16 little-endian and CR-LF", Encoding::kUtf16Le, "\xFF\xFE", {L"\r\n"}},
        {"UTF-16 big-endian and LF", Encoding::kUtf16Be, "\xFE\xFF", {L"\n"}},
        {"UTF-16 little-endian and CR", Encoding::kUtf16Le, "\xFF\xFE", {L"\r"}},
        {"GBK and CR-LF", Encoding::kGbk, "", {L"\r\n"}},
        {"GBK and LF", Encoding::kGbk, "", {L"\n"}},
        {"GBK, a value it cannot hold", Encoding::kGbk, "", {L"\r\n"}, true, L"\U0001F600", Encoding::kUtf8},
    };
    // Index 3 is Word=abc, the line the key-change case replaces; the lines with GBK characters
    // are never touched, so they check that untouched lines survive.
    const std::vector<std::wstring> kLines{L"; 设置", L"[Other]", L"Name=浅沟", L"Word=abc", L"", L"[Paths]", L"Dwg=dwg\\"};
    // Builds a whole file: the BOM, then each line with its end. Later lines use the last entry of
    // ends, and a line past kLines (the added key) takes the first entry as the file's own end.
    const auto file = [&](const Form& form, const std::vector<std::wstring>& lines, Encoding encoding, bool lastEnded) {
        std::string bytes = form.bom;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            bytes += encoded(encoding, lines[i]);
            const std::wstring& end = i >= kLines.size() ? form.ends.front() : form.ends[std::min(i, form.ends.size() - 1)];
            // Only the last line can go without an end, and only when lastEnded is false.
            if (i + 1 < lines.size() || lastEnded) bytes += encoded(encoding, end);
        }
        return bytes;
    };
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.label);
        std::vector<std::wstring> changed = kLines;
        // changed replaces Word=abc; added keeps every line and appends Added to Paths, the last
        // section.
        changed[3] = L"Word=" + std::wstring(form.value);
        std::vector<std::wstring> added = kLines;
        added.push_back(L"Added=" + std::wstring(form.value));
        // after refers to changed or added, which outlive this array. The add case expects
        // lastEnded true, because adding after a last line with no end first gives that line the
        // file's end.
        const struct {
            const char* what;
            const wchar_t* section;
            const wchar_t* key;
            const std::vector<std::wstring>& after;
            bool lastEnded;
        } kChanges[] = {
            {"a key changed", L"Other", L"Word", changed, form.lastEnded},
            {"a key added after the last line", L"Paths", L"Added", added, true},
        };
        for (const auto& change : kChanges) {
            SCOPED_TRACE(change.what);
            // The file is rebuilt before each change so that the two changes are checked apart.
            scratch.makeFile("Sys/VemkSet.ini", file(form, kLines, form.encoding, form.lastEnded));
            ASSERT_TRUE(WritePrivateProfileString(change.section, change.key, form.value, shipped().c_str()));
            // The expected bytes use form.written: for the GBK form given an emoji, every line,
            // even an unchanged one, is expected in UTF-8.
            const std::string expected = file(form, change.after, form.written, change.lastEnded);
            // PrintToString shows both byte strings escaped when they differ.
            EXPECT_TRUE(scratch.contentOf("Sys/VemkSet.ini") == expected)
                << "\n  written: " << ::testing::PrintToString(scratch.contentOf("Sys/VemkSet.ini"))
                << "\n expected: " << ::testing::PrintToString(expected);
            // Reading back confirms that the written encoding round-trips: the new value and the
            // untouched Name both come back.
            wchar_t value[16] = {};
            GetPrivateProfileString(change.section, change.key, L"", value, 16, shipped().c_str());
            EXPECT_STREQ(value, form.value);
            GetPrivateProfileString(L"Other", L"Name", L"", value, 16, shipped().c_str());
            EXPECT_STREQ(value, L"浅沟");
        }
    }
}

// A file that did not exist is created with LF ends and no blank line before its first section.
TEST_F(Profile, WriteCreatesAMissingFile) {
    const std::wstring path = file(L"Sys\\new.ini");
    EXPECT_TRUE(WritePrivateProfileString(L"Other", L"Key", L"v", path.c_str()));
    EXPECT_EQ(scratch.contentOf("Sys/new.ini"), "[Other]\nKey=v\n");
    // Deleting a key from a file that does not exist succeeds and creates nothing.
    EXPECT_TRUE(WritePrivateProfileString(L"Other", L"Key", nullptr, (scratch.wpath() + L"Sys\\none.ini").c_str()));
    EXPECT_FALSE(scratch.has("Sys/none.ini"));
}

TEST_F(Profile, FailedWriteReturnsFalse) {
    // A missing folder, a path that names a folder, and a null file name all fail, and the shipped
    // file stays as it was.
    EXPECT_FALSE(WritePrivateProfileString(L"Other", L"Key", L"v", file(L"no folder\\x.ini").c_str()));
    EXPECT_FALSE(WritePrivateProfileString(L"Other", L"Key", L"v", file(L"Sys").c_str()));
    EXPECT_FALSE(WritePrivateProfileString(L"Other", L"Key", L"v", nullptr));
    EXPECT_EQ(scratch.contentOf("Sys/VemkSet.ini"), kSettings);
}

TEST_F(Profile, ReadsGbkFiles) {
    // A GBK file with no BOM is recognized, and its file name, section and key match in any case.
    scratch.makeFile("Sys/gbk.ini", "[\xB5\xE7\xC1\xA6]\r\nName=\xC7\xB3\xB9\xB5\r\n");
    wchar_t buffer[16];
    EXPECT_EQ(GetPrivateProfileString(L"电力", L"name", L"", buffer, 16, file(L"sys\\GBK.ini").c_str()), 2u);
    EXPECT_EQ(std::wstring(buffer), L"浅沟");
}

// Collects what is said while it lives.
class HeardNotices {
public:
    // Installs a sink that appends each message; the destructor sets a null sink, so a second
    // HeardNotices would replace the first one's sink.
    HeardNotices() { cadhost::setNoticeSink([this](std::wstring_view message) { said.emplace_back(message); }); }
    ~HeardNotices() { cadhost::setNoticeSink(nullptr); }
    std::vector<std::wstring> said;
};

// A folder no one may write in, while it lives: its mode for a user, the
// immutable attribute for root (whom modes do not stop); made() is false
// where neither can be had.
class UnwritableFolder {
public:
    // For a user, mode 0555 stops new entries. For root, modes do not, so the immutable attribute
    // is tried instead; made_ records whether it worked.
    explicit UnwritableFolder(std::string path) : path_(std::move(path)) {
        if (::geteuid() != 0) {
            made_ = ::chmod(path_.c_str(), 0555) == 0;
        } else {
            made_ = setImmutable(true);
        }
    }
    // Restores mode 0755 for a user whatever made_ says, and clears the attribute for root only if
    // it was set.
    ~UnwritableFolder() {
        if (::geteuid() != 0) ::chmod(path_.c_str(), 0755);
        else if (made_) setImmutable(false);
    }
    bool made() const { return made_; }

private:
    // Reads the folder's inode flags, sets or clears FS_IMMUTABLE_FL and writes them back; any
    // failed step gives false, and the descriptor is closed on every path.
    bool setImmutable(bool on) const {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // flags is changed even after a failed read, but ok is already false then and the set call
        // is skipped.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) ::close(fd);
        return ok;
    }
    std::string path_;
    bool made_ = false;
};

TEST_F(Profile, SettingsThatCannotBeWrittenAreToldOnce) {
    using namespace std::string_literals;
    scratch.makeFile("Sys/plain");
    scratch.makeFolder("Sys/folder.ini");
    scratch.makeFolder("locked");
    struct Case {
        const char* label;
        std::wstring file;
        std::string why;
    };
    // A file that is no text: what it holds would be lost, written over.
    const std::string notText = "[Other]\r\nKey=1\0\r\n"s;
    scratch.makeFile("Sys/nul.ini", notText);
    const Case cases[] = {
        {"a file that is no text", L"Sys\\nul.ini",
         "cannot read " + scratch.path() + "Sys/nul.ini: line 2 holds a NUL byte, which no text does"},
        {"a file where the folder should be", L"Sys\\plain\\cadhost.ini", scratch.path() + "Sys/plain is a file, not a folder"},
        {"a folder where the file should be", L"Sys\\folder.ini",
         "cannot read " + scratch.path() + "Sys/folder.ini: a directory, not a text file"},
        {"a folder that cannot be written", L"locked\\cadhost.ini", "no permission to write in " + scratch.path() + "locked"},
    };
    // Locked before the cases run and unlocked when the test ends, after every case.
    const UnwritableFolder locked(scratch.path() + "locked");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The locked case is skipped where neither chmod nor the immutable attribute took effect.
        if (c.file.starts_with(L"locked") && !locked.made()) continue;
        const std::wstring path = file(c.file);
        // A fresh HeardNotices for each case: two failed writes to one file must give exactly one
        // notice, naming the resolved path and the reason.
        HeardNotices notices;
        EXPECT_FALSE(WritePrivateProfileString(L"Other", L"Key", L"v", path.c_str()));
        EXPECT_FALSE(WritePrivateProfileString(L"Other", L"Again", L"v", path.c_str()));
        const std::string resolved = cadhost::resolvePath(path);
        EXPECT_EQ(notices.said, std::vector<std::wstring>{L"The settings file " + cadhost::utf8ToWide(resolved) +
                                                          L" cannot be written (" + cadhost::utf8ToWide(c.why) +
                                                          L"): settings changed in this run are not kept."});
    }
    EXPECT_EQ(scratch.contentOf("Sys/nul.ini"), notText);
}

// A setting written by a name of another case goes to a file of that name,
// which starts from the lines a read of the name found; the file found stays
// as it was.
TEST_F(Profile, ASettingIsWrittenUnderTheNameGiven) {
    // The name vemkset.INI makes a new file beside VemkSet.ini, started from the lines a read
    // found, so Dwg is kept and only Word changes.
    EXPECT_TRUE(WritePrivateProfileString(L"Other", L"Word", L"xyz", file(L"Sys\\vemkset.INI").c_str()));
    EXPECT_EQ(scratch.contentOf("Sys/VemkSet.ini"), kSettings);
    const std::string written = scratch.contentOf("Sys/vemkset.INI");
    EXPECT_NE(written.find("Word=xyz\r\n"), std::string::npos);
    EXPECT_NE(written.find("Dwg=dwg\\\r\n"), std::string::npos);
    HeardNotices notices;
    // Only Sys exists, not SYS, so the write fails with one notice, and Sys still holds just its
    // two files.
    EXPECT_FALSE(WritePrivateProfileString(L"Other", L"Word", L"xyz", file(L"SYS\\VemkSet.ini").c_str()));
    EXPECT_EQ(notices.said.size(), 1u);
    EXPECT_EQ(scratch.entryCount("Sys"), 2u);
}

// A settings file that is no text file (a FIFO would make every read wait,
// a device give bytes without end) gives the defaults, and is named once.
TEST_F(Profile, SettingsThatCannotBeReadAreToldOnce) {
    // A FIFO and a link to /dev/zero are files that a plain read would block on or never finish.
    ASSERT_EQ(::mkfifo((scratch.path() + "Sys/fifo.ini").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", scratch.path() + "Sys/zero.ini");
    struct Case {
        const char* label;
        std::wstring file;
        std::string why;
    };
    const Case kCases[] = {
        {"a FIFO", L"Sys\\fifo.ini", "a FIFO (named pipe), not a text file"},
        {"a link to a device", L"Sys\\zero.ini", "a device, not a text file"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        const std::wstring path = file(c.file);
        // The reads run inside runLimited, and its optional result must equal the expected text.
        const std::optional<std::string> said = runLimited([&path] {
            HeardNotices notices;
            wchar_t value[32] = {};
            GetPrivateProfileString(L"Other", L"Word", L"default", value, 32, path.c_str());
            const UINT number = GetPrivateProfileInt(L"Other", L"Neg", 5, path.c_str());
            std::wstring heard = std::wstring(value) + L" " + std::to_wstring(number);
            for (const std::wstring& notice : notices.said) heard += L"\n" + notice;
            return cadhost::wideToUtf8(heard);
        });
        // Both reads give their defaults, Word as "default" and Neg as 5, and the two reads
        // together give a single notice.
        EXPECT_EQ(said, "default 5\nThe settings file " + cadhost::resolvePath(path) + " cannot be read (" + c.why +
                            "): the settings it holds are not used.");
    }
}

TEST_F(Profile, AWriteLosesNothingOfWhatWasRead) {
    using namespace std::string_literals;
    struct Case {
        const char* label;
        std::string before, after;
    };
    const Case cases[] = {
        // Saved as "Unicode" by a Windows editor: read, and written back so.
        {"utf-16 with its BOM and CR-LF",
         "\xFF\xFE\x5B\x00\x4F\x00\x74\x00\x68\x00\x65\x00\x72\x00\x5D\x00\x0D\x00\x0A\x00\x4E\x00\x61\x00"
         "\x6D\x00\x65\x00\x3D\x00\x35\x75\x9B\x52\x0D\x00\x0A\x00"s,
         "\xFF\xFE\x5B\x00\x4F\x00\x74\x00\x68\x00\x65\x00\x72\x00\x5D\x00\x0D\x00\x0A\x00\x4E\x00\x61\x00"
         "\x6D\x00\x65\x00\x3D\x00\x35\x75\x9B\x52\x0D\x00\x0A\x00\x4B\x00\x65\x00\x79\x00\x3D\x00\x76\x00"
         "\x0D\x00\x0A\x00"s},
        {"a gbk line in utf-8", "; \xC9\xE8\xD6\xC3\r\n[Other]\r\nProductName=电力电缆通道设计\r\n",
         "; \xC9\xE8\xD6\xC3\r\n[Other]\r\nProductName=电力电缆通道设计\r\nKey=v\r\n"},
        {"bytes neither encoding reads", "; \xFF\xFE\r\n[Other]\r\nName=\xB5\xE7\xC1\xA6\r\n",
         "; \xFF\xFE\r\n[Other]\r\nName=\xB5\xE7\xC1\xA6\r\nKey=v\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case adds Key=v under [Other]; the new line takes the file's own encoding and CR-LF
        // end, while every earlier byte, even bytes neither UTF-8 nor GBK can read, comes back
        // unchanged.
        scratch.makeFile("Sys/VemkSet.ini", c.before);
        EXPECT_TRUE(WritePrivateProfileString(L"Other", L"Key", L"v", shipped().c_str()));
        EXPECT_EQ(scratch.contentOf("Sys/VemkSet.ini"), c.after);
        wchar_t value[32] = {};
        GetPrivateProfileString(L"Other", L"Key", L"", value, 32, shipped().c_str());
        EXPECT_STREQ(value, L"v");
    }
}

// A file's name keeps its bytes in a setting, as in a drawing: a folder
// named in GBK (its trail byte a backslash), in Latin-1 or with a line break
// reads back as written, from a file that stays UTF-8 (or the UTF-16 it
// was), one line a key, whatever is written after it.
TEST_F(Profile, AValueReadsBackAsItWasWritten) {
    using namespace std::string_literals;
    // line is the stored line as expected once decoded; before is the file's content ahead of the
    // writes.
    struct Case {
        const char* label;
        std::wstring value;
        std::string line;
        std::string before = "";  // the file before
    };
    // A character that cannot stand in the file as text is written as a backslash, U+ and four hex
    // digits. A byte that is not UTF-8 arrives as U+DC00 plus the byte, so 0x9C is written
    // \U+DC9C. A real backslash that would be followed by U+ is itself written \U+005C.
    const Case kCases[] = {
        {"a GBK folder", cadhost::bytesToWide("/w/\x9C\x5C/ROAD1.bgz"), "File=/w/\\U+DC9C\\/ROAD1.bgz"},
        {"a Latin-1 folder", cadhost::bytesToWide("/w/caf\xE9/ROAD1.bgz"), "File=/w/caf\\U+DCE9/ROAD1.bgz"},
        {"a line break", L"/w/a\nb/ROAD1.bgz", "File=/w/a\\U+000Ab/ROAD1.bgz"},
        {"CR-LF", L"a\r\nb", "File=a\\U+000D\\U+000Ab"},
        {"a backslash before U+000A", L"C:\\U+000A", "File=C:\\U+005CU+000A"},
        {"a UTF-16 file", cadhost::bytesToWide("caf\xE9"), "File=caf\\U+DCE9", "\xFF\xFE"s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        scratch.makeFile("Sys/VemkSet.ini", c.before);
        // Later is written after File, to check that a following write keeps File's escaped line
        // intact and readable.
        ASSERT_TRUE(WritePrivateProfileString(L"Paths", L"File", c.value.c_str(), shipped().c_str()));
        ASSERT_TRUE(WritePrivateProfileString(L"Paths", L"Later", L"1", shipped().c_str()));
        std::string content = scratch.contentOf("Sys/VemkSet.ini");
        // The old bytes must stay at the start, so a UTF-16 file keeps its BOM; its content is
        // then decoded to UTF-8 before the comparison.
        EXPECT_TRUE(content.starts_with(c.before));
        if (!c.before.empty()) {
            std::wstring wide;
            ASSERT_TRUE(cadhost::readTextFile(shipped(), wide));
            content = cadhost::wideToUtf8(wide);
        }
        // Every line ends in LF, as in a file created new.
        EXPECT_EQ(content, "[Paths]\n" + c.line + "\nLater=1\n");
        wchar_t value[64] = {};
        GetPrivateProfileString(L"Paths", L"File", L"", value, 64, shipped().c_str());
        EXPECT_EQ(value, c.value);
    }
    // What the host wrote before, and an editor may write, is no escape: it
    // reads as it stands, and a write leaves its line as it was.
    const std::string older = "[Paths]\nOld=C:\\U+0041\\U+005Cx\\u+000a\n";
    scratch.makeFile("Sys/VemkSet.ini", older);
    ASSERT_TRUE(WritePrivateProfileString(L"Paths", L"Later", L"1", shipped().c_str()));
    EXPECT_EQ(scratch.contentOf("Sys/VemkSet.ini"), older + "Later=1\n");
    wchar_t value[64] = {};
    GetPrivateProfileString(L"Paths", L"Old", L"", value, 64, shipped().c_str());
    EXPECT_STREQ(value, L"C:\\U+0041\\U+005Cx\\u+000a");
}

TEST_F(Profile, TwoProcessesWritingAtOnceKeepEachOthersChanges) {
    struct Case {
        const char* label;
        LPCTSTR firstSection, secondSection;
    };
    const Case cases[] = {
        {"sections of their own", L"First", L"Second"},
        {"one section", L"Other", L"Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // marks is a scratch folder of its own, handed to TwoWriters and kept apart from the
        // settings file.
        ScratchFolder marks;
        const std::wstring path = file(L"Sys\\cadhost.ini");
        // The file is reset for each case, so Kept=1 must survive both writers.
        scratch.makeFile("Sys/cadhost.ini", "[Other]\nKept=1\n");
        TwoWriters writers(marks.path());
        // In the one-section case both writers change [Other]; a write that rewrote the file from
        // a copy read before the other's write would lose One or Two and fail these checks.
        ASSERT_TRUE(writers.run([&] { return WritePrivateProfileString(c.firstSection, L"One", L"1", path.c_str()); },
                                [&] { return WritePrivateProfileString(c.secondSection, L"Two", L"2", path.c_str()); }));
        EXPECT_EQ(GetPrivateProfileInt(c.firstSection, L"One", 0, path.c_str()), 1u);
        EXPECT_EQ(GetPrivateProfileInt(c.secondSection, L"Two", 0, path.c_str()), 2u);
        EXPECT_EQ(GetPrivateProfileInt(L"Other", L"Kept", 0, path.c_str()), 1u);
    }
}

}  // namespace
