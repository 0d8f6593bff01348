/*
 * Tests the Windows-style file calls over a POSIX folder. Backslash paths and names of any case
 * are found by lookups such as PathFileExists, GetFileAttributes, _waccess and a copy's source,
 * while creating and deleting act only on the exact name given. Before each test the fixture makes
 * User/Data.txt in a fresh scratch folder.
 */
#include "WinFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class WinFile : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.makeFolder("User");
        scratch.makeFile("User/Data.txt", "data");
    }
    std::wstring at(const std::wstring& relative) const { return scratch.wpath() + relative; }
    ScratchFolder scratch;
};

TEST_F(WinFile, ExistenceAndAttributes) {
    EXPECT_TRUE(PathFileExists(at(L"user\\data.TXT").c_str()));
    EXPECT_TRUE(PathFileExists(at(L"USER\\").c_str()));
    EXPECT_FALSE(PathFileExists(at(L"user\\none.txt").c_str()));
    EXPECT_FALSE(PathFileExists(nullptr));
    // A drive path names nothing in the POSIX tree, so it is expected not to exist.
    EXPECT_FALSE(PathFileExists(L"C:\\"));

    EXPECT_EQ(GetFileAttributes(at(L"user").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributes(at(L"user\\data.txt").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    ::chmod((scratch.path() + "User/Data.txt").c_str(), 0444);
    // Once chmod 0444 removes write permission, READONLY is reported alongside NORMAL.
    EXPECT_EQ(GetFileAttributes(at(L"user\\data.txt").c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(at(L"none").c_str()), INVALID_FILE_ATTRIBUTES);

    // Mode 0 asks whether the file exists and mode 4 whether it can be read; both answer 0 on
    // success.
    EXPECT_EQ(_waccess(at(L"user\\data.txt").c_str(), 0), 0);
    EXPECT_EQ(_waccess(at(L"user\\data.txt").c_str(), 4), 0);
    EXPECT_EQ(_waccess(at(L"user\\none.txt").c_str(), 0), -1);
}

// What is made or removed is the path given; a name of another case is
// another file, which a copy or a removal leaves alone.
TEST_F(WinFile, MakeCopyAndDelete) {
    EXPECT_TRUE(CreateDirectory(at(L"User\\Dwg").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory(at(L"User\\Dwg").c_str(), nullptr));  // already there
    // A lookup finds User under any case, but creating under "USER" fails, because creation needs
    // the exact name of every folder on its path.
    EXPECT_FALSE(CreateDirectory(at(L"USER\\dwg").c_str(), nullptr));  // no folder USER
    EXPECT_FALSE(CreateDirectory(at(L"none\\dwg").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory(L"C:", nullptr));
    EXPECT_TRUE(scratch.has("User/Dwg"));

    EXPECT_TRUE(CopyFile(at(L"user\\data.txt").c_str(), at(L"User\\Dwg\\Copy.txt").c_str(), TRUE));
    EXPECT_EQ(scratch.contentOf("User/Dwg/Copy.txt"), "data");
    // With TRUE for failing if the target exists, the second copy to Copy.txt is refused, while
    // COPY.txt is a distinct file.
    EXPECT_FALSE(CopyFile(at(L"user\\data.txt").c_str(), at(L"User\\Dwg\\Copy.txt").c_str(), TRUE));
    EXPECT_FALSE(CopyFile(at(L"user\\none.txt").c_str(), at(L"User\\Dwg\\copy.txt").c_str(), FALSE));
    EXPECT_TRUE(CopyFile(at(L"user\\data.txt").c_str(), at(L"User\\Dwg\\COPY.txt").c_str(), TRUE));
    EXPECT_EQ(scratch.entryCount("User/Dwg"), 2u);

    EXPECT_FALSE(DeleteFile(at(L"User\\Dwg").c_str()));
    // "copy.txt" matches no exact name, so nothing is deleted. A folder is not deleted by
    // DeleteFile either.
    EXPECT_FALSE(DeleteFile(at(L"User\\Dwg\\copy.txt").c_str()));
    EXPECT_TRUE(DeleteFile(at(L"User\\Dwg\\COPY.txt").c_str()));
    EXPECT_EQ(scratch.contentOf("User/Dwg/Copy.txt"), "data");
    EXPECT_TRUE(DeleteFile(at(L"User\\Dwg\\Copy.txt").c_str()));
    EXPECT_EQ(scratch.entryCount("User/Dwg"), 0u);
}

}  // namespace
