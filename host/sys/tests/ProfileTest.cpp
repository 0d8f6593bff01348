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

#include <filesystem>
#include <vector>

namespace {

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
    struct Case { LPCTSTR section, key, def; DWORD size; std::wstring value; DWORD count; };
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
        std::vector<wchar_t> buffer(c.size + 1, L'#');
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.def, buffer.data(), c.size, file().c_str()),
                  c.count) << c.section << L"/" << c.key;
        EXPECT_EQ(std::wstring(buffer.data()), c.value) << c.section << L"/" << c.key;
        EXPECT_EQ(buffer[c.size], L'#') << L"wrote past the buffer: " << c.key;
    }
}

TEST_F(Profile, MissingFileGivesTheDefault) {
    wchar_t buffer[16];
    EXPECT_EQ(GetPrivateProfileString(L"Other", L"AboutBmp", L"def ", buffer, 16,
                                      file(L"Sys\\none.ini").c_str()), 3u);
    EXPECT_EQ(std::wstring(buffer), L"def");
    EXPECT_EQ(GetPrivateProfileInt(L"Other", L"Num", 5, file(L"Sys\\none.ini").c_str()), 5u);
}

TEST_F(Profile, ReadsIntegersAsWindowsDoes) {
    struct Case { LPCTSTR key; INT def; INT value; };
    const Case cases[] = {
        {L"Num", 9, 42}, {L"NEG", 9, -7}, {L"Word", 9, 0}, {L"Empty", 9, 9}, {L"Missing", -3, -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<INT>(GetPrivateProfileInt(L"other", c.key, c.def, file().c_str())), c.value)
            << c.key;
}

TEST_F(Profile, ListsSectionsAndKeys) {
    wchar_t buffer[64];
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, L"", buffer, 64, file().c_str()), 12u);
    EXPECT_EQ(std::wstring(buffer, 13), std::wstring(L"Other\0Paths\0\0", 13));

    EXPECT_EQ(GetPrivateProfileString(L"paths", nullptr, L"", buffer, 64, file().c_str()), 4u);
    EXPECT_EQ(std::wstring(buffer, 5), std::wstring(L"Dwg\0\0", 5));

    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, L"", buffer, 8, file().c_str()), 6u);
    EXPECT_EQ(std::wstring(buffer, 8), std::wstring(L"Other\0P\0\0", 8).substr(0, 6) + std::wstring(2, L'\0'));

    EXPECT_EQ(GetPrivateProfileString(L"none", nullptr, L"", buffer, 64, file().c_str()), 0u);
    EXPECT_EQ(std::wstring(buffer, 2), std::wstring(2, L'\0'));
}

TEST_F(Profile, WritesKeepEverythingElse) {
    const std::wstring path = shipped();
    EXPECT_TRUE(WritePrivateProfileString(L"other", L"WORD", L"xyz", path.c_str()));
    EXPECT_TRUE(WritePrivateProfileString(L"OTHER", L"Added", L"1", path.c_str()));
    EXPECT_TRUE(WritePrivateProfileString(L"Other", L"Neg", nullptr, path.c_str()));
    EXPECT_TRUE(WritePrivateProfileString(L"Other", L"NotThere", nullptr, path.c_str()));
    EXPECT_TRUE(WritePrivateProfileString(L"New", L"Key", L"值", path.c_str()));
    EXPECT_EQ(scratch.contentOf("Sys/VemkSet.ini"),
              "; settings of the package\n"
              "[Other]\n"
              "AboutBmp = about.bmp  \n"
              "Quoted = \"  spaced  \"\n"
              "Long=abcdefghij\n"
              "Num = 42abc\n"
              "Word=xyz\n"
              "Empty=\n"
              "Added=1\n"
              "\n"
              "; where drawings go\n"
              "[ Paths ]\n"
              "Dwg=dwg\\\n"
              "\n"
              "[New]\n"
              "Key=值\n");

    EXPECT_TRUE(WritePrivateProfileString(L"Other", nullptr, nullptr, path.c_str()));
    EXPECT_TRUE(WritePrivateProfileString(L"Gone", nullptr, nullptr, path.c_str()));
    EXPECT_EQ(scratch.contentOf("Sys/VemkSet.ini"),
              "; settings of the package\n"
              "[ Paths ]\n"
              "Dwg=dwg\\\n"
              "\n"
              "[New]\n"
              "Key=值\n");
}

TEST_F(Profile, WriteCreatesAMissingFile) {
    const std::wstring path = file(L"Sys\\new.ini");
    EXPECT_TRUE(WritePrivateProfileString(L"Other", L"Key", L"v", path.c_str()));
    EXPECT_EQ(scratch.contentOf("Sys/new.ini"), "[Other]\nKey=v\n");
    EXPECT_TRUE(WritePrivateProfileString(L"Other", L"Key", nullptr, (scratch.wpath() + L"Sys\\none.ini").c_str()));
    EXPECT_FALSE(scratch.has("Sys/none.ini"));
}

TEST_F(Profile, FailedWriteReturnsFalse) {
    EXPECT_FALSE(WritePrivateProfileString(L"Other", L"Key", L"v", file(L"no folder\\x.ini").c_str()));
    EXPECT_FALSE(WritePrivateProfileString(L"Other", L"Key", L"v", file(L"Sys").c_str()));
    EXPECT_FALSE(WritePrivateProfileString(L"Other", L"Key", L"v", nullptr));
    EXPECT_EQ(scratch.contentOf("Sys/VemkSet.ini"), kSettings);
}

