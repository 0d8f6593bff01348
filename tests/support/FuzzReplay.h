#pragma once
// The regression side of a fuzz target (FuzzTarget.h): every file of its
// corpus folder, the inputs that once failed among them, goes through the
// target again in an ordinary test, so no fuzzer is needed to keep them fixed.

#include "FuzzTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace vemkfuzz {

// What the target says of the input: the first requirement it breaks, or
// nothing (a crash or a sanitizer report ends the test as it would the fuzzer).
inline std::string failureOf(void (*target)(std::string_view), std::string_view input) {
    const auto fuzzerHandler = failureHandler();
    std::string failure;
    failureHandler() = [&failure](const std::string& what) {
        if (failure.empty()) failure = what;
    };
    target(input);
    failureHandler() = fuzzerHandler;
    return failure;
}

// Every file given through the target, each a test failure when it fails.
inline void replayFiles(std::vector<std::filesystem::path> inputs, void (*target)(std::string_view)) {
    std::sort(inputs.begin(), inputs.end());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.string());
        std::ifstream in(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(failureOf(target, bytes), "");
    }
}

inline void replay(const std::filesystem::path& folder, void (*target)(std::string_view)) {
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    ASSERT_FALSE(inputs.empty()) << "no inputs in " << folder;
    replayFiles(std::move(inputs), target);
}

}  // namespace vemkfuzz
