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
    EXPECT_FALSE(PathFileExists(L"C:\\"));

    EXPECT_EQ(GetFileAttributes(at(L"user").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributes(at(L"user\\data.txt").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    ::chmod((scratch.path() + "User/Data.txt").c_str(), 0444);
    EXPECT_EQ(GetFileAttributes(at(L"user\\data.txt").c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(at(L"none").c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_EQ(_waccess(at(L"user\\data.txt").c_str(), 0), 0);
    EXPECT_EQ(_waccess(at(L"user\\data.txt").c_str(), 4), 0);
    EXPECT_EQ(_waccess(at(L"user\\none.txt").c_str(), 0), -1);
}

TEST_F(WinFile, MakeCopyAndDelete) {
    EXPECT_TRUE(CreateDirectory(at(L"user\\Dwg").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory(at(L"USER\\dwg").c_str(), nullptr));  // already there
    EXPECT_FALSE(CreateDirectory(at(L"none\\dwg").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory(L"C:", nullptr));
    EXPECT_TRUE(scratch.has("User/Dwg"));

    EXPECT_TRUE(CopyFile(at(L"user\\data.txt").c_str(), at(L"user\\dwg\\Copy.txt").c_str(), TRUE));
    EXPECT_EQ(scratch.contentOf("User/Dwg/Copy.txt"), "data");
    EXPECT_FALSE(CopyFile(at(L"user\\data.txt").c_str(), at(L"user\\dwg\\copy.txt").c_str(), TRUE));
    EXPECT_FALSE(CopyFile(at(L"user\\none.txt").c_str(), at(L"user\\dwg\\copy.txt").c_str(), FALSE));
    EXPECT_EQ(scratch.contentOf("User/Dwg/Copy.txt"), "data");

    EXPECT_FALSE(DeleteFile(at(L"user\\dwg").c_str()));
    EXPECT_TRUE(DeleteFile(at(L"user\\dwg\\COPY.txt").c_str()));
    EXPECT_FALSE(DeleteFile(at(L"user\\dwg\\copy.txt").c_str()));
    EXPECT_FALSE(scratch.has("User/Dwg/Copy.txt"));
    EXPECT_TRUE(scratch.has("User/Dwg"));
}

}  // namespace
