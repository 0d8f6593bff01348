// LIST and ID: what the selected entities are and where a point is, in the
// current UCS, with the drawing's precision (LUPREC, AUPREC).

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "AcDbArc.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbBlockReference.h"
#include "AcDbCircle.h"
#include "AcDbDatabase.h"
#include "AcDbLine.h"
#include "AcDbPoint.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AcEdPrompts.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "EditCommands.h"
#include "EditorState.h"
#include "GeMath.h"
#include "UserSelection.h"
#include "TextEncoding.h"
#include "XDataApps.h"

namespace cadhost {

namespace {

// Only a short-typed value counts: it is clamped to 0..8 digits, and any other result falls back.
// For example, a LUPREC of 12 gives 8 digits, and a failed read gives `fallback`.
int precision(const wchar_t* var, int fallback) {
    resbuf rb{};
    return acedGetVar(var, &rb) == RTNORM && rb.restype == RTSHORT ? std::clamp<int>(rb.resval.rint, 0, 8) : fallback;
}

// Pads right-aligned to `width` with LUPREC decimals (4 if unreadable). For example, 3.5 at LUPREC
// 4 gives "   3.5000". A width of 0 pads nothing.
std::wstring number(double value, int width = 9) {
    wchar_t buf[400];
    std::swprintf(buf, 400, L"%*.*f", width, precision(L"LUPREC", 4), value);
    return buf;
}

// Degrees of a WCS angle measured in the UCS.
std::wstring degrees(double wcsAngle) {
    // fmod keeps the sign of its input, so a negative angle is lifted into [0, 2π). For example,
    // -π/2 becomes 3π/2, which prints as "270" at AUPREC 0.
    double a = std::fmod(wcsAngleToUcs(wcsAngle), kTwoPi);
    if (a < 0) a += kTwoPi;
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%.*f", precision(L"AUPREC", 0), a * 180.0 / kPi);
    return buf;
}

// Stored points are WCS and are shown in the current UCS, so every listed point follows the user's
// coordinate system.
std::wstring pointText(const AcGePoint3d& wcs) {
    const AcGePoint3d p = wcsToUcs(wcs);
    return L"X=" + number(p.x) + L"  Y=" + number(p.y) + L"  Z=" + number(p.z);
}

// Each value starts a new output line; the leading blanks in the labels right-align them into one
// column.
void line(const wchar_t* label, const std::wstring& value) { printText(L"\n" + std::wstring(label) + value); }

// The angle comes from the WCS delta and is then turned into UCS degrees. For example, (0,0) to
// (0,-2) gives atan2(-2,0) = -π/2, which prints as 270.
void listLine(const AcDbLine* l) {
    const AcGeVector3d delta = l->endPoint() - l->startPoint();
    line(L"              from point, ", pointText(l->startPoint()));
    line(L"                to point, ", pointText(l->endPoint()));
    line(L"          Length =", number(delta.length()) + L",  Angle in XY Plane = " + degrees(std::atan2(delta.y, delta.x)));
    line(L"                  Delta X =", number(delta.x) + L", Delta Y =" + number(delta.y) + L", Delta Z =" + number(delta.z));
}

// Circumference is 2πr and area is πr². For example, r = 1 gives 6.2832 and 3.1416 at LUPREC 4.
void listCircle(const AcDbCircle* c) {
    line(L"            center point, ", pointText(c->center()));
    line(L"            radius ", number(c->radius()));
    line(L"     circumference ", number(2.0 * kPi * c->radius()));
    line(L"              area ", number(kPi * c->radius() * c->radius()));
}

// The length is the curve distance at the end parameter. If either call fails, it stays 0.
void listArc(const AcDbArc* a) {
    double end = 0.0, arcLength = 0.0;
    a->getEndParam(end);
    a->getDistAtParam(end, arcLength);
    line(L"            center point, ", pointText(a->center()));
    line(L"            radius ", number(a->radius()));
    line(L"       start angle ", degrees(a->startAngle()));
    line(L"         end angle ", degrees(a->endAngle()));
    line(L"            length ", number(arcLength));
}

// `width` stays 0 when there is no constant width, and it is also what each vertex's widths are
// compared against below.
void listPolyline(const AcDbPolyline* p) {
    line(L"                  ", p->isClosed() ? L"Closed" : L"Open");
    double width = 0.0;
    if (p->getConstantWidth(width) == Acad::eOk) line(L"          Constant width ", number(width));
    double area = 0.0, end = 0.0, total = 0.0;
    // Area and length stay 0 when their getters fail.
    p->getArea(area);
    p->getEndParam(end);
    p->getDistAtParam(end, total);
    line(L"              area ", number(area));
    line(L"            length ", number(total));
    for (unsigned int i = 0; i < p->numVerts(); ++i) {
        AcGePoint3d at;
        double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
        p->getPointAt(i, at);
        p->getBulgeAt(i, bulge);
        p->getWidthsAt(i, startWidth, endWidth);
        line(L"                at point ", pointText(at));
        if (bulge != 0.0) line(L"                   bulge ", number(bulge));
        // Widths are printed only when a vertex differs from the constant width. For example, a
        // constant 0.5 with a vertex at 0.5/0.5 prints nothing.
        if (startWidth != width || endWidth != width)
            line(L"                  widths ", number(startWidth) + L" " + number(endWidth));
    }
}

void listText(const AcDbText* t) {
    AcDbTextStyleTableRecord* style = nullptr;
    std::wstring styleName;
    // A style that cannot be opened leaves the name empty, so it is printed as "".
    if (acdbOpenObject(style, t->textStyle(), AcDb::kForRead) == Acad::eOk) {
        styleName = style->name();
        style->close();
    }
    line(L"                   Style = ", L"\"" + styleName + L"\"");
    line(L"             start point, ", pointText(t->position()));
    // The alignment point is listed only when the text is not left-aligned at its start point.
    if (!t->isDefaultAlignment()) line(L"         alignment point, ", pointText(t->alignmentPoint()));
    line(L"               height ", number(t->height()));
    line(L"                 text ", t->textString());
    line(L"       rotation angle ", degrees(t->rotation()));
    line(L"   width scale factor ", number(t->widthFactor()));
}

void listInsert(const AcDbBlockReference* b) {
    AcDbBlockTableRecord* block = nullptr;
    std::wstring name;
    // The name stays empty when the block record cannot be opened or gives no name.
    if (acdbOpenObject(block, b->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
        const ACHAR* blockName = nullptr;
        if (block->getName(blockName) == Acad::eOk && blockName) name = blockName;
        block->close();
    }
    line(L"              Block Name: ", L"\"" + name + L"\"");
    line(L"                at point, ", pointText(b->position()));
    line(L"          X scale factor: ", number(b->scaleFactors().sx));
    line(L"          Y scale factor: ", number(b->scaleFactors().sy));
    line(L"          rotation angle: ", degrees(b->rotation()));
}

// Any other entity: the points it can be gripped by.
void listGrips(const AcDbEntity* e) {
    // The modes and ids are required by the call but unused; only the points are printed.
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    e->getGripPoints(grips, modes, ids);
    for (const AcGePoint3d& grip : grips) line(L"                at point, ", pointText(grip));
}

void listEntity(const AcDbEntity* e) {
    AcDbDatabase* db = e->database();
    std::wstring kind = rxTypeName(e->isA());
    // Pads the type name to at least 10 characters so "Layer:" lines up. For example, "LINE"
    // becomes "LINE      ".
    kind.resize(std::max<std::size_t>(kind.size(), 10), L' ');
    line(L"                  ", kind + L"  Layer: \"" + e->layer() + L"\"");
    // Only an entity owned by the paper-space block is called paper space. Any other owner, or no
    // database, prints "Model space".
    line(L"                            Space: ", db && e->ownerId() == db->paperSpaceId() ? L"Paper space" : L"Model space");
    // 16 hex digits of a handle plus the terminator.
    ACHAR handle[17];
    e->objectId().handle().getIntoAsciiBuffer(handle);
    line(L"                   Handle = ", handle);
    // The first cast that matches picks the listing; an entity matching none falls through to its
    // grip points.
    if (auto* l = AcDbLine::cast(e)) listLine(l);
    else if (auto* a = AcDbArc::cast(e)) listArc(a);
    else if (auto* c = AcDbCircle::cast(e)) listCircle(c);
    else if (auto* p = AcDbPolyline::cast(e)) listPolyline(p);
    else if (auto* t = AcDbText::cast(e)) listText(t);
    else if (auto* b = AcDbBlockReference::cast(e)) listInsert(b);
    else if (auto* pt = AcDbPoint::cast(e)) line(L"                at point, ", pointText(pt->position()));
    else listGrips(e);
    // Extended-data application names are joined with ", ", and the line is printed only if at
    // least one was found.
    std::wstring apps;
    forEachXDataApp(e, [&](std::string_view app) {
        apps += (apps.empty() ? L"" : L", ") + utf8ToWide(std::string(app));
        return true;
    });
    if (!apps.empty()) line(L"           Extended data: ", apps);
    // The entity's own list() output follows the common lines.
    e->list();
}

}  // namespace

int listCommand() {
    std::vector<AcDbObjectId> ids;
    std::vector<SelectionArea> areas;
    // A cancelled or failed selection returns its code without listing anything.
    const int rc = selectObjects(ids, areas);
    if (rc != RTNORM) return rc;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        // An entity that cannot be opened is skipped silently; each one that opens is closed after
        // listing.
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        listEntity(entity);
        entity->close();
    }
    return RTNORM;
}

int idCommand() {
    ads_point typed;
    const int rc = acedGetPoint(nullptr, L"\nSpecify point: ", typed);
    // An empty answer (RTNONE) ends ID as a success with nothing printed; other failures pass
    // their code on.
    if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
    // Width 0 means no padding, and the point is printed as acedGetPoint gives it, without
    // wcsToUcs.
    printText(L"\nX = " + number(typed[X], 0) + L"     Y = " + number(typed[Y], 0) + L"     Z = " + number(typed[Z], 0));
    return RTNORM;
}

}  // namespace cadhost
