/*
 * Exercises the cable-network define functions on the fixture's drawing. DefQg and DefPg turn a
 * curve into a route polyline. Lines, arcs and multi-vertex old-style polylines are replaced by a
 * new lightweight polyline and erased; a lightweight polyline is defined in place. lookOf reads
 * back the layer, colour, line type, width and route xdata. Further cases cover curves that cannot
 * be defined, locked layers, defining a duct bank again, the colour set by SetPgElevStatus, the
 * temporary mark, DefWell and CopyProperty. Every write pointer is closed in its own scope before
 * the entity is reopened for reading.
 */
#include "CableNetworkFixture.h"
#include "VemkEntPointer.h"
#include "VemkEntXdata.h"

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbArc.h"
#include "AcDbLine.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AdsResBuf.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

using VemkDefine = CableNetworkTest;

// Three corners with z rising 1, 2, 3, shared by the 2d and 3d polyline kinds.
AcGePoint3dArray threePoints() {
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 1));
    points.append(AcGePoint3d(10, 0, 2));
    points.append(AcGePoint3d(10, 10, 3));
    return points;
}

// make returns a fresh entity on each call, which the test hands to append. converted says whether
// defining it must replace it with a new polyline; it is false only for the lightweight polyline.
struct CurveKind {
    const char* name;
    std::function<AcDbEntity*()> make;
    bool converted;
};

const CurveKind kCurveKinds[] = {
    {"line", [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)); }, true},
    {"arc", [] { return new AcDbArc(AcGePoint3d(0, 0, 0), 5, 0, std::numbers::pi / 2); }, true},
    {"2d", [] { return new AcDb2dPolyline(AcDb::k2dSimplePoly, threePoints()); }, true},
    {"3d", [] { return new AcDb3dPolyline(AcDb::k3dSimplePoly, threePoints()); }, true},
    {"lw",
     [] {
         auto* polyline = new AcDbPolyline;
         polyline->addVertexAt(0, AcGePoint2d(0, 0));
         polyline->addVertexAt(1, AcGePoint2d(10, 0));
         polyline->addVertexAt(2, AcGePoint2d(10, 10));
         return polyline;
     },
     false},
};

// What a defined route looks like in the plan and in its xdata.
struct Look {
    std::wstring layer;
    int color;
    std::wstring linetype;
    double linetypeScale;
    double width;
    bool ductBank;
    int old;
};

// Opens the id as a lightweight polyline, so it must be called with the id after conversion. If
// the open fails, that is recorded as a test failure and a value-initialised Look comes back, so
// every field comparison fails too instead of the test crashing.
Look lookOf(AcDbObjectId id) {
    AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
    EXPECT_EQ(polyline.openStatus(), Acad::eOk);
    if (polyline.openStatus() != Acad::eOk) return {};
    // width starts at -1 before getConstantWidth fills it. ductBank and old are filled from the
    // route xdata further down.
    Look look{polyline->layer(), polyline->colorIndex(), polyline->linetype(), polyline->linetypeScale(), -1, false, 0};
    polyline->getConstantWidth(look.width);
    // The plain pointer is closed before CVemkEntPointer opens the same object.
    polyline.close();
    CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
    EXPECT_TRUE(route.object() && route->isOpen());
    if (!route.object() || !route->isOpen()) return look;
    // ductBank is true only when the route's class is CVemkPg or derived from it.
    look.ductBank = route->IsKindOf(&CVemkPg::classCVemkPg);
    look.old = route->readOld();
    return look;
}

// Opens with erased objects allowed, so an erased source can still be checked. Any failure to open
// gives false.
bool isErased(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
    return entity.openStatus() == Acad::eOk && entity->isErased();
}

