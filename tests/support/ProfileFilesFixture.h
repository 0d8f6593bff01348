#pragma once
// A scratch folder standing for both the installation and the work
// directory, for the settings files a profile reads and writes; the real
// ones are restored when the test ends.

#include "InstallRoot.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <filesystem>

class ProfileFilesTest : public ::testing::Test {
protected:
    ProfileFilesTest() : previousDir_(std::filesystem::current_path()) {
        const std::wstring folder(static_cast<LPCTSTR>(files.path("")));
        cadhost::setInstallRoot(folder);
        std::filesystem::current_path(std::filesystem::path(folder));
    }
    ~ProfileFilesTest() override {
        std::filesystem::current_path(previousDir_);
        cadhost::setInstallRoot(L"");
    }

    ScratchFiles files;

private:
    std::filesystem::path previousDir_;
};
