#include "HostPath.h"
#include "TextEncoding.h"
#include "TextFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace cadhost;

namespace {

class HostPath : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.makeFolder("User/Sub");
        scratch.makeFolder("Sys");
        scratch.makeFolder("dwg");
        scratch.makeFile("User/Data.TXT", "x");
        scratch.makeFile("Sys/VemkSet.ini");
        scratch.makeFile("dwg/TkWell.dxf");
        scratch.makeFile("Sys/both.txt");
        scratch.makeFile("Sys/Both.txt");
    }
    ScratchFolder scratch;
};

TEST_F(HostPath, FindsEachNameWithoutRegardToCase) {
    struct Case { std::wstring written; std::string resolved; };
    const Case cases[] = {
        {L"user\\data.txt", "User/Data.TXT"},
        {L"USER//DATA.txt", "User/Data.TXT"},
        {L"Sys\\\\\\vemkset.INI", "Sys/VemkSet.ini"},
        {L"user\\", "User/"},
        {L"user\\sub\\\\", "User/Sub/"},
        {L"Dwg\\..\\sys\\VemkSet.ini", "dwg/../Sys/VemkSet.ini"},
        {L"user\\New File.txt", "User/New File.txt"},              // new file, found folder
        {L"Missing\\Sub\\x.TXT", "Missing/Sub/x.TXT"},            // kept as written
        {L"sys\\both.txt", "Sys/both.txt"},                       // exact name first
        {L"sys\\BOTH.TXT", "Sys/Both.txt"},                       // else first in byte order
        {L"", ""},
    };
    for (const Case& c : cases) {
        const std::wstring written = c.written.empty() ? L"" : scratch.wpath() + c.written;
        const std::string expected = c.written.empty() ? "" : scratch.path() + c.resolved;
        EXPECT_EQ(resolvePath(written), expected) << c.resolved;
    }
}

// Converts to const wchar_t* as the host's string class does.
struct WideStringLike {
    std::wstring text;
    operator const wchar_t*() const { return text.c_str(); }
};

TEST_F(HostPath, AcceptsEverySpellingOfAPath) {
    const std::string expected = scratch.path() + "User/Data.TXT";
    const std::wstring wide = scratch.wpath() + L"user\\data.txt";
    const std::string narrow = scratch.path() + "user\\data.txt";
    const wchar_t* nullWide = nullptr;
    EXPECT_EQ(resolvePath(wide), expected);
    EXPECT_EQ(resolvePath(std::wstring_view(wide)), expected);
    EXPECT_EQ(resolvePath(wide.c_str()), expected);
    EXPECT_EQ(resolvePath(narrow), expected);
    EXPECT_EQ(resolvePath(narrow.c_str()), expected);
    EXPECT_EQ(resolvePath(WideStringLike{wide}), expected);
    EXPECT_EQ(resolvePath(nullWide), "");
}

// A write makes the path it is given: a name of another case is another file
// here, never the one a read would find.
TEST_F(HostPath, AWriteMakesTheNameGivenWhereAReadFindsAnyCase) {
    struct Case {
        std::wstring written;
        const char* made;  // nothing: refused
    };
    const Case kCases[] = {
        {L"User\\Sub\\Note.txt", "User/Sub/Note.txt"},
        {L"User\\data.txt", "User/data.txt"},         // beside Data.TXT
        {L"Sys\\vemkset.INI", "Sys/vemkset.INI"},    // beside VemkSet.ini
        {L"USER\\Sub\\Other.txt", nullptr},          // no folder USER, though there is User
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(wideToUtf8(c.written));
        EXPECT_EQ(writeTextFile(scratch.wpath() + c.written, L"电力"), c.made != nullptr);
        if (c.made) {
            EXPECT_EQ(scratch.contentOf(c.made), "电力");
        }
    }
    EXPECT_EQ(scratch.contentOf("User/Data.TXT"), "x");
    EXPECT_EQ(scratch.contentOf("Sys/VemkSet.ini"), "");
    EXPECT_EQ(scratch.entryCount("User/Sub"), 1u);
    EXPECT_TRUE(fileExists(scratch.wpath() + L"user/SUB/note.TXT"));
}

