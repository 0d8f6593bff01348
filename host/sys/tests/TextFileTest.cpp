#include "TextFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace cadhost;

namespace {

TEST(TextFile, ReadsLinesInEveryEncodingAndLineEnd) {
    struct Case { const char* label; std::string bytes; std::vector<std::wstring> lines; };
    const Case cases[] = {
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
        std::vector<std::wstring> lines{L"stale"};
        ASSERT_TRUE(readTextLines(scratch.path() + "IN.TXT", lines)) << c.label;
        EXPECT_EQ(lines, c.lines) << c.label;
    }
}

TEST(TextFile, ReadsWholeTextWithLineEndsKept) {
    ScratchFolder scratch;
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
    EXPECT_FALSE(readTextFile(scratch.path(), text));
    EXPECT_EQ(lines, std::vector<std::wstring>{L"kept"});
    EXPECT_EQ(text, L"kept");
}

TEST(TextFile, WritesUtf8AndReplacesTheOldFileWhole) {
    ScratchFolder scratch;
    scratch.makeFile("out.txt", "a much longer old content that must not survive");
    ::chmod((scratch.path() + "out.txt").c_str(), 0640);
    ASSERT_TRUE(writeTextFile(scratch.wpath() + L"OUT.txt", L"电力\n"));
    EXPECT_EQ(scratch.contentOf("out.txt"), "电力\n");
    struct stat st;
    ASSERT_EQ(::stat((scratch.path() + "out.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(scratch.entryCount(), 1u);  // no temporary left behind
}

TEST(TextFile, WriteThroughALinkReplacesItsTarget) {
    ScratchFolder scratch;
    scratch.makeFolder("real");
    scratch.makeFile("real/set.ini", "old");
    std::filesystem::create_symlink(scratch.path() + "real/set.ini", scratch.path() + "link.ini");
    ASSERT_TRUE(writeFileAtomic(scratch.path() + "link.ini", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.path() + "link.ini"));
    EXPECT_EQ(scratch.contentOf("real/set.ini"), "new");
}

TEST(TextFile, FailedWriteLeavesNothingBehind) {
    ScratchFolder scratch;
    scratch.makeFolder("taken");
    scratch.makeFile("taken/inside.txt", "old");
    EXPECT_FALSE(writeFileAtomic(scratch.path() + "no folder/out.txt", "x"));
    EXPECT_FALSE(writeFileAtomic(scratch.path() + "taken", "x"));
    EXPECT_FALSE(writeFileAtomic(scratch.path() + "taken/", "x"));
    EXPECT_FALSE(writeFileAtomic(scratch.path() + "taken/inside.txt/x", "x"));
    EXPECT_EQ(scratch.entryCount(), 1u);
    EXPECT_EQ(scratch.entryCount("taken"), 1u);
    EXPECT_EQ(scratch.contentOf("taken/inside.txt"), "old");
}

}  // namespace
