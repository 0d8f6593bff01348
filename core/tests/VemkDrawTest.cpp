/*
 * Exercises CVemkDraw, the drawing context that turns paper-millimetre sizes into drawing units by
 * the output scale. It either appends entities to a block record (model space unless one is given)
 * or, when built with a world draw, only records primitives for a drag preview. Each test builds a
 * context on the fixture's drawing and draws lines, polylines, texts, arrows or arrow blocks. It
 * then reopens the returned ids, or reads the recording, to check geometry, layer, style and the
 * kept id list. Several tests set CLAYER or TEXTSTYLE before constructing a context, since those
 * values decide its layer and style.
 */
#include "DrawingFixture.h"
#include "Vemk.h"
#include "VemkDraw.h"

#include "AcDbBlockReference.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AcEdSysVars.h"
#include "AdsResBuf.h"
#include "GeMath.h"
#include "RecordingWorldDraw.h"
#include "RidizIvVarsDwgSetup.h"
#include "UiIo.h"
#include "VIDora.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

// Calls GetBlkEnt, which the tests otherwise cannot reach, always with position (1, 2, 0),
// rotation 0.5 and scale 2, so the block-path test can check that placement on the returned
// reference.
struct VemkDrawPrivateAccess {
    static AcDbBlockReference* GetBlkEnt(const CVemkDraw& draw, const CString& file, const CString& name) {
        return draw.GetBlkEnt(file, name, AcGePoint3d(1, 2, 0), 0.5, 2);
    }
};

namespace {

using cadhost::DrawnPrimitive;
using cadhost::kHalfPi;
using cadhost::kPi;

// Helpers for the tests below, each working on the fixture's db; apart from the record addRecord
// hands back open, they close what they open before returning.
class VemkDraw : public DrawingTest {
protected:
    // Entities of model space that are not erased, in drawing order.
    std::vector<AcDbObjectId> modelSpace() {
        std::vector<AcDbObjectId> ids;
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        // If model space cannot be opened or iterated, the list comes back empty, which the size
        // comparisons below would read as an empty drawing.
        if (space.openStatus() != Acad::eOk || space->newIterator(it) != Acad::eOk) return ids;
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            it->getEntityId(id);
            ids.push_back(id);
        }
        // The iterator belongs to the caller of newIterator, so it is deleted here; the record
        // closes when space goes out of scope.
        delete it;
        return ids;
    }

    bool hasBlock(const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        const bool has = table->has(name);
        table->close();
        return has;
    }

    // Adds the record under name to the drawing's table of its kind and
    // leaves it open for write: the caller closes it.
    template <typename Table, typename Record>
    AcDbObjectId addRecord(Record* record, const wchar_t* name) {
        Table* table = nullptr;
        // getSymbolTable is overloaded on the table pointer type, so Table selects the layer,
        // block or text-style table.
        EXPECT_EQ(db->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
        record->setName(name);
        AcDbObjectId id;
        // After a successful add the table owns the record, but the record stays open for write
        // until the caller closes it; on failure the EXPECT marks the test and a null id comes
        // back.
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        table->close();
        return id;
    }

    AcDbObjectId addLayer(const wchar_t* name, bool frozen, bool locked, bool off) {
        // The flags are set before the record is added, so the layer enters the table already
        // frozen, locked or off as asked.
        auto* layer = new AcDbLayerTableRecord;
        layer->setIsFrozen(frozen);
        layer->setIsLocked(locked);
        layer->setIsOff(off);
        const AcDbObjectId id = addRecord<AcDbLayerTable>(layer, name);
        layer->close();
        return id;
    }

    static void setStringVar(const wchar_t* name, const wchar_t* value) {
        resbuf rb{};
        rb.restype = RTSTR;
        // resval.rstring is not const, hence the cast; rb lives only for this call.
        rb.resval.rstring = const_cast<wchar_t*>(value);
        // An ASSERT inside this void helper ends only the helper, not the calling test, which then
        // runs on with the variable unchanged.
        ASSERT_EQ(acedSetVar(name, &rb), RTNORM);
    }

    static void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, const char* what) {
        // Each coordinate is checked on its own to 1e-9, and what names the point in any failure
        // message.
        EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
    }
};

