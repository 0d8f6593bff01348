#pragma once
// The road-surface design elevation at plan points near a road: the centre
// line's design elevation at the point's chainage plus the height the road's
// standard cross section (with superelevation and widening) gives at the
// point's plan distance from the centre line.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"

#include <vector>

class CDlHdm {
public:
    // What GetSjElevAtPoint answers where the road's data give no elevation.
    static constexpr double kNoElevation = 9999.0;

    explicit CDlHdm(const AcDbObjectId& centreLine);
    CDlHdm(const CDlHdm& other) = default;
    CDlHdm& operator=(const CDlHdm& other) = default;
    virtual ~CDlHdm() = default;

    void SetWidenType(int type) { m_widenType = type; }

    // Loads the road data every CDlHdm computes with (one set per process):
    // the standard cross-section file is required; a profile, superelevation
    // or widening file that does not exist is skipped. A file that cannot be
    // read or is refused (by the value rule of every road file, QVOLD's
    // RoadFileRecords.h) is shown in a message box naming it, its line and
    // why, and false returned.
    bool InitData(const CString& sectionFile, const CString& profileFile, const CString& superFile,
                  const CString& widenFile);

    // kNoElevation where the road's data give none: the point has no
    // chainage (it lies past an end of the road), the profile does not cover
    // its chainage, it lies before the first section or beyond the last
    // block of its side, or the elevation would be beyond the range every
    // elevation is held to (QVOLD::kLargestRoadFileValue).
    double GetSjElevAtPoint(const AcGePoint3d& point);
    // 1 with the elevation, 0 (elevation 0) where GetSjElevAtPoint gives
    // kNoElevation.
    int GetSjElevAtPoint2(const AcGePoint3d& point, double& elevation);

    // The chainages where the road's surface may change at once, in no
    // order: each section's, and both ends of every superelevation range
    // and of every widening range of the chosen type.
    std::vector<double> GetBreakZhs() const;

private:
    // The centre line's design elevation and the section surface's height at
    // the point above it; false where the road's data give none.
    bool centreAndHeight(const AcGePoint3d& point, double& centre, double& height) const;

    AcDbObjectId m_centreLine;
    int m_widenType = 0;
};
