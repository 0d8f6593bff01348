#pragma once
// Pipes and wells of a profile. A shallow trench is one thick line that
// follows the ground at the trench depth, a duct bank two thick lines (top
// and bottom); a well is a box from the ground to its bottom with an
// elevation mark under it and a dashed centre line. Pipe ends stop at the
// well walls, half a well width beside the node, where GetPipeEndPoints
// finds them (the profile edit's drag preview asks it too).
//
//   std::unique_ptr<CDmGdEnt> pipe = CreateGdEnt(&gx.vecGd[i]);
//   pipe->Draw(&gx.vecGd[i], code);
//   std::unique_ptr<CDmNormalWellEnt> well = CreateNormalWellEnt();
//   well->SetJd(&gx.vecJd[i]);
//   well->Draw();
//
// Everything drawn is recorded in the drawn-entity list; pipe bodies are
// linked to the profile's ruler.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "DmEnt.h"

#include <vector>

class CDmGd;
class CDmJd;

// Side 1: the segment before the node, ending at the well's left wall;
// side 0: the segment after it, starting at the right wall. A duct bank
// gives its top and bottom (its section height below the top), any other
// pipe its elevation at the node in both. False without a segment on that
// side or without the (bottom) elevation.
bool GetPipeEndPoints(const CDmJd* node, int side, AcGePoint3d& top, AcGePoint3d& bottom);
// The point of the elevation on the node's well wall of that side; false
// for no value.
bool GetWellWallPoint(double elevation, const CDmJd* node, int side, AcGePoint3d& point);
// The dash-dot linetype "qvgx_gszdwellline" of well centre lines: present,
// else loaded from "acadiso.lin", else defined here.
AcDbObjectId PrepareWellLineType();

class CDmGdEnt : public CDmEnt {
public:
    // positionCode is the segment's place in its pipeline (0 first, 1 last,
    // 2 between, 3 alone); pipes draw alike everywhere. 1 when drawn.
    virtual int Draw(CDmGd* segment, int positionCode) = 0;
    // The pipe layer of the public parameters, made usable like the ground
    // lines' layers.
    AcDbObjectId PreparePipeLayer();
};

class CDmQgGdEnt : public CDmGdEnt {
public:
    int Draw(CDmGd* segment, int positionCode) override;
    // The body through the points on the pipe layer, linked to the ruler; a
    // null id for fewer than two points.
    AcDbObjectId DrawBody(const std::vector<AcGePoint3d>& points, double width);
};

class CDmPgGdEnt : public CDmGdEnt {
public:
    int Draw(CDmGd* segment, int positionCode) override;
    // One line of the duct bank cut at the segment's clip chainages; 0,
    // drawing nothing, when a clip lies within 0.1 m of the opposite node.
    int DrawLine(AcGePoint3d p1, AcGePoint3d p2, double width, const CDmGd* segment);
};

class CDmWellEnt : public CDmEnt {
public:
    virtual int Draw() = 0;

    void SetJd(CDmJd* node) { m_pJd = node; }
    CDmJd* GetJd() const { return m_pJd; }

protected:
    CDmJd* m_pJd = nullptr;  // not owned
};

class CDmNormalWellEnt : public CDmWellEnt {
public:
    // The ground line, the box and, when an elevation is known, the
    // elevation mark and the centre line; 1. A node must be set.
    int Draw() override;
    // From the top of the table (the grid's bottom in the "CD" style) up to
    // the ground.
    AcDbObjectId DrawCenterLine();
};
