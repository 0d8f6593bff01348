// Curves: lines, arcs, circles, light-weight polylines, rays and construction lines.

#include "DxfKeptValues.h"
#include "DxfKinds.h"

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbArc.h"
#include "AcDbCircle.h"
#include "AcDbLine.h"
#include "AcDbPolyline.h"
#include "AcDbRay.h"
#include "AcDbXline.h"

#include <optional>
#include <string>

namespace cadhost {

namespace {

const DxfKind* lineKind() {
    using T = AcDbLine;
    return new DxfKindOf<T>("LINE", {{"AcDbLine",
                                      {dxfThickness<T>(), dxfPoint<T>(10, DXF_ACCESS(startPoint, setStartPoint)),
                                       dxfPoint<T>(11, DXF_ACCESS(endPoint, setEndPoint)), dxfNormal<T>()}}});
}

template <class T>
std::vector<DxfField<T>> circleGroups() {
    return {dxfThickness<T>(), dxfPoint<T>(10, DXF_ACCESS(ocsCenter, setOcsCenter)), dxfReal<T>(40, DXF_ACCESS(radius, setRadius)),
            dxfNormal<T>()};
}

const DxfKind* circleKind() { return new DxfKindOf<AcDbCircle>("CIRCLE", {{"AcDbCircle", circleGroups<AcDbCircle>()}}); }

const DxfKind* arcKind() {
    using T = AcDbArc;
    return new DxfKindOf<T>("ARC", {{"AcDbCircle", circleGroups<T>()},
                                    {"AcDbArc",
                                     {dxfPairStart<T, DXF_GETTER(endAngle)>(50, DXF_ACCESS(startAngle, setStartAngle)),
                                      dxfPairEnd<T, DXF_GETTER(startAngle)>(51, DXF_ACCESS(endAngle, setEndAngle))}}});
}

// Kept for a polyline whose file gave widths at its vertices and no constant width.
constexpr int kWidthsOfTheirOwnKey = -43;

// The vertices are read apart from the other groups, in one pass over the
// record: each (10, 20) starts a vertex, the widths (40, 41) and bulge (42)
// after it belong to it, and the constant width (43) goes to every vertex
// without widths of its own. A constant width beside vertices of other
// widths of their own is kept as the file gave it (see constantWidthOut).
class LightweightPolylineKind : public DxfKindOf<AcDbPolyline> {
public:
    using DxfKindOf::DxfKindOf;

    void read(AcDbObject& object, DxfIn& in) const override {
        const size_t start = in.index();
        DxfKindOf::read(object, in);
        const size_t end = in.index();
        in.seek(start);
        readVertices(static_cast<AcDbPolyline&>(object), in, end);
        in.seek(end);
    }

private:
    struct Vertex {
        AcGePoint2d point;
        double bulge = 0.0;
        double startWidth = -1.0;  // none given
        double endWidth = -1.0;
    };

