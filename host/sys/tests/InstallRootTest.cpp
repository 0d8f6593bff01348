/*
 * Checks the order in which installRoot picks its folder: a folder given to setInstallRoot first,
 * then the VEMK_HOME environment variable, then the folder of the host library. Each result uses
 * forward slashes and ends with one. A relative folder that was set is made absolute from the
 * working folder. The fixture saves and restores VEMK_HOME so that tests do not leak into each
 * other.
 */
#include "InstallRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace cadhost;

namespace {

// Restores VEMK_HOME and forgets a set root when the test ends.
class InstallRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* home = std::getenv("VEMK_HOME")) savedHome = home;
    }
    void TearDown() override {
        // An empty root forgets any folder that was set, so the next test sees VEMK_HOME or the
        // library location.
        setInstallRoot(L"");
        if (savedHome) ::setenv("VEMK_HOME", savedHome->c_str(), 1);
        else ::unsetenv("VEMK_HOME");
    }
    std::optional<std::string> savedHome;
};

std::wstring asRoot(const std::filesystem::path& folder) {
    // weakly_canonical does not need the folder to exist, and relative/root is never made; the
    // slash is added because installRoot's results end with one.
    std::wstring text = std::filesystem::weakly_canonical(folder).wstring();
    if (text.back() != L'/') text += L'/';
    return text;
}

TEST_F(InstallRootTest, SetFolderComesFirst) {
    ::setenv("VEMK_HOME", "/opt/elsewhere", 1);
    setInstallRoot(L"/opt/vemk\\install");
    EXPECT_EQ(installRoot(), L"/opt/vemk/install/");
    setInstallRoot(L"relative\\root\\");
    EXPECT_EQ(installRoot(), asRoot(std::filesystem::current_path() / "relative/root"));
}

TEST_F(InstallRootTest, EnvironmentComesNext) {
    ::setenv("VEMK_HOME", "/opt/elsewhere/", 1);
    EXPECT_EQ(installRoot(), L"/opt/elsewhere/");
    ::setenv("VEMK_HOME", "/opt/no-slash", 1);
    EXPECT_EQ(installRoot(), L"/opt/no-slash/");
}

TEST_F(InstallRootTest, LibraryLocationIsTheLastResort) {
    ::unsetenv("VEMK_HOME");
    EXPECT_EQ(installRoot(), asRoot(VEMK_BINARY_DIR));
    ::setenv("VEMK_HOME", "", 1);
    EXPECT_EQ(installRoot(), asRoot(VEMK_BINARY_DIR));
    EXPECT_EQ(std::filesystem::path(hostLibraryPath()).parent_path().filename(), "bin");
}

}  // namespace
