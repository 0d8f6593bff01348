// The drawing commands LINE, PLINE, ARC, CIRCLE and TEXT: points are typed
// in the current UCS, the entities are made in the WCS on the current layer.

#include <cmath>
#include <cwchar>
#include <memory>
#include <optional>
#include <vector>

#include "AcDbArc.h"
#include "AcDbCircle.h"
#include "AcDbDatabase.h"
#include "AcDbLine.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AcEdPrompts.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "AcGeCircArc2d.h"
#include "CommandLineOutput.h"
#include "CurveBulge.h"
#include "EditCommands.h"
#include "EditorState.h"
#include "GeMath.h"
#include "PromptInput.h"

namespace cadhost {

namespace {

// A prompt's point as a UCS point; nothing (with rc) for anything else.
std::optional<AcGePoint3d> askPoint(const wchar_t* prompt, int& rc, const AcGePoint3d* base = nullptr) {
    ads_point typed, from;
    if (base) {
        from[X] = base->x;
        from[Y] = base->y;
        from[Z] = base->z;
    }
    rc = acedGetPoint(base ? from : nullptr, prompt, typed);
    if (rc != RTNORM) return std::nullopt;
    return asPnt3d(typed);
}

std::wstring keywordTyped() { return lastInput(); }

// Adds the entity to the current space; false (the entity freed) when it cannot be added.
bool add(std::unique_ptr<AcDbEntity> entity, AcDbObjectId* id = nullptr) {
    AcDbObjectId added = appendToCurrentSpace(entity.get());
    if (added.isNull()) return false;
    entity.release();
    if (id) *id = added;
    return true;
}

double realVar(const wchar_t* name, double fallback) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return fallback;
    return rb.restype == RTSHORT ? rb.resval.rint : rb.restype == RTREAL || rb.restype == RTANG ? rb.resval.rreal : fallback;
}

void setRealVar(const wchar_t* name, double value) {
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    acedSetVar(name, &rb);
}

// Distances in a prompt's default, as the drawing shows lengths.
std::wstring length(double value) {
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%.4f", value);
    return buf;
}

void eraseEntity(const AcDbObjectId& id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->erase();
    entity->close();
}

}  // namespace

// LINE: segments from point to point, each a line of its own; Close joins
// the last point to the first, Undo takes the last segment back, Enter ends.
int lineCommand() {
    int rc;
    auto first = askPoint(L"\nSpecify first point: ", rc);
    if (!first) return rc == RTNONE ? RTNORM : rc;
    std::vector<AcGePoint3d> points{*first};
    std::vector<AcDbObjectId> segments;
    for (;;) {
        const bool canClose = segments.size() >= 2;
        acedInitGet(0, canClose ? L"Close Undo" : L"Undo");
        auto next = askPoint(canClose ? L"\nSpecify next point or [Close/Undo]: " : L"\nSpecify next point or [Undo]: ",
                             rc, &points.back());
        if (rc == RTNONE) return RTNORM;
        if (rc == RTKWORD) {
            if (keywordTyped() == L"Undo") {
                if (segments.empty()) {
                    printText(L"\nAll segments already undone.");
                    continue;
                }
                eraseEntity(segments.back());
                segments.pop_back();
                points.pop_back();
                setLastPointUcs(points.back());
                continue;
            }
            next = points.front();  // Close
        }
        if (!next) return rc;
        AcDbObjectId id;
        if (add(std::make_unique<AcDbLine>(ucsToWcs(points.back()), ucsToWcs(*next)), &id)) segments.push_back(id);
        else printText(L"\nThe line cannot be added to the drawing.");
        points.push_back(*next);
        setLastPointUcs(*next);
        if (rc == RTKWORD) return RTNORM;
    }
}

namespace {

// A polyline as PLINE builds it, in the UCS plan: its vertices with the bulge
// and widths of the segment that starts at each.
struct PolylineDraft {
    struct Vertex {
        AcGePoint3d at;
        double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
    };
    std::vector<Vertex> vertices;
    double startWidth = 0.0, endWidth = 0.0;  // of the next segment

    // The direction at the end of the last segment (the UCS X axis before any).
    AcGeVector3d endDirection() const {
        if (vertices.size() < 2) return AcGeVector3d::kXAxis;
        const Vertex& from = vertices[vertices.size() - 2];
        AcGeVector3d chord = vertices.back().at - from.at;
        const double turn = 2.0 * std::atan(from.bulge);  // half the sweep
        return chord.rotateBy(turn, AcGeVector3d::kZAxis).normal();
    }