    static void readVertices(AcDbPolyline& o, DxfIn& in, size_t end) {
        // Kept from polyline to polyline: a drawing holds a great many.
        thread_local std::vector<Vertex> vertices;
        vertices.clear();
        // A negative width is none: a vertex that gives one takes the
        // constant width, which is 0 when it is the one given so.
        thread_local std::vector<size_t> negativeWidths;
        std::vector<size_t>& negative = negativeWidths;  // looked up once, not at each width
        negative.clear();
        const auto width = [&in, &negative](double& into) {
            const double given = in.real();
            if (given < 0.0) negative.push_back(in.index());
            else into = given;
        };
        double constantWidth = 0.0;
        size_t constantAt = 0;
        bool constantGiven = false, widthsGiven = false;
        for (; in.index() < end; in.advance()) {
            const int code = in.code();
            if (code == 10) {
                vertices.push_back({AcGePoint2d(in.real(), 0.0)});
            } else if (code == 43) {
                constantWidth = 0.0;
                constantGiven = true;
                width(constantWidth);
                constantAt = negative.empty() || negative.back() != in.index() ? in.index() : 0;
            } else if (code == 30) {
                in.skip("a vertex of a light-weight polyline has no z: its elevation is 38");
            } else if (code == 91) {
                in.skip("a vertex's identifier is not kept");
            } else if (vertices.empty()) {
                if (code == 20 || code == 40 || code == 41 || code == 42) in.skip("it comes before the first vertex");
            } else if (code == 20) {
                vertices.back().point.y = in.real();
            } else if (code == 40) {
                widthsGiven = true;
                width(vertices.back().startWidth);
            } else if (code == 41) {
                widthsGiven = true;
                width(vertices.back().endWidth);
            } else if (code == 42) {
                vertices.back().bulge = in.real();
            }
        }
        for (const size_t at : negative) {
            in.seek(at);
            in.refuse(dxfValueText(constantWidth));
        }
        o.reset(false, static_cast<unsigned int>(vertices.size()));
        bool otherWidths = false;
        for (const Vertex& v : vertices) {
            const double start = v.startWidth < 0.0 ? constantWidth : v.startWidth;
            const double endWidth = v.endWidth < 0.0 ? constantWidth : v.endWidth;
            otherWidths = otherWidths || start != constantWidth || endWidth != constantWidth;
            o.addVertexAt(o.numVerts(), v.point, v.bulge, start, endWidth);
        }
        if (constantAt && otherWidths) in.load().keptValues().add(43, in.keptValueAt(constantAt));
        // Only where a save would otherwise give the vertices' one width as
        // the constant width: kept for every polyline, it would cost a drawing
        // of many (whose writers give 0 widths at every vertex) its memory.
        if (widthsGiven && !constantGiven && !vertices.empty()) {
            double width = 0.0;
            if (o.getConstantWidth(width) == Acad::eOk && width != 0.0)
                in.load().keptValues().add(kWidthsOfTheirOwnKey, "1");
        }
    }
};

// The constant width (43) to write: as the file gave it beside vertices of
// other widths, while the polyline is unchanged; else the width every vertex
// has, unless 0. Nothing for none, and nothing for a polyline read with
// widths at its vertices and no constant one, whatever was done to it since:
// another reader takes a constant width apart from the vertices', which it
// would then read as 0.
std::optional<double> constantWidthOut(const AcDbPolyline& o, DxfOut& out, std::string* asGiven = nullptr) {
    if (dxfValueAsRead(out, o.objectId(), kWidthsOfTheirOwnKey)) return std::nullopt;
    if (const auto kept = keptDxfValue(out, o.objectId(), 43)) {
        double width = 0.0;
        if (parseDxfDouble(*kept, width)) {
            if (asGiven) *asGiven = *kept;
            return width;
        }
    }
    double width = 0.0;
    if (o.getConstantWidth(width) == Acad::eOk && width != 0.0) return width;
    return std::nullopt;
}

const DxfKind* polylineKind() {
    using T = AcDbPolyline;
    return new LightweightPolylineKind(
        "LWPOLYLINE",
        {{"AcDbPolyline",
          {{90, [](const T& o, DxfOut& out, int c) { out.writer().integer(c, o.numVerts()); }, dxfTakeGroup<T>},
           {70,
            [](const T& o, DxfOut& out, int c) {
                out.writer().integer(c, (o.isClosed() ? 1 : 0) | (o.isLinetypeGenerationOn() ? 128 : 0));
            },
            [](T& o, DxfIn& in) {
                const long long flags = in.integer();
                o.setClosed((flags & 1) != 0);
                if (flags & 128) o.setLinetypeGenerationOn();
            }},
           {43,
            [](const T& o, DxfOut& out, int c) {
                std::string asGiven;
                const std::optional<double> width = constantWidthOut(o, out, &asGiven);
                if (!asGiven.empty()) out.writer().raw(c, asGiven);
                else if (width) out.writer().real(c, *width);
            },
            nullptr},
           {38,
            [](const T& o, DxfOut& out, int c) {
                if (o.elevation() != 0.0) out.writer().real(c, o.elevation());
            },
            [](T& o, DxfIn& in) { o.setElevation(in.real()); }},
           dxfThickness<T>(),
           {10,
            [](const T& o, DxfOut& out, int) {
                DxfTagWriter& w = out.writer();
                // A vertex without widths of its own reads back with the constant width.
                const double constant = constantWidthOut(o, out).value_or(0.0);
                for (unsigned int i = 0; i < o.numVerts(); ++i) {
                    AcGePoint2d p;
                    o.getPointAt(i, p);
                    w.point2d(10, p.x, p.y);
                    double start = 0.0, end = 0.0, bulge = 0.0;
                    o.getWidthsAt(i, start, end);
                    if (start != constant || end != constant) {
                        w.real(40, start);
                        w.real(41, end);
                    }
                    o.getBulgeAt(i, bulge);
                    if (bulge != 0.0) w.real(42, bulge);
                }
            },
            nullptr},
           // Read with the vertices; a vertex's identifier (91) is not kept.
           {40, nullptr, nullptr},
           {41, nullptr, nullptr},
           {42, nullptr, nullptr},
           {91, nullptr, nullptr},
           dxfNormal<T>()}}});
}

template <class T>
std::vector<DxfField<T>> unboundedGroups() {
    return {dxfPoint<T>(10, DXF_ACCESS(basePoint, setBasePoint)), dxfVector<T>(11, DXF_ACCESS(unitDir, setUnitDir))};
}

// A heavy polyline's flags are written as read while it is unchanged: bits
// the host has no use for (spline-fit vertices added) are the file's.
void writePolyline2dFlags(const AcDb2dPolyline& o, DxfOut& out, int code) {
    const AcDb::Poly2dType type = o.polyType();
    out.writer().integer(code, (o.isClosed() ? 1 : 0) | (type == AcDb::k2dFitCurvePoly ? 2 : 0) |
                                   (type == AcDb::k2dQuadSplinePoly || type == AcDb::k2dCubicSplinePoly ? 4 : 0) |
                                   (o.isLinetypeGenerationOn() ? 128 : 0));
}

void readPolyline2dFlags(AcDb2dPolyline& o, DxfIn& in) {
    const long long flags = in.integer();
    if (flags & 1) o.makeClosed();
    if (flags & 128) o.setLinetypeGenerationOn();
    // The kind of spline is group 75's; a curve fit is only this flag.
    if ((flags & 4) && o.polyType() == AcDb::k2dSimplePoly) o.setPolyType(AcDb::k2dCubicSplinePoly);
    else if (flags & 2) o.setPolyType(AcDb::k2dFitCurvePoly);
}

void writePolyline3dFlags(const AcDb3dPolyline& o, DxfOut& out, int code) {
    out.writer().integer(code, 8 | (o.isClosed() ? 1 : 0) | (o.polyType() != AcDb::k3dSimplePoly ? 4 : 0));
}

void readPolyline3dFlags(AcDb3dPolyline& o, DxfIn& in) {
    if (in.integer() & 1) o.makeClosed();
}

// Heavy polylines: the POLYLINE record, its VERTEX records and a SEQEND.
const DxfKind* polyline2dKind() {
    using T = AcDb2dPolyline;
    return new DxfOwnerKindOf<T, AcDb2dVertex>(
        "POLYLINE",
        {{"AcDb2dPolyline",
          {{66, [](const T&, DxfOut& out, int c) { out.writer().integer(c, 1); }, dxfTakeGroup<T>},
           {10, [](const T& o, DxfOut& out, int) { out.writer().point(10, 0.0, 0.0, o.elevation()); },
            [](T& o, DxfIn& in) { o.setElevation(in.point().z); }},
           dxfThickness<T>(),
           dxfKeptGroup<T, writePolyline2dFlags, readPolyline2dFlags>(70),
           {40, [](const T& o, DxfOut& out, int c) { if (o.defaultStartWidth() != 0.0) out.writer().real(c, o.defaultStartWidth()); },
            [](T& o, DxfIn& in) { o.setDefaultStartWidth(in.real()); }},
           {41, [](const T& o, DxfOut& out, int c) { if (o.defaultEndWidth() != 0.0) out.writer().real(c, o.defaultEndWidth()); },
            [](T& o, DxfIn& in) { o.setDefaultEndWidth(in.real()); }},
           {75,
            [](const T& o, DxfOut& out, int c) {
                if (o.polyType() == AcDb::k2dQuadSplinePoly || o.polyType() == AcDb::k2dCubicSplinePoly)
                    out.writer().integer(c, o.polyType() == AcDb::k2dQuadSplinePoly ? 5 : 6);
            },
            [](T& o, DxfIn& in) {
                const long long type = in.integer();
                if (type == 5) o.setPolyType(AcDb::k2dQuadSplinePoly);
                else if (type == 6) o.setPolyType(AcDb::k2dCubicSplinePoly);
            }},
           dxfNormal<T>()}}},
        &T::vertexIterator, true);
}

const DxfKind* polyline3dKind() {
    using T = AcDb3dPolyline;
    return new DxfOwnerKindOf<T, AcDb3dPolylineVertex>(
        "POLYLINE",
        {{"AcDb3dPolyline",
          {{66, [](const T&, DxfOut& out, int c) { out.writer().integer(c, 1); }, dxfTakeGroup<T>},
           // A point without meaning: 0, 0, 0 in every file.
           {10, [](const T&, DxfOut& out, int) { out.writer().point(10, 0.0, 0.0, 0.0); },
            [](T&, DxfIn& in) { in.point(); }},
           dxfKeptGroup<T, writePolyline3dFlags, readPolyline3dFlags>(70),
           {75, [](const T& o, DxfOut& out, int c) { if (o.polyType() != AcDb::k3dSimplePoly) out.writer().integer(c, o.polyType() == AcDb::k3dQuadSplinePoly ? 5 : 6); },
            [](T& o, DxfIn& in) {
                const long long type = in.integer();
                o.setPolyType(type == 5 ? AcDb::k3dQuadSplinePoly : type == 6 ? AcDb::k3dCubicSplinePoly : AcDb::k3dSimplePoly);
            }}}}},
        &T::vertexIterator, true);
}

const DxfKind* vertex2dKind() {
    using T = AcDb2dVertex;
    return new DxfKindOf<T>(
        "VERTEX",
        {{"AcDbVertex", {}},
         {"AcDb2dVertex",
          {dxfPoint<T>(10, DXF_ACCESS(position, setPosition)),
           {40, [](const T& o, DxfOut& out, int c) { if (o.startWidth() != 0.0) out.writer().real(c, o.startWidth()); },
            [](T& o, DxfIn& in) {
                if (o.setStartWidth(in.real()) != Acad::eOk) dxfRefused<DXF_GETTER(startWidth)>(o, in);
            }},
           {41, [](const T& o, DxfOut& out, int c) { if (o.endWidth() != 0.0) out.writer().real(c, o.endWidth()); },
            [](T& o, DxfIn& in) {
                if (o.setEndWidth(in.real()) != Acad::eOk) dxfRefused<DXF_GETTER(endWidth)>(o, in);
            }},
           {42, [](const T& o, DxfOut& out, int c) { if (o.bulge() != 0.0) out.writer().real(c, o.bulge()); },
            [](T& o, DxfIn& in) { o.setBulge(in.real()); }},
           {70, [](const T& o, DxfOut& out, int c) { out.writer().integer(c, o.vertexType() == AcDb::k2dSplineCtlVertex ? 16 : o.vertexType() == AcDb::k2dSplineFitVertex ? 8 : o.vertexType() == AcDb::k2dCurveFitVertex ? 1 : 0); },
            [](T& o, DxfIn& in) {
                const long long flags = in.integer();
                o.setVertexType((flags & 16) ? AcDb::k2dSplineCtlVertex : (flags & 8) ? AcDb::k2dSplineFitVertex
                                                                  : (flags & 1) ? AcDb::k2dCurveFitVertex
                                                                                : AcDb::k2dVertex);
            }},
           dxfAngleUnlessZero<T>(50, DXF_ACCESS(tangent, setTangent))}}});
}

const DxfKind* vertex3dKind() {
    using T = AcDb3dPolylineVertex;
    return new DxfKindOf<T>(
        "VERTEX",
        {{"AcDbVertex", {}},
         {"AcDb3dPolylineVertex",
          {dxfPoint<T>(10, DXF_ACCESS(position, setPosition)),
           {70, [](const T& o, DxfOut& out, int c) { out.writer().integer(c, 32 | (o.vertexType() == AcDb::k3dControlVertex ? 16 : o.vertexType() == AcDb::k3dFitVertex ? 8 : 0)); },
            [](T& o, DxfIn& in) {
                const long long flags = in.integer();
                o.setVertexType((flags & 16) ? AcDb::k3dControlVertex : (flags & 8) ? AcDb::k3dFitVertex : AcDb::k3dSimpleVertex);
            }}}}});
}

const DxfKind* rayKind() { return new DxfKindOf<AcDbRay>("RAY", {{"AcDbRay", unboundedGroups<AcDbRay>()}}); }
const DxfKind* xlineKind() { return new DxfKindOf<AcDbXline>("XLINE", {{"AcDbXline", unboundedGroups<AcDbXline>()}}); }

}  // namespace

const DxfKind* dxfPolylineKind(long long flags) {
    if (flags & (16 | 64)) return nullptr;
    return dxfKindOf((flags & 8) ? AcDb3dPolyline::desc() : AcDb2dPolyline::desc());
}

void addDxfCurveKinds(std::vector<const DxfKind*>& kinds) {
    kinds.insert(kinds.end(), {lineKind(), circleKind(), arcKind(), polylineKind(), rayKind(), xlineKind(),
                               polyline2dKind(), vertex2dKind(), polyline3dKind(), vertex3dKind()});
}

}  // namespace cadhost
