/*
 * An old-style 2D polyline keeps each vertex as a separate AcDb2dVertex object in a VertexList it
 * owns. Vertex x and y are plane coordinates, which are mapped to world through the polyline's
 * normal and elevation. buildPath reads the vertices through the list and skips spline control
 * vertices. assignPath writes positions back in place or appends new vertices. Cloning, erasing,
 * database defaults and filing are all passed on to the list so the vertices follow their owner.
 * Each AcDb2dVertex carries a position, bulge, widths, a tangent and a type, all set through
 * setField.
 */
#include <cmath>
#include "AcDb2dPolyline.h"

#include "AcDbFiler.h"
#include "AcGeMatrix3d.h"
#include "CurvePath.h"
#include "GeOcs.h"
#include "VertexList.h"

#include <memory>

using cadhost::curves::Path;
using cadhost::curves::Segment;
using cadhost::curves::VertexList;

CADHOST_RX_DEFINE(AcDbVertex, AcDbEntity)
CADHOST_RX_DEFINE_CREATABLE(AcDb2dVertex, AcDbVertex, L"VERTEX", nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDb2dPolyline, AcDbCurve, L"POLYLINE", nullptr)

namespace {

// Spline control vertices frame a fitted curve without lying on it. Every other vertex type counts
// as a point of the polyline.
bool onCurve(const AcDbVertex& vertex) {
    return static_cast<const AcDb2dVertex&>(vertex).vertexType() != AcDb::k2dSplineCtlVertex;
}

}  // namespace

// --- AcDb2dVertex ---

AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth,
                           double tangent)
    : mPosition(position), mBulge(bulge), mStartWidth(startWidth), mEndWidth(endWidth), mTangent(tangent) {}

Acad::ErrorStatus AcDb2dVertex::setVertexType(AcDb::Vertex2dType type) { return setField(mType, type); }
Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& position) { return setField(mPosition, position); }
Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge) { return setField(mBulge, bulge); }
Acad::ErrorStatus AcDb2dVertex::setTangent(double tangent) { return setField(mTangent, tangent); }

Acad::ErrorStatus AcDb2dVertex::setStartWidth(double width) {
    // Negative widths are refused; zero is allowed.
    return width < 0.0 ? Acad::eInvalidInput : setField(mStartWidth, width);
}

Acad::ErrorStatus AcDb2dVertex::setEndWidth(double width) {
    return width < 0.0 ? Acad::eInvalidInput : setField(mEndWidth, width);
}

Acad::ErrorStatus AcDb2dVertex::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbVertex::dwgOutFields(filer);
    filer->writePoint3d(mPosition);
    filer->writeDouble(mBulge);
    filer->writeDouble(mStartWidth);
    filer->writeDouble(mEndWidth);
    filer->writeDouble(mTangent);
    // The type is filed as an Int16 after the four doubles, and dwgInFields reads it back in that
    // place.
    filer->writeInt16(static_cast<Adesk::Int16>(mType));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dVertex::dwgInFields(AcDbDwgFiler* filer) {
    AcDbVertex::dwgInFields(filer);
    filer->readPoint3d(&mPosition);
    filer->readDouble(&mBulge);
    filer->readDouble(&mStartWidth);
    filer->readDouble(&mEndWidth);
    filer->readDouble(&mTangent);
    Adesk::Int16 type = 0;
    filer->readInt16(&type);
    mType = static_cast<AcDb::Vertex2dType>(type);
    return filer->filerStatus();
}

// --- AcDb2dPolyline ---

AcDb2dPolyline::AcDb2dPolyline() : mVertices(std::make_unique<VertexList>()) {}

AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation,
                               Adesk::Boolean closed, double defStartWidth, double defEndWidth,
                               const AcGeDoubleArray* bulges)
    : mVertices(std::make_unique<VertexList>()), mType(type), mClosed(closed), mDefaultStartWidth(defStartWidth),
      mDefaultEndWidth(defEndWidth), mElevation(elevation) {
    for (int i = 0; i < vertices.length(); ++i) {
        // A missing or short bulge array leaves the rest straight. For example, 4 points with 2
        // bulges make the last two vertices' bulges 0.
        const double bulge = bulges && i < bulges->length() ? (*bulges)[i] : 0.0;
        mVertices->append(*this, new AcDb2dVertex(vertices[i], bulge, defStartWidth, defEndWidth), nullptr);
    }
}