TEST_F(VemkDefine, EveryCurveKindAsTrenchAndDuctBankExistingAndNew) {
    struct Definition {
        bool ductBank;
        bool existing;
        Look look;
    };
    // Existing routes get old 1 and new routes old 0. The colours are 3 and 1 for DefQg, and 62
    // and 24 for DefPg. Every route gets width 0.35. DefPg routes also get DASHED at scale 0.3.
    const Definition definitions[] = {
        {false, true, {L"电力设施－浅沟", 3, L"Continuous", 1.0, 0.35, false, 1}},
        {false, false, {L"电力设施－浅沟", 1, L"Continuous", 1.0, 0.35, false, 0}},
        {true, true, {L"电力设施－排管", 62, L"DASHED", 0.3, 0.35, true, 1}},
        {true, false, {L"电力设施－排管", 24, L"DASHED", 0.3, 0.35, true, 0}},
    };
    // Five curve kinds times four definitions gives 20 runs, each on a freshly appended curve.
    for (const CurveKind& kind : kCurveKinds) {
        for (const Definition& definition : definitions) {
            SCOPED_TRACE(std::string(kind.name) + (definition.ductBank ? " duct bank" : " trench") +
                         (definition.existing ? " existing" : " new"));
            const AcDbObjectId source = append(kind.make());
            // id is passed in and out: a converted curve comes back as the new polyline's id.
            AcDbObjectId id = source;
            const int result = definition.ductBank ? Vemk::DefPg(id, definition.existing)
                                                   : Vemk::DefQg(id, definition.existing);
            ASSERT_EQ(result, 1);
            // A converted kind gets a new id and its source is erased. The lightweight polyline
            // keeps its id and is not erased.
            EXPECT_EQ(id != source, kind.converted);
            EXPECT_EQ(isErased(source), kind.converted);
            const Look look = lookOf(id);
            EXPECT_EQ(look.layer, definition.look.layer);
            EXPECT_EQ(look.color, definition.look.color);
            EXPECT_EQ(look.linetype, definition.look.linetype);
            EXPECT_DOUBLE_EQ(look.linetypeScale, definition.look.linetypeScale);
            EXPECT_DOUBLE_EQ(look.width, definition.look.width);
            EXPECT_EQ(look.ductBank, definition.look.ductBank);
            EXPECT_EQ(look.old, definition.look.old);
        }
    }
}

TEST_F(VemkDefine, AnOldStylePolylineThatStaysGetsItsWidthOnEveryVertex) {
    // A single vertex cannot become a lightweight polyline, so the curve
    // itself is defined.
    AcGePoint3dArray one;
    one.append(AcGePoint3d(5, 5, 0));
    const AcDbObjectId source = append(new AcDb2dPolyline(AcDb::k2dSimplePoly, one));
    AcDbObjectId id = source;
    // The id must come back unchanged, and the vertex must carry 0.35 at both ends, the same width
    // the lightweight routes get as their constant width.
    ASSERT_EQ(Vemk::DefQg(id, false), 1);
    EXPECT_EQ(id, source);
    AcDbObjectPointer<AcDb2dPolyline> polyline(id, AcDb::kForRead);
    ASSERT_EQ(polyline.openStatus(), Acad::eOk);
    std::unique_ptr<AcDbObjectIterator> it(polyline->vertexIterator());
    int vertices = 0;
    for (; !it->done(); it->step(), ++vertices) {
        AcDb2dVertex* vertex = nullptr;
        ASSERT_EQ(polyline->openVertex(vertex, it->objectId(), AcDb::kForRead), Acad::eOk);
        EXPECT_DOUBLE_EQ(vertex->startWidth(), 0.35);
        EXPECT_DOUBLE_EQ(vertex->endWidth(), 0.35);
        vertex->close();
    }
    // Exactly one vertex must have been visited.
    EXPECT_EQ(vertices, 1);
}

