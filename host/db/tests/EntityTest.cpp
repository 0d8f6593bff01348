/*
 * Checks entity and symbol-table behaviour through the DbTest fixture, each test starting from the
 * fixture's db. The tests cover the defaults a new entity takes from the database, setting
 * properties by name, layer-table naming rules and iteration order, and the built-in records of
 * the linetype, text style, block and regapp tables. They also cover model-space iteration after
 * an erase, and header variables read and written by name through resbufs. Tables and records
 * opened by raw pointer are closed by hand, and smart pointers close theirs when they leave scope.
 */
#include "DbFixture.h"

#include <cmath>

// An empty subclass groups these tests under their own name while they share the DbTest setup.
class Entities : public DbTest {};

TEST_F(Entities, NewEntityTakesDatabaseDefaults) {
    AcDbObjectId first = addPoint(0, 0);
    AcDbObjectId layer = addLayer(L"管线－1");  // CJK with U+FF0D
    // Making the layer current affects only entities appended afterwards: first stays on layer 0
    // and second lands on the new layer.
    ASSERT_EQ(db->setClayer(layer), Acad::eOk);
    AcDbObjectId second = addPoint(1, 1);
    auto* colored = new AcDbPoint;
    colored->setColorIndex(3);
    // A layer and colour set before the append win over the current layer, so third stays on 0
    // with colour 3.
    colored->setLayer(L"0");
    AcDbObjectId third = append(colored);

    AcDbEntityPointer e1(first, AcDb::kForRead);
    EXPECT_STREQ(e1->layer(), L"0");
    EXPECT_TRUE(e1->color().isByLayer());
    // 256 is the ByLayer colour index, which agrees with isByLayer above.
    EXPECT_EQ(e1->colorIndex(), 256);
    EXPECT_STREQ(e1->linetype(), L"ByLayer");
    EXPECT_DOUBLE_EQ(e1->linetypeScale(), 1.0);
    AcDbEntityPointer e2(second, AcDb::kForRead);
    EXPECT_STREQ(e2->layer(), L"管线－1");
    AcDbEntityPointer e3(third, AcDb::kForRead);
    EXPECT_STREQ(e3->layer(), L"0");
    EXPECT_EQ(e3->colorIndex(), 3);
    // lastEntity is the most recently appended entity, which is third.
    EXPECT_EQ(db->lastEntity(), third);
}

TEST_F(Entities, PropertiesByNameAndId) {
    AcDbObjectId id = addPoint(0, 0);
    addLayer(L"WELL");
    AcDbEntityPointer e(id, AcDb::kForWrite);
    // Layer names resolve case-insensitively, but layer() reports the record's stored spelling,
    // WELL.
    EXPECT_EQ(e->setLayer(L"well"), Acad::eOk);
    EXPECT_STREQ(e->layer(), L"WELL");
    EXPECT_EQ(e->setLayer(L"MISSING"), Acad::eKeyNotFound);
    EXPECT_EQ(e->setLinetype(L"Continuous"), Acad::eOk);
    EXPECT_EQ(e->linetypeId(), db->continuousLinetype());
    EXPECT_EQ(e->setLinetype(L"DASHED"), Acad::eKeyNotFound);
    EXPECT_EQ(e->setLinetypeScale(0.3), Acad::eOk);
    // 257 is past the top index of 256, so it is refused. 0 is accepted and means ByBlock, as the
    // next check shows.
    EXPECT_EQ(e->setColorIndex(257), Acad::eInvalidInput);
    EXPECT_EQ(e->setColorIndex(0), Acad::eOk);
    EXPECT_TRUE(e->color().isByBlock());
    auto* other = new AcDbPoint;
    // setPropertiesFrom copies layer and linetype scale from the open entity. other is never
    // appended, so the test deletes it instead of closing it.
    ASSERT_EQ(other->setPropertiesFrom(e.object()), Acad::eOk);
    EXPECT_STREQ(other->layer(), L"WELL");
    EXPECT_DOUBLE_EQ(other->linetypeScale(), 0.3);
    delete other;
}

