#include "FuzzReplay.h"
#include "ScratchFolder.h"

#include <cstdlib>

void fuzzDxfRoundTrip(std::string_view input);

TEST(DxfFuzzRegressions, NoInputThatOnceFailedFailsAgain) {
    vemkfuzz::replay(VEMK_TEST_DATA "/fuzz/DxfRoundTrip.corpus", fuzzDxfRoundTrip);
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
