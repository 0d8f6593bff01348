/*
 * Gives the shared tolerance, output scale and extents their starting values.
 */
#include "VemkConst.h"

double CVemkConst::s_Tol = 0.5;
double CVemkConst::s_dCtbl = 500.0;
AcDbExtents CVemkConst::s_ext;
