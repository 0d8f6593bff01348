#include "EditCommands.h"

#include <limits>
#include <map>

#include "AcDbBlockTableRecord.h"
#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcDbLine.h"
#include "AcDbPolyline.h"
#include "AcDbSortentsTable.h"
#include "AcDbWipeout.h"
#include "AcDbSymbolTable.h"
#include "AcGeMatrix3d.h"
#include "AcEdPrompts.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "EdText.h"
#include "EditorState.h"
#include "EntityPicking.h"
#include "UserSelection.h"

namespace cadhost {

AcDbObjectId appendToCurrentSpace(AcDbEntity* entity) {
    AcDbDatabase* db = editorDatabase();
    AcDbObjectId id;
    AcDbBlockTableRecord* space = nullptr;
    if (!entity || !db || acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return id;
    if (space->appendAcDbEntity(id, entity) == Acad::eOk) entity->close();
    space->close();
    return id;
}

namespace {
constexpr double kFar = std::numeric_limits<double>::infinity();

void deleteAll(AcDbVoidPtrArray& entities) {
    for (void* made : entities) delete static_cast<AcDbEntity*>(made);
    entities.removeAll();
}

// How near the nearest of the curves comes to a point.
double nearestDistance(const AcDbVoidPtrArray& curves, const AcGePoint3d& point) {
    double nearest = kFar;
    for (void* made : curves) {
        const AcDbCurve* curve = AcDbCurve::cast(static_cast<AcDbEntity*>(made));
        AcGePoint3d on;
        if (curve && curve->getClosestPointTo(point, on) == Acad::eOk) nearest = std::min(nearest, point.distanceTo(on));
    }
    return nearest;
}

// The offset of a curve at a distance, on the side of a WCS point: the new
// curves of that side (the caller owns them); false when there are none.
bool offsetToward(const AcDbCurve* curve, double distance, const AcGePoint3d& side, AcDbVoidPtrArray& made) {
    AcDbVoidPtrArray sides[2];
    double nearest[2] = {kFar, kFar};
    for (int i = 0; i < 2; ++i)
        if (curve->getOffsetCurves(i ? -distance : distance, sides[i]) == Acad::eOk)
            nearest[i] = nearestDistance(sides[i], side);
    const int chosen = nearest[1] < nearest[0] ? 1 : 0;
    deleteAll(sides[1 - chosen]);
    if (nearest[chosen] == kFar) {
        deleteAll(sides[chosen]);
        return false;
    }
    made = sides[chosen];
    return true;
}

// Offsets one picked entity; false when the command is to stop (Exit, Enter, Esc).
bool offsetOne(const ads_name picked, double distance, bool through, int& rc) {
    AcDbObjectId id;
    AcDbCurve* curve = nullptr;
    if (acdbGetObjectId(id, picked) != Acad::eOk || acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) {
        printText(L"\nCannot offset that object.");
        return true;
    }
    acedInitGet(0, L"Exit");
    ads_point typed;
    rc = acedGetPoint(nullptr,
                      through ? L"\nSpecify through point or [Exit] <Exit>: "
                              : L"\nSpecify point on side to offset or [Exit] <Exit>: ",
                      typed);
    if (rc != RTNORM) {
        curve->close();
        if (rc == RTNONE || rc == RTKWORD) rc = RTNORM;
        return false;
    }
    const AcGePoint3d side = ucsToWcs(asPnt3d(typed));
    if (through) {
        AcGePoint3d on;
        distance = curve->getClosestPointTo(side, on, Adesk::kTrue) == Acad::eOk ? side.distanceTo(on) : 0.0;
    }
    AcDbVoidPtrArray made;
    const bool offset = distance > 0.0 && offsetToward(curve, distance, side, made);
    curve->close();
    if (!offset) {
        printText(L"\nCannot offset that object.");
        return true;
    }
    for (void* entity : made) {
        auto* copy = static_cast<AcDbEntity*>(entity);
        if (appendToCurrentSpace(copy).isNull()) delete copy;
    }
    return true;
}
}  // namespace

int offsetCommand() {
    acedInitGet(RSG_NOZERO | RSG_NONEG, L"Through");
    double distance = 0.0;
    int rc = acedGetDist(nullptr, L"\nSpecify offset distance or [Through] <Through>: ", &distance);
    if (rc != RTNORM && rc != RTNONE && rc != RTKWORD) return rc;
    const bool through = rc != RTNORM;
    for (;;) {
        acedInitGet(0, L"Exit");
        ads_name picked;
        ads_point at;
        rc = acedEntSel(L"\nSelect object to offset or [Exit] <Exit>: ", picked, at);
        if (rc == RTCAN) return rc;
        if (rc == RTKWORD || (rc == RTERROR && editorErrno() == kErrnoEnter)) return RTNORM;
        if (rc != RTNORM) continue;  // a missed pick: asked again
        if (!offsetOne(picked, distance, through, rc)) return rc;
    }
}

namespace {
bool insideAny(const AcGePoint3d& wcs, const std::vector<SelectionArea>& areas) {
    const AcGePoint3d ucs = wcsToUcs(wcs);
    for (const SelectionArea& area : areas)
        if (insidePolygon(AcGePoint2d(ucs.x, ucs.y), area)) return true;
    return false;
}

// A line's ends and the vertices of a polyline in the plan are stretched
// one by one; false for entities that move only whole.
bool stretchPoints(AcDbEntity* entity, const std::vector<SelectionArea>& areas, const AcGeVector3d& move) {
    if (auto* line = AcDbLine::cast(entity)) {
        const AcGePoint3d start = line->startPoint(), end = line->endPoint();
        if (insideAny(start, areas)) line->setStartPoint(start + move);
        if (insideAny(end, areas)) line->setEndPoint(end + move);
        return true;
    }
    auto* polyline = AcDbPolyline::cast(entity);
    if (!polyline || !polyline->normal().isParallelTo(AcGeVector3d::kZAxis)) return false;
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        AcGePoint3d vertex;
        AcGePoint2d plan;
        if (polyline->getPointAt(i, vertex) == Acad::eOk && insideAny(vertex, areas) &&
            polyline->getPointAt(i, plan) == Acad::eOk) {
            const double sense = polyline->normal().z > 0 ? 1.0 : -1.0;
            polyline->setPointAt(i, AcGePoint2d(plan.x + sense * move.x, plan.y + move.y));
        }
    }
    return true;
}

// Moves what of the entity lies inside the areas: its points one by one
// (lines, polylines), or all of it when every grip lies inside.
void stretchEntity(const AcDbObjectId& id, const std::vector<SelectionArea>& areas, const AcGeVector3d& move) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    if (!stretchPoints(entity, areas, move)) {
        AcGePoint3dArray grips;
        AcDbIntArray modes, geomIds;
        entity->getGripPoints(grips, modes, geomIds);
        bool allInside = !grips.isEmpty();
        for (const AcGePoint3d& grip : grips) allInside = allInside && insideAny(grip, areas);
        if (allInside) entity->transformBy(AcGeMatrix3d::translation(move));
    }
    entity->close();
}
}  // namespace

