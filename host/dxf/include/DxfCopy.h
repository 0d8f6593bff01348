#pragma once
// Copies of entities within their drawing, made as a save files an entity and
// a read takes it back: every field a file holds comes with the copy
// (properties as given, extended data, the groups the host keeps as read),
// and so do the objects the entity owns (a block reference's attributes, a
// polyline's vertices, its extension dictionary with the objects in it),
// each under a new handle. A copy is then transformed as MOVE transforms an
// entity. What a copy adds is journalled, so undo takes it back.

#include "AcadErrorStatus.h"

#include <memory>
#include <vector>

class AcDbDatabase;
class AcGeMatrix3d;
class AcDbObjectId;

namespace cadhost {

class DxfCopier {
public:
    // For the copies of one edit: what the copies name (layers, styles,
    // blocks) is looked up once.
    explicit DxfCopier(AcDbDatabase* db);
    ~DxfCopier();
    DxfCopier(const DxfCopier&) = delete;
    DxfCopier& operator=(const DxfCopier&) = delete;

    // A copy of the entity, transformed by xform, into the block (open for
    // nothing else). eOk with its id; else nothing is left of it:
    // eNotApplicable for an entity the host does not edit (kept as read),
    // eOutOfRange when the drawing has no handle left for it or for what it
    // owns, or what opening or transforming it gave.
    Acad::ErrorStatus copy(AcDbObjectId source, const AcGeMatrix3d& xform, AcDbObjectId block, AcDbObjectId& made);

    // An entity's pieces, as EXPLODE leaves them, into the block; the
    // entity itself is left to the caller. A block reference's are a copy
    // (as copy makes it) of each entity of its block but attribute
    // definitions, placed by the reference at each cell of its array, and
    // its attributes as texts there (see AcDbAttribute::getAsText), with
    // what they own; another entity's are what its explode makes (a
    // polyline's lines and arcs), each with the properties and extended
    // data the entity's record holds (both colours, a transparency). All or
    // nothing: eOk with their ids; else none is left. For a reference,
    // stoppedBy is then the entity of its block that could not be placed
    // (null when the reference itself could not be read): eNotApplicable
    // for a kind the host does not edit, eCannotScaleNonUniformly for one
    // the reference's uneven scale would slant, or what copy gave;
    // eNotApplicable when its block holds nothing. Another entity gives
    // eNotApplicable when it has no pieces (a line), and
    // eCannotExplodeEntity when it draws widths, which no line or arc holds.
    Acad::ErrorStatus explode(AcDbObjectId entity, AcDbObjectId block, std::vector<AcDbObjectId>& made,
                              AcDbObjectId& stoppedBy);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace cadhost
