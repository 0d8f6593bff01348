/*
 * Small geometry helpers for Vemk: interpolating on a line, turning an angle so dimension text
 * reads upright, getting an arc bulge from two angles, converting points between drawing and
 * survey coordinates, and checking a resbuf chain against a list of expected types. TransCoord is
 * the only one that reads the drawing, through the survey frame kept in an xrecord. The others
 * work only on their arguments.
 */
#include "Vemk.h"

#include "AdsResBuf.h"
#include "DUDIR.h"
#include "VIDora.h"

#include <cmath>
#include <cstdarg>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The road design product's survey parameters: the drawing point (u, v) of
// the survey origin and the angle of the survey axes in degrees.
struct SurveyFrame {
    double u = 0;
    double v = 0;
    double angle = 0;
};

// Both the point (second item) and the angle (third item) are needed; a
// record without them counts as missing.
bool readSurveyFrame(SurveyFrame& frame) {
    resbuf* chain = QV::GetXRecord(L"QV_MQ_DATA_DICT", L"QVMQ_COORD_XY");
    const resbuf* point = chain ? chain->rbnext : nullptr;
    const resbuf* angle = point ? point->rbnext : nullptr;
    const bool ok = point && angle && cadhost::valueKindOf(point->restype) == cadhost::ValueKind::Point &&
                    cadhost::valueKindOf(angle->restype) == cadhost::ValueKind::Real;
    if (ok) frame = {point->resval.rpoint[0], point->resval.rpoint[1], angle->resval.rreal};
    acutRelRb(chain);
    return ok;
}

}  // namespace

double Vemk::LineNC(double x1, double y1, double x2, double y2, double x) {
    // Equal x values make the line vertical, and returning y1 avoids dividing by zero.
    if (QV::ISZERO(x1 - x2)) return y1;
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

double Vemk::CalcDimAng(double angle) {
    // fmod keeps the sign of angle, so a negative remainder is lifted by 2π to land in [0, 2π).
    double r = std::fmod(angle, 2 * kPi);
    if (r < 0) r += 2 * kPi;
    // Angles past π are turned half a turn into (0, π]. Those past π/2 are then turned half a turn
    // again, so the result lies in [0, π/2] or (3π/2, 2π]. Example: 2.5 becomes 2.5 + π ≈ 5.64,
    // while 4 becomes 4 − π ≈ 0.86 and stays there.
    if (r > kPi) r -= kPi;
    if (r > kPi / 2) r += kPi;
    return r;
}

double Vemk::CalcBugle(double startAngle, double endAngle) {
    // Wrapping endAngle makes the arc run counter-clockwise. The bulge is the tangent of a quarter
    // of the swept angle, so 0 to π gives tan(π/4) = 1, a half circle.
    if (endAngle < startAngle) endAngle += 2 * kPi;
    return std::tan((endAngle - startAngle) / 4);
}

int Vemk::TransCoord(const double in[3], double out[3], int direction) {
    const double a = in[0];
    const double b = in[1];
    const double z = in[2];
    SurveyFrame frame;
    // With no survey frame, the x and y values are only swapped.
    if (!readSurveyFrame(frame)) {
        out[0] = b;
        out[1] = a;
        out[2] = z;
        return 1;
    }
    // The survey angle is measured against 90° and turned into radians. The nonzero branch rotates
    // (a, b) and then adds the frame point. The zero branch subtracts the frame point and rotates
    // back, so each branch undoes the other exactly.
    const double theta = (frame.angle - 90) * kPi / 180;
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    if (direction != 0) {
        out[0] = frame.v - a * s + b * c;
        out[1] = frame.u + a * c + b * s;
    } else {
        out[0] = (b - frame.u) * c - (a - frame.v) * s;
        out[1] = (b - frame.u) * s + (a - frame.v) * c;
    }
    out[2] = z;
    return 1;
}

double Vemk::GetSearchTol() { return 3.0; }

// The variadic list holds int types and ends with 0. The result is 0 when every listed type
// matches, n when the chain ends before the nth type, and −n when the nth node has another type.
// RTNONE matches any type, and nodes past the list are ignored. Example: chain (RTSTR, RTREAL)
// checked against RTSTR, RTSHORT, 0 gives −2.
int Vemk::CheckResbuf(const resbuf* chain, ...) {
    va_list expected;
    va_start(expected, chain);
    int result = 0;
    for (int n = 1;; ++n) {
        const int type = va_arg(expected, int);
        if (type == 0) break;
        if (!chain) {
            result = n;
            break;
        }
        if (chain->restype != type && type != RTNONE) {
            result = -n;
            break;
        }
        chain = chain->rbnext;
    }
    va_end(expected);
    return result;
}