TEST_F(Entities, LayerDefaultsAndTableRules) {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    // A new layer record already has colour 7 before it joins any table.
    EXPECT_EQ(layer->color().colorIndex(), 7);
    // A wildcard character or an empty name is refused with eInvalidSymbolTableName.
    EXPECT_EQ(layer->setName(L"bad*name"), Acad::eInvalidSymbolTableName);
    EXPECT_EQ(layer->setName(L""), Acad::eInvalidSymbolTableName);
    layer->setName(L"0");
    // Layer 0 already exists, so this add fails and the record stays unowned, free to be renamed
    // and added again.
    EXPECT_EQ(table->add(layer), Acad::eDuplicateRecordName);
    layer->setName(L"Duct");
    EXPECT_EQ(table->add(layer), Acad::eOk);
    // After a successful add the table owns the record, so it is closed, not deleted.
    layer->close();
    AcDbLayerTableRecord* got = nullptr;
    // Lookup ignores case: DUCT finds the record stored as Duct.
    ASSERT_EQ(table->getAt(L"DUCT", got, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(got->name(), L"Duct");
    got->close();
    // Creation order.
    AcDbLayerTableIterator* it = nullptr;
    table->newIterator(it);
    std::vector<std::wstring> names;
    // Records come back in creation order, 0 then Duct. Each record is opened only long enough to
    // copy its name.
    for (; !it->done(); it->step()) {
        AcDbLayerTableRecord* r = nullptr;
        it->getRecord(r, AcDb::kForRead);
        names.push_back(r->name());
        r->close();
    }
    // The caller owns the iterator and deletes it before closing the table.
    delete it;
    table->close();
    EXPECT_EQ(names, (std::vector<std::wstring>{L"0", L"Duct"}));
}

TEST_F(Entities, BuiltInRecords) {
    AcDbLinetypeTable* lt = nullptr;
    db->getLinetypeTable(lt);
    // Linetype lookup ignores case, and ByLayer and ByBlock exist as real records.
    EXPECT_TRUE(lt->has(L"CONTINUOUS"));
    EXPECT_TRUE(lt->has(L"ByLayer"));
    EXPECT_TRUE(lt->has(L"ByBlock"));
    lt->close();
    AcDbTextStyleTable* ts = nullptr;
    db->getTextStyleTable(ts);
    AcDbObjectId standard;
    EXPECT_EQ(ts->getAt(L"Standard", standard), Acad::eOk);
    // The database's current text style is the Standard record.
    EXPECT_EQ(db->textstyle(), standard);
    ts->close();
    AcDbBlockTable* bt = nullptr;
    db->getBlockTable(bt);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(ms->isLayout());
    EXPECT_FALSE(ms->isAnonymous());
    // Model space is a layout block, and it is the current space.
    EXPECT_EQ(ms->objectId(), db->currentSpaceId());
    ms->close();
    // Paper space is found although the name is given in lower case.
    EXPECT_TRUE(bt->has(L"*paper_space"));
    bt->close();
    AcDbRegAppTable* apps = nullptr;
    db->getRegAppTable(apps);
    // The acad application is already registered without the test adding it.
    EXPECT_TRUE(apps->has(L"acad"));
    apps->close();
}

TEST_F(Entities, BlockIterationInAppendOrderSkipsErased) {
    AcDbObjectId a = addPoint(0, 0), b = addPoint(1, 0), c = addPoint(2, 0);
    {
        // The pointer is scoped so the erase is closed before model space is iterated.
        AcDbEntityPointer e(b, AcDb::kForWrite);
        e->erase();
    }
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    AcDbObjectIdArray ids;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        ids.append(id);
    }
    delete it;
    // The erased b is skipped, and a and c come back in append order.
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], a);
    EXPECT_EQ(ids[1], c);
    // Ids compare in allocation order, so the earlier append sorts lower.
    EXPECT_TRUE(a < c);
}

