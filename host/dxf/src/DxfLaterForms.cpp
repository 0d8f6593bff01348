#include "DxfLaterForms.h"

#include "DxfCommon.h"
#include "DxfEntityCommon.h"
#include "DxfKept.h"
#include "DxfTagWriter.h"

#include <vector>

namespace cadhost {

namespace {

using Group = DxfRawGroups::Group;

// A subclass section of the later form: its marker and, for all but the
// first section of a record, the codes of the groups it takes (the first
// takes the others).
struct Section {
    const char* marker;
    std::vector<int> codes;
};

// The kinds of a fixed form: the sections of their record. Writers of early
// files give later kinds (splines, ellipses, hatches ...) without markers too,
// and readers of the later form refuse or empty such a record without them.
struct FixedForm {
    std::string_view type;
    std::vector<Section> sections;
};
const std::vector<FixedForm>& fixedForms() {
    static const std::vector<FixedForm> forms = {
        {"3DFACE", {{"AcDbFace", {}}}},
        {"TRACE", {{"AcDbTrace", {}}}},
        {"SHAPE", {{"AcDbShape", {}}}},
        {"ELLIPSE", {{"AcDbEllipse", {}}}},
        {"SPLINE", {{"AcDbSpline", {}}}},
        {"HATCH", {{"AcDbHatch", {}}}},
        {"MPOLYGON", {{"AcDbMPolygon", {}}}},
        {"LEADER", {{"AcDbLeader", {}}}},
        {"MLINE", {{"AcDbMline", {}}}},
        {"MULTILEADER", {{"AcDbMLeader", {}}}},
        {"TOLERANCE", {{"AcDbFcf", {}}}},
        {"IMAGE", {{"AcDbRasterImage", {}}}},
        {"MESH", {{"AcDbSubDMesh", {}}}},
        {"LIGHT", {{"AcDbLight", {}}}},
        {"PDFUNDERLAY", {{"AcDbUnderlayReference", {}}}},
        {"DWFUNDERLAY", {{"AcDbUnderlayReference", {}}}},
        {"DGNUNDERLAY", {{"AcDbUnderlayReference", {}}}},
        {"REGION", {{"AcDbModelerGeometry", {}}}},
        {"BODY", {{"AcDbModelerGeometry", {}}}},
        {"3DSOLID", {{"AcDbModelerGeometry", {}}, {"AcDb3dSolid", {350}}}},
    };
    return forms;
}

constexpr std::string_view kWithoutLaterForm[] = {"REPEAT", "ENDREP"};

// A dimension's sections by its kind (70 & 15): the common section, then the
// kind's with its definition points, leader length and angles.
constexpr int kLinear = 0, kAligned = 1, kAngular = 2, kDiameter = 3, kRadius = 4, kAngular3Point = 5, kOrdinate = 6;
const std::vector<Section>& dimensionSections(long long kind) {
    static const std::vector<Section> linear = {{"AcDbDimension", {}},
                                                {"AcDbAlignedDimension", {13, 23, 33, 14, 24, 34, 50}},
                                                {"AcDbRotatedDimension", {52}}};
    static const std::vector<Section> aligned = {{"AcDbDimension", {}},
                                                 {"AcDbAlignedDimension", {13, 23, 33, 14, 24, 34, 50, 52}}};
    static const std::vector<Section> angular = {
        {"AcDbDimension", {}}, {"AcDb2LineAngularDimension", {13, 23, 33, 14, 24, 34, 15, 25, 35, 16, 26, 36}}};
    static const std::vector<Section> diameter = {{"AcDbDimension", {}},
                                                  {"AcDbDiametricDimension", {15, 25, 35, 40}}};
    static const std::vector<Section> radius = {{"AcDbDimension", {}}, {"AcDbRadialDimension", {15, 25, 35, 40}}};
    static const std::vector<Section> angular3 = {
        {"AcDbDimension", {}}, {"AcDb3PointAngularDimension", {13, 23, 33, 14, 24, 34, 15, 25, 35, 16, 26, 36}}};
    static const std::vector<Section> ordinate = {{"AcDbDimension", {}},
                                                  {"AcDbOrdinateDimension", {13, 23, 33, 14, 24, 34}}};
    switch (kind) {
    case kLinear: return linear;
    case kAligned: return aligned;
    case kAngular: return angular;
    case kDiameter: return diameter;
    case kRadius: return radius;
    case kAngular3Point: return angular3;
    case kOrdinate: return ordinate;
    default: return linear;
    }
}

// Polyline flags (70) and vertex flags telling the kinds apart.
constexpr long long kPolyline3d = 8, kPolygonMesh = 16, kPolyfaceMesh = 64;
constexpr long long kVertex3d = 32, kVertexOfMesh = 64, kVertexOfFaces = 128;

const char* polylineMarker(long long flags) {
    if (flags & kPolyfaceMesh) return "AcDbPolyFaceMesh";
    if (flags & kPolygonMesh) return "AcDbPolygonMesh";
    return flags & kPolyline3d ? "AcDb3dPolyline" : "AcDb2dPolyline";
}

// A face record (a polyface mesh's vertex that is no point) has one section;
// every other vertex a common one and one of its kind.
std::vector<const char*> vertexMarkers(long long flags) {
    if ((flags & (kVertexOfFaces | kVertexOfMesh)) == kVertexOfFaces) return {"AcDbFaceRecord"};
    if (flags & kVertexOfFaces) return {"AcDbVertex", "AcDbPolyFaceMeshVertex"};
    if (flags & kVertexOfMesh) return {"AcDbVertex", "AcDbPolygonMeshVertex"};
    return {"AcDbVertex", flags & kVertex3d ? "AcDb3dPolylineVertex" : "AcDb2dVertex"};
}

long long flagsOf(const Group* begin, const Group* end) {
    long long flags = 0;
    for (const Group* g = begin; g != end; ++g)
        if (g->code == 70) parseDxfInt(g->value, flags);
    return flags;
}

bool takes(const Section& section, int code) {
    for (const int c : section.codes)
        if (c == code) return true;
    return false;
}

// The groups of one record's own part, section by section: a group goes to
// the last section that takes its code, else the first.
void writeSections(const std::vector<Section>& sections, const Group* begin, const Group* end,
                   const DxfRawGroups::Filter& keep, DxfTagWriter& out) {
    for (size_t s = 0; s < sections.size(); ++s) {
        out.raw(100, sections[s].marker);
        for (const Group* g = begin; g != end; ++g) {
            size_t home = 0;
            for (size_t t = 1; t < sections.size(); ++t)
                if (takes(sections[t], g->code)) home = t;
            if (home == s && keep(*g)) out.raw(g->code, g->value);
        }
    }
}

// A record that follows the entity (a vertex, SEQEND), from its group 0 on,
// with its owner and its common groups in the common section.
void writeFollower(const Group* begin, const Group* end, unsigned long long owner, const DxfRawGroups::Filter& keep,
                   DxfTagWriter& out) {
    out.raw(0, begin->value);
    ++begin;
    for (const Group* g = begin; g != end; ++g)
        if (g->code == 5) out.raw(5, g->value);
    out.handle(330, owner);
    out.raw(100, "AcDbEntity");
    for (const Group* g = begin; g != end; ++g)
        if (isDxfEntityGroup(g->code, g->value)) out.raw(g->code, g->value);
    if (begin[-1].value != "VERTEX") return;
    for (const char* marker : vertexMarkers(flagsOf(begin, end))) out.raw(100, marker);
    for (const Group* g = begin; g != end; ++g)
        if (g->code != 5 && g->code != 330 && !isDxfEntityGroup(g->code, g->value) && keep(*g))
            out.raw(g->code, g->value);
}

}  // namespace

bool isDxfOldForm(const DxfRawGroups& groups) {
    for (const Group& g : groups.groups())
        if (g.code == 100) return false;
    return true;
}

bool hasNoDxfLaterForm(std::string_view type) {
    for (const std::string_view old : kWithoutLaterForm)
        if (old == type) return true;
    return false;
}

bool isDxfEntityWithoutLaterForm(const AcDbObject& object) {
    const auto* kept = DxfKeptEntity::cast(&object);
    return kept && hasNoDxfLaterForm(kept->info.dxfName) && isDxfOldForm(kept->groups);
}

bool writeDxfLaterForm(std::string_view type, const DxfRawGroups& groups, const DxfRawGroups::Filter& keep,
                       DxfTagWriter& out) {
    const Group* begin = groups.groups().data();
    const Group* own = begin + groups.followersAt();
    if (type == "DIMENSION") {
        writeSections(dimensionSections(flagsOf(begin, own) & 15), begin, own, keep, out);
    } else if (type == "POLYLINE") {
        writeSections({{polylineMarker(flagsOf(begin, own)), {}}}, begin, own, keep, out);
    } else {
        const FixedForm* form = nullptr;
        for (const FixedForm& fixed : fixedForms())
            if (fixed.type == type) form = &fixed;
        if (!form) return false;
        writeSections(form->sections, begin, own, keep, out);
    }
    return true;
}

void writeDxfLaterFollowers(const DxfRawGroups& groups, unsigned long long owner, const DxfRawGroups::Filter& keep,
                            DxfTagWriter& out) {
    const std::vector<Group>& all = groups.groups();
    const Group* end = all.data() + all.size();
    for (const Group* at = all.data() + groups.followersAt(); at != end;) {
        const Group* next = at + 1;
        while (next != end && next->code != 0) ++next;
        writeFollower(at, next, owner, keep, out);
        at = next;
    }
}

}  // namespace cadhost
