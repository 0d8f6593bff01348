/*
 * A custom entity that draws a reference-axis symbol from a stored base point and unit direction.
 * The accessors check the open state, and setDirection and setAngle both normalise the vector, so
 * drawEntity can scale it by fixed lengths. The two fields are filed after the base class's
 * fields, under a version number, in both DWG and DXF, and read back in the same order. Grips and
 * object snaps expose only the base point, so the symbol can be moved there but is turned only
 * through the setters.
 */
#include "wells/RidizIvRefAxis.h"

#include "AcDbFiler.h"
#include "AcGeMatrix3d.h"

#include <cmath>

// Registers the class with the runtime under its DXF name, with a factory that builds a default
// axis: base point at the origin, direction the X axis.
CADHOST_RX_DEFINE_NAMED(CRidizIvRefAxis, CRidizIvEntity, L"CRidizIvRefAxis",
                        []() -> AcRxObject* { return new CRidizIvRefAxis; }, L"RIDIZIVREFAXIS",
                        L"\"VEMKTOOLSETAPP\" \"Vemk well, duct-bank and labelling toolset\" \"Reference axis\"")

namespace {

constexpr const ACHAR* kSubclass = L"CRidizIvRefAxis";
// DXF group codes: 90 carries a 32-bit integer, 10 a point and 11 a second point, used here for
// the direction vector.
constexpr int kVersionGroup = 90;
constexpr int kBasePointGroup = 10;
constexpr int kDirectionGroup = 11;

// The symbol's sizes, in drawing units (never scaled).
constexpr double kArm = 20.0;
// Arrowhead lines start 18 units along an arm and 1 unit to each side, since the arms are unit
// vectors, so each head is 2 long and 2 wide at its base.
constexpr double kArrowBack = 18.0;
// Letters sit 1 unit past each arm's end, 2 units high.
constexpr double kLetterAt = 21.0;
constexpr double kLetterHeight = 2.0;

}  // namespace

CRidizIvRefAxis::CRidizIvRefAxis(const AcGePoint3d& basePoint, const AcGeVector3d& direction)
    : mDirection(direction.normal()), mBasePoint(basePoint) {}

Acad::ErrorStatus CRidizIvRefAxis::basePoint(AcGePoint3d& point) const {
    assertReadEnabled();
    point = mBasePoint;
    return Acad::eOk;
}

Acad::ErrorStatus CRidizIvRefAxis::direction(AcGeVector3d& direction) const {
    assertReadEnabled();
    direction = mDirection;
    return Acad::eOk;
}

Acad::ErrorStatus CRidizIvRefAxis::setBasePoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    mBasePoint = point;
    return Acad::eOk;
}

Acad::ErrorStatus CRidizIvRefAxis::setDirection(const AcGeVector3d& direction) {
    assertWriteEnabled();
    mDirection = direction.normal();
    return Acad::eOk;
}

Acad::ErrorStatus CRidizIvRefAxis::setAngle(double angle) {
    // Example: angle pi/2 gives (0, 1, 0), so the X arm points up the world Y axis; the Z
    // component is always 0.
    return setDirection(AcGeVector3d(std::cos(angle), std::sin(angle), 0.0));
}

Adesk::Boolean CRidizIvRefAxis::drawEntity(const CRidizIvDrawer& drawer) const {
    const AcGePoint3d& p = mBasePoint;
    const AcGeVector3d& d = mDirection;
    const AcGeVector3d n = d.perpVector();
    AcGePoint3dArray arms;
    // One polyline from the X tip through the base point to the Y tip draws both arms as an L.
    arms.append(p + kArm * d);
    arms.append(p);
    arms.append(p + kArm * n);
    drawer.polyline(arms);
    // The arrowheads, each of two lines back from the arm's end.
    for (const auto& [along, across] : {std::pair{d, n}, std::pair{n, d}}) {
        const AcGePoint3d tip = p + kArm * along;
        drawer.line(p + kArrowBack * along + across, tip);
        drawer.line(p + kArrowBack * along - across, tip);
    }
    // Both letters are written along d, so the y keeps the same baseline as the X; the second text
    // call's result is the method's result.
    drawer.text(p + kLetterAt * d, AcGeVector3d::kZAxis, d, kLetterHeight, 1.0, 0.0, L"X");
    return drawer.text(p + kLetterAt * n, AcGeVector3d::kZAxis, d, kLetterHeight, 1.0, 0.0, L"y");
}

