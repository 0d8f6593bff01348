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
#include <vector>

namespace vemkfuzz {

inline void replay(const std::filesystem::path& folder, void (*target)(std::string_view)) {
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << "no inputs in " << folder;

    const auto fuzzerHandler = failureHandler();
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        std::ifstream in(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string failure;
        failureHandler() = [&failure](const std::string& what) {
            if (failure.empty()) failure = what;
        };
        target(bytes);
        EXPECT_EQ(failure, "");
    }
    failureHandler() = fuzzerHandler;
}

}  // namespace vemkfuzz