TEST_F(VemkDraw, OutputScaleAndPaperSizes) {
    struct Case { double given, scale; };
    // PaperLongToCAD maps paper millimetres as length × scale / 1000, so PaperLongToCAD(1000)
    // returns the scale itself; a given scale of 1, 0 or -20 falls back to 500, while 1.5 and 1000
    // are kept.
    for (const Case& c : {Case{1, 500}, Case{0, 500}, Case{-20, 500}, Case{1.5, 1.5}, Case{1000, 1000}}) {
        const CVemkDraw draw(c.given);
        EXPECT_EQ(draw.PaperLongToCAD(1000), c.scale) << c.given;
    }
    CVemkDraw draw(500);
    // At 1:500 the stored paper height is 2.8 and TextHeight is 2.8 × 500 / 1000 = 1.4; after
    // SetTextHeight(5) it is 5 × 0.5 = 2.5.
    EXPECT_EQ(draw.GetTextHeight(), 2.8);
    EXPECT_DOUBLE_EQ(draw.TextHeight(), 1.4);
    draw.SetTextHeight(5);
    EXPECT_DOUBLE_EQ(draw.TextHeight(), 2.5);
    // A context built from a scale alone has no world draw, so it writes to the drawing, and it
    // starts with no turn.
    EXPECT_EQ(draw.GetWorldDraw(), nullptr);
    EXPECT_FALSE(draw.IsRotationDim());
}

TEST_F(VemkDraw, TextHeightComesFromTheDrawingSetup) {
    {
        // The setup is written and released inside this scope, before the context below is
        // constructed and reads it.
        AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(Quorvel::CRidizIvVarsDwgSetup::GetSetupId(db.get(), 1),
                                                               AcDb::kForWrite);
        ASSERT_EQ(setup.openStatus(), Acad::eOk);
        setup->SetTextHeight(3.5);
    }
    // At 1:1000 the factor is 1, so the stored 3.5 is also the drawn height of the text.
    const CVemkDraw draw(1000);
    EXPECT_EQ(draw.GetTextHeight(), 3.5);
    AcDbObjectPointer<AcDbText> text(draw.DrawMBText(L"3.5", AcGePoint3d()), AcDb::kForRead);
    ASSERT_EQ(text.openStatus(), Acad::eOk);
    EXPECT_DOUBLE_EQ(text->height(), 3.5);
}

