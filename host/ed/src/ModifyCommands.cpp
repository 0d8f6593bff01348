// The editing commands ERASE, MOVE, COPY, ROTATE, SCALE and EXPLODE: the
// objects come from the "Select objects: " prompt; points and angles are
// typed in the current UCS.

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcDbObjectPointer.h"
#include "AcEdPrompts.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "AcGeMatrix3d.h"
#include "CommandLineOutput.h"
#include "DxfCopy.h"
#include "EditCommands.h"
#include "EditorState.h"
#include "EditsLeft.h"
#include "GeMath.h"
#include "UserSelection.h"

namespace cadhost {

namespace {

// The objects to work on; RTNORM with none when nothing was selected.
int selectIds(std::vector<AcDbObjectId>& ids) {
    std::vector<SelectionArea> areas;
    return selectObjects(ids, areas);
}

std::wstring keywordTyped() {
    ACHAR keyword[64];
    acedGetInput(keyword, 64);
    return keyword;
}

// Each entity is open only while it is worked on, and closed whatever is
// thrown meanwhile (memory running out half-way): the undo that follows a
// failed command, and saving, read every object again.

// Applies the transform to each entity; what stays where it was is said
// (see EditsLeft), so that the user knows what to check by hand.
void transformAll(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& xform) {
    EditsLeft left(L"changed");
    for (const AcDbObjectId& id : ids) {
        Acad::ErrorStatus es = Acad::eOk;
        {
            AcDbEntityPointer entity(id, AcDb::kForWrite);
            es = entity.openStatus() == Acad::eOk ? entity->transformBy(xform) : entity.openStatus();
        }
        if (es != Acad::eOk) left.add(es, id);  // closed: its kind is read
    }
    printText(left.text());
}

// Copies of the entities, whole (see DxfCopier), transformed, added to the
// current space; their ids. What could not be copied, or added for want of
// handles, is said (see EditsLeft).
std::vector<AcDbObjectId> copyAll(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& xform) {
    std::vector<AcDbObjectId> made;
    AcDbDatabase* db = editorDatabase();
    if (!db) return made;
    DxfCopier copier(db);
    const AcDbObjectId space = db->currentSpaceId();
    EditsLeft left(L"copied");
    for (const AcDbObjectId& id : ids) {
        AcDbObjectId copy;
        const Acad::ErrorStatus es = copier.copy(id, xform, space, copy);
        if (es == Acad::eOk) made.push_back(copy);
        else left.add(es, id);
    }
    printText(left.text());
    return made;
}

void eraseAll(const std::vector<AcDbObjectId>& ids) {
    for (const AcDbObjectId& id : ids) {
        AcDbEntityPointer entity(id, AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk) entity->erase();
    }
}

// A UCS displacement as a WCS vector.
AcGeVector3d worldVector(const AcGeVector3d& ucs) {
    const UcsState u = currentUcs();
    return u.xAxis() * ucs.x + u.yAxis() * ucs.y + AcGeVector3d::kZAxis * ucs.z;
}

// A rotation about a UCS point (a rotation about the WCS Z axis through it).
AcGeMatrix3d rotationAbout(const AcGePoint3d& ucsBase, double angle) {
    return AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, ucsToWcs(ucsBase));
}

AcGeMatrix3d scalingAbout(const AcGePoint3d& ucsBase, double factor) {
    return AcGeMatrix3d::scaling(factor, ucsToWcs(ucsBase));
}

int askBasePoint(AcGePoint3d& base) {
    ads_point typed;
    const int rc = acedGetPoint(nullptr, L"\nSpecify base point: ", typed);
    if (rc == RTNORM) base = asPnt3d(typed);
    return rc;
}

}  // namespace

int askDisplacement(AcGeVector3d& move) {
    acedInitGet(0, L"Displacement");
    ads_point base, second;
    int rc = acedGetPoint(nullptr, L"\nSpecify base point or [Displacement] <Displacement>: ", base);
    if (rc == RTNONE || rc == RTKWORD) {
        rc = acedGetPoint(nullptr, L"\nSpecify displacement <0,0,0>: ", second);
        if (rc == RTNONE) {
            move = AcGeVector3d();
            return RTNORM;
        }
        if (rc == RTNORM) move = worldVector(asVec3d(second));
        return rc;
    }
    if (rc != RTNORM) return rc;
    rc = acedGetPoint(base, L"\nSpecify second point or <use first point as displacement>: ", second);
    if (rc != RTNORM && rc != RTNONE) return rc;
    move = worldVector(rc == RTNONE ? asVec3d(base) : asPnt3d(second) - asPnt3d(base));
    return RTNORM;
}