AcDb2dPolyline::~AcDb2dPolyline() = default;

Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type) { return setGeometry(mType, type); }
Acad::ErrorStatus AcDb2dPolyline::makeClosed() { return setGeometry(mClosed, true); }
Acad::ErrorStatus AcDb2dPolyline::makeOpen() { return setGeometry(mClosed, false); }
Acad::ErrorStatus AcDb2dPolyline::setDefaultStartWidth(double width) { return setGeometry(mDefaultStartWidth, width); }
Acad::ErrorStatus AcDb2dPolyline::setDefaultEndWidth(double width) { return setGeometry(mDefaultEndWidth, width); }
Acad::ErrorStatus AcDb2dPolyline::setElevation(double elevation) { return setGeometry(mElevation, elevation); }
Acad::ErrorStatus AcDb2dPolyline::setThickness(double thickness) { return setGeometry(mThickness, thickness); }

Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    return setGeometry(mNormal, normal.normal());
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex) {
    AcDbObjectId id;
    // For callers that do not need the new vertex's id, which is dropped.
    return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex) {
    return mVertices->append(*this, vertex, &id);
}

AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const { return mVertices->iterator(); }

Acad::ErrorStatus AcDb2dPolyline::openVertex(AcDb2dVertex*& vertex, AcDbObjectId id, AcDb::OpenMode mode,
                                             bool openErased) const {
    // The vertex is null on every failure path.
    vertex = nullptr;
    AcDbObject* opened = nullptr;
    if (const Acad::ErrorStatus es = VertexList::open(*this, id, mode, openErased, opened); es != Acad::eOk) return es;
    vertex = AcDb2dVertex::cast(opened);
    if (vertex) return Acad::eOk;
    // An opened object that is not a 2D vertex is closed before reporting, so it is not left open.
    opened->close();
    return Acad::eNotThatKindOfClass;
}

AcGePoint3d AcDb2dPolyline::vertexPosition(const AcDb2dVertex& vertex) const {
    const AcGePoint3d p = vertex.position();
    // Only the vertex's x and y are used; the polyline's elevation replaces its z.
    return AcGeMatrix3d::planeToWorld(mNormal) * AcGePoint3d(p.x, p.y, mElevation);
}

Path AcDb2dPolyline::buildPath() const {
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(mNormal);
    std::vector<AcGePoint3d> points;
    std::vector<double> bulges;
    const bool ok = mVertices->read([&](const AcDbVertex& vertex) {
        if (!onCurve(vertex)) return;
        const auto& v = static_cast<const AcDb2dVertex&>(vertex);
        points.push_back(toWorld * AcGePoint3d(v.position().x, v.position().y, mElevation));
        bulges.push_back(v.bulge());
    });
    // If the vertex list cannot be read, an empty Path is returned.
    if (!ok) return Path();
    return Path::polyline(points.data(), bulges.data(), points.size(), mClosed, mNormal);
}

bool AcDb2dPolyline::assignPath(const Path& path) {
    if (path.paramKind() != Path::ParamKind::kVertexIndex || !assertWriteEnabled()) return false;
    const AcGeVector3d normal = path.normal();
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
    std::vector<AcGePoint3d> points;
    std::vector<double> bulges;
    for (const Segment& seg : path.segments()) {
        points.push_back(toPlane * seg.start);
        bulges.push_back(seg.bulge(normal));
    }
    if (!path.isClosed()) {
        points.push_back(toPlane * path.endPoint());
        bulges.push_back(0.0);
    }
    std::size_t existing = 0;
    // Only on-curve vertices are counted, matching how buildPath turned them into points.
    mVertices->read([&](const AcDbVertex& vertex) { existing += onCurve(vertex) ? 1 : 0; });
    // With the same count, the vertices are updated in place. With none, new ones are appended at
    // z 0 with the default widths. Any other count is refused.
    if (existing == points.size()) {
        std::size_t i = 0;
        // Positions keep their own height; the polyline's elevation is the one that counts.
        // An open polyline's last bulge shapes no segment: it stays as the file gave it.
        const std::size_t shaped = path.isClosed() ? points.size() : points.size() - 1;
        // A refused write returns false before the normal, elevation and closed flag are touched.
        if (!mVertices->write([&](AcDbVertex& vertex) {
                if (!onCurve(vertex)) return;
                auto& v = static_cast<AcDb2dVertex&>(vertex);
                v.setPosition(AcGePoint3d(points[i].x, points[i].y, v.position().z));
                if (i < shaped) v.setBulge(bulges[i]);
                ++i;
            }))
            return false;
    } else if (existing == 0) {
        for (std::size_t i = 0; i < points.size(); ++i)
            mVertices->append(*this,
                              new AcDb2dVertex(AcGePoint3d(points[i].x, points[i].y, 0.0), bulges[i],
                                               mDefaultStartWidth, mDefaultEndWidth),
                              nullptr);
    } else {
        return false;
    }
    mNormal = normal;
    // The elevation comes from the first point's z in the new plane; an empty path keeps the old
    // value.
    mElevation = points.empty() ? mElevation : points.front().z;
    mClosed = path.isClosed();
    invalidatePath();
    return true;
}

