#pragma once
// The tests' way to the private helpers of Vemk.

#include "Vemk.h"

#include "AcDbObjectId.h"

struct VemkPrivateAccess {
    static double CalcBugle(double start, double end) { return Vemk::CalcBugle(start, end); }
    static AcDbObjectId CurveToLWPL(AcDbObjectId curve) { return Vemk::CurveToLWPL(curve); }
};