// Each primitive at both usual scales: paper millimetres become drawing units,
// every entity lands on the context's layer and its id is kept in order.
TEST_F(VemkDraw, PrimitivesAppendedToTheDrawingAtScale500And1000) {
    // s is the factor from paper millimetres to drawing units: 0.5 at 1:500 and 1 at 1:1000.
    for (const double scale : {500.0, 1000.0}) {
        SCOPED_TRACE(scale);
        const double s = scale / 1000;
        CVemkDraw draw(scale, L"标注");
        const AcDbObjectId layer = Vemk::GetLayer(L"标注");
        const size_t before = modelSpace().size();

        const AcDbObjectId line = draw.DrawLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        // A width argument, even 0, makes DrawLine produce a polyline instead of an AcDbLine, as
        // the checks below show.
        const AcDbObjectId thin = draw.DrawLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0), 0);
        AcGePoint3dArray one;
        one.append(AcGePoint3d(1, 1, 1));
        // A single point makes no polyline: the id is null and nothing is kept or added, which is
        // why five ids are expected and not six.
        EXPECT_TRUE(draw.DrawPl(one, 1).isNull());
        AcGePoint3dArray raised = one;
        raised.append(AcGePoint3d(5, 1, 7));
        // The width is passed already in drawing units through PaperLongToCAD, 0.5 × s, and the
        // second point differs from the first in z.
        const AcDbObjectId wide = draw.DrawPl(raised, draw.PaperLongToCAD(0.5));
        const AcDbObjectId text = draw.DrawMMText(L"DN200", AcGePoint3d(20, 20, 0));
        // Only the direction of the vector counts: its length 3 does not change the arrow's size,
        // which comes from the paper sizes.
        const AcDbObjectId arrow = draw.Arrow(AcGePoint3d(50, 0, 0), AcGeVector3d(0, 3, 0));

        const AcDbObjectId drawn[] = {line, thin, wide, text, arrow};
        const AcDbObjectIdArray& kept = draw.GetAllDimEntityId();
        ASSERT_EQ(kept.length(), 5);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(kept[i], drawn[i]) << i;
        // Null results add nothing, so model space grows by exactly the five kept ids.
        EXPECT_EQ(modelSpace().size(), before + 5);
        for (const AcDbObjectId& id : drawn) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            ASSERT_EQ(entity.openStatus(), Acad::eOk);
            EXPECT_EQ(entity->layerId(), layer);
        }

        EXPECT_TRUE(AcDbObjectPointer<AcDbLine>(line, AcDb::kForRead).openStatus() == Acad::eOk);
        {
            AcDbObjectPointer<AcDbPolyline> pl(thin, AcDb::kForRead);
            ASSERT_EQ(pl.openStatus(), Acad::eOk);
            double width = -1;
            EXPECT_EQ(pl->getConstantWidth(width), Acad::eOk);
            EXPECT_EQ(width, 0);
            EXPECT_EQ(pl->numVerts(), 2u);
        }
        {
            AcDbObjectPointer<AcDbPolyline> pl(wide, AcDb::kForRead);
            ASSERT_EQ(pl.openStatus(), Acad::eOk);
            double width = -1;
            EXPECT_EQ(pl->getConstantWidth(width), Acad::eOk);
            EXPECT_DOUBLE_EQ(width, 0.5 * s);
            // The polyline lies at elevation 0 and its vertices are flattened: the raised end (5,
            // 1, 7) comes back as (5, 1, 0).
            EXPECT_EQ(pl->elevation(), 0);
            AcGePoint3d end;
            pl->getPointAt(1, end);
            expectNear(end, AcGePoint3d(5, 1, 0), "end at elevation 0");
        }
        {
            AcDbObjectPointer<AcDbText> t(text, AcDb::kForRead);
            ASSERT_EQ(t.openStatus(), Acad::eOk);
            EXPECT_STREQ(t->textString(), L"DN200");
            EXPECT_DOUBLE_EQ(t->height(), 2.8 * s);
            EXPECT_EQ(t->horizontalMode(), AcDb::kTextCenter);
            EXPECT_EQ(t->verticalMode(), AcDb::kTextVertMid);
            expectNear(t->alignmentPoint(), AcGePoint3d(20, 20, 0), "alignment point");
            // The drawing aligns it: the position is half the width left and half the height down.
            const double width = 5 * 0.6 * 2.8 * s;
            expectNear(t->position(), AcGePoint3d(20 - width / 2, 20 - 1.4 * s, 0), "position");
        }
        {
            // A 7 mm shaft and a 3.5 mm head, 0.7 mm wide at its base, centred on the point.
            AcDbObjectPointer<AcDbPolyline> pl(arrow, AcDb::kForRead);
            ASSERT_EQ(pl.openStatus(), Acad::eOk);
            ASSERT_EQ(pl->numVerts(), 3u);
            // At 1:500 the vertices are at y = -2.625, 0.875 and 2.625: 10.5 paper mm from tail to
            // tip, centred on (50, 0), with the head starting 3.5 mm before the tip.
            const double ys[] = {-5.25 * s, 1.75 * s, 5.25 * s};
            // The shaft segment has no width; the head segment tapers from 0.7 × s to 0, and every
            // end width is 0.
            const double startWidths[] = {0, 0.7 * s};
            for (unsigned i = 0; i < 3; ++i) {
                AcGePoint3d p;
                pl->getPointAt(i, p);
                expectNear(p, AcGePoint3d(50, ys[i], 0), "arrow vertex");
            }
            for (unsigned i = 0; i < 2; ++i) {
                double start = -1, end = -1;
                pl->getWidthsAt(i, start, end);
                EXPECT_DOUBLE_EQ(start, startWidths[i]) << i;
                EXPECT_EQ(end, 0) << i;
            }
        }

        // Clearing forgets the ids only; the entities stay in model space.
        draw.ClearEntityIdArray();
        EXPECT_TRUE(draw.GetAllDimEntityId().isEmpty());
        EXPECT_EQ(modelSpace().size(), before + 5);
    }
}

