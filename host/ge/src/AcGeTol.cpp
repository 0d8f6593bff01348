/*
 * Defines the static AcGeContext::gTol, one AcGeTol shared program-wide.
 */
#include "AcGeTol.h"

AcGeTol AcGeContext::gTol;