int eraseCommand() {
    std::vector<AcDbObjectId> ids;
    const int rc = selectIds(ids);
    if (rc == RTNORM) eraseAll(ids);
    return rc;
}

int moveCommand() {
    std::vector<AcDbObjectId> ids;
    int rc = selectIds(ids);
    if (rc != RTNORM || ids.empty()) return rc;
    AcGeVector3d move;
    if ((rc = askDisplacement(move)) == RTNORM) transformAll(ids, AcGeMatrix3d::translation(move));
    return rc;
}

// COPY: copies at each second point until Enter or Exit (mOde Single: one
// copy); Undo takes the last copies back.
int copyCommand() {
    std::vector<AcDbObjectId> ids;
    int rc = selectIds(ids);
    if (rc != RTNORM || ids.empty()) return rc;
    resbuf mode{};
    bool single = acedGetVar(L"COPYMODE", &mode) == RTNORM && mode.resval.rint == 1;
    printText(single ? L"\nCurrent settings:  Copy mode = Single" : L"\nCurrent settings:  Copy mode = Multiple");
    ads_point base, second;
    for (;;) {
        acedInitGet(0, L"Displacement mOde");
        rc = acedGetPoint(nullptr, L"\nSpecify base point or [Displacement/mOde] <Displacement>: ", base);
        if (rc != RTKWORD || keywordTyped() != L"mOde") break;
        acedInitGet(0, L"Single Multiple");
        ACHAR option[16];
        rc = acedGetKword(single ? L"\nEnter a copy mode option [Single/Multiple] <Single>: "
                                 : L"\nEnter a copy mode option [Single/Multiple] <Multiple>: ",
                          option, 16);
        if (rc == RTNORM) {
            single = std::wstring_view(option) == L"Single";
            mode.restype = RTSHORT;
            mode.resval.rint = single ? 1 : 0;
            acedSetVar(L"COPYMODE", &mode);
        } else if (rc != RTNONE) {
            return rc;
        }
    }
    if (rc == RTNONE || rc == RTKWORD) {
        rc = acedGetPoint(nullptr, L"\nSpecify displacement <0,0,0>: ", second);
        if (rc == RTNORM) copyAll(ids, AcGeMatrix3d::translation(worldVector(asVec3d(second))));
        return rc == RTNONE ? RTNORM : rc;
    }
    if (rc != RTNORM) return rc;
    std::vector<std::vector<AcDbObjectId>> copies;
    for (;;) {
        const bool first = copies.empty();
        acedInitGet(0, first ? nullptr : L"Exit Undo");
        rc = acedGetPoint(base,
                          first ? L"\nSpecify second point or <use first point as displacement>: "
                                : L"\nSpecify second point or [Exit/Undo] <Exit>: ",
                          second);
        if (rc == RTNONE && first) {
            copyAll(ids, AcGeMatrix3d::translation(worldVector(asVec3d(base))));
            return RTNORM;
        }
        if (rc == RTKWORD && keywordTyped() == L"Undo") {
            eraseAll(copies.back());
            copies.pop_back();
            continue;
        }
        if (rc != RTNORM) return rc == RTCAN || rc == RTERROR ? rc : RTNORM;
        copies.push_back(copyAll(ids, AcGeMatrix3d::translation(worldVector(asPnt3d(second) - asPnt3d(base)))));
        if (single) return RTNORM;
    }
}

