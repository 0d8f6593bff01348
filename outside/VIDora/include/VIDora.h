#pragma once
// General helpers (`QV::` functions): installation folder and number tests.

#include "CString.h"

namespace QV {

// The installation folder with a trailing separator, "" when it cannot be
// found.
CString GetInstallDir();

// Comparisons of reals read from files and drawings; a tolerance of -1 (or
// any negative one) means the default, 1e-6.
bool IsDoubleEQ(double a, double b, double tol = -1);
bool ISZERO(double value);

}  // namespace QV
