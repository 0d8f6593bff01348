#include "FuzzReplay.h"

void fuzzDxfRoundTrip(std::string_view input);

TEST(DxfFuzzRegressions, NoInputThatOnceFailedFailsAgain) {
    vemkfuzz::replay(VEMK_TEST_DATA "/fuzz/DxfRoundTrip.corpus", fuzzDxfRoundTrip);
}