// A name is the bytes it was given, however it passed through wide text:
// names in GBK that both read as "??1.dxf" in UTF-8 are two files, and a
// name holding a real U+FFFD names neither.
TEST(HostPathBytes, ANameIsTheBytesGiven) {
    ScratchFolder scratch;
    scratch.makeFile("\xBE\xAE" "1.dxf", "well");   // 井1.dxf, in GBK
    scratch.makeFile("\xB9\xDC" "1.dxf", "pipe");   // 管1.dxf, in GBK
    struct Case {
        std::string given, found;  // found empty: no file
    };
    const Case kCases[] = {
        {"\xBE\xAE" "1.dxf", "\xBE\xAE" "1.dxf"},
        {"\xBE\xAE" "1.DXF", "\xBE\xAE" "1.dxf"},
        {"\xB9\xDC" "1.dxf", "\xB9\xDC" "1.dxf"},
        {"\xEF\xBF\xBD\xEF\xBF\xBD" "1.dxf", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.given);
        const std::wstring wide = bytesToWide(scratch.path() + c.given);
        EXPECT_EQ(fileExists(wide), !c.found.empty());
        EXPECT_EQ(resolvePath(wide), scratch.path() + (c.found.empty() ? c.given : c.found));
    }
    ASSERT_TRUE(writeTextFile(bytesToWide(scratch.path() + "out\xFF.dxf"), L"x"));
    EXPECT_EQ(scratch.contentOf("out\xFF.dxf"), "x");
    EXPECT_EQ(scratch.contentOf("\xB9\xDC" "1.dxf"), "pipe");
    EXPECT_EQ(wideToBytes(fullPath(bytesToWide("x\xFF.dxf"), bytesToWide("/data/\xBE\xAE"))), "/data/\xBE\xAE/x\xFF.dxf");
}

