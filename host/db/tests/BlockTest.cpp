/*
 * Tests block definitions and references against a database fixture. A Recorder stands in for the
 * drawing context and keeps, in world coordinates, the points and texts an entity draws. The
 * helper makeWellBlock gives most tests a block with one point and one attribute definition. The
 * tests cover attributes, erasing, attributes on locked layers, arrays of references, inserting a
 * whole database as a block, entity lists with extended data, and entities appended as made.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "AcGePlane.h"
#include "DbFixture.h"

namespace {
// Records what entities draw.
struct Recorder : AcGiWorldDraw, AcGiWorldGeometry, AcGiSubEntityTraits {
    // The top is the product of every model transform pushed so far, starting from the identity.
    std::vector<AcGeMatrix3d> stack{AcGeMatrix3d::kIdentity};
    // Mutable because the geometry calls that fill them are const.
    mutable std::vector<AcGePoint3d> points;
    mutable std::vector<std::wstring> texts;
    Adesk::UInt16 colorIndex = 7;
    AcDbObjectId layer, linetype;

    // One object plays the draw context, the geometry and the traits, so each accessor returns
    // itself.
    AcGiWorldGeometry& geometry() const override { return const_cast<Recorder&>(*this); }
    AcGiSubEntityTraits& subEntityTraits() const override { return const_cast<Recorder&>(*this); }
    AcGiRegenType regenType() const override { return kAcGiStandardDisplay; }
    Adesk::Boolean isDragging() const override { return false; }

    // Circles and arcs are not recorded; returning false tells the caller to go on drawing.
    Adesk::Boolean circle(const AcGePoint3d&, double, const AcGeVector3d&) const override { return false; }
    Adesk::Boolean circularArc(const AcGePoint3d&, double, const AcGeVector3d&, const AcGeVector3d&, double,
                               AcGiArcType) const override { return false; }
    Adesk::Boolean polyline(Adesk::UInt32 n, const AcGePoint3d* v, const AcGeVector3d*, Adesk::IntPtr) const override {
        // Each vertex is taken to world coordinates by the current top of the stack before it is
        // stored.
        for (Adesk::UInt32 i = 0; i < n; ++i) points.push_back(stack.back() * v[i]);
        return false;
    }
    // Polygons are recorded exactly as polylines are.
    Adesk::Boolean polygon(Adesk::UInt32 n, const AcGePoint3d* v) const override { return polyline(n, v, nullptr, -1); }
    Adesk::Boolean text(const AcGePoint3d& p, const AcGeVector3d&, const AcGeVector3d&, double, double, double,
                        const ACHAR* s) const override {
        // Only the text's position and string are kept; direction, height and the rest are
        // ignored.
        points.push_back(stack.back() * p);
        texts.push_back(s);
        return false;
    }
    Adesk::Boolean pushModelTransform(const AcGeMatrix3d& m) override {
        // The new top is the old top times m, so a transform pushed inside another applies first.
        // A reference's block transform, for example, reaches the block's points this way.
        stack.push_back(stack.back() * m);
        return true;
    }
    Adesk::Boolean popModelTransform() override {
        // Pops are assumed to match pushes; the identity at the bottom is never popped by a
        // balanced draw.
        stack.pop_back();
        return true;
    }
    // The traits are only stored, so a test can read back what an entity set.
    void setColor(Adesk::UInt16 c) override { colorIndex = c; }
    Adesk::UInt16 color() const override { return colorIndex; }
    void setLayer(AcDbObjectId id) override { layer = id; }
    AcDbObjectId layerId() const override { return layer; }
    void setLineType(AcDbObjectId id) override { linetype = id; }
    AcDbObjectId lineTypeId() const override { return linetype; }
};
}  // namespace

class Blocks : public DbTest {
protected:
    // A block "WELL" with a point at (1,0) and an attribute definition "BH".
    static AcDbObjectId makeWellBlock(AcDbDatabase* target) {
        AcDbBlockTable* bt = nullptr;
        // The table is opened for write to add the record, then closed before entities go into the
        // record.
        EXPECT_EQ(target->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(L"WELL");
        AcDbObjectId id;
        EXPECT_EQ(bt->add(id, btr), Acad::eOk);
        bt->close();
        auto* p = new AcDbPoint(AcGePoint3d(1, 0, 0));
        btr->appendAcDbEntity(p);
        p->close();
        // The tag is given in lower case here; the test below shows tags being stored upper-cased.
        auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 1, 0), L"?", L"bh", L"Number");
        def->setHeight(0.5);
        btr->appendAcDbEntity(def);
        def->close();
        btr->close();
        return id;
    }
};

TEST_F(Blocks, ReferenceWithAttributes) {
    // A reference with rotation 90° and scale 2 at (10,10) is checked through attribute iteration,
    // its block transform, drawing, extents and explode.
    AcDbObjectId block = makeWellBlock(db.get());
    {
        AcDbObjectPointer<AcDbBlockTableRecord> btr(block, AcDb::kForRead);
        EXPECT_TRUE(btr->hasAttributeDefinitions());
        EXPECT_FALSE(btr->isLayout());
    }
    auto* ref = new AcDbBlockReference(AcGePoint3d(10, 10, 0), block);
    ref->setRotation(M_PI / 2);
    ref->setScaleFactors(AcGeScale3d(2.0));
    AcDbObjectId refId;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId(), AcDb::kForWrite);
        // appendAcDbEntity leaves ref open for write, so the attribute can be appended to it
        // afterwards.
        ASSERT_EQ(ms->appendAcDbEntity(refId, ref), Acad::eOk);
    }
    auto* attr = new AcDbAttribute(AcGePoint3d(10, 11, 0), L"W1", L"Bh");
    EXPECT_EQ(ref->appendAttribute(attr), Acad::eOk);
    EXPECT_EQ(attr->ownerId(), refId);
    // The tag "Bh" comes back as "BH".
    EXPECT_STREQ(attr->tag(), L"BH");
    attr->close();
    ref->close();

    AcDbObjectPointer<AcDbBlockReference> r(refId, AcDb::kForRead);
    // The iterator yields the one attribute; the caller deletes it.
    AcDbObjectIterator* it = r->attributeIterator();
    ASSERT_FALSE(it->done());
    EXPECT_STREQ(AcDbAttribute::cast(it->entity())->textString(), L"W1");
    it->step();
    EXPECT_TRUE(it->done());
    delete it;

    // The point (1,0) goes to 10 + R90(2*(1,0)) = (10, 12).
    const AcGePoint3d placed = r->blockTransform() * AcGePoint3d(1, 0, 0);
    EXPECT_NEAR(placed.x, 10, 1e-9);
    EXPECT_NEAR(placed.y, 12, 1e-9);
    Recorder rec;
    r->worldDraw(&rec);
    ASSERT_FALSE(rec.points.empty());
    // The first point drawn is the block's point, taken by the pushed transform to (10, 12).
    EXPECT_NEAR(rec.points[0].x, 10, 1e-9);
    EXPECT_NEAR(rec.points[0].y, 12, 1e-9);
    EXPECT_EQ(rec.texts, std::vector<std::wstring>{L"W1"});  // attribute definitions are not drawn
    AcDbExtents ext;
    ASSERT_EQ(r->getGeomExtents(ext), Acad::eOk);
    // The attribute stands at y 11 and has no height set, so it reaches up by the drawing's text
    // size.
    EXPECT_NEAR(ext.maxPoint().y, 11 + db->textsize(), 1e-9);  // the attribute reaches highest

    // Exploded: what the block draws, then the attribute as a text.
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(r->explode(pieces), Acad::eOk);
    std::vector<std::unique_ptr<AcDbObject>> owned;
    // The exploded pieces belong to the caller; unique_ptr frees them when the test ends.
    for (void* piece : pieces) owned.emplace_back(static_cast<AcDbObject*>(piece));
    ASSERT_EQ(owned.size(), 2u);
    auto* point = AcDbPoint::cast(owned[0].get());
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->position().y, 12, 1e-9);
    auto* text = AcDbText::cast(owned[1].get());
    // The attribute comes out as plain text, not as an attribute.
    ASSERT_TRUE(text && !AcDbAttribute::cast(text));
    EXPECT_STREQ(text->textString(), L"W1");
    // It keeps y 11, because the attribute was already placed in world coordinates.
    EXPECT_NEAR(text->position().y, 11, 1e-9);
}

TEST_F(Blocks, ErasingTheReferenceErasesItsAttributes) {
    AcDbObjectId block = makeWellBlock(db.get());
    auto* ref = new AcDbBlockReference(AcGePoint3d(), block);
    AcDbObjectId refId;
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId(), AcDb::kForWrite);
    ms->appendAcDbEntity(refId, ref);
    // Model space is closed, but ref stays open for write, so it can take an attribute and be
    // erased.
    ms.close();
    AcDbObjectId attrId;
    auto* attr = new AcDbAttribute;
    ref->appendAttribute(attrId, attr);
    attr->close();
    ref->erase();
    ref->close();
    // The id answers isErased once the reference's erase has gone through to its attribute.
    EXPECT_TRUE(attrId.isErased());
}

// An attribute is part of its reference: on a locked layer, where nothing
// opens it to change it on its own, it goes where its reference goes and is
// erased with it.
TEST_F(Blocks, AnAttributeOnALockedLayerGoesWithItsReference) {
    const AcDbObjectId block = makeWellBlock(db.get());
    // The second argument makes LABELS locked, as the eOnLockedLayer below bears out.
    const AcDbObjectId labels = addLayer(L"LABELS", true);
    auto* ref = new AcDbBlockReference(AcGePoint3d(), block);
    const AcDbObjectId refId = append(ref);
    AcDbObjectId attrId;
    {
        AcDbObjectPointer<AcDbBlockReference> opened(refId, AcDb::kForWrite);
        auto* attr = new AcDbAttribute(AcGePoint3d(0, 1, 0), L"W1", L"BH");
        attr->setLayer(labels);
        ASSERT_EQ(opened->appendAttribute(attrId, attr), Acad::eOk);
        attr->close();
    }
    {
        AcDbObjectPointer<AcDbAttribute> alone(attrId, AcDb::kForWrite);
        // Opened on its own for write, the attribute is refused on its locked layer.
        EXPECT_EQ(alone.openStatus(), Acad::eOnLockedLayer);
    }
    {
        AcDbObjectPointer<AcDbBlockReference> opened(refId, AcDb::kForWrite);
        ASSERT_EQ(opened->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 5, 0))), Acad::eOk);
        // The attribute moves from (0,1) to (5,6), then is scaled by 2 about the origin to
        // (10,12); its height doubles likewise.
        ASSERT_EQ(opened->transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
    }
    {
        AcDbObjectPointer<AcDbAttribute> moved(attrId, AcDb::kForRead);
        EXPECT_TRUE(moved->position().isEqualTo(AcGePoint3d(10, 12, 0)));
        EXPECT_DOUBLE_EQ(moved->height(), 2 * db->textsize());
    }
    AcDbObjectPointer<AcDbBlockReference> opened(refId, AcDb::kForWrite);
    // Erasing the reference still erases the attribute on the locked layer.
    ASSERT_EQ(opened->erase(), Acad::eOk);
    EXPECT_TRUE(attrId.isErased());
}

// An array of references (a MINSERT: 3 columns 2 apart, 2 rows 4 apart)
// draws, measures and explodes every cell; an edit takes its cells where it
// takes the points they stand at, mirrored too, and one that would slant
// them off the array's axes (an uneven scale of a turned array) is refused,
// the array as it was.
TEST_F(Blocks, AnArrayIsEditedAndExplodedCellByCell) {
    const AcDbObjectId block = makeWellBlock(db.get());
    auto* ref = new AcDbBlockReference(AcGePoint3d(10, 0, 0), block);
    const AcDbObjectId refId = append(ref);
    AcDbObjectPointer<AcDbBlockReference> array(refId, AcDb::kForWrite);
    ASSERT_EQ(array->setColumns(3), Acad::eOk);
    ASSERT_EQ(array->setRows(2), Acad::eOk);
    ASSERT_EQ(array->setColumnSpacing(2), Acad::eOk);
    ASSERT_EQ(array->setRowSpacing(4), Acad::eOk);
    // A row count of 0 is refused, and the rows stay at 2.
    EXPECT_EQ(array->setRows(0), Acad::eInvalidInput);
    const std::vector<AcGeVector3d> cells = array->cellOffsets();
    ASSERT_EQ(cells.size(), 6u);
    // There are 6 cells, 3 × 2, in rows. Index 4 is row 1, column 1, so its offset is (1×2, 1×4) =
    // (2,4).
    EXPECT_TRUE(cells[4].isEqualTo(AcGeVector3d(2, 4, 0)));
    Recorder drawn;
    array->worldDraw(&drawn);
    EXPECT_EQ(drawn.points.size(), 2u * 6u);  // the point of each cell, drawn as a segment
    AcDbExtents extents;
    ASSERT_EQ(array->getGeomExtents(extents), Acad::eOk);
    // The point at base (10,0) plus (1,0) lies at x 11; the last column adds 4, giving 15. The
    // last row lifts y to 4. The attribute definition is not drawn, so it adds nothing.
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(15, 4, 0)));

    const struct {
        const char* edit;
        AcGeMatrix3d xform;
    } kEdits[] = {
        {"rotate", AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0))},
        {"scale", AcGeMatrix3d::scaling(2.5, AcGePoint3d(-3, 2, 0))},
        {"mirror", AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(4, 0, 0), AcGeVector3d(1, 1, 0)))},
    };
    for (const auto& e : kEdits) {
        SCOPED_TRACE(e.edit);
        const std::vector<AcGeVector3d> before = array->cellOffsets();
        const AcGePoint3d at = array->position();
        ASSERT_EQ(array->transformBy(e.xform), Acad::eOk);
        // The position moves as a point. Each cell offset maps as a vector, so the translation
        // part of xform does not apply to it.
        EXPECT_TRUE(array->position().isEqualTo(e.xform * at));
        const std::vector<AcGeVector3d> after = array->cellOffsets();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i].isEqualTo(e.xform * before[i])) << i;
    }
    const double columnSpacing = array->columnSpacing();
    AcGeMatrix3d uneven;
    AcGeScale3d(2, 1, 1).getMatrix(uneven);
    // After the rotation the array is turned, so a scale of 2 in x alone would slant it. It is
    // refused and the spacing stays as it was.
    EXPECT_EQ(array->transformBy(uneven), Acad::eCannotScaleNonUniformly);
    EXPECT_EQ(array->columnSpacing(), columnSpacing);

    AcDbVoidPtrArray pieces;
    ASSERT_EQ(array->explode(pieces), Acad::eOk);
    std::vector<std::unique_ptr<AcDbObject>> owned;
    for (void* piece : pieces) owned.emplace_back(static_cast<AcDbObject*>(piece));
    EXPECT_EQ(owned.size(), 6u);  // a point at each cell
    const AcGeMatrix3d place = array->blockTransform();
    for (size_t i = 0; i < owned.size(); ++i) {
        auto* point = AcDbPoint::cast(owned[i].get());
        ASSERT_NE(point, nullptr);
        // Each piece is the block's point placed by the block transform, then moved by its cell's
        // offset, in cellOffsets order.
        EXPECT_TRUE(point->position().isEqualTo(place * AcGePoint3d(1, 0, 0) + array->cellOffsets()[i])) << i;
    }
}

TEST_F(Blocks, InsertSideDatabaseAsBlockWithAttributeDefinitions) {
    // The side database holds a red layer, a point on it, an attribute definition, the nested WELL
    // block with a reference to it, and INSBASE (1,0,0).
    auto side = std::make_unique<AcDbDatabase>(true, true);
    {
        AcDbLayerTable* lt = nullptr;
        side->getLayerTable(lt, AcDb::kForWrite);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(L"WELL-LINE");
        AcCmColor red;
        red.setColorIndex(1);
        layer->setColor(red);
        AcDbObjectId layerId;
        lt->add(layerId, layer);
        layer->close();
        lt->close();
        auto* p = new AcDbPoint(AcGePoint3d(5, 0, 0));
        p->setDatabaseDefaults(side.get());
        p->setLayer(layerId);
        appendTo(side.get(), p);
        auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 2, 0), L"", L"SJBG", L"Elevation");
        appendTo(side.get(), def);
        AcDbObjectId nested = makeWellBlock(side.get());
        appendTo(side.get(), new AcDbBlockReference(AcGePoint3d(3, 3, 0), nested));
        // Zero-initialised, so the y and z of the base point are 0.
        resbuf base{};
        base.restype = RT3DPOINT;
        base.resval.rpoint[0] = 1;
        side->setHeaderVar(L"INSBASE", base);
    }
    AcDbObjectId blockId;
    ASSERT_EQ(db->insert(blockId, L"TkWell", side.get()), Acad::eOk);
    // The side database is destroyed before anything is read, so every check below sees only
    // copies.
    side.reset();  // the copy must not depend on the source

    AcDbObjectPointer<AcDbBlockTableRecord> btr(blockId, AcDb::kForRead);
    ASSERT_EQ(btr.openStatus(), Acad::eOk);
    EXPECT_STREQ(btr->name(), L"TkWell");
    EXPECT_TRUE(btr->hasAttributeDefinitions());
    EXPECT_EQ(btr->origin(), AcGePoint3d(1, 0, 0));
    AcDbBlockTableRecordIterator* it = nullptr;
    btr->newIterator(it);
    std::vector<std::wstring> kinds;
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(it->getEntity(e, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(e->database(), db.get());
        // Every entity now lives in db and is owned by the new block.
        EXPECT_EQ(e->ownerId(), blockId);
        kinds.push_back(e->isA()->name());
        if (auto* p = AcDbPoint::cast(e)) {
            // The point keeps its layer by name, and the layer itself was copied into db.
            EXPECT_STREQ(p->layer(), L"WELL-LINE");
        }
        if (auto* r = AcDbBlockReference::cast(e)) {
            AcDbObjectPointer<AcDbBlockTableRecord> nested(r->blockTableRecord(), AcDb::kForRead);
            EXPECT_STREQ(nested->name(), L"WELL");
            EXPECT_EQ(nested->database(), db.get());
        }
        e->close();
    }
    delete it;
    // The model-space entities come over in their order, and the nested reference's block comes
    // with them.
    EXPECT_EQ(kinds, (std::vector<std::wstring>{L"AcDbPoint", L"AcDbAttributeDefinition", L"AcDbBlockReference"}));
    AcDbObjectPointer<AcDbLayerTableRecord> layer;
    AcDbLayerTable* lt = nullptr;
    db->getLayerTable(lt);
    AcDbObjectId layerId;
    ASSERT_EQ(lt->getAt(L"WELL-LINE", layerId), Acad::eOk);
    lt->close();
    layer.open(layerId, AcDb::kForRead);
    EXPECT_EQ(layer->color().colorIndex(), 1);

    // Inserting again into the existing (emptied) definition replaces its contents.
    AcDbDatabase second(true, true);
    appendTo(&second, new AcDbPoint);
    AcDbObjectId again;
    // The block record is closed first, so that insert can open it to rewrite its contents.
    btr.close();
    ASSERT_EQ(db->insert(again, L"TKWELL", &second), Acad::eOk);
    // "TKWELL" finds "TkWell", so the same record is reused. Its contents are replaced by the
    // second database's single point, leaving no attribute definitions.
    EXPECT_EQ(again, blockId);
    btr.open(blockId, AcDb::kForRead);
    EXPECT_FALSE(btr->hasAttributeDefinitions());
}

TEST_F(Blocks, EntityListAndRegApp) {
    EXPECT_EQ(acdbRegApp(L"Vemk"), RTNORM);
    // Application names are matched without regard to case, so the second registration fails.
    EXPECT_EQ(acdbRegApp(L"VEMK"), RTERROR);
    addLayer(L"WELL");
    auto* p = new AcDbPoint(AcGePoint3d(1, 2, 3));
    p->setLayer(L"WELL");
    p->setColorIndex(3);
    AcDbObjectId id = append(p);
    {
        AcDbEntityPointer e(id, AcDb::kForWrite);
        // The extended data's application name is written in lower case, yet matches the
        // registered "Vemk".
        RbChain x(acutBuildList(1001, L"vemk", 1000, L"Type__", 0));
        e->setXData(x.get());
    }
    ads_name name;
    acdbGetAdsName(name, id);
    RbChain list(acdbEntGet(name));
    ASSERT_NE(list.get(), nullptr);
    auto find = [&](int code) -> resbuf* {
        for (resbuf* rb = list.get(); rb; rb = rb->rbnext)
            if (rb->restype == code) return rb;
        return nullptr;
    };
    // The DXF group codes checked are 0 type, 8 layer, 62 color, 10 point, 410 layout, 5 handle
    // and 330 owner.
    EXPECT_STREQ(find(0)->resval.rstring, L"POINT");
    EXPECT_STREQ(find(8)->resval.rstring, L"WELL");
    EXPECT_EQ(find(62)->resval.rint, 3);
    EXPECT_DOUBLE_EQ(find(10)->resval.rpoint[1], 2);
    EXPECT_STREQ(find(410)->resval.rstring, L"Model");
    // Room for up to 16 hexadecimal digits of a 64-bit handle and the terminator.
    ACHAR handle[17];
    id.handle().getIntoAsciiBuffer(handle);
    EXPECT_STREQ(find(5)->resval.rstring, handle);
    AcDbObjectId owner;
    acdbGetObjectId(owner, find(330)->resval.rlname);
    EXPECT_EQ(owner, db->modelSpaceId());
    // Without an application list, acdbEntGet returns no -3 extended-data group.
    EXPECT_EQ(find(-3), nullptr);

    // The wildcard "VE*" selects the application. The name after -3 is "Vemk", as it was
    // registered, not as written in the data.
    RbChain apps(acutBuildList(RTSTR, L"VE*", 0));
    RbChain withX(acdbEntGetX(name, apps.get()));
    resbuf* rb = withX.get();
    while (rb && rb->restype != -3) rb = rb->rbnext;
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(rb->rbnext, nullptr);
    EXPECT_STREQ(rb->rbnext->resval.rstring, L"Vemk");
}

// An entity made whole elsewhere (a copy filed in) joins as it is: no current
// layer or line type for what it leaves unset, its vertices and attributes
// their own properties; appended the ordinary way, they take the drawing's
// and the owner's.
TEST_F(Blocks, AnEntityMadeElsewhereKeepsWhatItWasGiven) {
    const AcDbObjectId owners = addLayer(L"OWNER");
    const AcDbObjectId parts = addLayer(L"PART");
    const AcDbObjectId current = addLayer(L"CURRENT");
    AcDbObjectId dashed;
    {
        AcDbLinetypeTable* table = nullptr;
        ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLinetypeTableRecord;
        record->setName(L"DASHED");
        ASSERT_EQ(table->add(dashed, record), Acad::eOk);
        record->close();
        table->close();
    }
    ASSERT_EQ(db->setClayer(current), Acad::eOk);
    // A current layer and line type are set, so entities appended the ordinary way can pick them
    // up.
    ASSERT_EQ(db->setCeltype(dashed), Acad::eOk);
    const AcDbObjectId block = makeWellBlock(db.get());
    for (const bool asMade : {true, false}) {
        SCOPED_TRACE(asMade ? "as made" : "the ordinary way");
        // A polyline of two vertices, held in memory until it joins.
        auto* polyline = new AcDb2dPolyline;
        polyline->setLayer(owners);
        polyline->setColorIndex(1);
        for (const double x : {0.0, 5.0}) {
            auto* vertex = new AcDb2dVertex(AcGePoint3d(x, 0, 0));
            vertex->setLayer(parts);
            vertex->setColorIndex(4);
            ASSERT_EQ(polyline->appendVertex(vertex), Acad::eOk);
        }
        auto* reference = new AcDbBlockReference(AcGePoint3d(10, 10, 0), block);
        reference->setLayer(owners);
        AcDbObjectId polylineId, referenceId;
        {
            AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId(), AcDb::kForWrite);
            ASSERT_EQ(asMade ? ms->appendAcDbEntityAsMade(polylineId, polyline) : ms->appendAcDbEntity(polylineId, polyline),
                      Acad::eOk);
            ASSERT_EQ(asMade ? ms->appendAcDbEntityAsMade(referenceId, reference)
                             : ms->appendAcDbEntity(referenceId, reference),
                      Acad::eOk);
        }
        auto* attribute = new AcDbAttribute(AcGePoint3d(10, 11, 0), L"W1", L"BH");
        attribute->setLayer(parts);
        AcDbObjectId attributeId;
        ASSERT_EQ(asMade ? reference->appendAttributeAsMade(attributeId, attribute)
                         : reference->appendAttribute(attributeId, attribute),
                  Acad::eOk);
        EXPECT_EQ(attribute->ownerId(), referenceId);
        attribute->close();
        reference->close();
        polyline->close();

        // Only entities appended the ordinary way get the current line type, DASHED; the three
        // entities agree on this.
        EXPECT_EQ(AcDbObjectPointer<AcDbEntity>(polylineId, AcDb::kForRead)->linetypeId() == dashed, !asMade);
        EXPECT_EQ(AcDbObjectPointer<AcDbEntity>(referenceId, AcDb::kForRead)->linetypeId() == dashed, !asMade);
        EXPECT_EQ(AcDbObjectPointer<AcDbEntity>(attributeId, AcDb::kForRead)->linetypeId() == dashed, !asMade);
        AcDbObjectPointer<AcDb2dPolyline> joined(polylineId, AcDb::kForRead);
        AcDbObjectIterator* it = joined->vertexIterator();
        int vertices = 0;
        for (; !it->done(); it->step(), ++vertices) {
            AcDbObjectPointer<AcDb2dVertex> vertex(it->objectId(), AcDb::kForRead);
            ASSERT_EQ(vertex.openStatus(), Acad::eOk);
            EXPECT_EQ(vertex->ownerId(), polylineId);
            // Appended as made, the vertices keep PART and color 4. Appended the ordinary way,
            // they take OWNER and color 1 from the polyline.
            EXPECT_EQ(vertex->layerId(), asMade ? parts : owners);
            EXPECT_EQ(vertex->colorIndex(), asMade ? 4 : 1);
        }
        delete it;
        // Both vertices are still there, each owned by the polyline, either way.
        EXPECT_EQ(vertices, 2);
    }
}