int stretchCommand() {
    printText(L"\nSelect objects to stretch by crossing-window or crossing-polygon...");
    std::vector<AcDbObjectId> ids;
    std::vector<SelectionArea> areas;
    int rc = selectObjects(ids, areas);
    if (rc != RTNORM || ids.empty()) return rc;
    acedInitGet(0, L"Displacement");
    ads_point base, second;
    rc = acedGetPoint(nullptr, L"\nSpecify base point or [Displacement] <Displacement>: ", base);
    AcGeVector3d move;
    if (rc == RTNONE || rc == RTKWORD) {
        rc = acedGetPoint(nullptr, L"\nSpecify displacement <0,0,0>: ", second);
        if (rc == RTNONE) return RTNORM;
        move = asVec3d(second);
    } else if (rc == RTNORM) {
        rc = acedGetPoint(base, L"\nSpecify second point or <use first point as displacement>: ", second);
        move = rc == RTNONE ? asVec3d(base) : asPnt3d(second) - asPnt3d(base);
        if (rc == RTNONE) rc = RTNORM;
    }
    if (rc != RTNORM) return rc;
    const UcsState ucs = currentUcs();
    const AcGeVector3d world = ucs.xAxis() * move.x + ucs.yAxis() * move.y + AcGeVector3d::kZAxis * move.z;
    for (const AcDbObjectId& id : ids) stretchEntity(id, areas, world);
    return RTNORM;
}

