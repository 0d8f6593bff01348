// The cross-section method: not built yet, it returns at once.

#include "WellElev.h"

void ElevFromCrossSection() {}