TEST_F(VemkDefine, WhatCannotBeDefinedGivesZero) {
    AcDbObjectId text = append(new AcDbText(AcGePoint3d(0, 0, 0), L"x"));
    const AcDbObjectId textBefore = text;
    // Text cannot be a route. Both calls return 0 and leave the id as it was.
    EXPECT_EQ(Vemk::DefQg(text, false), 0);
    EXPECT_EQ(Vemk::DefPg(text, false), 0);
    EXPECT_EQ(text, textBefore);
    EXPECT_EQ(Vemk::DefWell(text), 0);
    {
        AcDbObjectPointer<AcDbEntity> entity(text, AcDb::kForRead);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        // A failed definition must write no xdata at all onto the text.
        resbuf* xdata = entity->xData();
        EXPECT_EQ(xdata, nullptr);
        acutRelRb(xdata);
    }
    const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    // A line is not a well either.
    EXPECT_EQ(Vemk::DefWell(line), 0);

    // A route on a locked layer is left alone.
    AcDbObjectId locked = addPolyline({AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)});
    {
        AcDbObjectPointer<AcDbEntity> entity(locked, AcDb::kForWrite);
        entity->setLayer(Vemk::GetLayer(L"Locked"));
    }
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(Vemk::GetLayer(L"Locked"), AcDb::kForWrite);
        // The layer is locked only after the polyline has been moved onto it.
        layer->setIsLocked(true);
    }
    // Even with existing set, both return 0 on the locked layer.
    EXPECT_EQ(Vemk::DefQg(locked, true), 0);
    EXPECT_EQ(Vemk::DefPg(locked, true), 0);
}

// A curve that would be replaced by a polyline is replaced entirely or not
// at all: on a locked layer it stays as it was, with no polyline beside it.
TEST_F(VemkDefine, ACurveOnALockedLayerIsLeftAsItWas) {
    const AcDbObjectId locked = Vemk::GetLayer(L"Locked");  // which unlocks it
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(locked, AcDb::kForWrite);
        layer->setIsLocked(true);
    }
    // Counts every entity in model space, so a polyline left beside the unchanged curve would show
    // as one more.
    const auto entityCount = [this] {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        int count = 0;
        for (; !it->done(); it->step()) ++count;
        delete it;
        return count;
    };
    // Ten runs: every curve kind, with both DefQg and DefPg.
    for (const CurveKind& kind : kCurveKinds) {
        for (const bool ductBank : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (ductBank ? " duct bank" : " trench"));
            AcDbEntity* entity = kind.make();
            entity->setLayer(locked);
            const AcDbObjectId curve = append(entity);
            const int before = entityCount();
            AcDbObjectId id = curve;
            // Each run must return 0, keep the id, leave the curve unerased and keep the count.
            EXPECT_EQ(ductBank ? Vemk::DefPg(id, false) : Vemk::DefQg(id, false), 0);
            EXPECT_EQ(id, curve);
            EXPECT_FALSE(isErased(curve));
            EXPECT_EQ(entityCount(), before);
        }
    }
}

TEST_F(VemkDefine, ADuctBankDefinedAgainOnlyTakesTheNewExistingLineState) {
    // "4x150" is passed to the fixture as this duct bank's spec.
    const AcDbObjectId id = addDuctBank({AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)}, L"4x150");
    {
        CVemkEntPointer<CVemkPg> ductBank(id, AcDb::kForWrite, false);
        ductBank->writeStartElev(10.5);
        ductBank->writeEndElev(10.2);
    }
    // The new duct bank now has both elevations, so the status makes it colour 1.
    Vemk::SetPgElevStatus(id, true);
    EXPECT_EQ(lookOf(id).color, 1);

    AcDbObjectId again = id;
    // Defining it again with existing set keeps the id and switches it to old 1. That turns the
    // colour to 3, because the elevation status still holds.
    ASSERT_EQ(Vemk::DefPg(again, true), 1);
    EXPECT_EQ(again, id);
    const Look look = lookOf(id);
    EXPECT_EQ(look.old, 1);
    EXPECT_EQ(look.color, 3);
    // Untouched: the fixture's polyline keeps layer 0 and its line type.
    EXPECT_EQ(look.layer, L"0");
    EXPECT_DOUBLE_EQ(look.linetypeScale, 1.0);
}

