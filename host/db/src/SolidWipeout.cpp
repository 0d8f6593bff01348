/*
 * Implements two flat, filled entities. The solid keeps four corners in the object coordinate
 * system (OCS) of mNormal, and converts them to world coordinates when it reports points, extents
 * or grips, and when it draws. A matrix edit re-expresses the corners in the OCS of the edited
 * normal and adjusts the thickness. The wipeout keeps its frame in world coordinates as a closed
 * loop whose last vertex repeats the first, and its grip, draw and filing methods all count on
 * that closing vertex. Each entity files its fields after the base entity fields and reads them
 * back in the same order.
 */
#include <array>

#include "AcDbFiler.h"
#include "AcDbSolid.h"
#include "AcDbWipeout.h"
#include "AcGeMatrix3d.h"
#include "AcGiWorldDraw.h"
#include "GeOcs.h"

CADHOST_RX_DEFINE_CREATABLE(AcDbSolid, AcDbEntity, nullptr, nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDbWipeout, AcDbEntity, L"WIPEOUT", nullptr)

namespace {
// Resets extents first, so whatever the caller passed in never widens the result.
template <typename Points>
void addAll(AcDbExtents& extents, const Points& points) {
    extents = AcDbExtents();
    for (const AcGePoint3d& p : points) extents.addPoint(p);
}

AcGeVector3d transformedNormal(const AcGeMatrix3d& xform, const AcGeVector3d& normal) {
    AcGeVector3d n = xform * normal;
    // A transform that collapses the normal to zero length keeps the old normal rather than
    // storing a zero direction.
    return n.isZeroLength() ? normal : n.normal();
}
}  // namespace

// --- solid ---

AcDbSolid::AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
    : mPoints{p0, p1, p2, p3} {}

// The three-corner form repeats the third point as the fourth, which gives a triangle.
AcDbSolid::AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2) : mPoints{p0, p1, p2, p2} {}