// A `\` byte separates folders but where it ends a GBK character: 116 of
// them do (淺 is 9C 5C), and a name copied from Windows that holds one is a
// name, not the folder 9C and a file in it. A part of a path that is UTF-8
// has no such characters, and there every `\` separates.
TEST(HostPathBytes, ABackslashEndingAGbkCharacterIsPartOfIt) {
    ScratchFolder scratch;
    scratch.makeFolder("Sub");
    scratch.makeFolder("\x9C");  // where a cut at the `\` byte would lead
    scratch.makeFile("Sub/\x9C\x5C\x9C\xCF.dxf", "trench");  // 淺溝.dxf
    scratch.makeFile("\xBE\xAE/x.dxf", "");                    // 井/x.dxf
    struct Case {
        std::string given, found;  // found empty: the path written as it will be
    };
    const Case kCases[] = {
        {"Sub\\\x9C\x5C\x9C\xCF.dxf", "Sub/\x9C\x5C\x9C\xCF.dxf"},
        {"sub/\x9C\x5C\x9C\xCF.DXF", "Sub/\x9C\x5C\x9C\xCF.dxf"},
        {"\xBE\xAE\\x.dxf", "\xBE\xAE/x.dxf"},                  // after a whole character it separates
        {"\xE4\xBA\x95\\x.dxf", "\xE4\xBA\x95/x.dxf"},          // 井\x.dxf in UTF-8
        {"\x9C\x5C\x9C\xCF.dxf", "\x9C\x5C\x9C\xCF.dxf"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(resolvePath(bytesToWide(scratch.path() + c.given)), scratch.path() + c.found);
    }
    EXPECT_TRUE(fileExists(bytesToWide(scratch.path() + "Sub\\\x9C\x5C\x9C\xCF.dxf")));
    ASSERT_TRUE(writeTextFile(bytesToWide(scratch.path() + "\x9C\x5C\x9C\xCF.dxf"), L"x"));
    EXPECT_EQ(scratch.contentOf("\x9C\x5C\x9C\xCF.dxf"), "x");
    EXPECT_EQ(scratch.entryCount("\x9C"), 0u);
    const std::wstring wide = bytesToWide("D:\\\x9C\x5C\x9C\xCF\\\x9C\x5C.dxf");
    EXPECT_EQ(fileNameOf(wide), bytesToWide("\x9C\x5C.dxf"));
    EXPECT_EQ(folderOf(wide), bytesToWide("D:\\\x9C\x5C\x9C\xCF\\"));
    EXPECT_EQ(wideToBytes(fullPath(bytesToWide("\x9C\x5C.dxf"), bytesToWide("/data/\x9C\x5C"))), "/data/\x9C\x5C/\x9C\x5C.dxf");
}

TEST(HostPathBytes, TheWorkingFolderKeepsItsName) {
    ScratchFolder scratch;
    const std::filesystem::path previous = std::filesystem::current_path();
    for (const std::string name : {"\xE5\xB7\xA5\xE7\xA8\x8B", "\xB9\xA4\xB3\xCC"}) {  // 工程 in UTF-8, in GBK
        SCOPED_TRACE(name);
        scratch.makeFolder(name);
        std::filesystem::current_path(scratch.path() + name);
        const std::string here = std::filesystem::current_path().string();
        EXPECT_EQ(wideToBytes(workingFolder()), here);
        EXPECT_EQ(wideToBytes(fullPath(L"x.dxf")), here + "/x.dxf");
    }
    std::filesystem::current_path(previous);
}


TEST_F(HostPath, ExistenceSeparatesFilesAndFolders) {
    EXPECT_TRUE(fileExists(scratch.path() + "user\\DATA.txt"));
    EXPECT_FALSE(directoryExists(scratch.path() + "user\\DATA.txt"));
    EXPECT_TRUE(directoryExists(scratch.path() + "USER"));
    EXPECT_FALSE(fileExists(scratch.path() + "USER"));
    EXPECT_FALSE(fileExists(scratch.path() + "nothing.txt"));
    EXPECT_FALSE(directoryExists(scratch.path() + "nothing"));
}

TEST(HostPathDrive, DrivePrefixIsFoundNowhere) {
    EXPECT_EQ(resolvePath(L"C:\\Temp\\\\x.txt"), "C:/Temp/x.txt");
    EXPECT_FALSE(fileExists(L"C:\\Temp\\x.txt"));
    EXPECT_FALSE(directoryExists(L"c:\\"));
    EXPECT_FALSE(writeTextFile(L"C:\\x.txt", L"x"));
    EXPECT_FALSE(writeTextFile(L"C:x.txt", L"x"));
    EXPECT_FALSE(fileExists("C:x.txt"));
}

TEST_F(HostPath, FullPathTakesARelativePathFromTheFolderOrTheWorkingFolder) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());
    const std::wstring work = std::filesystem::current_path().wstring();
    struct Case { std::wstring path, folder, full; };  // "@" stands for the working folder
    const Case kCases[] = {
        {L"data.txt", L"", L"@/data.txt"},
        {L"./Sub/./x.bgz", L"", L"@/Sub/x.bgz"},
        {L"User\\Sub\\..\\..\\Sys\\VemkSet.ini", L"", L"@/Sys/VemkSet.ini"},
        {L"x.bgz", L"User/Sub", L"@/User/Sub/x.bgz"},
        {L"..\\x.bgz", L"User\\Sub\\", L"@/User/x.bgz"},
        {L"x.bgz", L"/data//roads/", L"/data/roads/x.bgz"},
        {L"../x.bgz", L"/data/roads", L"/data/x.bgz"},
        {L"/data/./roads/../x.bgz", L"/other", L"/data/x.bgz"},
        {L"Sub/", L"", L"@/Sub/"},
        {L"x.bgz", L"D:\\roads", L"D:/roads/x.bgz"},        // a drive prefix is kept, never taken from here
        {L"C:\\roads\\.\\x.bgz", L"", L"C:/roads/x.bgz"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(wideToUtf8(c.path) + " from " + wideToUtf8(c.folder));
        std::wstring expected = c.full;
        if (expected[0] == L'@') expected.replace(0, 1, work);
        EXPECT_EQ(fullPath(c.path, c.folder), expected);
    }
    std::filesystem::current_path(previous);
}

TEST(HostPathNames, FileNameAndFolder) {
    struct Case { std::wstring path, name, folder; };
    const Case cases[] = {
        {L"C:\\a\\b.txt", L"b.txt", L"C:\\a\\"},
        {L"a/b/c", L"c", L"a/b/"},
        {L"a/b/", L"", L"a/b/"},
        {L"b.txt", L"b.txt", L""},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileNameOf(c.path), c.name) << c.path;
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
    }
}

}  // namespace
