#include "AtomicFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

using cadhost::AtomicFile;

bool save(const std::string& path, const std::string& bytes, std::string* error = nullptr) {
    AtomicFile file;
    const bool ok = file.open(path) && file.write(bytes) && file.commit();
    if (error) *error = file.error();
    return ok;
}

// A link to a file not made yet is saved through: the file is made where the
// link points, and the link stays a link.
TEST(AtomicFile, SavingThroughADanglingLinkWritesItsTarget) {
    ScratchFolder scratch;
    scratch.makeFolder("real");
    std::filesystem::create_symlink("real/new.dxf", scratch.path() + "link.dxf");
    std::filesystem::create_symlink(scratch.path() + "link.dxf", scratch.path() + "chain.dxf");
    ASSERT_TRUE(save(scratch.path() + "chain.dxf", "drawing"));
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.path() + "link.dxf"));
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.path() + "chain.dxf"));
    EXPECT_EQ(scratch.contentOf("real/new.dxf"), "drawing");
    EXPECT_EQ(scratch.entryCount("real"), 1u);
}

TEST(AtomicFile, WhatCannotBeSavedSaysWhy) {
    ScratchFolder scratch;
    scratch.makeFolder("folder");
    scratch.makeFile("plain");
    ASSERT_EQ(::mkfifo((scratch.path() + "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("loop", scratch.path() + "loop");
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {scratch.path() + "folder", scratch.path() + "folder is a directory"},
        {scratch.path() + "fifo", scratch.path() + "fifo is not a regular file"},
        {scratch.path() + "no folder/out.dxf", "the folder " + scratch.path() + "no folder does not exist"},
        {scratch.path() + "plain/out.dxf", scratch.path() + "plain is a file, not a folder"},
        {scratch.path() + "plain/no folder/out.dxf", "the folder " + scratch.path() + "plain/no folder does not exist"},
        {scratch.path() + "loop", scratch.path() + "loop is a loop of symbolic links"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(save(c.path, "x", &error)) << c.path;
        EXPECT_EQ(error, c.reason);
    }
    // Nothing was made, not even a temporary file.
    EXPECT_EQ(scratch.entryCount(), 4u);
    EXPECT_EQ(scratch.entryCount("folder"), 0u);
}

TEST(AtomicFile, AFolderWithoutWritePermissionIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    ScratchFolder scratch;
    scratch.makeFolder("locked");
    ::chmod((scratch.path() + "locked").c_str(), 0500);
    std::string error;
    EXPECT_FALSE(save(scratch.path() + "locked/out.dxf", "x", &error));
    EXPECT_EQ(error, "no permission to write in " + scratch.path() + "locked");
    ::chmod((scratch.path() + "locked").c_str(), 0700);
}

// Targets a save may replace or must leave alone, each tried twice: the
// second save goes over the first's file. A read-only file (no write bit)
// stays as it was, for the superuser too; every name that fits in a folder
// can be saved, however long the temporary file's name would have been.
TEST(AtomicFile, SaveTargets) {
    std::string chinese;
    for (int i = 0; i < 81; ++i) chinese += "\xe4\xba\xba";  // 人, three bytes
    struct Case {
        const char* what;
        std::string name;
        mode_t mode;  // 0: no file there before
        std::string error;
    };
    const Case kCases[] = {
        {"a read-only file", "locked.dxf", 0444, "@ is read-only"},
        {"81 Chinese characters", chinese + ".dxf", 0, ""},
        {"255 bytes", std::string(251, 'a') + ".dxf", 0, ""},
        {"256 bytes", std::string(252, 'a') + ".dxf", 0, "the name @ is longer than the 255 bytes a file name may have"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        const std::string path = scratch.path() + c.name;
        if (c.mode) {
            scratch.makeFile(c.name, "old");
            ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        }
        std::string expected = c.error;
        if (const size_t at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, expected.starts_with("the name") ? c.name : path);
        for (const char* content : {"first", "second"}) {
            std::string error;
            EXPECT_EQ(save(path, content, &error), expected.empty());
            EXPECT_EQ(error, expected);
            EXPECT_EQ(scratch.contentOf(c.name), expected.empty() ? content : c.mode ? "old" : "");
        }
        EXPECT_EQ(scratch.entryCount(), expected.empty() || c.mode ? 1u : 0u);
    }
}

// A file saved by the superuser stays its owner's: the new file takes the old
// one's owner, group and mode, so that the owner can still save it.
TEST(AtomicFile, TheReplacedFileKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another user";
    ScratchFolder scratch;
    const std::string path = scratch.path() + "theirs.dxf";
    scratch.makeFile("theirs.dxf", "old");
    ASSERT_EQ(::chown(path.c_str(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(save(path, "new"));
    struct stat saved {};
    ASSERT_EQ(::stat(path.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_uid, 4242u);
    EXPECT_EQ(saved.st_gid, 4343u);
    EXPECT_EQ(saved.st_mode & 07777, 0640u);
    EXPECT_EQ(scratch.contentOf("theirs.dxf"), "new");
}

// The temporary file a save of target left when it was killed while it
// wrote (no commit, no clean-up): the one name it added to the folder.
std::string leftByAKilledSave(const ScratchFolder& scratch, const std::string& target) {
    const auto names = [&scratch] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            found.push_back(entry.path().filename().string());
        return found;
    };
    const std::vector<std::string> before = names();
    const pid_t child = ::fork();
    if (child == 0) {
        AtomicFile file;
        ::_exit(file.open(scratch.path() + target) && file.write("half") ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const std::string& name : names())
        if (std::find(before.begin(), before.end(), name) == before.end()) return name;
    ADD_FAILURE() << "the killed save of " << target << " left nothing";
    return std::string();
}

// A save killed half-way leaves its temporary file; the next save of the same
// target that succeeds removes it, and nothing else: no file of another
// target, no name of another pattern, nothing a save still writes.
TEST(AtomicFile, AbandonedTemporaryFilesGoAtTheNextSave) {
    const std::string longName = std::string(250, 'a') + ".dxf";
    // Alike in the first 245 bytes, the most a temporary file's name keeps of them.
    const std::string longAlike = std::string(250, 'a') + ".dwg";
    struct Case {
        const char* what;
        std::string target;
        std::string name;  // "@NAME": the file a killed save of NAME left
        bool removed;
    };
    const Case kCases[] = {
        {"a killed save's", "out.dxf", ".out.dxf.tmpAb12Cd", true},
        {"a killed save's, of a long name", longName, "@" + longName, true},
        {"a killed save's, of a long name alike in its start", longName, "@" + longAlike, false},
        {"another target's", "out.dxf", ".other.dxf.tmpAb12Cd", false},
        {"five letters", "out.dxf", ".out.dxf.tmpAb12C", false},
        {"seven letters", "out.dxf", ".out.dxf.tmpAb12Cd7", false},
        {"not a letter", "out.dxf", ".out.dxf.tmpAb-2Cd", false},
        {"not hidden", "out.dxf", "out.dxf.tmpAb12Cd", false},
        {"shortened otherwise", longName, std::string(".").append(longName, 0, 243).append(".tmpAb12Cd"), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        const std::string name = c.name.starts_with("@") ? leftByAKilledSave(scratch, c.name.substr(1)) : c.name;
        if (!c.name.starts_with("@")) scratch.makeFile(name, "half");
        ASSERT_TRUE(scratch.has(name));
        ASSERT_TRUE(save(scratch.path() + c.target, "drawing"));
        EXPECT_EQ(scratch.has(name), !c.removed);
        EXPECT_EQ(scratch.contentOf(c.target), "drawing");
    }

    // A folder or a link of the pattern is not a temporary file: kept, and
    // what the link points at too.
    ScratchFolder scratch;
    scratch.makeFolder(".out.dxf.tmpFolder");
    scratch.makeFile("elsewhere", "kept");
    std::filesystem::create_symlink(scratch.path() + "elsewhere", scratch.path() + ".out.dxf.tmpLinked");
    ASSERT_TRUE(save(scratch.path() + "out.dxf", "drawing"));
    EXPECT_TRUE(scratch.has(".out.dxf.tmpFolder"));
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.path() + ".out.dxf.tmpLinked"));
    EXPECT_EQ(scratch.contentOf("elsewhere"), "kept");
}

// Two saves of one target at once: the one that ends first does not take the
// other's temporary file for abandoned, and the last to end wins.
TEST(AtomicFile, ASaveInProgressKeepsItsTemporaryFile) {
    ScratchFolder scratch;
    const std::string path = scratch.path() + "out.dxf";
    AtomicFile slow;
    ASSERT_TRUE(slow.open(path));
    ASSERT_TRUE(slow.write("slow"));
    ASSERT_TRUE(save(path, "quick"));
    EXPECT_EQ(scratch.entryCount(), 2u);
    ASSERT_TRUE(slow.commit()) << slow.error();
    EXPECT_EQ(scratch.contentOf("out.dxf"), "slow");
    EXPECT_EQ(scratch.entryCount(), 1u);
}

}  // namespace
