#include "Profile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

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
    std::wstring file(const std::wstring& name = L"sys\\vemkset.INI") const { return scratch.wpath() + name; }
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
    const std::wstring path = file();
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
    const std::wstring path = file(L"SYS\\new.ini");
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

}  // namespace