namespace {
// What INSERT's name answer names: a block and, for a drawing file, where it is.
struct BlockSource {
    std::wstring name;
    std::wstring file;  // empty: a block of the drawing
};

bool endsWithNoCase(std::wstring_view text, std::wstring_view end) {
    return text.size() >= end.size() && equalsNoCase(text.substr(text.size() - end.size()), end);
}

BlockSource blockSource(std::wstring_view answer) {
    answer = trimBlanks(answer);
    if (const auto equals = answer.find(L'='); equals != std::wstring_view::npos)
        return {std::wstring(trimBlanks(answer.substr(0, equals))), std::wstring(trimBlanks(answer.substr(equals + 1)))};
    if (answer.find_first_of(L"\\/") == std::wstring_view::npos && !endsWithNoCase(answer, L".dwg") &&
        !endsWithNoCase(answer, L".dxf"))
        return {std::wstring(answer), {}};
    std::wstring_view stem = answer.substr(answer.find_last_of(L"\\/") + 1);
    stem = stem.substr(0, stem.rfind(L'.'));
    return {std::wstring(stem), std::wstring(answer)};
}

// The block definition named, read from its drawing file when the drawing
// has none of that name yet; null with a message when there is none.
AcDbObjectId blockDefinition(AcDbDatabase* db, const BlockSource& source) {
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (!source.name.empty() && db->getBlockTable(table) == Acad::eOk) {
        if (table->getAt(source.name.c_str(), id) != Acad::eOk) id.setNull();
        table->close();
    }
    if (!id.isNull()) return id;
    if (source.file.empty()) {
        printText(L"\nBlock \"" + source.name + L"\" not found.");
        return id;
    }
    AcDbDatabase drawing(false, true);
    if (drawing.readDwgFile(source.file.c_str()) != Acad::eOk ||
        db->insert(id, source.name.c_str(), &drawing) != Acad::eOk) {
        printText(L"\nCannot insert \"" + source.file + L"\".");
        id.setNull();
    }
    return id;
}

// Attributes for the definition's variable attribute definitions, with their defaults.
void appendAttributes(const AcDbObjectId& referenceId, const AcDbObjectId& blockId) {
    AcDbBlockReference* reference = nullptr;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->hasAttributeDefinitions() && block->newIterator(it) == Acad::eOk &&
        acdbOpenObject(reference, referenceId, AcDb::kForWrite) == Acad::eOk) {
        const AcGeMatrix3d transform = reference->blockTransform();
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* definition = AcDbAttributeDefinition::cast(entity); definition && !definition->isConstant()) {
                auto* attribute = new AcDbAttribute;
                attribute->setAttributeFromBlock(definition, transform);
                if (reference->appendAttribute(attribute) == Acad::eOk) attribute->close();
                else delete attribute;
            }
            entity->close();
        }
        reference->close();
    }
    delete it;
    block->close();
}
}  // namespace

