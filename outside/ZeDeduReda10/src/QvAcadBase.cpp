/*
 * Thin helpers over the host's database and editor: appending and erasing entities, removing
 * repeated polyline vertices, reversing a polyline, measuring text, converting points and ids, and
 * the library's application singleton. The polyline helpers read each vertex through one struct,
 * so point, bulge and widths travel together.
 */
#include "QvAcadBase.h"

#include "AcDbEntity.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "AcEdView.h"
#include "ArxDbgUtils.h"
#include "TextMetrics.h"
#include "VIDora.h"

#include <cmath>
#include <vector>

namespace QvAcadBase {

Acad::ErrorStatus AppendEntity(AcDbEntity* entity, AcDbObjectId& id) { return AppendEntity(entity, id, false); }

Acad::ErrorStatus AppendEntity(AcDbEntity* entity, AcDbObjectId& id, bool close) {
    // Set to null first, so a failing append leaves the caller a null id.
    id.setNull();
    const Acad::ErrorStatus es = ArxDbgUtils::addToCurrentSpace(entity);
    if (es != Acad::eOk) return es;
    id = entity->objectId();
    // Closed only after its id is read; once it is closed, the caller must not use the pointer.
    if (close) entity->close();
    return Acad::eOk;
}

Acad::ErrorStatus EraseEntity(AcDbObjectId id) {
    AcDbEntityPointer entity(id, AcDb::kForWrite);
    return entity.openStatus() == Acad::eOk ? entity->erase() : entity.openStatus();
}

namespace {

// One vertex, with the bulge and widths of the segment that starts at it.
struct Vertex {
    AcGePoint2d point;
    double bulge = 0;
    double startWidth = 0;
    double endWidth = 0;
};

Vertex vertexAt(const AcDbPolyline* polyline, unsigned int i) {
    Vertex v;
    polyline->getPointAt(i, v.point);
    polyline->getBulgeAt(i, v.bulge);
    polyline->getWidthsAt(i, v.startWidth, v.endWidth);
    return v;
}

}  // namespace

bool TidyPolyline(AcDbPolyline* polyline, double, double, double, double) {
    if (!polyline || !polyline->isWriteEnabled()) return false;
    // Of two equal vertices the one whose arc counts stays: the first when
    // it alone carries a bulge (a joint whose arc was left on the segment
    // without length), else the second, which starts the next segment.
    constexpr double kArc = 0.0001;
    // The index moves on only past a distinct pair. After a removal, the same position is compared
    // with its new neighbour, so A, A, A end as one vertex.
    for (unsigned int i = 0; i + 1 < polyline->numVerts();) {
        const Vertex here = vertexAt(polyline, i), next = vertexAt(polyline, i + 1);
        if (here.point != next.point) {
            ++i;
            continue;
        }
        // Example: vertex i with bulge 0.5 and vertex i+1 with bulge 0 at one point gives
        // keepFirst, so i+1 goes. With both bulges 0, i goes.
        const bool keepFirst = std::fabs(here.bulge) >= kArc && std::fabs(next.bulge) < kArc;
        polyline->removeVertexAt(keepFirst ? i + 1 : i);
    }
    const unsigned int n = polyline->numVerts();
    // The n > 1 test keeps a single vertex from being compared with itself and removed.
    if (polyline->isClosed() && n > 1 && vertexAt(polyline, 0).point == vertexAt(polyline, n - 1).point)
        polyline->removeVertexAt(n - 1);
    return true;
}

bool ReversePolyline(AcDbPolyline* polyline) {
    if (!polyline || !polyline->isWriteEnabled()) return false;
    const unsigned int n = polyline->numVerts();
    std::vector<Vertex> vertices;
    // Copied first, because the loop below overwrites vertices it still has to read.
    for (unsigned int i = 0; i < n; ++i) vertices.push_back(vertexAt(polyline, i));
    // Reversed, vertex k is the old n-1-k; the segment from it is the old
    // segment ending there (n-2-k), or the closing segment for the last one.
    for (unsigned int k = 0; k < n; ++k) {
        // Closed, three vertices: k = 0 takes old point 2 and old segment 1, k = 1 takes point 1
        // and segment 0, and k = 2 takes point 0 and the closing segment 2.
        const Vertex& segment = vertices[k + 1 < n ? n - 2 - k : n - 1];
        polyline->setPointAt(k, vertices[n - 1 - k].point);
        polyline->setBulgeAt(k, -segment.bulge);
        polyline->setWidthsAt(k, segment.endWidth, segment.startWidth);
    }
    return true;
}

bool MeasureText(const ACHAR* text, double height, double& width, AcDbObjectId textStyle, double widthFactor) {
    if (widthFactor < 0) {
        widthFactor = 1.0;
        if (!textStyle.isNull()) {
            AcDbObjectPointer<AcDbTextStyleTableRecord> style(textStyle, AcDb::kForRead);
            if (style.openStatus() != Acad::eOk) return false;
            widthFactor = style->xScale();
        }
    }
    // Null text measures as empty. Example: a model of 1.5 heights, height 2.5 and factor 0.8 give
    // a width of 3.0.
    width = cadhost::textWidthInHeights(text ? text : L"") * height * widthFactor;
    return true;
}

AcGePoint3d WcsToUcs(const AcGePoint3d& point) { return cadhost::wcsToUcs(point); }
AcGePoint3d UcsToWcs(const AcGePoint3d& point) { return cadhost::ucsToWcs(point); }

Acad::ErrorStatus ObjIdToEname(AcDbObjectId id, ads_name name) { return acdbGetAdsName(name, id); }

Acad::ErrorStatus EnameToObjId(const ads_name name, AcDbObjectId& id) { return acdbGetObjectId(id, name); }

}  // namespace QvAcadBase

QvApplication& QvApplication::Instance() {
    static QvApplication app;
    return app;
}

CString QvApplication::GetInstallDir() const { return QV::GetInstallDir(); }

CString QvApplication::GetVersion() const { return L"1.0"; }
