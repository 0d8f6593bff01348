// PSPACE, MSPACE and MVIEW: working on a layout's sheet or in model space
// through one of its viewports, and making viewports.

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbViewport.h"
#include "AcEdPrompts.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "EditCommands.h"
#include "EditorState.h"
#include "UserSelection.h"

namespace cadhost {

namespace {
// The paper layout worked on; null (with the message printed) on the Model layout.
AcDbDatabase* paperLayoutDatabase() {
    AcDbDatabase* db = editorDatabase();
    // A set tilemode means the Model layout: the message is printed and null is returned.
    if (db && db->tilemode()) printText(L"\n** Command not allowed in the Model layout **");
    return db && !db->tilemode() ? db : nullptr;
}

// The sheet's last viewport switched on; null when none.
AcDbObjectId lastViewportOn(AcDbDatabase* db) {
    // Walks the sheet's entities in order and opens each as a viewport. Entities of other kinds
    // fail to open and are skipped. The last viewport found switched on wins. The result is a null
    // id when the sheet can't be opened or no viewport is on.
    AcDbBlockTableRecord* sheet = nullptr;
    if (acdbOpenObject(sheet, db->currentLayoutBlockId(), AcDb::kForRead) != Acad::eOk) return {};
    AcDbObjectId found;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (sheet->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            AcDbViewport* viewport = nullptr;
            if (it->getEntityId(id) != Acad::eOk || acdbOpenObject(viewport, id, AcDb::kForRead) != Acad::eOk) continue;
            if (viewport->isOn()) found = id;
            viewport->close();
        }
        delete it;
    }
    sheet->close();
    return found;
}

// The model view a new viewport of that size shows: the model's extents
// whole, or the model at paper scale when it is empty.
void showModel(AcDbDatabase* db, AcDbViewport* viewport) {
    // After updateExt, an empty model has its minimum above its maximum, and the viewport then
    // shows the model at the viewport's own height.
    db->updateExt();
    const AcGePoint3d lo = db->extmin(), hi = db->extmax();
    if (lo.x > hi.x || lo.y > hi.y) {
        viewport->setViewHeight(viewport->height());
        return;
    }
    viewport->setViewCenter(AcGePoint2d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2));
    // Whichever dimension needs the taller view decides the height. For example, a model 100 wide
    // and 20 tall in a 10×5 viewport gives max(20, 100*5/10=50) = 50, so the whole width fits.
    // Extents of zero size give 0 and fall back to the viewport height.
    const double fitted = std::max(hi.y - lo.y, (hi.x - lo.x) * viewport->height() / viewport->width());
    viewport->setViewHeight(fitted > 0.0 ? fitted : viewport->height());
}

// A viewport on the sheet from two corners (UCS), made the last entity.
int newViewport(AcDbDatabase* db, const ads_point first) {
    ads_point second;
    int rc = acedGetCorner(first, L"\nSpecify opposite corner: ", second);
    // Enter at the opposite corner counts as a cancel.
    if (rc != RTNORM) return rc == RTNONE ? RTCAN : rc;
    // The corners are taken in the UCS and converted to WCS. The centre is placed at z 0.
    const AcGePoint3d a = ucsToWcs(asPnt3d(first)), b = ucsToWcs(asPnt3d(second));
    const double width = std::fabs(b.x - a.x), height = std::fabs(b.y - a.y);
    if (width == 0.0 || height == 0.0) {
        printText(L"\nThe corners of a viewport must differ in X and in Y.");
        return RTERROR;
    }
    auto* viewport = new AcDbViewport;
    viewport->setCenterPoint(AcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0.0));
    viewport->setWidth(width);
    viewport->setHeight(height);
    viewport->setOn();
    showModel(db, viewport);
    AcDbBlockTableRecord* sheet = nullptr;
    // Until appendAcDbEntity succeeds, the viewport is owned here and deleted on each failure.
    // After that, the sheet owns it and it is only closed.
    if (acdbOpenObject(sheet, db->currentLayoutBlockId(), AcDb::kForWrite) != Acad::eOk) {
        delete viewport;
        return RTERROR;
    }
    AcDbObjectId id;
    const bool added = sheet->appendAcDbEntity(id, viewport) == Acad::eOk;
    sheet->close();
    if (!added) {
        delete viewport;
        return RTERROR;
    }
    viewport->close();
    return RTNORM;
}

// MVIEW ON / OFF: the viewports among the objects selected.
int switchViewports(bool on) {
    std::vector<AcDbObjectId> ids;
    std::vector<SelectionArea> areas;
    const int rc = selectObjects(ids, areas);
    if (rc != RTNORM) return rc;
    for (const AcDbObjectId& id : ids) {
        AcDbViewport* viewport = nullptr;
        if (acdbOpenObject(viewport, id, AcDb::kForWrite) != Acad::eOk) continue;
        // Objects that aren't viewports fail to open and are skipped. A viewport is changed only
        // when its state differs. The result is RTNORM even when no viewport was selected.
        if (viewport->isOn() != on) on ? viewport->setOn() : viewport->setOff();
        viewport->close();
    }
    return RTNORM;
}
}  // namespace

AcDbObjectId workingViewport(AcDbDatabase* db) {
    // A cvport below 2 means the sheet itself is current. Otherwise the result is the sheet's last
    // switched-on viewport, not a lookup by cvport's number.
    if (!db || db->tilemode() || db->cvport() < 2) return {};
    return lastViewportOn(db);
}

int pspaceCommand() {
    AcDbDatabase* db = paperLayoutDatabase();
    // cvport 1 makes the sheet current.
    return db && db->setCvport(1) == Acad::eOk ? RTNORM : RTERROR;
}

int mspaceCommand() {
    AcDbDatabase* db = paperLayoutDatabase();
    if (!db) return RTERROR;
    // Already working through a viewport: nothing changes. Otherwise the last switched-on
    // viewport's number becomes cvport.
    if (db->cvport() >= 2) return RTNORM;
    AcDbViewport* viewport = nullptr;
    if (acdbOpenObject(viewport, lastViewportOn(db), AcDb::kForRead) != Acad::eOk) {
        printText(L"\nThere are no active viewports to work in model space through.");
        return RTERROR;
    }
    const int number = viewport->number();
    viewport->close();
    return db->setCvport(number) == Acad::eOk ? RTNORM : RTERROR;
}

int mviewCommand() {
    AcDbDatabase* db = paperLayoutDatabase();
    if (!db) return RTERROR;
    acedInitGet(0, L"ON OFF");
    ads_point first;
    int rc = acedGetPoint(nullptr, L"\nSpecify corner of viewport or [ON/OFF]: ", first);
    // A point starts a new viewport, and Enter counts as cancel. A keyword is read with
    // acedGetInput: "ON" switches viewports on, and anything else switches them off.
    if (rc == RTNORM) return newViewport(db, first);
    if (rc != RTKWORD) return rc == RTNONE ? RTCAN : rc;
    ACHAR option[8] = L"";
    acedGetInput(option, 8);
    return switchViewports(std::wstring_view(option) == L"ON");
}

}  // namespace cadhost