namespace {
// ROTATE and SCALE: a base point, then an amount typed, or Copy (the change
// is made to a copy), or Reference (a reference amount and the new one).
struct BaseTransform {
    int flags;  // of the amount prompts
    const wchar_t* amountPrompt;
    const wchar_t* copyMessage;
    const wchar_t* referencePrompt;
    const wchar_t* newPrompt;
    double none;  // what Enter gives
    int (*ask)(const ads_point base, const ACHAR* prompt, ads_real* result);
    double (*fromReference)(double reference, double target);
    AcGeMatrix3d (*about)(const AcGePoint3d& base, double amount);
};

const BaseTransform kRotate = {
    0, L"\nSpecify rotation angle or [Copy/Reference] <0>: ", L"\nRotating a copy of the selected objects.",
    L"\nSpecify the reference angle <0>: ", L"\nSpecify the new angle <0>: ", 0.0, acedGetAngle,
    [](double reference, double target) { return target - reference; }, rotationAbout,
};

const BaseTransform kScale = {
    RSG_NOZERO | RSG_NONEG, L"\nSpecify scale factor or [Copy/Reference] <1.0000>: ",
    L"\nScaling a copy of the selected objects.", L"\nSpecify reference length <1.0000>: ",
    L"\nSpecify new length <1.0000>: ", 1.0, acedGetDist,
    [](double reference, double target) { return target / reference; }, scalingAbout,
};

int transformAboutBase(const BaseTransform& kind) {
    std::vector<AcDbObjectId> ids;
    int rc = selectIds(ids);
    if (rc != RTNORM || ids.empty()) return rc;
    AcGePoint3d base;
    if ((rc = askBasePoint(base)) != RTNORM) return rc == RTNONE ? RTNORM : rc;
    ads_point from = {base.x, base.y, base.z};
    bool copy = false;
    double amount = kind.none;
    for (;;) {
        acedInitGet(kind.flags, L"Copy Reference");
        rc = kind.ask(from, kind.amountPrompt, &amount);
        if (rc != RTKWORD) break;
        if (keywordTyped() == L"Copy") {
            copy = true;
            printText(kind.copyMessage);
            continue;
        }
        double reference = kind.none, target = kind.none;
        acedInitGet(kind.flags, nullptr);
        rc = kind.ask(nullptr, kind.referencePrompt, &reference);
        if (rc != RTNORM && rc != RTNONE) return rc;
        acedInitGet(kind.flags, nullptr);
        rc = kind.ask(from, kind.newPrompt, &target);
        amount = kind.fromReference(reference, target);
        break;
    }
    if (rc != RTNORM && rc != RTNONE) return rc;
    const AcGeMatrix3d xform = kind.about(base, amount);
    if (copy) copyAll(ids, xform);
    else transformAll(ids, xform);
    return RTNORM;
}
}  // namespace

int rotateCommand() {
    resbuf direction{}, zero{};
    acedGetVar(L"ANGDIR", &direction);
    acedGetVar(L"ANGBASE", &zero);
    wchar_t settings[128];
    std::swprintf(settings, 128, L"\nCurrent positive angle in UCS:  ANGDIR=%ls  ANGBASE=%g",
                  direction.resval.rint ? L"clockwise" : L"counterclockwise", zero.resval.rreal * 180.0 / kPi);
    printText(settings);
    return transformAboutBase(kRotate);
}

int scaleCommand() { return transformAboutBase(kScale); }

// EXPLODE: each object that can be exploded exactly is replaced by its
// pieces (see DxfCopier::explode): polylines by lines and arcs, block
// references by copies of what their blocks hold, whole or not at all.
int explodeCommand() {
    std::vector<AcDbObjectId> ids;
    int rc = selectIds(ids);
    if (rc != RTNORM) return rc;
    AcDbDatabase* db = editorDatabase();
    if (!db) return RTNORM;
    DxfCopier copier(db);
    EditsLeft left(L"exploded");
    for (const AcDbObjectId& id : ids) {
        // What the pieces replace is erased: one that cannot be (on a
        // locked layer) is left before a piece is made.
        if (AcDbEntityPointer entity(id, AcDb::kForWrite); entity.openStatus() != Acad::eOk) {
            left.add(entity.openStatus(), id);
            continue;
        }
        std::vector<AcDbObjectId> made;
        AcDbObjectId stoppedBy;
        const Acad::ErrorStatus es = copier.explode(id, db->currentSpaceId(), made, stoppedBy);
        if (es != Acad::eOk) {
            left.add(es, id, stoppedBy);
            continue;
        }
        AcDbEntityPointer entity(id, AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk) entity->erase();
    }
    printText(left.text());
    return RTNORM;
}

}  // namespace cadhost