TEST_F(Profile, ReadsGbkFiles) {
    scratch.makeFile("Sys/gbk.ini", "[\xB5\xE7\xC1\xA6]\r\nName=\xC7\xB3\xB9\xB5\r\n");
    wchar_t buffer[16];
    EXPECT_EQ(GetPrivateProfileString(L"电力", L"name", L"", buffer, 16, file(L"sys\\GBK.ini").c_str()), 2u);
    EXPECT_EQ(std::wstring(buffer), L"浅沟");
}

// Collects what is said while it lives.
class HeardNotices {
public:
    HeardNotices() { cadhost::setNoticeSink([this](std::wstring_view message) { said.emplace_back(message); }); }
    ~HeardNotices() { cadhost::setNoticeSink(nullptr); }
    std::vector<std::wstring> said;
};

// A folder no one may write in, while it lives: its mode for a user, the
// immutable attribute for root (whom modes do not stop); made() is false
// where neither can be had.
class UnwritableFolder {
public:
    explicit UnwritableFolder(std::string path) : path_(std::move(path)) {
        if (::geteuid() != 0) {
            made_ = ::chmod(path_.c_str(), 0555) == 0;
        } else {
            made_ = setImmutable(true);
        }
    }
    ~UnwritableFolder() {
        if (::geteuid() != 0) ::chmod(path_.c_str(), 0755);
        else if (made_) setImmutable(false);
    }
    bool made() const { return made_; }

private:
    bool setImmutable(bool on) const {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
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
    const UnwritableFolder locked(scratch.path() + "locked");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.file.starts_with(L"locked") && !locked.made()) continue;
        const std::wstring path = file(c.file);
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
    EXPECT_TRUE(WritePrivateProfileString(L"Other", L"Word", L"xyz", file(L"Sys\\vemkset.INI").c_str()));
    EXPECT_EQ(scratch.contentOf("Sys/VemkSet.ini"), kSettings);
    const std::string written = scratch.contentOf("Sys/vemkset.INI");
    EXPECT_NE(written.find("Word=xyz\n"), std::string::npos);
    EXPECT_NE(written.find("Dwg=dwg\\\n"), std::string::npos);
    HeardNotices notices;
    EXPECT_FALSE(WritePrivateProfileString(L"Other", L"Word", L"xyz", file(L"SYS\\VemkSet.ini").c_str()));
    EXPECT_EQ(notices.said.size(), 1u);
    EXPECT_EQ(scratch.entryCount("Sys"), 2u);
}

// A settings file that is no text file (a FIFO would make every read wait,
// a device give bytes without end) gives the defaults, and is named once.
TEST_F(Profile, SettingsThatCannotBeReadAreToldOnce) {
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
        const std::optional<std::string> said = runLimited([&path] {
            HeardNotices notices;
            wchar_t value[32] = {};
            GetPrivateProfileString(L"Other", L"Word", L"default", value, 32, path.c_str());
            const UINT number = GetPrivateProfileInt(L"Other", L"Neg", 5, path.c_str());
            std::wstring heard = std::wstring(value) + L" " + std::to_wstring(number);
            for (const std::wstring& notice : notices.said) heard += L"\n" + notice;
            return cadhost::wideToUtf8(heard);
        });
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
         "; 设置\n[Other]\nProductName=电力电缆通道设计\nKey=v\n"},
        {"bytes neither encoding reads", "; \xFF\xFE\r\n[Other]\r\nName=\xB5\xE7\xC1\xA6\r\n",
         "; \xFF\xFE\n[Other]\nName=电力\nKey=v\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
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
    struct Case {
        const char* label;
        std::wstring value;
        std::string line;
        std::string before = "";  // the file before
    };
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
        ASSERT_TRUE(WritePrivateProfileString(L"Paths", L"File", c.value.c_str(), shipped().c_str()));
        ASSERT_TRUE(WritePrivateProfileString(L"Paths", L"Later", L"1", shipped().c_str()));
        std::string content = scratch.contentOf("Sys/VemkSet.ini");
        EXPECT_TRUE(content.starts_with(c.before));
        if (!c.before.empty()) {
            std::wstring wide;
            ASSERT_TRUE(cadhost::readTextFile(shipped(), wide));
            content = cadhost::wideToUtf8(wide);
        }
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
        ScratchFolder marks;
        const std::wstring path = file(L"Sys\\cadhost.ini");
        scratch.makeFile("Sys/cadhost.ini", "[Other]\nKept=1\n");
        TwoWriters writers(marks.path());
        ASSERT_TRUE(writers.run([&] { return WritePrivateProfileString(c.firstSection, L"One", L"1", path.c_str()); },
                                [&] { return WritePrivateProfileString(c.secondSection, L"Two", L"2", path.c_str()); }));
        EXPECT_EQ(GetPrivateProfileInt(c.firstSection, L"One", 0, path.c_str()), 1u);
        EXPECT_EQ(GetPrivateProfileInt(c.secondSection, L"Two", 0, path.c_str()), 2u);
        EXPECT_EQ(GetPrivateProfileInt(L"Other", L"Kept", 0, path.c_str()), 1u);
    }
}

}  // namespace
