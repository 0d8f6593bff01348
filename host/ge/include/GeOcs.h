#pragma once

#include "AcGeMatrix3d.h"
#include "AcGeVector3d.h"

namespace cadhost {

// The object coordinate system of an extrusion direction: its X axis by the
// arbitrary-axis rule, its Z axis the extrusion. Entities that lie in a plane
// (circles, arcs, texts, block references, solids, 2-D polylines) keep their
// points and angles in it, as a drawing file stores them; edits and measures
// work on the world points these give. The world's own Z is the identity and
// changes no bit, so most drawings never pay for the conversion.
class Ocs {
public:
    explicit Ocs(const AcGeVector3d& normal);

    bool isWorld() const { return mWorld; }
    AcGeVector3d normal() const { return mNormal; }
    AcGeVector3d xAxis() const;
    AcGeVector3d yAxis() const;

    AcGePoint3d toWorld(const AcGePoint3d& p) const { return mWorld ? p : mToWorld * p; }
    AcGeVector3d toWorld(const AcGeVector3d& v) const { return mWorld ? v : mToWorld * v; }
    AcGePoint3d toOcs(const AcGePoint3d& p) const { return mWorld ? p : mToOcs * p; }
    AcGeVector3d toOcs(const AcGeVector3d& v) const { return mWorld ? v : mToOcs * v; }

    // The world direction of an angle measured in the plane from the X axis.
    AcGeVector3d direction(double angle) const;
    // The angle in the plane of a world direction's part in it, in (-π, π].
    double angleOf(const AcGeVector3d& direction) const;

private:
    AcGeVector3d mNormal;
    AcGeMatrix3d mToWorld;
    AcGeMatrix3d mToOcs;
    bool mWorld;
};

}  // namespace cadhost