TEST_F(VemkDefine, DuctBankColourFollowsElevationsAndExistingLine) {
    const AcDbObjectId id = addDuctBank({AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
    auto color = [&] { return lookOf(id).color; };
    auto setOld = [&](int old) {
        CVemkEntPointer<CVemkPg> ductBank(id, AcDb::kForWrite, false);
        ductBank->writeOld(old);
    };
    struct Case { int old; bool set; int color; };
    // The colour is picked from old and the status: 3 and 62 for old 1, and 1 and 24 for old 0.
    // The colours without status match those DefPg gives a fresh route.
    for (const Case c : {Case{1, true, 3}, Case{1, false, 62}, Case{0, true, 1}, Case{0, false, 24}}) {
        setOld(c.old);
        Vemk::SetPgElevStatus(id, c.set);
        EXPECT_EQ(color(), c.color) << c.old << c.set;
    }

    // The state reads back only with both elevations and colour 1 or 3.
    Vemk::SetPgElevStatus(id, true);
    // The fresh duct bank has no elevations, so setting colour 1 alone does not make the status
    // read back.
    EXPECT_FALSE(Vemk::GetPgElevStatus(id));
    {
        CVemkEntPointer<CVemkPg> ductBank(id, AcDb::kForWrite, false);
        ductBank->writeStartElev(10.5);
    }
    EXPECT_FALSE(Vemk::GetPgElevStatus(id));
    {
        CVemkEntPointer<CVemkPg> ductBank(id, AcDb::kForWrite, false);
        ductBank->writeEndElev(10.2);
    }
    EXPECT_TRUE(Vemk::GetPgElevStatus(id));
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        // Colour 5 is neither 1 nor 3, so the status drops even with both elevations present.
        entity->setColorIndex(5);
    }
    EXPECT_FALSE(Vemk::GetPgElevStatus(id));

    // Not a duct bank: nothing happens.
    const AcDbObjectId trench = addTrench({AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)});
    // SetPgElevStatus must leave a DefQg route's colour as it was.
    const int before = lookOf(trench).color;
    Vemk::SetPgElevStatus(trench, true);
    EXPECT_EQ(lookOf(trench).color, before);
    EXPECT_FALSE(Vemk::GetPgElevStatus(trench));
}

