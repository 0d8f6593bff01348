/*
 * Defines the 3-D polyline entity and its vertex, and registers both so that selection filters and
 * entity lists show them as POLYLINE and VERTEX. A vertex files a position and a type after the
 * base vertex fields. The polyline keeps its vertices in a VertexList, in memory until the
 * polyline has a database and by id after that. buildPath turns the vertices that are not control
 * vertices into a straight-segment path, and assignPath writes such a path back. Cloning, erasing,
 * database defaults and filing each pass through to the list, alongside the polyline's type and
 * closed flag.
 */
#include "AcDb3dPolyline.h"

#include "AcDbFiler.h"
#include "CurvePath.h"
#include "VertexList.h"

#include <memory>

using cadhost::curves::Path;
using cadhost::curves::Segment;
using cadhost::curves::VertexList;

// DXF writes 3-D polylines and their vertices as POLYLINE and VERTEX too; the
// reader tells them from 2-D ones by the polyline's flags, so these two
// classes leave the DXF names to the 2-D classes.
CADHOST_RX_DEFINE_NAMED(AcDb3dPolylineVertex, AcDbVertex, L"AcDb3dPolylineVertex",
                        []() -> AcRxObject* { return new AcDb3dPolylineVertex; }, nullptr, nullptr)
CADHOST_RX_DEFINE_NAMED(AcDb3dPolyline, AcDbCurve, L"AcDb3dPolyline",
                        []() -> AcRxObject* { return new AcDb3dPolyline; }, nullptr, nullptr)

namespace {

// Selection filters and entity lists still show them under the DXF names.
const bool kTypeNamesSet = [] {
    // Runs once while this file's statics are initialised; the flag exists only to make the lambda
    // run.
    cadhost::rxSetTypeName(AcDb3dPolyline::desc(), L"POLYLINE");
    cadhost::rxSetTypeName(AcDb3dPolylineVertex::desc(), L"VERTEX");
    return true;
}();

// Only vertices that are not control vertices shape the curve. The cast relies on every vertex of
// a 3-D polyline being an AcDb3dPolylineVertex.
bool onCurve(const AcDbVertex& vertex) {
    return static_cast<const AcDb3dPolylineVertex&>(vertex).vertexType() != AcDb::k3dControlVertex;
}

}  // namespace

// --- AcDb3dPolylineVertex ---

Acad::ErrorStatus AcDb3dPolylineVertex::setVertexType(AcDb::Vertex3dType type) { return setField(mType, type); }
Acad::ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& position) {
    return setField(mPosition, position);
}

// The position, then the type as a 16-bit integer; dwgInFields must read them back in this order.
Acad::ErrorStatus AcDb3dPolylineVertex::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbVertex::dwgOutFields(filer);
    filer->writePoint3d(mPosition);
    filer->writeInt16(static_cast<Adesk::Int16>(mType));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolylineVertex::dwgInFields(AcDbDwgFiler* filer) {
    AcDbVertex::dwgInFields(filer);
    filer->readPoint3d(&mPosition);
    Adesk::Int16 type = 0;
    filer->readInt16(&type);
    mType = static_cast<AcDb::Vertex3dType>(type);
    return filer->filerStatus();
}

// --- AcDb3dPolyline ---

AcDb3dPolyline::AcDb3dPolyline() : mVertices(std::make_unique<VertexList>()) {}

AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed)
    : mVertices(std::make_unique<VertexList>()), mType(type), mClosed(closed) {
    // A polyline just made has no database, so the list keeps each new vertex in memory until
    // settle moves it in. The status of each append is not checked.
    for (const AcGePoint3d& point : vertices) mVertices->append(*this, new AcDb3dPolylineVertex(point), nullptr);
}

AcDb3dPolyline::~AcDb3dPolyline() = default;

Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type) { return setGeometry(mType, type); }
Acad::ErrorStatus AcDb3dPolyline::makeClosed() { return setGeometry(mClosed, true); }
Acad::ErrorStatus AcDb3dPolyline::makeOpen() { return setGeometry(mClosed, false); }

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex) {
    AcDbObjectId id;
    return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex) {
    // The list takes the vertex. id gets the vertex's object id once it is in the database, and
    // kNull while it waits in memory.
    return mVertices->append(*this, vertex, &id);
}

AcDbObjectIterator* AcDb3dPolyline::vertexIterator() const { return mVertices->iterator(); }

Acad::ErrorStatus AcDb3dPolyline::openVertex(AcDb3dPolylineVertex*& vertex, AcDbObjectId id, AcDb::OpenMode mode,
                                             bool openErased) const {
    vertex = nullptr;
    AcDbObject* opened = nullptr;
    if (const Acad::ErrorStatus es = VertexList::open(*this, id, mode, openErased, opened); es != Acad::eOk) return es;
    vertex = AcDb3dPolylineVertex::cast(opened);
    if (vertex) return Acad::eOk;
    // The object was opened but is not a 3-D vertex, so it is closed here; no failure leaves an
    // object open.
    opened->close();
    return Acad::eNotThatKindOfClass;
}