    void addSegment(const AcGePoint3d& to, double bulge) {
        Vertex& from = vertices.back();
        from.bulge = bulge;
        from.startWidth = startWidth;
        from.endWidth = endWidth;
        startWidth = endWidth;
        vertices.push_back({to});
    }

    // The bulge of the arc from the last vertex to `to` that leaves in the
    // direction the polyline goes; none when `to` lies straight behind.
    std::optional<double> tangentBulge(const AcGePoint3d& to) const {
        const AcGeVector3d tangent = endDirection();
        const AcGeVector3d chord = to - vertices.back().at;
        if (chord.length() == 0.0) return std::nullopt;
        const double half = std::atan2(tangent.x * chord.y - tangent.y * chord.x, tangent.x * chord.x + tangent.y * chord.y);
        if (std::fabs(std::fabs(half) - kPi) < 1e-9) return std::nullopt;
        return std::tan(half / 2.0);
    }

    // The LWPOLYLINE in the WCS, at the first vertex's elevation. The end of
    // an open one keeps the widths in force, as the host keeps them (so a
    // polyline of one width all along has a constant width).
    std::unique_ptr<AcDbPolyline> make(bool closed) const {
        auto polyline = std::make_unique<AcDbPolyline>();
        for (unsigned int i = 0; i < vertices.size(); ++i) {
            const AcGePoint3d wcs = ucsToWcs(vertices[i].at);
            const bool end = !closed && i + 1 == vertices.size();
            polyline->addVertexAt(i, AcGePoint2d(wcs.x, wcs.y), vertices[i].bulge,
                                  end ? startWidth : vertices[i].startWidth, end ? endWidth : vertices[i].endWidth);
        }
        polyline->setElevation(ucsToWcs(vertices.front().at).z);
        polyline->setClosed(closed);
        return polyline;
    }
};

// Width or Halfwidth: the start and end widths of the next segment.
int askWidths(PolylineDraft& draft, bool half) {
    const double factor = half ? 2.0 : 1.0;
    const std::wstring word = half ? L"half-width" : L"width";
    double start = draft.startWidth / factor;
    acedInitGet(RSG_NONEG, nullptr);
    int rc = acedGetDist(nullptr, (L"\nSpecify starting " + word + L" <" + length(start) + L">: ").c_str(), &start);
    if (rc != RTNORM && rc != RTNONE) return rc;
    double end = start;
    acedInitGet(RSG_NONEG, nullptr);
    rc = acedGetDist(nullptr, (L"\nSpecify ending " + word + L" <" + length(end) + L">: ").c_str(), &end);
    if (rc != RTNORM && rc != RTNONE) return rc;
    draft.startWidth = start * factor;
    draft.endWidth = end * factor;
    setRealVar(L"PLINEWID", draft.endWidth);
    return RTNORM;
}

// Length: a straight segment of that length on in the direction the polyline goes.
int askLength(PolylineDraft& draft) {
    double along = 0.0;
    const AcGePoint3d from = draft.vertices.back().at;
    ads_point base = {from.x, from.y, from.z};
    const int rc = acedGetDist(base, L"\nSpecify length of line: ", &along);
    if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
    const AcGePoint3d to = from + draft.endDirection() * along;
    draft.addSegment(to, 0.0);
    setLastPointUcs(to);
    return RTNORM;
}

// Second pt: the arc from the last vertex through a point to an end point.
int arcThroughPoint(PolylineDraft& draft) {
    int rc;
    const AcGePoint3d last = draft.vertices.back().at;
    auto through = askPoint(L"\nSpecify second point on arc: ", rc, &last);
    if (!through) return rc;
    auto to = askPoint(L"\nSpecify end point of arc: ", rc, &*through);
    if (!to) return rc;
    AcGe::ErrorCondition status;
    AcGeCircArc2d arc;
    arc.set(AcGePoint2d(last.x, last.y), AcGePoint2d(through->x, through->y), AcGePoint2d(to->x, to->y), status);
    if (status != AcGe::kOk) {
        printText(L"\nThe three points lie on a line: no arc.");
        return RTNORM;
    }
    const double sweep = arc.endAng() - arc.startAng();
    draft.addSegment(*to, curves::bulgeFromSweep(arc.isClockWise() ? -sweep : sweep));
    return RTNORM;
}

// Undo: the last segment goes; its start is the end again, with its widths.
void undoSegment(PolylineDraft& draft) {
    if (draft.vertices.size() < 2) {
        printText(L"\nAll segments already undone.");
        return;
    }
    draft.vertices.pop_back();
    PolylineDraft::Vertex& end = draft.vertices.back();
    draft.startWidth = end.startWidth;
    draft.endWidth = end.endWidth;
    end.bulge = end.startWidth = end.endWidth = 0.0;
    setLastPointUcs(end.at);
}
}  // namespace

