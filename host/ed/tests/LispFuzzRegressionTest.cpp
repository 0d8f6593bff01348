/*
 * Replays each saved LispReadPrint fuzz input through fuzzLispReadPrint.
 */
#include "FuzzReplay.h"

void fuzzLispReadPrint(std::string_view input);

TEST(LispFuzzRegressions, NoInputThatOnceFailedFailsAgain) {
    vemkfuzz::replay(VEMK_TEST_DATA "/fuzz/LispReadPrint.corpus", fuzzLispReadPrint);
}