TEST_F(Entities, HeaderVariables) {
    resbuf rb{};
    // Variable names match regardless of case. The string comes back in a buffer that the caller
    // frees.
    ASSERT_EQ(db->getHeaderVar(L"clayer", rb), Acad::eOk);
    EXPECT_EQ(rb.restype, RTSTR);
    EXPECT_STREQ(rb.resval.rstring, L"0");
    delete[] rb.resval.rstring;
    addLayer(L"TEXT");
    resbuf set{};
    set.restype = RTSTR;
    set.resval.rstring = const_cast<ACHAR*>(L"text");
    // CLAYER takes a layer name and resolves it regardless of case. An unknown name is refused and
    // the current layer stays TEXT.
    EXPECT_EQ(db->setHeaderVar(L"CLAYER", set), Acad::eOk);
    set.resval.rstring = const_cast<ACHAR*>(L"nope");
    EXPECT_EQ(db->setHeaderVar(L"CLAYER", set), Acad::eKeyNotFound);
    AcDbObjectPointer<AcDbLayerTableRecord> cl(db->clayer(), AcDb::kForRead);
    EXPECT_STREQ(cl->name(), L"TEXT");

    resbuf ortho{};
    ortho.restype = RTSHORT;
    // A short of 1 turns ORTHOMODE on.
    ortho.resval.rint = 1;
    EXPECT_EQ(db->setHeaderVar(L"OrthoMode", ortho), Acad::eOk);
    EXPECT_TRUE(db->orthomode());
    ASSERT_EQ(db->setLtscale(2.0), Acad::eOk);
    resbuf lt{};
    db->getHeaderVar(L"LTSCALE", lt);
    EXPECT_EQ(lt.restype, RTREAL);
    EXPECT_DOUBLE_EQ(lt.resval.rreal, 2.0);
    // set still holds the string, which a real-valued variable refuses.
    EXPECT_EQ(db->setHeaderVar(L"LTSCALE", set), Acad::eInvalidInput);  // a string for a number
    // Reals beyond what a whole-number variable holds are refused; a real one takes them.
    resbuf huge{};
    huge.restype = RTREAL;
    huge.resval.rreal = 1e14;
    // 1e14 does not fit a whole-number variable, so ORTHOMODE is refused and stays on. LTSCALE, a
    // real, takes the same value.
    EXPECT_EQ(db->setHeaderVar(L"OrthoMode", huge), Acad::eInvalidInput);
    EXPECT_TRUE(db->orthomode());
    EXPECT_EQ(db->setHeaderVar(L"LTSCALE", huge), Acad::eOk);
    huge.resval.rreal = std::nan("");
    // NaN fits no whole number either, so it is refused in the same way.
    EXPECT_EQ(db->setHeaderVar(L"OrthoMode", huge), Acad::eInvalidInput);
    EXPECT_EQ(db->getHeaderVar(L"NOSUCHVAR", lt), Acad::eKeyNotFound);

    // A new variable is one under every spelling of its name, listed once, last.
    resbuf mark{};
    mark.restype = RTSHORT;
    mark.resval.rint = 7;
    // Setting an unknown name creates the variable. The second set, spelled differently, updates
    // it rather than adding another.
    EXPECT_EQ(db->setHeaderVar(L"VemkMark", mark), Acad::eOk);
    mark.resval.rint = 8;
    EXPECT_EQ(db->setHeaderVar(L"VEMKMARK", mark), Acad::eOk);
    resbuf back{};
    ASSERT_EQ(db->getHeaderVar(L"vemkMARK", back), Acad::eOk);
    EXPECT_EQ(back.resval.rint, 8);
    AcArray<std::wstring> names;
    db->headerVarNames(names);
    int listed = 0;
    // Counts exact matches of the upper-case spelling. The list holds it once, at the end.
    for (int i = 0; i < names.length(); ++i) listed += names[i] == L"VEMKMARK";
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(names[names.length() - 1], L"VEMKMARK");
}