// PLINE: an LWPOLYLINE of straight segments and, in Arc mode, arcs that go
// on tangent to it (or through a Second pt), with Width or Halfwidth; made
// when the command ends (Enter or Close) with at least two vertices.
int plineCommand() {
    int rc;
    auto start = askPoint(L"\nSpecify start point: ", rc);
    if (!start) return rc == RTNONE ? RTNORM : rc;
    PolylineDraft draft;
    draft.vertices.push_back({*start});
    draft.startWidth = draft.endWidth = realVar(L"PLINEWID", 0.0);
    printText(L"\nCurrent line-width is " + length(draft.startWidth));
    bool arcMode = false, closed = false;
    while (!closed) {
        const AcGePoint3d last = draft.vertices.back().at;
        const bool canClose = draft.vertices.size() >= 2;
        if (arcMode) {
            acedInitGet(0, canClose ? L"CLose Halfwidth Line Second Undo Width" : L"Halfwidth Line Second Undo Width");
        } else {
            acedInitGet(0, canClose ? L"Arc Close Halfwidth Length Undo Width" : L"Arc Halfwidth Length Undo Width");
        }
        const wchar_t* prompt =
            arcMode ? (canClose ? L"\nSpecify endpoint of arc or\n[CLose/Halfwidth/Line/Second pt/Undo/Width]: "
                                : L"\nSpecify endpoint of arc or\n[Halfwidth/Line/Second pt/Undo/Width]: ")
                    : (canClose ? L"\nSpecify next point or [Arc/Close/Halfwidth/Length/Undo/Width]: "
                                : L"\nSpecify next point or [Arc/Halfwidth/Length/Undo/Width]: ");
        auto next = askPoint(prompt, rc, &last);
        if (rc == RTNONE) break;
        if (rc == RTNORM) {
            const std::optional<double> bulge = arcMode ? draft.tangentBulge(*next) : 0.0;
            if (bulge) draft.addSegment(*next, *bulge);
            else printText(L"\nInvalid point: the arc would turn back on the polyline.");
            continue;
        }
        if (rc != RTKWORD) return rc;
        const std::wstring option = keywordTyped();
        rc = RTNORM;
        if (option == L"Arc" || option == L"Line") {
            arcMode = option == L"Arc";
        } else if (option == L"Close" || option == L"CLose") {
            const std::optional<double> bulge = arcMode ? draft.tangentBulge(draft.vertices.front().at) : 0.0;
            if (!bulge) {
                printText(L"\nThe closing arc would turn back on the polyline.");
                continue;
            }
            PolylineDraft::Vertex& end = draft.vertices.back();
            end.bulge = *bulge;
            end.startWidth = draft.startWidth;
            end.endWidth = draft.endWidth;
            closed = true;
        } else if (option == L"Width" || option == L"Halfwidth") {
            rc = askWidths(draft, option == L"Halfwidth");
        } else if (option == L"Length") {
            rc = askLength(draft);
        } else if (option == L"Second") {
            rc = arcThroughPoint(draft);
        } else if (option == L"Undo") {
            undoSegment(draft);
        }
        if (rc != RTNORM && rc != RTNONE) return rc;
    }
    if (draft.vertices.size() < 2) return RTNORM;
    if (!add(draft.make(closed))) printText(L"\nThe polyline cannot be added to the drawing.");
    return RTNORM;
}

namespace {
// An arc counter-clockwise about a UCS centre from one UCS angle to another.
bool addArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle) {
    if (!(radius > 0.0)) {
        printText(L"\nThe arc has no radius.");
        return false;
    }
    if (!add(std::make_unique<AcDbArc>(ucsToWcs(center), radius, ucsAngleToWcs(startAngle), ucsAngleToWcs(endAngle)))) {
        printText(L"\nThe arc cannot be added to the drawing.");
        return false;
    }
    return true;
}

