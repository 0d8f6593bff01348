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

// What an edit (a move, turn, scale or mirror, an insertion's transform)
// makes of the measures of an entity that lies in a plane. Every kind takes
// them from here, so that a circle, a text and a solid in one block come out
// of one edit alike.
//
// The plane's normal after the edit: that of its edited X and Y axes, so
// that a mirror turns it over; of no length when the edit flattens the plane.
AcGeVector3d editedNormal(const AcGeMatrix3d& xform, const Ocs& plane);
// A thickness, which stands along the plane's normal `from`, after the
// edit: along the normal `to` the plane then has (negative where the edit
// turned it over), a turn leaving it to the bit. False, and the thickness
// unchanged, where the edit would lean it off that normal (an uneven scale
// of an oblique plane), which no entity of a plane can show; a thickness of
// 0 stands nowhere and leans nowhere.
bool editedThickness(const AcGeMatrix3d& xform, const AcGeVector3d& from, const AcGeVector3d& to, double& thickness);
// A thickness along a direction of its own (a line's or a point's
// extrusion, which need be square to nothing) after the edit: the direction
// is taken along as a vector, and the thickness scales by its length (a move
// leaves both to the bit). False, and both unchanged, when the edit flattens
// the direction.
bool editedExtrusion(const AcGeMatrix3d& xform, AcGeVector3d& direction, double& thickness);
// How the edit scales a width across a line of the plane: the larger of the
// scales of the plane's X and Y axes (as widths are drawn, not the scale
// along the normal).
double editedWidthScale(const AcGeMatrix3d& xform, const Ocs& plane);
// Whether the edit scales the plane's X and Y axes alike and keeps them
// square (to rounding), so that a circle stays a circle: the edits of the
// commands do; an insertion's uneven scale does not.
bool scalesEvenly(const AcGeMatrix3d& xform, const Ocs& plane);

}  // namespace cadhost
