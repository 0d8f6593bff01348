#pragma once
// A fuzz target: one function of the input bytes that runs a reader on them
// and checks what the reader promises. The same function runs under libFuzzer
// (the fuzz preset, scripts/fuzz.sh) and in the module's ordinary tests, which
// replay every input that once failed on each CI run:
//
//   // host/dxf/fuzz/DxfRoundTrip.cpp
//   VEMK_FUZZ_TARGET(DxfRoundTrip, input) {
//       ...
//       vemkfuzz::require(second == first, "saving again changed the file");
//   }
//
//   // host/dxf/tests/DxfFuzzRegressionTest.cpp
//   TEST(DxfFuzzRegressions, NoInputThatOnceFailedFailsAgain) {
//       vemkfuzz::replay(VEMK_TEST_DATA "/fuzz/DxfRoundTrip.corpus", fuzzDxfRoundTrip);
//   }
//
// A crash, a sanitizer report or a broken requirement is a failure; the
// fuzzer keeps the input that caused it.

#include "ScratchFolder.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace vemkfuzz {

// Where a broken requirement goes: under the fuzzer an abort (the input is
// kept), under replay a test failure.
inline std::function<void(const std::string&)>& failureHandler() {
    static std::function<void(const std::string&)> handler = [](const std::string& what) {
        std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
        std::abort();
    };
    return handler;
}

inline void require(bool holds, const std::string& what) {
    if (!holds) failureHandler()(what);
}

// A folder of this process under TMPDIR for the files a target reads and
// writes, gone when the process ends.
inline const std::filesystem::path& scratchFolder() { return processScratchFolder("vemk_fuzz"); }

// The bytes as a file of the scratch folder; its path.
inline std::filesystem::path scratchFile(const char* name, std::string_view bytes) {
    const std::filesystem::path path = scratchFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace vemkfuzz

#ifdef VEMK_FUZZ_MAIN
#define VEMK_FUZZ_ENTRY(name)                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {       \
        fuzz##name(std::string_view(reinterpret_cast<const char*>(data), size));              \
        return 0;                                                                              \
    }
#else
#define VEMK_FUZZ_ENTRY(name)
#endif

#define VEMK_FUZZ_TARGET(name, input)         \
    void fuzz##name(std::string_view input); \
    VEMK_FUZZ_ENTRY(name)                     \
    void fuzz##name(std::string_view input)
