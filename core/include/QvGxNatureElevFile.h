#pragma once
// A road's natural ground elevation file (*.bgz): ground points by chainage;
// a point may carry a second elevation where the ground line steps.

#include "CString.h"

#include <vector>

// One ground point.
struct tdfBgzData {
    double x = -999999999;  // chainage, metres
    double y = -999999999;  // ground elevation, metres
    double z = -999999999;  // second elevation at the same chainage
    bool step = false;      // z holds a second elevation that differs from y

    tdfBgzData() = default;
    tdfBgzData(double x_, double y_, double z_, bool step_) : x(x_), y(y_), z(z_), step(step_) {}
    bool operator<(const tdfBgzData& other) const { return x < other.x; }
};

class CQvGxNatureElevFile {
public:
    explicit CQvGxNatureElevFile(const CString& path);
    virtual ~CQvGxNatureElevFile() = default;

    // At least one record was read. A file holding a number that is not
    // finite or beyond 1e7 in size keeps none: the line is said on the
    // command line with its number.
    bool Ok() const { return !m_data.empty(); }

    // Ground elevation at chainage x; with clamp a chainage beyond the data
    // takes the end record, without it the query fails.
    bool GetBgzData(double x, tdfBgzData& out, bool clamp) const;
    // The ground line from x1 to x2 (either order).
    bool GetBgzData(double x1, double x2, std::vector<tdfBgzData>& out) const;
    // Empties out, then adds the ground point of each chainage that has one.
    bool GetBgzData(const std::vector<double>& chainages, std::vector<tdfBgzData>& out,
                    bool clamp) const;

    // Lists the records on the command line.
    void print() const;

private:
    bool GetBgz(const CString& path);

    std::vector<tdfBgzData> m_data;
};
