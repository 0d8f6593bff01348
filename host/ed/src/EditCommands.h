#pragma once
// Host commands that change the drawing, typed or run from code: each reads
// its answers through the prompts, as the built-in commands do.

#include <string>
#include <utility>
#include <vector>

#include "AcDbEntity.h"

class AcGeVector3d;

namespace cadhost {

// OFFSET: a distance (or Through), then objects and the side of each.
int offsetCommand();
// STRETCH: objects by crossing windows, then a base point and a second point
// (or a displacement); what lies inside a window moves.
int stretchCommand();
// INSERT: a block name, a drawing file, or "name=file"; then the insertion
// point, the X and Y scales and the rotation. Attributes take the defaults
// of their definitions.
int insertCommand();
// WIPEOUT: Frames ON/OFF, a closed polyline (erased on request) or points.
int wipeoutCommand();
// DRAWORDER: objects, then Above or Under reference objects, Front or Back.
int drawOrderCommand();
// PSPACE: the sheet of the current paper layout. MSPACE: model space through
// the layout's last viewport switched on, whose view ZOOM, PAN and PLAN then
// change. MVIEW: a viewport from two
// corners, or viewports switched ON / OFF.
int pspaceCommand();
int mspaceCommand();
int mviewCommand();

// LINE, PLINE, ARC, CIRCLE, TEXT: the drawing commands.
int lineCommand();
int plineCommand();
int arcCommand();
int circleCommand();
int textCommand();
// ERASE, MOVE, COPY, ROTATE, SCALE, EXPLODE: commands on selected objects.
int eraseCommand();
int moveCommand();
int copyCommand();
int rotateCommand();
int scaleCommand();
int explodeCommand();
// LAYER (and -LAYER): the command-line options of the layer table.
int layerCommand();
// LIST: what the selected entities are; ID: where a point is.
int listCommand();
int idCommand();

// The entities an edit left as they were because of their kind, counted by
// kind in the order first met (its record type: "HATCH", "DIMENSION" ...).
struct KindsLeft {
    std::vector<std::pair<std::wstring, int>> counts;
    void add(const AcDbEntity& entity);
    void add(const std::wstring& kind);
    // "2 HATCH, 1 DIMENSION"
    std::wstring text() const;
};
// "2 HATCH, 1 DIMENSION could not be <done>: the host does not edit them."
// on a line of its own; empty when nothing was left.
std::wstring kindsLeftMessage(const KindsLeft& left, const wchar_t* done);

// "Specify base point or [Displacement]", then the second point (or the
// first as the displacement): the WCS vector of a UCS displacement.
int askDisplacement(AcGeVector3d& move);

// Adds a new entity to the current space of the editor's drawing and closes
// it; a null id (the entity still the caller's) when it cannot be added.
AcDbObjectId appendToCurrentSpace(AcDbEntity* entity);

// A new entity that is the caller's until a drawing takes it: freed when it
// goes while still in none, whatever was thrown meanwhile.
struct NewEntity {
    NewEntity() = default;
    ~NewEntity();
    NewEntity(NewEntity&& other) noexcept : entity(other.entity) { other.entity = nullptr; }
    NewEntity(const NewEntity&) = delete;
    NewEntity& operator=(const NewEntity&) = delete;
    NewEntity& operator=(NewEntity&&) = delete;

    AcDbEntity* entity = nullptr;
};

// The same for the pieces an explode makes.
struct NewEntities {
    NewEntities() = default;
    ~NewEntities();
    NewEntities(const NewEntities&) = delete;
    NewEntities& operator=(const NewEntities&) = delete;

    AcDbVoidPtrArray entities;
};

}  // namespace cadhost
