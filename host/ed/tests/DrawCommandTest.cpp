// The drawing and editing commands run from script lines: answers in,
// entities out (kind, layer, points), and UNDO Back to where each run began.

#include <cmath>
#include <cwchar>
#include <string>

#include "AcDbArc.h"
#include "AcDbCircle.h"
#include "AcDbLine.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AcEdSelection.h"
#include "AcEdSysVars.h"
#include "DrawingFixture.h"
#include "GeMath.h"

namespace {

using cadhost::runCommandLoop;
using cadhost::wideToUtf8;

// Values within 1e-9 of zero print as "0", so trigonometric noise such as -1.2e-16 never shows.
// %.6g keeps six significant digits: 2.414213562 prints "2.41421" and 10.0 prints "10".
std::string number(double v) {
    if (std::fabs(v) < 1e-9) v = 0.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string point(const AcGePoint3d& p) {
    std::string text = number(p.x) + "," + number(p.y);
    // The z part is added only when z is exactly non-zero, so planar points read as "x,y".
    return p.z == 0.0 ? text : text + "," + number(p.z);
}

std::string degrees(double radians) { return number(radians * 180.0 / cadhost::kPi); }

// One entity as a short line: kind, layer, then its geometry.
std::string describe(const AcDbEntity* e) {
    // The line starts with the runtime class name (for example "LWPOLYLINE"), then the layer name,
    // and then each kind's geometry.
    std::string text = wideToUtf8(cadhost::rxTypeName(e->isA())) + " " + wideToUtf8(e->layer());
    if (auto* l = AcDbLine::cast(e)) return text + " " + point(l->startPoint()) + " " + point(l->endPoint());
    if (auto* a = AcDbArc::cast(e))
        return text + " c=" + point(a->center()) + " r=" + number(a->radius()) + " a=" + degrees(a->startAngle()) +
               ".." + degrees(a->endAngle());
    if (auto* c = AcDbCircle::cast(e)) return text + " c=" + point(c->center()) + " r=" + number(c->radius());
    // Default-aligned text prints its position. Any other justification prints "a=" and the
    // alignment point, as in "TEXT 0 a=5,5" for MC.
    if (auto* t = AcDbText::cast(e))
        return text + (t->isDefaultAlignment() ? " " + point(t->position()) : " a=" + point(t->alignmentPoint())) +
               " h=" + number(t->height()) + " r=" + degrees(t->rotation()) + " " + wideToUtf8(t->textString());
    // Each vertex shows its bulge only when it is non-zero, and its widths only when either one is
    // non-zero, so a plain polyline lists just its points.
    if (auto* p = AcDbPolyline::cast(e)) {
        text += p->isClosed() ? " closed" : " open";
        for (unsigned int i = 0; i < p->numVerts(); ++i) {
            AcGePoint3d at;
            double bulge = 0, startWidth = 0, endWidth = 0;
            p->getPointAt(i, at);
            p->getBulgeAt(i, bulge);
            p->getWidthsAt(i, startWidth, endWidth);
            text += " " + point(at);
            if (bulge != 0.0) text += "(b=" + number(bulge) + ")";
            if (startWidth != 0.0 || endWidth != 0.0) text += "(w=" + number(startWidth) + ".." + number(endWidth) + ")";
        }
        return text;
    }
    // Any other kind is shown by its class name and layer alone.
    return text;
}

class DrawCommands : public cadhost::test::DrawingTest {
protected:
    // The live entities, one line each, in the order they were made.
    std::string entities() {
        std::string text;
        ads_name ss;
        // "X" selects every entity of the drawing. When there are none the call fails and the
        // empty string is returned, which is what the checks after UNDO Back expect.
        if (acedSSGet(L"X", nullptr, nullptr, nullptr, ss) != RTNORM) return text;
        for (const AcDbObjectId& id : cadhost::test::members(ss)) {
            AcDbEntity* e = nullptr;
            if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
            text += describe(e) + "\n";
            e->close();
        }
        acedSSFree(ss);
        return text;
    }

    // On failure the run's message and the output so far are reported. The result is returned so
    // callers can skip checks that depend on it.
    bool run(std::vector<std::wstring> lines) {
        answers(std::move(lines));
        const auto result = runCommandLoop();
        EXPECT_TRUE(result.ok) << wideToUtf8(result.message) << "\n" << out.text();
        return result.ok;
    }
};

TEST_F(DrawCommands, EachRunMakesItsEntitiesAndUndoBackTakesThemAway) {
    // Bulges are the tangent of a quarter of the included angle. In the first PLINE case the arc
    // leaves 10,0 heading +x towards 10,10: the chord is 90° from the tangent, so it is a 180° arc
    // and b=1. The closing arc leaves 10,10 heading up towards 0,0: the chord is 135° from the
    // tangent, so it is a 270° arc and b=tan 67.5°=2.41421. The Halfwidth case starts at width 2,
    // left in force by the widths case before it, and its Length of 5 along (3,4) ends at 6,8.
    struct Case {
        const char* name;
        std::vector<std::wstring> lines;
        const char* entities;
    } kCases[] = {
        {"LINE: segments, Undo takes the last back, Close",
         {L"LINE", L"0,0", L"10,0", L"10,10", L"U", L"10,5", L"C"},
         "LINE 0 0,0 10,0\nLINE 0 10,0 10,5\nLINE 0 10,5 0,0\n"},
        {"LINE: relative and polar points, Enter ends",
         {L"LINE", L"1,1", L"@2,0", L"@2<90", L""},
         "LINE 0 1,1 3,1\nLINE 0 3,1 3,3\n"},
        {"LINE: Undo past the first segment", {L"LINE", L"0,0", L"1,0", L"U", L"U", L"0,1", L""}, "LINE 0 0,0 0,1\n"},
        {"PLINE: a line, a tangent arc, a line, Close",
         {L"PLINE", L"0,0", L"10,0", L"A", L"10,10", L"L", L"0,10", L"C"},
         "LWPOLYLINE 0 closed 0,0 10,0(b=1) 10,10 0,10\n"},
        {"PLINE: an arc closing the polyline",
         {L"PLINE", L"0,0", L"10,0", L"10,10", L"A", L"CL"},
         "LWPOLYLINE 0 closed 0,0 10,0 10,10(b=2.41421)\n"},
        {"PLINE: an arc through a second point", {L"PLINE", L"0,0", L"A", L"S", L"5,5", L"10,0", L""},
         "LWPOLYLINE 0 open 0,0(b=-1) 10,0\n"},
        {"PLINE: widths, then Undo of the last segment",
         {L"PLINE", L"0,0", L"W", L"1", L"2", L"5,0", L"5,5", L"5,9", L"U", L""},
         "LWPOLYLINE 0 open 0,0(w=1..2) 5,0(w=2..2) 5,5(w=2..2)\n"},
        {"PLINE: the width in force (PLINEWID), Halfwidth, Length along the last direction",
         {L"PLINE", L"0,0", L"3,4", L"H", L"0.5", L"", L"L", L"5", L""},
         "LWPOLYLINE 0 open 0,0(w=2..2) 3,4(w=1..1) 6,8(w=1..1)\n"},
        {"PLINE: one point makes nothing", {L"PLINE", L"0,0", L""}, ""},
        {"ARC: three points, drawn counter-clockwise", {L"ARC", L"0,0", L"5,5", L"10,0"}, "ARC 0 c=5,0 r=5 a=0..180\n"},
        {"ARC: Center, start, end", {L"ARC", L"C", L"0,0", L"5,0", L"0,9"}, "ARC 0 c=0,0 r=5 a=0..90\n"},
        {"ARC: start, Center, end", {L"ARC", L"0,5", L"C", L"0,0", L"5,0"}, "ARC 0 c=0,0 r=5 a=90..0\n"},
        {"CIRCLE: centre and radius, a diameter, 2P, 3P",
         {L"CIRCLE", L"5,5", L"2", L"CIRCLE", L"1,1", L"D", L"6", L"CIRCLE", L"2P", L"0,0", L"4,0", L"CIRCLE", L"3P",
          L"0,0", L"2,2", L"4,0", L"CIRCLE", L"9,9", L""},
         "CIRCLE 0 c=5,5 r=2\nCIRCLE 0 c=1,1 r=3\nCIRCLE 0 c=2,0 r=2\nCIRCLE 0 c=2,0 r=2\nCIRCLE 0 c=9,9 r=2\n"},
        {"TEXT: start point, height, rotation, text", {L"TEXT", L"1,2", L"3", L"45", L"Hello world"},
         "TEXT 0 1,2 h=3 r=45 Hello world\n"},
        {"TEXT: Justify MC", {L"TEXT", L"J", L"MC", L"5,5", L"2", L"0", L"中文"},
         "TEXT 0 a=5,5 h=2 r=0 中文\n"},
        {"On the current layer, made by LAYER Make",
         {L"LAYER", L"M", L"Cables", L"", L"LINE", L"0,0", L"1,0", L"", L"LAYER", L"S", L"0", L""},
         "LINE Cables 0,0 1,0\n"},
        {"In the current UCS: a moved origin, then a turn",
         {L"UCS", L"10,0", L"LINE", L"0,0", L"1,0", L"", L"UCS", L"Z", L"90", L"LINE", L"0,0", L"1,0", L"", L"TEXT",
          L"0,0", L"1", L"0", L"R", L"UCS", L""},
         "LINE 0 10,0 11,0\nLINE 0 10,0 10,1\nTEXT 0 10,0 h=1 r=90 R\n"},
        {"MOVE the last entity", {L"LINE", L"0,0", L"10,0", L"", L"MOVE", L"L", L"", L"0,0", L"5,5"},
         "LINE 0 5,5 15,5\n"},
        {"MOVE by a displacement", {L"LINE", L"0,0", L"10,0", L"", L"MOVE", L"L", L"", L"D", L"1,2"},
         "LINE 0 1,2 11,2\n"},
        {"COPY to several points, Undo the last copy",
         {L"LINE", L"0,0", L"10,0", L"", L"COPY", L"L", L"", L"0,0", L"0,5", L"0,10", L"0,20", L"U", L""},
         "LINE 0 0,0 10,0\nLINE 0 0,5 10,5\nLINE 0 0,10 10,10\n"},
        {"ROTATE about a point", {L"LINE", L"0,0", L"10,0", L"", L"ROTATE", L"L", L"", L"0,0", L"90"},
         "LINE 0 0,0 0,10\n"},
        {"ROTATE by Reference", {L"LINE", L"0,0", L"10,0", L"", L"ROTATE", L"L", L"", L"0,0", L"R", L"90", L"180"},
         "LINE 0 0,0 0,10\n"},
        {"SCALE about a point", {L"LINE", L"0,0", L"10,0", L"", L"SCALE", L"L", L"", L"0,0", L"0.5"},
         "LINE 0 0,0 5,0\n"},
        {"SCALE a Copy", {L"LINE", L"2,0", L"10,0", L"", L"SCALE", L"L", L"", L"0,0", L"C", L"2"},
         "LINE 0 2,0 10,0\nLINE 0 4,0 20,0\n"},
        {"ERASE by a window", {L"LINE", L"0,0", L"1,0", L"", L"LINE", L"5,5", L"6,5", L"", L"ERASE", L"W -1,-1 2,1", L""},
         "LINE 0 5,5 6,5\n"},
        {"EXPLODE a polyline into a line and an arc",
         {L"PLINE", L"0,0", L"W", L"0", L"0", L"10,0", L"A", L"10,10", L"", L"EXPLODE", L"L", L""},
         "LINE 0 0,0 10,0\nARC 0 c=10,5 r=5 a=270..90\n"},
        {"EXPLODE leaves a polyline of widths whole, which no line holds",
         {L"PLINE", L"0,0", L"W", L"1", L"1", L"10,0", L"", L"EXPLODE", L"L", L""},
         "LWPOLYLINE 0 open 0,0(w=1..1) 10,0(w=1..1)\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case runs between UNDO Mark and UNDO Back, so every case starts from the same,
        // empty drawing.
        ASSERT_TRUE(run({L"UNDO", L"M"}));
        // A failed run has already been reported by run, so its entities are not compared.
        if (!run(c.lines)) continue;
        EXPECT_EQ(entities(), c.entities) << out.text();
        ASSERT_TRUE(run({L"UNDO", L"B"}));
        EXPECT_EQ(entities(), "");
    }
}

TEST_F(DrawCommands, LayerOptionsChangeTheLayerTable) {
    // A worked trace of the script: A is made red (1) and switched off, then switched on again by
    // "ON *". B is locked, then unlocked by "U b" (layer names ignore case). B is frozen, then
    // thawed by "T B", and ends with color 3. "S A" makes A current.
    ASSERT_TRUE(run({L"-LAYER", L"N", L"A,B", L"C", L"red", L"A", L"LO", L"B", L"OFF", L"A", L"F", L"B", L"", L"LAYER",
                     L"S", L"A", L"U", L"b", L"ON", L"*", L"T", L"B", L"C", L"3", L"B", L""}));
    struct Expected {
        const wchar_t* name;
        int color;
        bool off, frozen, locked;
    } kLayers[] = {{L"A", 1, false, false, false}, {L"B", 3, false, false, false}};
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    for (const auto& l : kLayers) {
        SCOPED_TRACE(wideToUtf8(l.name));
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(table->getAt(l.name, layer, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(layer->color().colorIndex(), l.color);
        EXPECT_EQ(layer->isOff(), l.off);
        EXPECT_EQ(layer->isFrozen(), l.frozen);
        EXPECT_EQ(layer->isLocked(), l.locked);
        layer->close();
    }
    table->close();
    resbuf current{};
    ASSERT_EQ(acedGetVar(L"CLAYER", &current), RTNORM);
    EXPECT_STREQ(current.resval.rstring, L"A");
    acutDelString(current.resval.rstring);

    // An entity on a locked layer does not move; the others do.
    ASSERT_TRUE(run({L"LINE", L"0,0", L"1,0", L"", L"LAYER", L"M", L"C", L"", L"LINE", L"0,5", L"1,5", L"", L"LAYER",
                     L"LO", L"A", L"", L"MOVE", L"ALL", L"", L"0,0", L"0,1"}));
    EXPECT_EQ(entities(), "LINE A 0,0 1,0\nLINE C 0,6 1,6\n");
    EXPECT_NE(out.text().find("1 could not be changed"), std::string::npos);
    // Layers that are not there are named; freezing the current one is refused.
    ASSERT_TRUE(run({L"LAYER", L"ON", L"nosuch", L"F", L"C", L"S", L"nosuch", L""}));
    EXPECT_NE(out.text().find("No matching layer names found for \"nosuch\"."), std::string::npos);
    EXPECT_NE(out.text().find("Cannot freeze layer \"C\".  It is the CURRENT layer."), std::string::npos);
    EXPECT_NE(out.text().find("Cannot find layer \"nosuch\"."), std::string::npos);
}

TEST_F(DrawCommands, ListAndIdPrintWhatAndWhere) {
    registerApp(L"VEMK");
    // The layer "Cables" and the application "VEMK" are created by add if absent. The line's
    // length is 5, from a 3-4-5 triangle.
    const AcDbObjectId id =
        add(new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(4, 6, 0)), L"Cables", 256, {L"VEMK"});
    wchar_t handle[32];
    // LIST takes "#" followed by the entity's handle in hexadecimal as the object to list.
    std::swprintf(handle, 32, L"#%llX", static_cast<unsigned long long>(id.handle().value()));
    ASSERT_TRUE(run({L"LIST", handle, L"", L"ID", L"3,4"}));
    const std::string text = out.text();
    for (const char* expected : {"LINE        Layer: \"Cables\"", "Space: Model space", "Handle = ",
                                 "from point, X=   1.0000  Y=   2.0000  Z=   0.0000",
                                 "to point, X=   4.0000  Y=   6.0000  Z=   0.0000", "Length =   5.0000",
                                 "Extended data: VEMK", "X = 3.0000     Y = 4.0000     Z = 0.0000"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

}  // namespace