TEST_F(VemkDraw, TextVariantsAlignAndTakeStyleAndHeight) {
    CVemkDraw draw(1000);
    // Without a layer name the context reports an empty one, and its entities go on the drawing's
    // current layer, as the loop checks.
    EXPECT_EQ(draw.GetLayerName(), CString());
    struct Case {
        // The five text methods share one signature (text, point, rotation, height, width factor),
        // so each case holds a member pointer.
        AcDbObjectId (CVemkDraw::*draw)(const CString&, const AcGePoint3d&, double, double, double) const;
        AcDb::TextHorzMode horizontal;
        AcDb::TextVertMode vertical;
    };
    const Case cases[] = {
        {&CVemkDraw::DrawLBText, AcDb::kTextLeft, AcDb::kTextBottom},
        {&CVemkDraw::DrawRBText, AcDb::kTextRight, AcDb::kTextBottom},
        {&CVemkDraw::DrawMMText, AcDb::kTextCenter, AcDb::kTextVertMid},
        {&CVemkDraw::DrawMBText, AcDb::kTextCenter, AcDb::kTextBottom},
        {&CVemkDraw::DrawMTText, AcDb::kTextCenter, AcDb::kTextTop},
    };
    AcDbTextStyleTable* styles = nullptr;
    ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForRead), Acad::eOk);
    AcDbObjectId standard;
    // With no current style set by the test, texts are expected to use Standard.
    ASSERT_EQ(styles->getAt(L"Standard", standard), Acad::eOk);
    styles->close();
    for (const Case& c : cases) {
        const AcDbObjectId id = (draw.*c.draw)(L"J1", AcGePoint3d(3, 4, 0), kHalfPi, 7, 0.8);
        AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
        ASSERT_EQ(text.openStatus(), Acad::eOk);
        EXPECT_EQ(text->horizontalMode(), c.horizontal);
        EXPECT_EQ(text->verticalMode(), c.vertical);
        EXPECT_EQ(text->height(), 7);
        EXPECT_EQ(text->widthFactor(), 0.8);
        EXPECT_DOUBLE_EQ(text->rotation(), kHalfPi);
        EXPECT_EQ(text->textStyle(), standard);
        EXPECT_TRUE(text->layerId() == db->clayer());
    }
}

TEST_F(VemkDraw, TextStyleFromTheCurrentStyleAndSetters) {
    auto* record = new AcDbTextStyleTableRecord;
    // addRecord leaves the style open for write, so it is closed before TEXTSTYLE names it.
    const AcDbObjectId hz = addRecord<AcDbTextStyleTable>(record, L"HZ");
    record->close();

    // TEXTSTYLE is set before the context exists, and the first text takes that style.
    setStringVar(L"TEXTSTYLE", L"HZ");
    CVemkDraw draw(500);
    AcDbObjectPointer<AcDbText> text(draw.DrawLBText(L"a", AcGePoint3d()), AcDb::kForRead);
    ASSERT_EQ(text.openStatus(), Acad::eOk);
    EXPECT_EQ(text->textStyle(), hz);
    text.close();

    const AcDbObjectId standard = db->textstyle();
    draw.SetTextStyle(standard);
    // The setters override what the context started with: height 4 mm at 1:500 draws 2 units high,
    // and the Standard id replaces HZ.
    draw.SetTextHeight(4);
    AcDbObjectPointer<AcDbText> second(draw.DrawLBText(L"b", AcGePoint3d()), AcDb::kForRead);
    ASSERT_EQ(second.openStatus(), Acad::eOk);
    EXPECT_EQ(second->textStyle(), standard);
    EXPECT_DOUBLE_EQ(second->height(), 2);
}

TEST_F(VemkDraw, ContextLayerIsThawedUnlockedAndSwitchedOn) {
    // The layer starts frozen, locked and off, and naming it for the context clears all three,
    // unlike Vemk::GetLayer, which keeps a frozen layer frozen.
    const AcDbObjectId id = addLayer(L"标注", true, true, true);
    const CVemkDraw draw(500, L"标注");
    EXPECT_EQ(draw.GetLayerName(), CString(L"标注"));
    AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForRead);
    ASSERT_EQ(layer.openStatus(), Acad::eOk);
    EXPECT_FALSE(layer->isFrozen());
    EXPECT_FALSE(layer->isLocked());
    EXPECT_FALSE(layer->isOff());
}

