#pragma once
// A road's design elevation file (*.bgs): grade points by chainage, each with
// the radius of its vertical curve. The design elevation at a chainage is
// GetBgsData (grade line) plus CalDeltaY (vertical-curve correction).

#include "CString.h"

#include <vector>

// One grade point.
struct tdfBgsData {
    double x = -999999999;  // chainage, metres
    double y = -999999999;  // grade-line elevation, metres
    double z = -999999999;  // vertical-curve radius, metres; 0 = no curve

    tdfBgsData() = default;
    tdfBgsData(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    bool operator<(const tdfBgsData& other) const { return x < other.x; }
};

// Why a design or natural ground file gave no elevations, for the user:
// "文件无法读取" or "文件中没有可用的标高数据" (a line its reading refused
// the reader says itself, with its number).
CString ElevFileProblem(const CString& path);

class CQvGxDesignElevFile {
public:
    explicit CQvGxDesignElevFile(const CString& path);
    virtual ~CQvGxDesignElevFile() = default;

    // The file could be opened when the object was built, it holds at least
    // two grade points (fewer give no elevation) and no line its reading
    // refuses (ElevFileRows.h: a used field that is not wholly a number, or
    // not finite or beyond 1e7 in size; a negative radius); a refused line is
    // said on the command line with its number, and nothing is kept.
    bool Ok() const { return m_ok; }

    // Grade-line elevation at chainage x; false outside the data.
    bool GetBgsData(double x, tdfBgsData& out) const;
    // The grade line from x1 to x2 (either order): the points at both ends
    // and the grade points between.
    bool GetBgsData(double x1, double x2, std::vector<tdfBgsData>& out) const;
    // Appends the grade-line point of each chainage that has one.
    bool GetBgsData(const std::vector<double>& chainages, std::vector<tdfBgsData>& out) const;

    bool InsertBgsData(const tdfBgsData& point);
    // Rewrites an existing file with the records; never creates one.
    bool WriteToElevFile() const;

    // Vertical curve at inner grade point i (1 <= i <= n - 2).
    bool GetAngle(int i, double& a) const;
    bool GetT(int i, double& t) const;
    bool GetK(int i, double& k) const;
    bool GetE(int i, double& e) const;
    bool GetR(int i, double& r) const;
    bool GetRange(int i, double& from, double& to) const;
    bool GetDeltaX(int i, double& h) const;
    bool GetDeltaY(int i, double d, double& dy) const;
    bool GetPrevSlp(int i, double& g) const;
    bool GetSuccSlp(int i, double& g) const;
    bool GetPrevSuccLen(int i, double& before, double& after) const;
    bool GetPosition(double x, int& before, int& after) const;
    // Vertical-curve correction to add to the grade line at chainage x.
    double CalDeltaY(double x) const;

protected:
    bool GetBgs();

private:
    bool GetGrades(int i, double& g1, double& g2) const;

    std::vector<tdfBgsData> m_data;
    CString m_path;
    bool m_ok = false;
};