Acad::ErrorStatus CRidizIvRefAxis::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The base class's fields go first and dwgInFields reads them in the same order, so the
    // sequence has to change in both together.
    if (Acad::ErrorStatus es = CRidizIvEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kVersion);
    filer->writePoint3d(mBasePoint);
    filer->writeVector3d(mDirection);
    return filer->filerStatus();
}

Acad::ErrorStatus CRidizIvRefAxis::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CRidizIvEntity::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    if (version > kVersion) return Acad::eMakeMeProxy;
    // Read in the order dwgOutFields wrote them; the direction is taken as filed, without
    // normalising.
    filer->readPoint3d(&mBasePoint);
    filer->readVector3d(&mDirection);
    return filer->filerStatus();
}

// Drawings here are kept as DXF only, so the fields go there too (a saved
// drawing keeps the axis like any entity).
Acad::ErrorStatus CRidizIvRefAxis::dxfOutFields(AcDbDxfFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CRidizIvEntity::dxfOutFields(filer); es != Acad::eOk) return es;
    // The subclass marker comes before the version so that dxfInFields can find this class's data
    // with atSubclassData.
    filer->writeItem(AcDb::kDxfSubclass, kSubclass);
    filer->writeUInt32(kVersionGroup, kVersion);
    filer->writePoint3d(kBasePointGroup, mBasePoint);
    filer->writeVector3d(kDirectionGroup, mDirection);
    return filer->filerStatus();
}

Acad::ErrorStatus CRidizIvRefAxis::dxfInFields(AcDbDxfFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CRidizIvEntity::dxfInFields(filer); es != Acad::eOk) return es;
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    resbuf rb{};
    // The version has to be the first item after the marker; anything else is a bad sequence.
    if (filer->readItem(&rb) != Acad::eOk || rb.restype != kVersionGroup) return Acad::eBadDxfSequence;
    if (static_cast<Adesk::UInt32>(rb.resval.rlong) > kVersion) return Acad::eMakeMeProxy;
    // Starting from the current values means a group missing from the file leaves that field as it
    // was.
    AcGePoint3d base = mBasePoint;
    AcGeVector3d direction = mDirection;
    // Reads until readItem stops answering eOk; unknown groups are skipped, and a zero-length
    // direction is ignored rather than normalised.
    while (filer->readItem(&rb) == Acad::eOk) {
        const AcGeVector3d value(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        if (rb.restype == kBasePointGroup) base = AcGePoint3d::kOrigin + value;
        else if (rb.restype == kDirectionGroup && !value.isZeroLength()) direction = value.normal();
    }
    // The fields are assigned only after the whole subclass has been read.
    mBasePoint = base;
    mDirection = direction;
    return Acad::eOk;
}

Acad::ErrorStatus CRidizIvRefAxis::getOsnapPoints(AcDb::OsnapMode osnapMode, int, const AcGePoint3d&,
                                                  const AcGePoint3d&, const AcGeMatrix3d&,
                                                  AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
    assertReadEnabled();
    // Example: mode code 1 adds the base point, code 2 adds nothing.
    if (static_cast<int>(osnapMode) % 2 == 1) snapPoints.append(mBasePoint);
    return Acad::eOk;
}

Acad::ErrorStatus CRidizIvRefAxis::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    assertReadEnabled();
    gripPoints.append(mBasePoint);
    return Acad::eOk;
}

Acad::ErrorStatus CRidizIvRefAxis::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    // A single index moves the base point only; the direction is never touched here.
    if (indices.length() > 1) return transformBy(AcGeMatrix3d::translation(offset));
    mBasePoint += offset;
    return Acad::eOk;
}