TEST_F(VemkDraw, HiddenCurrentLayerIsShownWithAMessage) {
    struct Case { bool frozen, locked, off, message; };
    // A locked or an off current layer gets the message and is cleared; a frozen one gets no
    // message and stays frozen; an ordinary one gets nothing.
    const Case cases[] = {
        {false, true, false, true}, {false, false, true, true}, {true, false, false, false}, {false, false, false, false}};
    int n = 0;
    for (const Case& c : cases) {
        // A fresh layer name is used per case, because a name cannot be added to the table twice
        // and CLAYER must point at the new layer.
        const std::wstring name = L"当前" + std::to_wstring(++n);
        const AcDbObjectId id = addLayer(name.c_str(), c.frozen, c.locked, c.off);
        setStringVar(L"CLAYER", name.c_str());
        cadhost::QueueUiIo io;
        // What the constructor prints is captured by io for as long as scope lives.
        cadhost::ScopedUiIo scope(io);
        const CVemkDraw draw(500);
        const std::wstring expected =
            L"[Quorvel提示！] 当前图层" + name + L"被关闭,或锁定,将不能看到拖放效果,在命令退出时程序才能自动打开图层!!";
        // Only the presence of the message is checked, not whatever else is printed.
        EXPECT_EQ(io.output().find(expected) != std::wstring::npos, c.message) << n;
        AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForRead);
        ASSERT_EQ(layer.openStatus(), Acad::eOk);
        EXPECT_FALSE(layer->isLocked()) << n;
        EXPECT_FALSE(layer->isOff()) << n;
        // A frozen current layer is left as it is.
        EXPECT_EQ(layer->isFrozen(), c.frozen) << n;
    }
    // The preview asks nothing.
    addLayer(L"锁定", false, true, false);
    setStringVar(L"CLAYER", L"锁定");
    cadhost::QueueUiIo io;
    cadhost::ScopedUiIo scope(io);
    cadhost::RecordingWorldDraw world;
    // Built with a world draw, the context leaves the locked current layer alone and prints
    // nothing; the locked-layer preview test confirms the layer stays locked.
    const CVemkDraw preview(500, &world);
    EXPECT_EQ(io.output(), L"");
}

TEST_F(VemkDraw, GivenBlockRecordReceivesTheEntities) {
    auto* block = new AcDbBlockTableRecord;
    // The block record is added and left open for write, and the context draws into that open
    // record.
    const AcDbObjectId blockId = addRecord<AcDbBlockTable>(block, L"表格");

    CVemkDraw draw(500, L"表", block);
    const AcDbObjectId line = draw.DrawLine(AcGePoint3d(), AcGePoint3d(1, 1, 0));
    ASSERT_FALSE(line.isNull());
    // The block is closed before the line is reopened to read its owner.
    block->close();
    AcDbObjectPointer<AcDbLine> entity(line, AcDb::kForRead);
    ASSERT_EQ(entity.openStatus(), Acad::eOk);
    EXPECT_EQ(entity->ownerId(), blockId);
    EXPECT_TRUE(modelSpace().empty());

    // A record the context cannot write to takes nothing, and nothing is kept.
    AcDbBlockTableRecord* readOnly = nullptr;
    ASSERT_EQ(acdbOpenObject(readOnly, blockId, AcDb::kForRead), Acad::eOk);
    CVemkDraw refused(500, nullptr, readOnly);
    EXPECT_TRUE(refused.DrawLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)).isNull());
    EXPECT_TRUE(refused.GetAllDimEntityId().isEmpty());
    readOnly->close();
}