double planAngle(const AcGePoint3d& from, const AcGePoint3d& to) { return std::atan2(to.y - from.y, to.x - from.x); }

// ARC Center: the centre, the start point, then the end point (its direction only).
int arcFromCenter(std::optional<AcGePoint3d> start) {
    int rc;
    auto center = askPoint(L"\nSpecify center point of arc: ", rc, start ? &*start : nullptr);
    if (!center) return rc == RTNONE ? RTNORM : rc;
    if (!start) {
        start = askPoint(L"\nSpecify start point of arc: ", rc, &*center);
        if (!start) return rc == RTNONE ? RTNORM : rc;
    }
    auto end = askPoint(L"\nSpecify end point of arc: ", rc, &*center);
    if (!end) return rc == RTNONE ? RTNORM : rc;
    addArc(*center, center->distanceTo(*start), planAngle(*center, *start), planAngle(*center, *end));
    return RTNORM;
}
}  // namespace

// ARC: through three points, or Center with a start and an end point;
// arcs run counter-clockwise, as the host draws them.
int arcCommand() {
    int rc;
    acedInitGet(0, L"Center");
    auto start = askPoint(L"\nSpecify start point of arc or [Center]: ", rc);
    if (rc == RTKWORD) return arcFromCenter(std::nullopt);
    if (!start) return rc == RTNONE ? RTNORM : rc;
    acedInitGet(0, L"Center");
    auto second = askPoint(L"\nSpecify second point of arc or [Center]: ", rc, &*start);
    if (rc == RTKWORD) return arcFromCenter(start);
    if (!second) return rc == RTNONE ? RTNORM : rc;
    auto end = askPoint(L"\nSpecify end point of arc: ", rc, &*second);
    if (!end) return rc == RTNONE ? RTNORM : rc;
    AcGe::ErrorCondition status;
    AcGeCircArc2d arc;
    arc.set(AcGePoint2d(start->x, start->y), AcGePoint2d(second->x, second->y), AcGePoint2d(end->x, end->y), status);
    if (status != AcGe::kOk) {
        printText(L"\nThe three points lie on a line: no arc.");
        return RTNORM;
    }
    const AcGePoint3d center(arc.center().x, arc.center().y, start->z);
    // Clockwise through the points is counter-clockwise from the end to the start.
    const AcGePoint3d& from = arc.isClockWise() ? *end : *start;
    const AcGePoint3d& to = arc.isClockWise() ? *start : *end;
    addArc(center, arc.radius(), planAngle(center, from), planAngle(center, to));
    return RTNORM;
}

// CIRCLE: a centre and a radius (or Diameter), or 2P (the ends of a
// diameter), or 3P (three points on it). CIRCLERAD keeps the last radius.
int circleCommand() {
    int rc;
    acedInitGet(0, L"3P 2P");
    auto center = askPoint(L"\nSpecify center point for circle or [3P/2P]: ", rc);
    AcGePoint3d middle;
    double radius = 0.0;
    if (rc == RTKWORD) {
        const bool three = keywordTyped() == L"3P";
        auto a = askPoint(three ? L"\nSpecify first point on circle: " : L"\nSpecify first end point of circle's diameter: ", rc);
        if (!a) return rc == RTNONE ? RTNORM : rc;
        auto b = askPoint(three ? L"\nSpecify second point on circle: " : L"\nSpecify second end point of circle's diameter: ",
                          rc, &*a);
        if (!b) return rc == RTNONE ? RTNORM : rc;
        if (three) {
            auto c = askPoint(L"\nSpecify third point on circle: ", rc, &*b);
            if (!c) return rc == RTNONE ? RTNORM : rc;
            AcGe::ErrorCondition status;
            AcGeCircArc2d arc;
            arc.set(AcGePoint2d(a->x, a->y), AcGePoint2d(b->x, b->y), AcGePoint2d(c->x, c->y), status);
            if (status != AcGe::kOk) {
                printText(L"\nThe three points lie on a line: no circle.");
                return RTNORM;
            }
            middle = AcGePoint3d(arc.center().x, arc.center().y, a->z);
            radius = arc.radius();
        } else {
            middle = *a + (*b - *a) / 2.0;
            radius = a->distanceTo(*b) / 2.0;
        }
    } else {
        if (!center) return rc == RTNONE ? RTNORM : rc;
        middle = *center;
        radius = realVar(L"CIRCLERAD", 0.0);
        const std::wstring fallback = radius > 0.0 ? L" <" + length(radius) + L">" : L"";
        ads_point base = {middle.x, middle.y, middle.z};
        acedInitGet(RSG_NOZERO | RSG_NONEG | (radius > 0.0 ? 0 : RSG_NONULL), L"Diameter");
        rc = acedGetDist(base, (L"\nSpecify radius of circle or [Diameter]" + fallback + L": ").c_str(), &radius);
        if (rc == RTKWORD) {
            double diameter = radius * 2.0;
            acedInitGet(RSG_NOZERO | RSG_NONEG | (radius > 0.0 ? 0 : RSG_NONULL), nullptr);
            const std::wstring twice = radius > 0.0 ? L" <" + length(diameter) + L">" : L"";
            rc = acedGetDist(base, (L"\nSpecify diameter of circle" + twice + L": ").c_str(), &diameter);
            radius = diameter / 2.0;
        }
        if (rc != RTNORM && rc != RTNONE) return rc;
    }
    if (!(radius > 0.0)) {
        printText(L"\nThe circle has no radius.");
        return RTNORM;
    }
    setRealVar(L"CIRCLERAD", radius);
    if (!add(std::make_unique<AcDbCircle>(ucsToWcs(middle), AcGeVector3d::kZAxis, radius)))
        printText(L"\nThe circle cannot be added to the drawing.");
    return RTNORM;
}

