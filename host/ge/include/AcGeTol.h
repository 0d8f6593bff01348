#pragma once

// Tolerances for comparing points (distance) and vectors (difference of
// coordinates, or of directions for the parallel/perpendicular tests).
class AcGeTol {
public:
    AcGeTol() = default;
    constexpr AcGeTol(double equalPoint, double equalVector) : mEqualPoint(equalPoint), mEqualVector(equalVector) {}

    double equalPoint() const { return mEqualPoint; }
    double equalVector() const { return mEqualVector; }
    void setEqualPoint(double value) { mEqualPoint = value; }
    void setEqualVector(double value) { mEqualVector = value; }

private:
    double mEqualPoint = 1e-10;
    double mEqualVector = 1e-12;
};

// The process-wide default tolerance every comparison uses unless given one.
struct AcGeContext {
    static AcGeTol gTol;
};

namespace AcGe {
enum ErrorCondition { kOk, kNonCoplanarGeometry, kDegenerateGeometry, kSingularPoint };
}