// During a drag nothing enters the drawing: the host's world draw records the
// primitives, texts aligned by hand.
TEST_F(VemkDraw, PreviewDrawsIntoTheWorldDrawOnly) {
    // dx and dy move the requested anchor to the start of the text, at 0.6 × height per character.
    // For example, Center/VertMid goes half of 2.4 left and half of 2 down.
    struct Case { AcDb::TextHorzMode horizontal; AcDb::TextVertMode vertical; double dx, dy; };
    // "AB" at height 2 is 2.4 wide.
    const Case cases[] = {
        {AcDb::kTextLeft, AcDb::kTextBase, 0, 0},     {AcDb::kTextCenter, AcDb::kTextVertMid, -1.2, -1},
        {AcDb::kTextRight, AcDb::kTextTop, -2.4, -2}, {AcDb::kTextMid, AcDb::kTextBottom, 0, 0},
        {AcDb::kTextFit, AcDb::kTextBase, 0, 0},
    };
    for (const double scale : {500.0, 1000.0}) {
        SCOPED_TRACE(scale);
        const double s = scale / 1000;
        cadhost::RecordingWorldDraw world;
        CVemkDraw draw(scale, &world, L"预览");
        EXPECT_EQ(draw.GetWorldDraw(), &world);
        const size_t before = modelSpace().size();

        // In preview every draw call returns a null id.
        EXPECT_TRUE(draw.DrawLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)).isNull());
        EXPECT_TRUE(draw.Arrow(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0)).isNull());
        // The explicit height 2 is used as given, so the offsets are the same at both scales.
        for (const Case& c : cases)
            EXPECT_TRUE(draw.DrawTextW(L"AB", AcGePoint3d(100, 50, 0), c.horizontal, c.vertical, 0, 2).isNull());
        // A quarter turn moves along the turned axes; height 0 means the context's.
        draw.DrawTextW(L"AB", AcGePoint3d(100, 50, 0), AcDb::kTextRight, AcDb::kTextTop, kHalfPi, 0);

        const auto& drawn = world.primitives();
        // Line, arrow, five aligned texts and the turned one make eight primitives; the line is
        // recorded as a two-point polyline.
        ASSERT_EQ(drawn.size(), 2 + std::size(cases) + 1);
        EXPECT_EQ(drawn[0].kind, DrawnPrimitive::Polyline);
        ASSERT_EQ(drawn[0].points.size(), 2u);
        EXPECT_EQ(drawn[0].points[1], AcGePoint3d(10, 0, 0));
        ASSERT_EQ(drawn[1].points.size(), 3u);
        // The arrow along +x runs from -5.25 × s to 5.25 × s about the origin, ±2.625 at 1:500.
        expectNear(drawn[1].points[0], AcGePoint3d(-5.25 * s, 0, 0), "arrow tail");
        expectNear(drawn[1].points[2], AcGePoint3d(5.25 * s, 0, 0), "arrow tip");
        for (size_t i = 0; i < std::size(cases); ++i) {
            const DrawnPrimitive& text = drawn[2 + i];
            EXPECT_EQ(text.kind, DrawnPrimitive::Text);
            expectNear(text.points[0], AcGePoint3d(100 + cases[i].dx, 50 + cases[i].dy, 0), "preview text position");
        }
        const DrawnPrimitive& turned = drawn.back();
        const double height = 2.8 * s;
        EXPECT_DOUBLE_EQ(turned.height, height);
        expectNear(turned.points[0], AcGePoint3d(100 + height, 50 - 2 * 0.6 * height, 0), "turned text position");

        EXPECT_TRUE(draw.GetAllDimEntityId().isEmpty());
        EXPECT_EQ(modelSpace().size(), before);
    }
}