bool AcDb2dPolyline::hasWidth() const {
    // The default widths are checked first. The vertices are read only when both defaults are
    // zero.
    bool found = mDefaultStartWidth != 0.0 || mDefaultEndWidth != 0.0;
    if (!found)
        mVertices->read([&found](const AcDbVertex& vertex) {
            const auto* v = AcDb2dVertex::cast(&vertex);
            found = found || (v && (v->startWidth() != 0.0 || v->endWidth() != 0.0));
        });
    return found;
}

// Widths scale as they are drawn, across the polyline in its plane (see
// editedWidthScale); an uneven scale would draw them as no polyline can
// (see AcDbPolyline::subTransformBy).
Acad::ErrorStatus AcDb2dPolyline::subTransformBy(const AcGeMatrix3d& xform) {
    const cadhost::Ocs plane(mNormal);
    if (!cadhost::scalesEvenly(xform, plane) && hasWidth()) return Acad::eCannotScaleNonUniformly;
    const double scale = cadhost::editedWidthScale(xform, plane);
    // Widths are scaled only after the base class has transformed the geometry successfully.
    const Acad::ErrorStatus es = AcDbCurve::subTransformBy(xform);
    if (es != Acad::eOk) return es;
    if (std::abs(scale - 1.0) <= 1e-12) return Acad::eOk;  // a turn, but for the last bit
    // The defaults are scaled too, so vertices appended later match the scaled ones.
    mDefaultStartWidth *= scale;
    mDefaultEndWidth *= scale;
    // Every vertex, those that only frame a fitted curve too: their widths
    // are the user's as much as the others'.
    mVertices->write([scale](AcDbVertex& vertex) {
        if (auto* v = AcDb2dVertex::cast(&vertex)) {
            v->setStartWidth(v->startWidth() * scale);
            v->setEndWidth(v->endWidth() * scale);
        }
    });
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::explode(AcDbVoidPtrArray& entitySet) const {
    // Explodes with the stored normal and thickness.
    return explodeSegments(mNormal, mThickness, entitySet);
}

AcRxObject* AcDb2dPolyline::clone() const {
    // Freed whatever is thrown before it is handed over.
    std::unique_ptr<AcRxObject> made(AcDbCurve::clone());
    auto* copy = AcDb2dPolyline::cast(made.get());
    // A clone that is not a 2D polyline yields nullptr; made frees it when it goes out of scope.
    if (!copy) return nullptr;
    // The copy's list is cleared through forget before copyTo fills it from this polyline's
    // vertices.
    copy->mVertices->forget();
    mVertices->copyTo(*copy->mVertices);
    // Ownership passes to the caller only once the vertices have been copied.
    made.release();
    return copy;
}

void AcDb2dPolyline::subSetDatabaseDefaults(AcDbDatabase* db) {
    AcDbCurve::subSetDatabaseDefaults(db);
    // The list is settled against this owner after the base defaults are applied.
    mVertices->settle(*this);
}

Acad::ErrorStatus AcDb2dPolyline::subErase(Adesk::Boolean erasing) {
    Acad::ErrorStatus es = AcDbCurve::subErase(erasing);
    // The vertices are erased or unerased only when the polyline's own erase succeeded.
    return es == Acad::eOk ? mVertices->eraseAll(erasing) : es;
}

Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbCurve::dwgOutFields(filer);
    // The vertex list is filed ahead of the polyline's own fields, and dwgInFields reads it back
    // in the same position.
    mVertices->fileOut(filer);
    filer->writeInt16(static_cast<Adesk::Int16>(mType));
    filer->writeBool(mClosed);
    filer->writeBool(mPlinegen);
    filer->writeDouble(mDefaultStartWidth);
    filer->writeDouble(mDefaultEndWidth);
    filer->writeDouble(mElevation);
    filer->writeVector3d(mNormal);
    filer->writeDouble(mThickness);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* filer) {
    AcDbCurve::dwgInFields(filer);
    mVertices->fileIn(filer);
    Adesk::Int16 type = 0;
    filer->readInt16(&type);
    mType = static_cast<AcDb::Poly2dType>(type);
    filer->readBool(&mClosed);
    filer->readBool(&mPlinegen);
    filer->readDouble(&mDefaultStartWidth);
    filer->readDouble(&mDefaultEndWidth);
    filer->readDouble(&mElevation);
    filer->readVector3d(&mNormal);
    filer->readDouble(&mThickness);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dPolyline::setLinetypeGenerationOn() {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // Only sets the flag, which dwgOutFields files after mClosed.
    mPlinegen = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setLinetypeGenerationOff() {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mPlinegen = false;
    return Acad::eOk;
}