TEST_F(VemkDefine, TemporaryDuctBankByItsMarkWhateverItsValue) {
    const AcDbObjectId ductBank = addDuctBank({AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
    const AcDbObjectId trench = addTrench({AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)});
    EXPECT_FALSE(Vemk::IsTempPg(ductBank));
    // The mark is written to both routes, but IsTempPg answers true only for the duct bank.
    Vemk::WriteTempPgFlag(ductBank);
    Vemk::WriteTempPgFlag(trench);
    EXPECT_TRUE(Vemk::IsTempPg(ductBank));
    EXPECT_FALSE(Vemk::IsTempPg(trench));
    {
        AcDbObjectPointer<AcDbEntity> entity(ductBank, AcDb::kForWrite);
        // Overwriting the mark with zeros keeps it counting, since IsTempPg goes by the mark and
        // not its value.
        CVemkEntXdata::Set(entity.object(), L"VemkTempPg", 0, 0);
    }
    EXPECT_TRUE(Vemk::IsTempPg(ductBank));
}

TEST_F(VemkDefine, AWellGoesOnTheWellLayerWithItsAttributesUntouched) {
    AcDbObjectId id;
    // InsertBlk returns 1 on success and sets id to the new block reference.
    ASSERT_EQ(Vemk::InsertBlk(blockFile(L"QjWell"), L"QjWell", AcGePoint3d(5, 5, 0), 0, 1, id, nullptr), 1);
    ASSERT_EQ(Vemk::DefWell(id), 1);
    {
        CVemkEntPointer<CVemkWell> well(id, AcDb::kForWrite, false);
        ASSERT_TRUE(well.object() && well->isOpen());
        well->writeBh(7);
    }
    // Defining the same well again must keep the number 7 written between the two calls.
    ASSERT_EQ(Vemk::DefWell(id), 1);
    CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
    ASSERT_TRUE(well.object() && well->isOpen());
    auto* entity = AcDbEntity::cast(well->getObject());
    EXPECT_EQ(std::wstring(entity->layer()), L"电力设施－井类");
    EXPECT_EQ(entity->colorIndex(), 4);
    EXPECT_EQ(well->readBh(), 7);
    // The type was never written, so it reads back as -999999999.
    EXPECT_EQ(well->readType(), -999999999);
}

TEST_F(VemkDefine, CopyPropertyBetweenRoutesAndBetweenWells) {
    const AcDbObjectId trench = addTrench({AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)}, L"1.0x0.8");
    const AcDbObjectId ductBank = addDuctBank({AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)}, L"4x150");
    {
        CVemkEntPointer<CVemkXL> route(trench, AcDb::kForWrite, false);
        route->writeStartElev(12.5);
        route->writeEndElev(12.25);
        route->writeZxFt(0.9);
        route->writeOld(1);
    }
    // Copying from the DefQg route to the duct bank carries over the elevations, ZxFt, old and the
    // spec "1.0x0.8", replacing "4x150", while the target stays a CVemkPg.
    ASSERT_TRUE(Vemk::CopyProperty(trench, ductBank));
    {
        CVemkEntPointer<CVemkXL> route(ductBank, AcDb::kForRead, false);
        ASSERT_TRUE(route.object() && route->isOpen());
        EXPECT_TRUE(route->IsKindOf(&CVemkPg::classCVemkPg));
        EXPECT_EQ(route->readStartElev(), 12.5);
        EXPECT_EQ(route->readEndElev(), 12.25);
        EXPECT_EQ(route->readZxFt(), 0.9);
        EXPECT_EQ(route->readGg(), CString(L"1.0x0.8"));
        EXPECT_EQ(route->readOld(), 1);
    }

    const AcDbObjectId well = addWell(AcGePoint3d(0, 0, 0));
    const AcDbObjectId other = addWell(AcGePoint3d(20, 0, 0), L"QjWell");
    {
        CVemkEntPointer<CVemkWell> from(well, AcDb::kForWrite, false);
        from->writeBh(12);
        from->writeZrbg(15.5);
        from->writeType(Vemk::QjWell);
        CVemkEntPointer<CVemkWell> to(other, AcDb::kForWrite, false);
        to->writeSjbg(14.0);
    }
    // Number, Zrbg and type are copied from well. Sjbg is overwritten with the source's missing
    // value, so the target's 14.0 is lost.
    ASSERT_TRUE(Vemk::CopyProperty(well, other));
    {
        CVemkEntPointer<CVemkWell> to(other, AcDb::kForRead, false);
        EXPECT_EQ(to->readBh(), 12);
        EXPECT_EQ(to->readZrbg(), 15.5);
        // Copied as read: the source has no design elevation.
        EXPECT_EQ(to->readSjbg(), -999999999);
        EXPECT_EQ(to->readType(), Vemk::QjWell);
    }

    // Copying between a well and a route, from a route to itself, or to a polyline that was never
    // defined returns false.
    EXPECT_FALSE(Vemk::CopyProperty(well, trench));
    EXPECT_FALSE(Vemk::CopyProperty(trench, well));
    EXPECT_FALSE(Vemk::CopyProperty(trench, trench));
    EXPECT_FALSE(Vemk::CopyProperty(trench, addPolyline({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)})));
}

TEST_F(VemkDefine, CopyPropertyLeavesAMissingNumberMissing) {
    // 16 bits cannot hold the missing value: written back it would read as
    // the number 13825.
    const AcDbObjectId well = addWell(AcGePoint3d(0, 0, 0));
    const AcDbObjectId other = addWell(AcGePoint3d(20, 0, 0));
    {
        CVemkEntPointer<CVemkWell> to(other, AcDb::kForWrite, false);
        to->writeBh(5);
        to->writeType(Vemk::TkWell);
    }
    // The source well's numbers were never written, so the copy must carry their missing state
    // across instead of keeping 5 and TkWell.
    ASSERT_TRUE(Vemk::CopyProperty(well, other));
    CVemkEntPointer<CVemkWell> to(other, AcDb::kForRead, false);
    EXPECT_EQ(to->readBh(), -999999999);
    EXPECT_EQ(to->readType(), -999999999);
    // A missing type reads through GetWellType as UnknownWell.
    EXPECT_EQ(Vemk::GetWellType(other), Vemk::UnknownWell);
}

}  // namespace