namespace {
struct Justification {
    const wchar_t* keyword;
    AcDb::TextHorzMode horizontal;
    AcDb::TextVertMode vertical;
    const wchar_t* prompt;
};

const Justification kJustifications[] = {
    {L"Left", AcDb::kTextLeft, AcDb::kTextBase, L"\nSpecify start point of text: "},
    {L"Center", AcDb::kTextCenter, AcDb::kTextBase, L"\nSpecify center point of text: "},
    {L"Right", AcDb::kTextRight, AcDb::kTextBase, L"\nSpecify right endpoint of text baseline: "},
    {L"Align", AcDb::kTextAlign, AcDb::kTextBase, L"\nSpecify first endpoint of text baseline: "},
    {L"Middle", AcDb::kTextMid, AcDb::kTextBase, L"\nSpecify middle point of text: "},
    {L"Fit", AcDb::kTextFit, AcDb::kTextBase, L"\nSpecify first endpoint of text baseline: "},
    {L"TL", AcDb::kTextLeft, AcDb::kTextTop, L"\nSpecify top-left point of text: "},
    {L"TC", AcDb::kTextCenter, AcDb::kTextTop, L"\nSpecify top-center point of text: "},
    {L"TR", AcDb::kTextRight, AcDb::kTextTop, L"\nSpecify top-right point of text: "},
    {L"ML", AcDb::kTextLeft, AcDb::kTextVertMid, L"\nSpecify middle-left point of text: "},
    {L"MC", AcDb::kTextCenter, AcDb::kTextVertMid, L"\nSpecify middle point of text: "},
    {L"MR", AcDb::kTextRight, AcDb::kTextVertMid, L"\nSpecify middle-right point of text: "},
    {L"BL", AcDb::kTextLeft, AcDb::kTextBottom, L"\nSpecify bottom-left point of text: "},
    {L"BC", AcDb::kTextCenter, AcDb::kTextBottom, L"\nSpecify bottom-center point of text: "},
    {L"BR", AcDb::kTextRight, AcDb::kTextBottom, L"\nSpecify bottom-right point of text: "},
};

AcDbObjectId currentTextStyle(std::wstring& name) {
    AcDbDatabase* db = editorDatabase();
    AcDbObjectId id = db ? db->textstyle() : AcDbObjectId();
    AcDbTextStyleTableRecord* style = nullptr;
    name = L"Standard";
    if (!id.isNull() && acdbOpenObject(style, id, AcDb::kForRead) == Acad::eOk) {
        const ACHAR* styleName = nullptr;
        if (style->getName(styleName) == Acad::eOk && styleName) name = styleName;
        style->close();
    }
    return id;
}

// The fixed height of a text style, 0 when texts choose their own.
double styleHeight(const AcDbObjectId& id) {
    AcDbTextStyleTableRecord* style = nullptr;
    if (id.isNull() || acdbOpenObject(style, id, AcDb::kForRead) != Acad::eOk) return 0.0;
    const double height = style->textSize();
    style->close();
    return height;
}

// Style: a text style of the drawing becomes TEXTSTYLE.
int askStyle() {
    std::wstring current;
    currentTextStyle(current);
    std::wstring name;
    const int rc = getString((L"\nEnter style name <" + current + L">: ").c_str(), name);
    if (rc != RTNORM || name.empty()) return rc == RTNONE ? RTNORM : rc;
    resbuf value{};
    value.restype = RTSTR;
    value.resval.rstring = name.data();
    if (acedSetVar(L"TEXTSTYLE", &value) != RTNORM) printText(L"\nCannot find text style \"" + name + L"\".");
    return RTNORM;
}
}  // namespace