Path AcDb3dPolyline::buildPath() const {
    std::vector<AcGePoint3d> points;
    // read skips erased vertices. A vertex that cannot be opened empties the whole path, rather
    // than leaving a path with one point missing.
    const bool ok = mVertices->read([&](const AcDbVertex& vertex) {
        if (onCurve(vertex)) points.push_back(static_cast<const AcDb3dPolylineVertex&>(vertex).position());
    });
    if (!ok) return Path();
    return Path::polyline(points.data(), nullptr, points.size(), mClosed, AcGeVector3d::kZAxis);
}

bool AcDb3dPolyline::assignPath(const Path& path) {
    // Only paths parameterised by vertex index fit a polyline, and nothing is touched unless the
    // polyline is open for write.
    if (path.paramKind() != Path::ParamKind::kVertexIndex || !assertWriteEnabled()) return false;
    std::vector<AcGePoint3d> points;
    for (const Segment& seg : path.segments()) {
        // Any arc refuses the whole path before a single vertex changes.
        if (seg.isArc()) return false;
        points.push_back(seg.start);
    }
    // An open path of 3 segments gives 3 start points plus its end point, 4 in all. A closed one
    // of 3 gives 3, because its last segment returns to the first start.
    if (!path.isClosed()) points.push_back(path.endPoint());
    std::size_t existing = 0;
    mVertices->read([&](const AcDbVertex& vertex) { existing += onCurve(vertex) ? 1 : 0; });
    // When the counts match, on-curve vertices are moved in order and control vertices keep their
    // positions. write opens every vertex first, so a failure changes none of them.
    if (existing == points.size()) {
        std::size_t i = 0;
        if (!mVertices->write([&](AcDbVertex& vertex) {
                if (onCurve(vertex)) static_cast<AcDb3dPolylineVertex&>(vertex).setPosition(points[i++]);
            }))
            return false;
    } else if (existing == 0) {
        // When there is no on-curve vertex yet, the points become new vertices. Any other count is
        // refused and the polyline stays as it was.
        for (const AcGePoint3d& point : points) mVertices->append(*this, new AcDb3dPolylineVertex(point), nullptr);
    } else {
        return false;
    }
    // The flag changes only after the vertices did, so a refused path leaves mClosed unchanged as
    // well.
    mClosed = path.isClosed();
    invalidatePath();
    return true;
}

Acad::ErrorStatus AcDb3dPolyline::getOffsetCurves(double, AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDb3dPolyline::explode(AcDbVoidPtrArray& entitySet) const {
    return explodeSegments(AcGeVector3d::kZAxis, 0.0, entitySet);
}

AcRxObject* AcDb3dPolyline::clone() const {
    // Freed whatever is thrown before it is handed over.
    std::unique_ptr<AcRxObject> made(AcDbCurve::clone());
    auto* copy = AcDb3dPolyline::cast(made.get());
    if (!copy) return nullptr;
    // The base clone gives the copy the original's vertex ids. forget drops those ids without
    // touching the vertices, and copyTo puts in-memory clones of each live vertex in their place.
    copy->mVertices->forget();
    mVertices->copyTo(*copy->mVertices);
    made.release();
    return copy;
}

void AcDb3dPolyline::subSetDatabaseDefaults(AcDbDatabase* db) {
    AcDbCurve::subSetDatabaseDefaults(db);
    // Vertices waiting in memory join the database now that the polyline has one.
    mVertices->settle(*this);
}

Acad::ErrorStatus AcDb3dPolyline::subErase(Adesk::Boolean erasing) {
    Acad::ErrorStatus es = AcDbCurve::subErase(erasing);
    // The vertices are erased, or unerased when erasing is false, only once the polyline itself
    // succeeded.
    return es == Acad::eOk ? mVertices->eraseAll(erasing) : es;
}

Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbCurve::dwgOutFields(filer);
    // The vertex ids, then the type, then the closed flag; dwgInFields reads them in the same
    // order.
    mVertices->fileOut(filer);
    filer->writeInt16(static_cast<Adesk::Int16>(mType));
    filer->writeBool(mClosed);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* filer) {
    AcDbCurve::dwgInFields(filer);
    mVertices->fileIn(filer);
    Adesk::Int16 type = 0;
    filer->readInt16(&type);
    mType = static_cast<AcDb::Poly3dType>(type);
    filer->readBool(&mClosed);
    return filer->filerStatus();
}
