// WIPEOUT: masking frames from a closed polyline or from points.

#include "AcDbPolyline.h"
#include "AcDbWipeout.h"
#include "AcEdPrompts.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "EditCommands.h"
#include "EditorState.h"
#include "EntityPicking.h"

namespace cadhost {

namespace {
// WIPEOUT Frames: the setting for new wipeouts, and every wipeout of the drawing.
int wipeoutFrames() {
    // Pressing Enter returns RTNONE and leaves mode empty, which is not "OFF", so Enter counts as
    // ON; any other failure, such as a cancel, is passed back unchanged.
    acedInitGet(0, L"ON OFF");
    ACHAR mode[8] = L"";
    const int rc = acedGetKword(L"\nEnter mode [ON/OFF] <ON>: ", mode, 8);
    if (rc != RTNORM && rc != RTNONE) return rc;
    const bool visible = std::wstring_view(mode) != L"OFF";
    // The document's setting is stored before any entity changes, so wipeouts made later take the
    // same frame visibility.
    currentDocumentState().wipeoutFrames = visible;
    for (const AcDbObjectId& id : layoutEntities(editorDatabase(), false)) {
        AcDbWipeout* wipeout = nullptr;
        // An entity that does not open as a wipeout for writing is skipped, so only wipeouts of
        // the list are touched.
        if (acdbOpenObject(wipeout, id, AcDb::kForWrite) != Acad::eOk) continue;
        // A frame is written only when it differs from the setting, so wipeouts already showing it
        // are left unmodified.
        if (wipeout->isFrameVisible() != visible) wipeout->setFrameVisible(visible);
        wipeout->close();
    }
    return RTNORM;
}

// The frame of a closed polyline of straight segments (WCS); false otherwise.
bool polylineFrame(const AcDbObjectId& id, AcGePoint3dArray& frame, AcGeVector3d& normal) {
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, id, AcDb::kForRead) != Acad::eOk) return false;
    // An open polyline never enters the loop. The loop stops at the first arc segment (non-zero
    // bulge) or failed read, and returns false after the vertex is appended, so on false the frame
    // may hold some of the points; callers never use it then.
    bool straight = polyline->isClosed();
    for (unsigned int i = 0; straight && i < polyline->numVerts(); ++i) {
        double bulge = 0.0;
        AcGePoint3d vertex;
        straight = polyline->getBulgeAt(i, bulge) == Acad::eOk && bulge == 0.0 &&
                   polyline->getPointAt(i, vertex) == Acad::eOk;
        frame.append(vertex);
    }
    // The normal is read while the polyline is still open; it is the plane the wipeout is built
    // in.
    normal = polyline->normal();
    polyline->close();
    return straight;
}

// The frame from a closed polyline picked (erased when the user says so).
int framePolyline(AcGePoint3dArray& frame, AcGeVector3d& normal) {
    ads_name picked;
    ads_point at;
    int rc = acedEntSel(L"\nSelect a closed polyline: ", picked, at);
    // A missed pick (RTERROR) becomes RTNORM with an empty frame, so wipeoutCommand ends quietly
    // at its empty-frame check; a cancel passes through.
    if (rc != RTNORM) return rc == RTERROR ? RTNORM : rc;
    AcDbObjectId id;
    if (acdbGetObjectId(id, picked) != Acad::eOk || !polylineFrame(id, frame, normal)) {
        printText(L"\nThe wipeout needs a closed polyline of straight segments.");
        return RTERROR;
    }
    acedInitGet(0, L"Yes No");
    ACHAR erase[8] = L"";
    rc = acedGetKword(L"\nErase polyline? [Yes/No] <No>: ", erase, 8);
    // Pressing Enter leaves erase empty, which is not "Yes", so Enter keeps the polyline.
    if (rc != RTNORM && rc != RTNONE) return rc;
    AcDbEntity* polyline = nullptr;
    // The polyline is reopened for writing here because polylineFrame closed it, and it is erased
    // only after its points were copied into frame.
    if (std::wstring_view(erase) == L"Yes" && acdbOpenAcDbEntity(polyline, id, AcDb::kForWrite) == Acad::eOk) {
        polyline->erase();
        polyline->close();
    }
    return RTNORM;
}

// The frame from points typed up to Enter (UCS).
int framePoints(const ads_point first, AcGePoint3dArray& frame) {
    // next is both the base point and the result of each acedGetPoint, so each point becomes the
    // base of the one after it. Every point is converted from UCS to WCS before it is stored.
    ads_point next = {first[X], first[Y], first[Z]};
    frame.append(ucsToWcs(asPnt3d(first)));
    int rc;
    while ((rc = acedGetPoint(next, L"\nSpecify next point: ", next)) == RTNORM) frame.append(ucsToWcs(asPnt3d(next)));
    // Enter ends the list as success, even with fewer than three points; setFrom in wipeoutCommand
    // rejects such a frame.
    return rc == RTNONE ? RTNORM : rc;
}
}  // namespace

int wipeoutCommand() {
    acedInitGet(0, L"Frames Polyline");
    ads_point first;
    // A typed point leads to framePoints. A keyword is read into option, which stays "Polyline"
    // for Enter. Frames is handled before any frame is built.
    int rc = acedGetPoint(nullptr, L"\nSpecify first point or [Frames/Polyline] <Polyline>: ", first);
    ACHAR option[16] = L"Polyline";
    if (rc == RTKWORD) acedGetInput(option, 16);
    if (rc == RTKWORD && std::wstring_view(option) == L"Frames") return wipeoutFrames();
    AcGePoint3dArray frame;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    if (rc == RTNORM) rc = framePoints(first, frame);
    else if (rc == RTNONE || rc == RTKWORD) rc = framePolyline(frame, normal);
    // An empty frame with RTNORM means nothing was picked, so the command ends without an entity.
    if (rc != RTNORM || frame.isEmpty()) return rc;
    auto* wipeout = new AcDbWipeout;
    // Any failure of setFrom is reported as too few points, and the wipeout, not yet in the
    // database, is deleted here.
    if (wipeout->setFrom(frame, normal) != Acad::eOk) {
        delete wipeout;
        printText(L"\nA wipeout needs at least three points.");
        return RTERROR;
    }
    wipeout->setFrameVisible(currentDocumentState().wipeoutFrames);
    // A null id means the current space did not take the wipeout, so this code still owns it and
    // deletes it.
    if (appendToCurrentSpace(wipeout).isNull()) {
        delete wipeout;
        return RTERROR;
    }
    return RTNORM;
}

}  // namespace cadhost
