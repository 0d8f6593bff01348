#include "AtomicFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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

}  // namespace