int insertCommand() {
    AcDbDatabase* db = editorDatabase();
    if (!db) return RTERROR;
    ACHAR answer[1024];
    int rc = acedGetString(1, L"\nEnter block name: ", answer, 1024);
    if (rc != RTNORM) return rc;
    const AcDbObjectId blockId = blockDefinition(db, blockSource(answer));
    if (blockId.isNull()) return RTERROR;
    ads_point at;
    rc = acedGetPoint(nullptr, L"\nSpecify insertion point: ", at);
    if (rc != RTNORM) return rc == RTNONE ? RTERROR : rc;
    double xScale = 1.0, yScale = 1.0, angle = 0.0;
    acedInitGet(RSG_NOZERO, nullptr);
    if ((rc = acedGetReal(L"\nEnter X scale factor <1>: ", &xScale)) != RTNORM && rc != RTNONE) return rc;
    yScale = xScale;
    acedInitGet(RSG_NOZERO, nullptr);
    if ((rc = acedGetReal(L"\nEnter Y scale factor <use X scale factor>: ", &yScale)) != RTNORM && rc != RTNONE) return rc;
    if ((rc = acedGetAngle(at, L"\nSpecify rotation angle <0>: ", &angle)) != RTNORM && rc != RTNONE) return rc;

    auto* reference = new AcDbBlockReference(ucsToWcs(asPnt3d(at)), blockId);
    reference->setScaleFactors(AcGeScale3d(xScale, yScale, xScale));
    reference->setRotation(ucsAngleToWcs(angle));
    const AcDbObjectId referenceId = appendToCurrentSpace(reference);
    if (referenceId.isNull()) {
        delete reference;
        return RTERROR;
    }
    appendAttributes(referenceId, blockId);
    return RTNORM;
}

namespace {
// WIPEOUT Frames: the setting for new wipeouts, and every wipeout of the drawing.
int wipeoutFrames() {
    acedInitGet(0, L"ON OFF");
    ACHAR mode[8] = L"";
    const int rc = acedGetKword(L"\nEnter mode [ON/OFF] <ON>: ", mode, 8);
    if (rc != RTNORM && rc != RTNONE) return rc;
    const bool visible = std::wstring_view(mode) != L"OFF";
    currentDocumentState().wipeoutFrames = visible;
    for (const AcDbObjectId& id : layoutEntities(editorDatabase(), false)) {
        AcDbWipeout* wipeout = nullptr;
        if (acdbOpenObject(wipeout, id, AcDb::kForWrite) != Acad::eOk) continue;
        if (wipeout->isFrameVisible() != visible) wipeout->setFrameVisible(visible);
        wipeout->close();
    }
    return RTNORM;
}

// The frame of a closed polyline of straight segments (WCS); false otherwise.
bool polylineFrame(const AcDbObjectId& id, AcGePoint3dArray& frame, AcGeVector3d& normal) {
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, id, AcDb::kForRead) != Acad::eOk) return false;
    bool straight = polyline->isClosed();
    for (unsigned int i = 0; straight && i < polyline->numVerts(); ++i) {
        double bulge = 0.0;
        AcGePoint3d vertex;
        straight = polyline->getBulgeAt(i, bulge) == Acad::eOk && bulge == 0.0 &&
                   polyline->getPointAt(i, vertex) == Acad::eOk;
        frame.append(vertex);
    }
    normal = polyline->normal();
    polyline->close();
    return straight;
}

// The frame from a closed polyline picked (erased when the user says so).
int framePolyline(AcGePoint3dArray& frame, AcGeVector3d& normal) {
    ads_name picked;
    ads_point at;
    int rc = acedEntSel(L"\nSelect a closed polyline: ", picked, at);
    if (rc != RTNORM) return rc == RTERROR ? RTNORM : rc;
    AcDbObjectId id;
    if (acdbGetObjectId(id, picked) != Acad::eOk || !polylineFrame(id, frame, normal)) {
        printText(L"\nThe wipeout needs a closed polyline of straight segments.");
        return RTERROR;
    }
    acedInitGet(0, L"Yes No");
    ACHAR erase[8] = L"";
    rc = acedGetKword(L"\nErase polyline? [Yes/No] <No>: ", erase, 8);
    if (rc != RTNORM && rc != RTNONE) return rc;
    AcDbEntity* polyline = nullptr;
    if (std::wstring_view(erase) == L"Yes" && acdbOpenAcDbEntity(polyline, id, AcDb::kForWrite) == Acad::eOk) {
        polyline->erase();
        polyline->close();
    }
    return RTNORM;
}