TEST_F(VemkDraw, ReferenceDirectionTurnsAndResets) {
    CVemkDraw draw(500);
    const AcGePoint3d base(10, 20, 0);
    // Text along 3π/4 reads along -π/4: with the reference at 0 no turn.
    draw.SetReferenceDirection(base, 0, 3 * kPi / 4);
    EXPECT_FALSE(draw.IsRotationDim());
    // With the reference at π the same text needs the half turn about base.
    draw.SetReferenceDirection(base, kPi, 3 * kPi / 4);
    EXPECT_TRUE(draw.IsRotationDim());
    // A half turn about (10, 20) maps (x, y) to (20 - x, 40 - y): (12, 25) gives (8, 15), and
    // applying it again returns the point.
    expectNear(draw.DrawToOriginalPoint(AcGePoint3d(12, 25, 0)), AcGePoint3d(8, 15, 0), "half turn");
    expectNear(draw.DrawToOriginalPoint(AcGePoint3d(8, 15, 0)), AcGePoint3d(12, 25, 0), "its own inverse");

    // Under the half turn a line turns about the base and an arrow keeps its
    // direction on the sheet.
    AcDbObjectPointer<AcDbLine> line(draw.DrawLine(AcGePoint3d(10, 20, 0), AcGePoint3d(15, 20, 0)), AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    // The end (15, 20) turns to x = 2 × 10 - 15 = 5, with y staying 20.
    expectNear(line->endPoint(), AcGePoint3d(5, 20, 0), "turned line");
    line.close();
    AcDbObjectPointer<AcDbPolyline> arrow(draw.Arrow(AcGePoint3d(10, 30, 0), AcGeVector3d(1, 0, 0)), AcDb::kForRead);
    ASSERT_EQ(arrow.openStatus(), Acad::eOk);
    AcGePoint3d tip;
    arrow->getPointAt(2, tip);
    // The arrow's point (10, 30) turns to (10, 10), but its direction stays +x, so the tip lies
    // 5.25 × 0.5 = 2.625 further along x.
    expectNear(tip, AcGePoint3d(10 + 2.625, 10, 0), "arrow tip");
    arrow.close();

    // The context is reused for a label that reads the right way: no turn is left over.
    draw.SetReferenceDirection(base, 0.1, 0);
    EXPECT_FALSE(draw.IsRotationDim());
    expectNear(draw.DrawToOriginalPoint(AcGePoint3d(12, 25, 0)), AcGePoint3d(12, 25, 0), "after the reset");

    // A matrix set directly makes IsRotationDim true even when it is a pure translation.
    draw.SetMatrix(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)));
    EXPECT_TRUE(draw.IsRotationDim());
}

TEST_F(VemkDraw, NearestTestUsesTheTransformedPointsInPlan) {
    CVemkDraw draw(500);
    const AcGePoint3d c(10, 0, 0);
    // The result is true only when the first point is strictly nearer to c in plan: z = 100 is
    // ignored, so the distances are 1 against 10.
    EXPECT_TRUE(draw.TestNearestDist(AcGePoint3d(9, 0, 100), AcGePoint3d(0, 0, 0), c));
    EXPECT_FALSE(draw.TestNearestDist(AcGePoint3d(0, 0, 0), AcGePoint3d(9, 0, 100), c));
    // Equal distances of 1 and 1 do not count as nearer.
    EXPECT_FALSE(draw.TestNearestDist(AcGePoint3d(9, 0, 0), AcGePoint3d(11, 0, 0), c));
    // Turned about the origin, (-9, 0) comes to (9, 0).
    draw.SetReferenceDirection(AcGePoint3d(), kPi, 0);
    // Both points are turned before measuring: (-9, 0) becomes (9, 0), 1 from c, while (9, 0)
    // becomes (-9, 0), 19 away.
    EXPECT_TRUE(draw.TestNearestDist(AcGePoint3d(-9, 0, 0), AcGePoint3d(9, 0, 0), c));
}

TEST_F(VemkDraw, CopiesShareTheTargetAndCopyTheIds) {
    CVemkDraw draw(1000, L"标注");
    draw.DrawLine(AcGePoint3d(), AcGePoint3d(1, 0, 0));
    // The copy starts with the original's one id and then adds its own second; the original's list
    // does not change.
    CVemkDraw copy(draw);
    copy.DrawLine(AcGePoint3d(), AcGePoint3d(0, 1, 0));
    EXPECT_EQ(draw.GetAllDimEntityId().length(), 1);
    EXPECT_EQ(copy.GetAllDimEntityId().length(), 2);
    EXPECT_EQ(copy.GetLayerName(), CString(L"标注"));
    CVemkDraw assigned(500);
    // Assignment also takes the scale: 2.8 × 1000 / 1000 = 2.8, not the 1.4 the 1:500 context had.
    assigned = copy;
    EXPECT_DOUBLE_EQ(assigned.TextHeight(), 2.8);
    EXPECT_EQ(assigned.GetAllDimEntityId().length(), 2);
}