Acad::ErrorStatus AcDbSolid::getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const {
    // Valid indices are 0 to 3; index is unsigned, so there is no negative case to test.
    if (index > 3) return Acad::eInvalidIndex;
    // Stored corners are in OCS, so they are converted to world with the current normal.
    point = cadhost::Ocs(mNormal).toWorld(mPoints[index]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::setPointAt(Adesk::UInt16 index, const AcGePoint3d& point) {
    // Converts the world point to OCS with the current normal, then relies on setOcsPointAt for
    // the index and write checks.
    return setOcsPointAt(index, cadhost::Ocs(mNormal).toOcs(point));
}

Acad::ErrorStatus AcDbSolid::ocsPointAt(Adesk::UInt16 index, AcGePoint3d& point) const {
    if (index > 3) return Acad::eInvalidIndex;
    point = mPoints[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::setOcsPointAt(Adesk::UInt16 index, const AcGePoint3d& point) {
    if (index > 3) return Acad::eInvalidIndex;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mPoints[index] = point;
    return Acad::eOk;
}

std::array<AcGePoint3d, 4> AcDbSolid::worldPoints() const {
    const cadhost::Ocs ocs(mNormal);
    return {ocs.toWorld(mPoints[0]), ocs.toWorld(mPoints[1]), ocs.toWorld(mPoints[2]), ocs.toWorld(mPoints[3])};
}

Acad::ErrorStatus AcDbSolid::setThickness(double thickness) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mThickness = thickness;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::setNormal(const AcGeVector3d& normal) {
    // A zero vector is refused before the write check. The normal is stored normalised, so (0,0,5)
    // becomes (0,0,1); the stored OCS corners stay as they are, so their world positions move onto
    // the new plane.
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mNormal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::getGeomExtents(AcDbExtents& extents) const {
    addAll(extents, worldPoints());
    return Acad::eOk;
}

// The corners go to the plane the edit gives the solid, and its thickness
// stands along that plane's normal: as a trace kept as read is edited.
Acad::ErrorStatus AcDbSolid::subTransformBy(const AcGeMatrix3d& xform) {
    const cadhost::Ocs from(mNormal);
    // If the edited normal comes back zero, the call fails with eCannotScaleNonUniformly before
    // any field changes.
    const AcGeVector3d normal = cadhost::editedNormal(xform, from);
    if (normal.isZeroLength()) return Acad::eCannotScaleNonUniformly;
    const cadhost::Ocs ocs(normal);
    double thickness = mThickness;
    // The thickness is worked on a copy and every check comes before assertWriteEnabled, so a
    // failure leaves the entity as it was.
    if (!cadhost::editedThickness(xform, from.normal(), ocs.normal(), thickness)) return Acad::eCannotScaleNonUniformly;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // World corners are taken with the old normal before mNormal changes; each is then transformed
    // and expressed in the new OCS.
    const std::array<AcGePoint3d, 4> world = worldPoints();
    for (std::size_t i = 0; i < 4; ++i) mPoints[i] = ocs.toOcs(xform * world[i]);
    mThickness = thickness;
    mNormal = ocs.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    for (const AcGePoint3d& p : worldPoints()) gripPoints.append(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // The offset arrives in world coordinates and is converted to OCS, so it can be added to the
    // stored corners; indices outside 0 to 3 are ignored.
    const AcGeVector3d ocsOffset = cadhost::Ocs(mNormal).toOcs(offset);
    for (int i : indices)
        if (i >= 0 && i < 4) mPoints[i] += ocsOffset;
    return Acad::eOk;
}

Adesk::Boolean AcDbSolid::worldDraw(AcGiWorldDraw* mode) {
    const std::array<AcGePoint3d, 4> corners = worldPoints();
    // The outline visits corners 0,1,3,2. For example, corners 0=(0,0), 1=(1,0), 2=(0,1) and
    // 3=(1,1) are drawn as (0,0),(1,0),(1,1),(0,1), a square whose edges do not cross.
    const AcGePoint3d outline[4] = {corners[0], corners[1], corners[3], corners[2]};
    mode->subEntityTraits().setFillType(kAcGiFillAlways);
    mode->geometry().polygon(4, outline);
    return true;
}

Acad::ErrorStatus AcDbSolid::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    // Four corners, then the normal, then the thickness; dwgInFields reads them in exactly this
    // order.
    for (const AcGePoint3d& p : mPoints) f->writePoint3d(p);
    f->writeVector3d(mNormal);
    f->writeDouble(mThickness);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbSolid::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    for (AcGePoint3d& p : mPoints) f->readPoint3d(&p);
    f->readVector3d(&mNormal);
    f->readDouble(&mThickness);
    return f->filerStatus();
}

// --- wipeout ---

Acad::ErrorStatus AcDbWipeout::setFrom(const AcGePoint3dArray& points, const AcGeVector3d& normal) {
    // Drops consecutive duplicates, so A,A,B,C,A becomes A,B,C,A; the next line then drops the
    // trailing A because it equals the first point, which leaves A,B,C.
    std::vector<AcGePoint3d> frame;
    for (const AcGePoint3d& p : points)
        if (frame.empty() || !frame.back().isEqualTo(p)) frame.push_back(p);
    if (frame.size() > 1 && frame.back().isEqualTo(frame.front())) frame.pop_back();
    // At least three distinct corners must remain after that cleanup. These checks come before the
    // write check, so bad input changes nothing.
    if (frame.size() < 3 || normal.isZeroLength()) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // Closes the loop by repeating the first point, so mVertices holds one more point than there
    // are corners, e.g. 4 for a triangle.
    frame.push_back(frame.front());
    mVertices = std::move(frame);
    mNormal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbWipeout::getVertices(AcGePoint3dArray& vertices) const {
    vertices.removeAll();
    for (const AcGePoint3d& p : mVertices) vertices.append(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbWipeout::setFrameVisible(bool visible) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mFrameVisible = visible;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbWipeout::getGeomExtents(AcDbExtents& extents) const {
    // A wipeout that was never set has no vertices, and reports eInvalidExtents rather than an
    // empty box.
    if (mVertices.empty()) return Acad::eInvalidExtents;
    addAll(extents, mVertices);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbWipeout::subTransformBy(const AcGeMatrix3d& xform) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // Vertices are in world coordinates, so each takes the matrix directly; the closing copy is
    // transformed the same way and stays equal to the first.
    for (AcGePoint3d& p : mVertices) p.transformBy(xform);
    mNormal = transformedNormal(xform, mNormal);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbWipeout::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    // Leaves out the closing vertex, so grip i is mVertices[i].
    for (std::size_t i = 0; i + 1 < mVertices.size(); ++i) gripPoints.append(mVertices[i]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbWipeout::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // corners is -1 for an empty wipeout, so every index is skipped.
    const int corners = static_cast<int>(mVertices.size()) - 1;
    for (int i : indices) {
        if (i < 0 || i >= corners) continue;
        mVertices[static_cast<std::size_t>(i)] += offset;
        // Moving corner 0 also moves the closing copy, so the loop stays closed.
        if (i == 0) mVertices.back() = mVertices.front();
    }
    return Acad::eOk;
}

Adesk::Boolean AcDbWipeout::worldDraw(AcGiWorldDraw* mode) {
    if (mVertices.empty()) return true;
    mode->subEntityTraits().setFillType(kAcGiFillAlways);
    // The fill takes the corners without the closing copy, while the frame polyline takes all of
    // them so that it draws the closing edge.
    mode->geometry().polygon(static_cast<Adesk::UInt32>(mVertices.size() - 1), mVertices.data());
    if (mFrameVisible) mode->geometry().polyline(static_cast<Adesk::UInt32>(mVertices.size()), mVertices.data(), &mNormal);
    return true;
}

Acad::ErrorStatus AcDbWipeout::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writeVector3d(mNormal);
    f->writeBool(mFrameVisible);
    // The count comes before the points, so dwgInFields knows how many to read.
    f->writeUInt32(static_cast<Adesk::UInt32>(mVertices.size()));
    for (const AcGePoint3d& p : mVertices) f->writePoint3d(p);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbWipeout::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readVector3d(&mNormal);
    f->readBool(&mFrameVisible);
    Adesk::UInt32 n = 0;
    f->readUInt32(&n);
    mVertices.clear();
    // Reading stops at the first filer error, so a short stream leaves fewer vertices, and the
    // error status is returned.
    for (Adesk::UInt32 i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d p;
        f->readPoint3d(&p);
        mVertices.push_back(p);
    }
    return f->filerStatus();
}