// The frame from points typed up to Enter (UCS).
int framePoints(const ads_point first, AcGePoint3dArray& frame) {
    ads_point next = {first[X], first[Y], first[Z]};
    frame.append(ucsToWcs(asPnt3d(first)));
    int rc;
    while ((rc = acedGetPoint(next, L"\nSpecify next point: ", next)) == RTNORM) frame.append(ucsToWcs(asPnt3d(next)));
    return rc == RTNONE ? RTNORM : rc;
}
}  // namespace

int wipeoutCommand() {
    acedInitGet(0, L"Frames Polyline");
    ads_point first;
    int rc = acedGetPoint(nullptr, L"\nSpecify first point or [Frames/Polyline] <Polyline>: ", first);
    ACHAR option[16] = L"Polyline";
    if (rc == RTKWORD) acedGetInput(option, 16);
    if (rc == RTKWORD && std::wstring_view(option) == L"Frames") return wipeoutFrames();
    AcGePoint3dArray frame;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    if (rc == RTNORM) rc = framePoints(first, frame);
    else if (rc == RTNONE || rc == RTKWORD) rc = framePolyline(frame, normal);
    if (rc != RTNORM || frame.isEmpty()) return rc;
    auto* wipeout = new AcDbWipeout;
    if (wipeout->setFrom(frame, normal) != Acad::eOk) {
        delete wipeout;
        printText(L"\nA wipeout needs at least three points.");
        return RTERROR;
    }
    wipeout->setFrameVisible(currentDocumentState().wipeoutFrames);
    if (appendToCurrentSpace(wipeout).isNull()) {
        delete wipeout;
        return RTERROR;
    }
    return RTNORM;
}

namespace {
// Reorders entities within their space's draw order.
void reorder(const std::vector<AcDbObjectId>& ids, const std::wstring& option, const AcDbObjectId& reference) {
    std::map<AcDbObjectId, AcDbObjectIdArray> bySpace;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        bySpace[entity->ownerId()].append(id);
        entity->close();
    }
    for (const auto& [spaceId, members] : bySpace) {
        AcDbBlockTableRecord* space = nullptr;
        AcDbSortentsTable* order = nullptr;
        if (acdbOpenObject(space, spaceId, AcDb::kForWrite) != Acad::eOk) continue;
        if (space->getSortentsTable(order, AcDb::kForWrite, true) == Acad::eOk) {
            if (option == L"Front") order->moveToTop(members);
            else if (option == L"Above") order->moveAbove(members, reference);
            else if (option == L"Under") order->moveBelow(members, reference);
            else order->moveToBottom(members);
            order->close();
        }
        space->close();
    }
}
}  // namespace

int drawOrderCommand() {
    std::vector<AcDbObjectId> ids;
    std::vector<SelectionArea> areas;
    int rc = selectObjects(ids, areas);
    if (rc != RTNORM || ids.empty()) return rc;
    acedInitGet(0, L"Above Under Front Back");
    ACHAR option[16] = L"";
    rc = acedGetKword(L"\nEnter object ordering option [Above objects/Under objects/Front/Back] <Back>: ", option, 16);
    if (rc != RTNORM && rc != RTNONE) return rc;
    AcDbObjectId reference;
    const std::wstring chosen = option;
    if (chosen == L"Above" || chosen == L"Under") {
        printText(L"\nSelect reference objects:");
        std::vector<AcDbObjectId> references;
        rc = selectObjects(references, areas);
        if (rc != RTNORM || references.empty()) return rc;
        reference = references.front();
    }
    reorder(ids, chosen, reference);
    return RTNORM;
}

}  // namespace cadhost