TEST_F(VemkDraw, ArrowBlockFromTheLibrary) {
    CVemkDraw draw(1000, L"标注");
    const AcGePoint3d base(0, 0, 0);
    draw.SetReferenceDirection(base, kPi, 0);
    // Under the half turn the point turns once, as every other primitive's.
    const AcDbObjectId id = draw.LeftInsertArrow(AcGePoint3d(10, 5, 0), AcGeVector3d(0, 1, 0), true, L"箭头");
    ASSERT_FALSE(id.isNull());
    EXPECT_TRUE(hasBlock(L"pd-arrow"));
    {
        AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
        ASSERT_EQ(ref.openStatus(), Acad::eOk);
        expectNear(ref->position(), AcGePoint3d(-10, -5, 0), "arrow position");
        EXPECT_NEAR(std::remainder(ref->rotation() - kHalfPi, 2 * kPi), 0, 1e-9);
        // At 1:1000 the block is inserted at scale 1.
        EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 1);
        EXPECT_STREQ(ref->layer(), L"箭头");
    }
    // The reference that brought the definition in is gone.
    EXPECT_EQ(modelSpace(), std::vector<AcDbObjectId>{id});
    // The context's own layer serves again afterwards.
    AcDbObjectPointer<AcDbEntity> line(draw.DrawLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)), AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    EXPECT_STREQ(line->layer(), L"标注");
}

// The definition is brought in even while the current layer is locked, and
// the drawing keeps no reference of it.
TEST_F(VemkDraw, ArrowBlockInAPreviewUnderALockedCurrentLayer) {
    const AcDbObjectId locked = addLayer(L"锁定", false, true, false);
    setStringVar(L"CLAYER", L"锁定");
    cadhost::RecordingWorldDraw world;
    const CVemkDraw preview(500, &world);
    // In preview the arrow returns a null id, yet its block is defined and its primitives are
    // recorded.
    EXPECT_TRUE(preview.LeftInsertArrow(AcGePoint3d(), AcGeVector3d(1, 0, 0), false).isNull());
    EXPECT_TRUE(hasBlock(L"pd-arrow"));
    EXPECT_FALSE(world.primitives().empty());
    EXPECT_TRUE(modelSpace().empty());
    AcDbObjectPointer<AcDbLayerTableRecord> layer(locked, AcDb::kForRead);
    ASSERT_EQ(layer.openStatus(), Acad::eOk);
    // Unlike a drawing context, the preview does not unlock the current layer.
    EXPECT_TRUE(layer->isLocked());
}

TEST_F(VemkDraw, BlockPathWithAMissingFileLeavesNothingBehind) {
    const CVemkDraw draw(500);
    const CString missing = QV::GetInstallDir() + L"dwg\\NoSuchArrow.dwg";
    EXPECT_EQ(VemkDrawPrivateAccess::GetBlkEnt(draw, missing, L"NoSuchArrow"), nullptr);
    EXPECT_FALSE(hasBlock(L"NoSuchArrow"));
    // An empty file name or an empty block name also returns null, and pd-arrow stays undefined.
    EXPECT_EQ(VemkDrawPrivateAccess::GetBlkEnt(draw, L"", L"pd-arrow"), nullptr);
    EXPECT_EQ(VemkDrawPrivateAccess::GetBlkEnt(draw, missing, L""), nullptr);
    EXPECT_FALSE(hasBlock(L"pd-arrow"));
    EXPECT_TRUE(modelSpace().empty());

    // A block the drawing has already is used without its file.
    auto* block = new AcDbBlockTableRecord;
    const AcDbObjectId blockId = addRecord<AcDbBlockTable>(block, L"NoSuchArrow");
    block->close();
    AcDbBlockReference* ref = VemkDrawPrivateAccess::GetBlkEnt(draw, missing, L"NoSuchArrow");
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->blockTableRecord(), blockId);
    EXPECT_EQ(ref->position(), AcGePoint3d(1, 2, 0));
    EXPECT_EQ(ref->rotation(), 0.5);
    EXPECT_EQ(ref->scaleFactors().sx, 2);
    // The reference belongs to no database, so the test owns it and deletes it.
    EXPECT_EQ(ref->database(), nullptr);
    delete ref;
}

}  // namespace
