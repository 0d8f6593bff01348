/*
 * Replays each saved fuzz input through fuzzIniProfile, so inputs that once failed stay covered.
 */
#include "FuzzReplay.h"

void fuzzIniProfile(std::string_view input);

TEST(IniFuzzRegressions, NoInputThatOnceFailedFailsAgain) {
    vemkfuzz::replay(VEMK_TEST_DATA "/fuzz/IniProfile.corpus", fuzzIniProfile);
}
