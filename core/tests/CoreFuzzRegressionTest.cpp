/*
 * Replays every stored corpus input through the fuzz entry points for specification tables and
 * road elevation files, so past failures are caught again.
 */
#include "FuzzReplay.h"

void fuzzSpecTables(std::string_view input);
void fuzzRoadElevationFiles(std::string_view input);

TEST(CoreFuzzRegressions, NoSpecificationTableThatOnceFailedFailsAgain) {
    vemkfuzz::replay(VEMK_TEST_DATA "/fuzz/SpecTables.corpus", fuzzSpecTables);
}

TEST(CoreFuzzRegressions, NoRoadElevationFileThatOnceFailedFailsAgain) {
    vemkfuzz::replay(VEMK_TEST_DATA "/fuzz/RoadElevationFiles.corpus", fuzzRoadElevationFiles);
}
