#include "FuzzReplay.h"
#include "ScratchFolder.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

void fuzzDxfRoundTrip(std::string_view input);

TEST(DxfFuzzRegressions, NoInputThatOnceFailedFailsAgain) {
    vemkfuzz::replay(VEMK_TEST_DATA "/fuzz/DxfRoundTrip.corpus", fuzzDxfRoundTrip);
}

// The drawings the tests and the installation hold (fixtures, samples, the
// package's drawings) pass the target's checks as any input must.
TEST(DxfFuzzRegressions, EveryDrawingOfTheTreePassesTheRoundTrip) {
    std::vector<std::filesystem::path> drawings;
    const std::filesystem::path root(VEMK_SOURCE_DIR);
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            // The build trees, the repository's own folders, and the corpus the test above replays.
            if (name == "build" || name.starts_with(".") || name == "DxfRoundTrip.corpus") it.disable_recursion_pending();
            continue;
        }
        std::string extension = it->path().extension().string();
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (it->is_regular_file() && extension == ".dxf") drawings.push_back(it->path());
    }
    ASSERT_GE(drawings.size(), 30u) << "drawings of the tree under " << root;
    vemkfuzz::replayFiles(std::move(drawings), fuzzDxfRoundTrip);
}

// A fuzzer runs the target in thousands of processes: each one's scratch
// folder must go when it exits, or the temporary folder fills up.
TEST(DxfFuzzRegressions, AProcessLeavesNoScratchFolderBehind) {
    const ScratchFolder tmp;
    const char* before = std::getenv("TMPDIR");
    const std::string kept = before ? before : "";
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    // A fresh process of its own: this one may have made its folder already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            vemkfuzz::scratchFile("given.dxf", "0\nEOF\n");
            std::exit(std::filesystem::exists(vemkfuzz::scratchFolder() / "given.dxf") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    before ? ::setenv("TMPDIR", kept.c_str(), 1) : ::unsetenv("TMPDIR");
    // The child runs this test from its start, so it made a ScratchFolder of
    // its own in ours and its scratch folder in that: none may be left.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp.path()))
        EXPECT_NE(entry.path().filename().string().rfind("vemk_fuzz_", 0), 0u) << entry.path();
}
