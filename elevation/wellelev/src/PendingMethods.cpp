// The control-point, survey-point and cross-section methods: not built yet,
// they return at once.

#include "WellElev.h"

void ElevByControlPoints(WellElevKind) {}
void ElevByDiscretePoints(WellElevKind) {}
void ElevFromCrossSection() {}
