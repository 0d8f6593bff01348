#pragma once
// The road-surface design elevation at plan points near a road: the centre
// line's design elevation at the point's chainage plus the height the road's
// standard cross section (with superelevation and widening) gives at the
// point's plan distance from the centre line.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"

class CDlHdm {
public:
    // What GetSjElevAtPoint answers when the profile does not cover the chainage.
    static constexpr double kNoElevation = 9999.0;

    explicit CDlHdm(const AcDbObjectId& centreLine);
    CDlHdm(const CDlHdm& other) = default;
    CDlHdm& operator=(const CDlHdm& other) = default;
    virtual ~CDlHdm() = default;

    void SetWidenType(int type) { m_widenType = type; }

    // Loads the road data every CDlHdm computes with (one set per process):
    // the standard cross-section file is required; a profile, superelevation
    // or widening file that does not exist is skipped. Failures are shown in
    // a message box.
    bool InitData(const CString& sectionFile, const CString& profileFile, const CString& superFile,
                  const CString& widenFile);

    // kNoElevation when the point has no chainage (it lies past an end of
    // the road) or the profile does not cover its chainage.
    double GetSjElevAtPoint(const AcGePoint3d& point);
    // 1 with the elevation, 0 when the point has no chainage or the profile
    // does not cover it.
    int GetSjElevAtPoint2(const AcGePoint3d& point, double& elevation);

private:
    // Height of the section surface at the point, relative to the centre line;
    // false when the point has no chainage or the profile gives no
    // centre-line elevation there.
    bool centreAndHeight(const AcGePoint3d& point, double& centre, double& height) const;

    AcDbObjectId m_centreLine;
    int m_widenType = 0;
};
