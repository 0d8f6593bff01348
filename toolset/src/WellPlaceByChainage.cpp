#include "WellPlaceByChainage.h"

bool PlaceWellsByChainage(Vemk::WellType) { return true; }
