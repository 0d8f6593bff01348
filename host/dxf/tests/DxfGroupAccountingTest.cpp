// The reader accounts for every group it reads (setDxfGroupAccounting): each
// drawing the tests, the demo and the installation hold is read with the
// check on, and a group that went nowhere fails the test with its line. The
// files the other tests read (the fidelity table, the repairs, the fuzz
// corpus) are checked where they are read (dxftest::read, the fuzz target).

#include "DxfFile.h"
#include "DxfTestSupport.h"

#include "AcDbDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of drawings outside the DXF module's own tests, from the checkout's root.
const char* const kFolders[] = {"tests/e2e/fixtures", "samples", "install", "host/ed/tests/fixtures"};

std::vector<fs::path> drawings() {
    std::vector<fs::path> files;
    for (const char* folder : kFolders)
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(VEMK_SOURCE_DIR) / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".dxf") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(DxfGroupAccounting, EveryGroupOfTheDrawingsOfTheTestsDemoAndInstallationGoesSomewhere) {
    const std::vector<fs::path> files = drawings();
    ASSERT_GE(files.size(), 20u);
    cadhost::setDxfGroupAccounting(true);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        AcDbDatabase db(false, true);
        // Some are bad on purpose (a broken file for the messages): a refused file reads nothing.
        if (cadhost::readDxfFile(&db, file.string()) != Acad::eOk) continue;
        EXPECT_EQ(dxftest::groupsThatWentNowhere(), "");
    }
    cadhost::setDxfGroupAccounting(false);
}

}  // namespace
