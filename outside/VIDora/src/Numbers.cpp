#include "VIDora.h"

#include "QvKRTBase.h"

#include <cmath>

namespace QV {

namespace {
constexpr double kDefaultTol = 1e-6;
// Tighter than kDefaultTol: ISZERO guards divisions, where a small but real
// slope or length must still count.
constexpr double kZeroTol = 1e-10;
}  // namespace

bool IsDoubleEQ(double a, double b, double tol) {
    return std::fabs(a - b) <= (tol < 0 ? kDefaultTol : tol);
}

bool ISZERO(double value) { return std::fabs(value) <= kZeroTol; }

bool IsPointEQ(const AcGePoint3d& a, const AcGePoint3d& b, double tol) { return a.distanceTo(b) <= tol; }

bool IsNum(const CString& text) { return QvKRTBase::IsNumber(text); }

}  // namespace QV