// TEXT: the point (or Justify and the point of that justification, or
// Style), the height (unless the style fixes it), the rotation in the UCS,
// then one line of text.
int textCommand() {
    std::wstring styleName;
    AcDbObjectId style = currentTextStyle(styleName);
    double height = realVar(L"TEXTSIZE", 2.5);
    const Justification* justify = &kJustifications[0];
    printText(L"\nCurrent text style:  \"" + styleName + L"\"  Text height:  " + length(height) + L"  Justify:  Left");
    int rc;
    std::optional<AcGePoint3d> at;
    for (;;) {
        acedInitGet(0, L"Justify Style");
        at = askPoint(L"\nSpecify start point of text or [Justify/Style]: ", rc);
        if (rc != RTKWORD) break;
        if (keywordTyped() == L"Style") {
            if ((rc = askStyle()) != RTNORM) return rc;
            style = currentTextStyle(styleName);
            continue;
        }
        acedInitGet(RSG_NONULL, L"Left Center Right Align Middle Fit TL TC TR ML MC MR BL BC BR");
        ACHAR option[16];
        rc = acedGetKword(L"\nEnter an option [Left/Center/Right/Align/Middle/Fit/TL/TC/TR/ML/MC/MR/BL/BC/BR]: ", option, 16);
        if (rc != RTNORM) return rc;
        for (const auto& j : kJustifications)
            if (std::wstring_view(j.keyword) == option) justify = &j;
        at = askPoint(justify->prompt, rc);
        break;
    }
    if (!at) return rc == RTNONE ? RTNORM : rc;
    const bool aligned = justify->horizontal == AcDb::kTextAlign || justify->horizontal == AcDb::kTextFit;
    std::optional<AcGePoint3d> second;
    if (aligned) {
        second = askPoint(L"\nSpecify second endpoint of text baseline: ", rc, &*at);
        if (!second) return rc == RTNONE ? RTNORM : rc;
    }
    const double fixedHeight = styleHeight(style);
    if (fixedHeight > 0.0) {
        height = fixedHeight;
    } else if (justify->horizontal != AcDb::kTextAlign) {
        ads_point base = {at->x, at->y, at->z};
        acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
        rc = acedGetDist(base, (L"\nSpecify height <" + length(height) + L">: ").c_str(), &height);
        if (rc != RTNORM && rc != RTNONE) return rc;
        setRealVar(L"TEXTSIZE", height);
    }
    double rotation = 0.0;
    if (aligned) {
        rotation = planAngle(*at, *second);
    } else {
        ads_point base = {at->x, at->y, at->z};
        rc = acedGetAngle(base, L"\nSpecify rotation angle of text <0>: ", &rotation);
        if (rc != RTNORM && rc != RTNONE) return rc;
    }
    std::wstring typed;
    rc = getString(L"\nEnter text: ", typed);
    if (rc != RTNORM || typed.empty()) return rc == RTNONE ? RTNORM : rc;
    auto text = std::make_unique<AcDbText>(ucsToWcs(*at), typed.c_str(), style, height, ucsAngleToWcs(rotation));
    text->setHorizontalMode(justify->horizontal);
    text->setVerticalMode(justify->vertical);
    if (justify != &kJustifications[0]) text->setAlignmentPoint(ucsToWcs(aligned ? *second : *at));
    if (!add(std::move(text))) printText(L"\nThe text cannot be added to the drawing.");
    return RTNORM;
}

}  // namespace cadhost
