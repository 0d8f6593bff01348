#pragma once
// CXlChain: the longest chain of end-to-end connected cable routes through a
// picked trench curve, measured from one end to the other. Crossings are
// placed along it: the point and the curve at a distance, the distance of a
// point, the tangent, where a line across the road meets it. It holds only
// ids and numbers and reads the curves each time; the only change after
// building is ReplaceSegment, when a crossing splits one of its routes.
//
//   CXlChain chain(trenchId, pickPoint);
//   if (!chain.IsOk()) return;
//   double d = 0;
//   AcGePoint3d at;
//   AcDbObjectId curve;
//   if (chain.GetDistAtPoint(pickPoint, d) && chain.GetPointAtDist(d + 50, at, curve)) ...
//
// Points are world coordinates; "equal" means within the chain's tolerance of
// 2 paper millimetres at the output scale it was built with.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"

#include <vector>

// One curve of the chain.
struct stuXlChainSeg {
    AcDbObjectId id;
    AcGePoint3d entry;           // the end at which the chain enters the curve
    double start = -999999999;   // chain distance of the entry
    bool forward = true;         // the chain runs from the curve's start to its end
    double length = -999999999;  // the curve's length
};

class CXlChain {
public:
    // An empty chain: a placeholder, never searched.
    CXlChain();
    // Builds the chain through the picked curve; IsOk tells whether it could.
    // Routes are collected from the curve's start outwards, each through its
    // ends; temporary duct banks are left out of the chain.
    CXlChain(const AcDbObjectId& picked, const AcGePoint3d& pickPoint);

    bool IsOk() const { return m_bOk; }
    double GetLength() const { return m_dTotal; }
    AcGePoint3d GetFirstEnd() const { return m_ptFirst; }
    AcGePoint3d GetLastEnd() const { return m_ptLast; }
    // The entry of every segment in chain order, then the last end.
    AcGePoint3dArray GetEntryPoints() const;

    // The chain distance of the point's nearest place on the chain (the
    // earlier segment on a tie). False when no curve can be measured.
    bool GetDistAtPoint(const AcGePoint3d& point, double& distance) const;
    // The point and curve at a chain distance: 0 gives the first end; a
    // distance at a segment's end gives that segment, not the next. False
    // below 0, past the total or when the curve cannot be opened.
    bool GetPointAtDist(double distance, AcGePoint3d& point, AcDbObjectId& curve) const;
    // The first curve of the chain passing through the point (in plan).
    // Curves that cannot be opened are passed over.
    bool FindCurveAt(const AcGePoint3d& point, AcDbObjectId& curve) const;
    // The direction of increasing chain distance at a point on the chain.
    bool GetTangentAt(const AcGePoint3d& point, AcGeVector3d& direction) const;
    // Where the line through the point along the direction (extended both
    // ways; the curves are not) meets the chain nearest the point in plan,
    // with the chain's direction there and the curve met. False for a zero
    // direction, when nothing is met or a curve cannot be intersected.
    bool IntersectLine(const AcGePoint3d& point, const AcGeVector3d& direction, AcGePoint3d& hit,
                       AcGeVector3d& tangent, AcDbObjectId& curve) const;
    // Whether the route is a segment of the chain.
    bool Holds(const AcDbObjectId& route) const;
    // Puts the two pieces of a split route (in curve order) in its place, so
    // that every distance stays as it was. False, nothing changed, unless
    // there are exactly two pieces that open and the route is on the chain.
    bool ReplaceSegment(const AcDbObjectId& route, const AcDbObjectIdArray& pieces);

private:
    bool IsSamePoint(const AcGePoint3d& a, const AcGePoint3d& b) const;
    // The routes connected end to end, from a point outwards.
    void CollectRoutes(const AcGePoint3d& from, AcDbObjectIdArray& routes) const;
    bool SetEnds(const AcDbObjectIdArray& path, const AcGePoint3d& pickPoint);
    bool BuildSegments(const AcDbObjectIdArray& path);

    std::vector<stuXlChainSeg> m_segs;
    bool m_bOk = true;
    double m_dScale;
    AcGePoint3d m_ptFirst;
    AcGePoint3d m_ptLast;
    double m_dTotal = -999999999;
    double m_dTol = -999999999;
};
