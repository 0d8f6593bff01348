/*
 * Covers more database objects through the DbTest fixture: groups and the reactors they place on
 * members, and the sortents draw-order table. It also covers linetypes loaded from .lin files or
 * built dash by dash, solids, wipeouts, aligned dimensions, viewports and dimension styles with
 * the oblique arrow block. Dimension overrides stored in ACAD extended data are checked as well.
 * Several tests clone an object and check that the copy keeps every value that was set.
 */
#include <cmath>

#include "DbFixture.h"

// Adds makeGroup on top of the DbTest setup.
class MoreEntities : public DbTest {
protected:
    // Creates an empty group in the group dictionary and returns its id. The group's name comes
    // from the dictionary key, not the constructor argument, as name() later shows with tmcl1.
    AcDbObjectId makeGroup(const ACHAR* name) {
        AcDbDictionary* groups = nullptr;
        EXPECT_EQ(db->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
        auto* group = new AcDbGroup(L"test");
        AcDbObjectId id;
        EXPECT_EQ(groups->setAt(name, group, id), Acad::eOk);
        group->close();
        groups->close();
        return id;
    }
};

TEST_F(MoreEntities, GroupMembersHaveTheGroupAsReactor) {
    AcDbObjectId a = addPoint(0, 0), b = addPoint(1, 0);
    AcDbObjectId groupId = makeGroup(L"tmcl1");
    {
        AcDbObjectPointer<AcDbGroup> g(groupId, AcDb::kForWrite);
        // Appending puts the group on each member's persistent reactors. A second append of a
        // gives eAlreadyInGroup.
        ASSERT_EQ(g->append(a), Acad::eOk);
        ASSERT_EQ(g->append(b), Acad::eOk);
        EXPECT_EQ(g->append(a), Acad::eAlreadyInGroup);
        EXPECT_STREQ(g->name(), L"tmcl1");
    }
    {
        AcDbEntityPointer e(a, AcDb::kForRead);
        ASSERT_EQ(e->persistentReactorIds().length(), 1);
        // The single reactor on a member is the group itself, opened through that id.
        AcDbObjectPointer<AcDbGroup> viaReactor(e->persistentReactorIds()[0], AcDb::kForRead);
        ASSERT_EQ(viaReactor.openStatus(), Acad::eOk);
        EXPECT_EQ(viaReactor->numEntities(), 2u);
    }
    {
        // Erasing b drops it from what allEntityIds returns, while a stays.
        AcDbEntityPointer e(b, AcDb::kForWrite);
        e->erase();
    }
    AcDbObjectPointer<AcDbGroup> g(groupId, AcDb::kForWrite);
    AcDbObjectIdArray ids;
    EXPECT_EQ(g->allEntityIds(ids), 1u);
    EXPECT_EQ(ids[0], a);
    // clear empties the group and also takes the group off a's reactors.
    ASSERT_EQ(g->clear(), Acad::eOk);
    EXPECT_EQ(g->numEntities(), 0u);
    g.close();
    AcDbEntityPointer e(a, AcDb::kForRead);
    EXPECT_TRUE(e->persistentReactorIds().isEmpty());
}

TEST_F(MoreEntities, DrawOrder) {
    AcDbObjectId a = addPoint(0, 0), b = addPoint(1, 0), c = addPoint(2, 0);
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId(), AcDb::kForWrite);
    AcDbSortentsTable* table = nullptr;
    // With create false a missing table is eKeyNotFound; with true it is made.
    EXPECT_EQ(ms->getSortentsTable(table, AcDb::kForWrite, false), Acad::eKeyNotFound);
    ASSERT_EQ(ms->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
    AcDbObjectIdArray move;
    move.append(c);
    // Moving c to the bottom makes the order c, a, b.
    ASSERT_EQ(table->moveToBottom(move), Acad::eOk);
    AcDbObjectIdArray order;
    table->getFullDrawOrder(order);
    ASSERT_EQ(order.length(), 3);
    EXPECT_EQ(order[0], c);
    EXPECT_EQ(order[1], a);
    // From c,a,b, swapping a and b gives c,b,a; then moving c above a gives b,a,c.
    ASSERT_EQ(table->swapOrder(a, b), Acad::eOk);
    move.removeAll();
    move.append(c);
    ASSERT_EQ(table->moveAbove(move, a), Acad::eOk);
    table->getFullDrawOrder(order);
    EXPECT_EQ(order[0], b);
    EXPECT_EQ(order[1], a);
    EXPECT_EQ(order[2], c);
    table->close();
    ms.close();
    // Although it is appended while the table is closed, d still lands at the end of the full
    // order.
    AcDbObjectId d = addPoint(3, 0);  // new entities draw on top
    AcDbObjectPointer<AcDbBlockTableRecord> again(db->modelSpaceId(), AcDb::kForRead);
    ASSERT_EQ(again->getSortentsTable(table, AcDb::kForRead), Acad::eOk);
    table->getFullDrawOrder(order);
    ASSERT_EQ(order.length(), 4);
    EXPECT_EQ(order[3], d);
    // A few of them in the same order, whatever order they are given in.
    AcDbObjectIdArray some;
    for (const AcDbObjectId& id : {d, c, b}) some.append(id);
    // getRelativeDrawOrder rearranges the given ids in place into draw order.
    ASSERT_EQ(table->getRelativeDrawOrder(some), Acad::eOk);
    ASSERT_EQ(some.length(), 3);
    EXPECT_EQ(some[0], b);
    EXPECT_EQ(some[1], c);
    EXPECT_EQ(some[2], d);
    AcDbObjectIdArray foreign = some;
    foreign.append(db->modelSpaceId());
    // An id that is not one of the block's entities makes the call fail, and the array keeps its
    // length.
    EXPECT_EQ(table->getRelativeDrawOrder(foreign), Acad::eInvalidInput);
    EXPECT_EQ(foreign.length(), 4);
    table->close();
}

// Entities sent back one at a time, with a new entity, an erased one and a
// move above between: each order as the whole-order rules give it.
TEST_F(MoreEntities, DrawOrderOfEntitiesSentBackOneByOne) {
    const AcDbObjectId a = addPoint(0, 0), b = addPoint(1, 0), c = addPoint(2, 0);
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId(), AcDb::kForWrite);
    AcDbSortentsTable* table = nullptr;
    ASSERT_EQ(ms->getSortentsTable(table, AcDb::kForWrite, true), Acad::eOk);
    ms.close();
    // Wraps one id in an array for the calls that take arrays.
    auto one = [](AcDbObjectId id) {
        AcDbObjectIdArray ids;
        ids.append(id);
        return ids;
    };
    auto order = [&] {
        AcDbObjectIdArray full;
        table->getFullDrawOrder(full);
        return std::vector<AcDbObjectId>(full.begin(), full.end());
    };
    // Each moved entity goes below the previous bottom: moving b then c gives c,b,a.
    ASSERT_EQ(table->moveToBottom(one(b)), Acad::eOk);
    ASSERT_EQ(table->moveToBottom(one(c)), Acad::eOk);
    EXPECT_EQ(order(), (std::vector<AcDbObjectId>{c, b, a}));
    // Moving b again puts it below c, giving b,c,a.
    ASSERT_EQ(table->moveToBottom(one(b)), Acad::eOk);
    EXPECT_EQ(order(), (std::vector<AcDbObjectId>{b, c, a}));
    const AcDbObjectId tableId = table->objectId();
    // The table is closed while d is appended and c erased, then reopened by its id.
    table->close();
    const AcDbObjectId d = addPoint(3, 0);
    {
        AcDbObjectPointer<AcDbPoint> erased(c, AcDb::kForWrite);
        ASSERT_EQ(erased->erase(), Acad::eOk);
    }
    ASSERT_EQ(acdbOpenObject(table, tableId, AcDb::kForWrite), Acad::eOk);
    // The erased c drops out, and d is appended on top, giving b,a,d.
    EXPECT_EQ(order(), (std::vector<AcDbObjectId>{b, a, d}));
    // An erased entity can no longer be moved.
    EXPECT_EQ(table->moveToBottom(one(c)), Acad::eInvalidInput);
    ASSERT_EQ(table->moveToBottom(one(d)), Acad::eOk);
    // Moving d to the bottom gives d,b,a; moving b above a gives d,a,b; then moving a to the
    // bottom gives a,d,b.
    ASSERT_EQ(table->moveAbove(one(b), a), Acad::eOk);
    EXPECT_EQ(order(), (std::vector<AcDbObjectId>{d, a, b}));
    ASSERT_EQ(table->moveToBottom(one(a)), Acad::eOk);
    EXPECT_EQ(order(), (std::vector<AcDbObjectId>{a, d, b}));
    table->close();
}

TEST_F(MoreEntities, LinetypesFromTheStandardFile) {
    // A name already loaded gives eDuplicateRecordName, a name absent from a found file gives
    // eUndefinedLineType, and a file not found gives eFileNotFound.
    EXPECT_EQ(db->loadLineTypeFile(L"DASHED", L"acadiso.lin"), Acad::eOk);
    EXPECT_EQ(db->loadLineTypeFile(L"DASHED", L"acadiso.lin"), Acad::eDuplicateRecordName);
    EXPECT_EQ(db->loadLineTypeFile(L"NOSUCH", L"acadiso.lin"), Acad::eUndefinedLineType);
    EXPECT_EQ(db->loadLineTypeFile(L"DASHED", L"missing.lin"), Acad::eFileNotFound);
    AcDbLinetypeTable* table = nullptr;
    db->getLinetypeTable(table);
    AcDbLinetypeTableRecord* dashed = nullptr;
    ASSERT_EQ(table->getAt(L"dashed", dashed, AcDb::kForRead), Acad::eOk);
    // DASHED has two entries, the first positive and the second negative.
    EXPECT_EQ(dashed->numDashes(), 2);
    EXPECT_GT(dashed->dashLengthAt(0), 0.0);
    EXPECT_LT(dashed->dashLengthAt(1), 0.0);
    dashed->close();
    table->close();
    AcDbObjectId id = addPoint(0, 0);
    AcDbEntityPointer e(id, AcDb::kForWrite);
    // Once loaded, the linetype can be set on an entity by name.
    EXPECT_EQ(e->setLinetype(L"DASHED"), Acad::eOk);
}

// A gas line's dash draws "GAS" in a text style, a fence's a shape: each
// with its dash, whatever the dashes around it, and in the copy the undo
// journal keeps.
TEST_F(MoreEntities, LinetypeDashesKeepWhatTheyDraw) {
    auto* line = new AcDbLinetypeTableRecord;
    // Dash lengths are 0.5 and then two negatives; dash 1 carries text and dash 2 a shape number.
    line->setNumDashes(3);
    line->setDashLengthAt(0, 0.5);
    line->setDashLengthAt(1, -0.2);
    line->setDashLengthAt(2, -0.25);
    const AcDbObjectId standard = db->textstyle();
    line->setShapeStyleAt(1, standard);
    EXPECT_EQ(line->setTextAt(1, L"GAS"), Acad::eOk);
    line->setShapeScaleAt(1, 0.1);
    line->setShapeRotationAt(1, 0.25);
    line->setShapeOffsetAt(1, AcGeVector2d(-0.1, -0.05));
    line->setShapeIsUcsOrientedAt(1, true);
    line->setShapeNumberAt(2, 132);
    // Index 3 is past the three dashes, so setTextAt reports eInvalidIndex.
    EXPECT_EQ(line->setTextAt(3, L"out of range"), Acad::eInvalidIndex);
    line->setShapeNumberAt(-1, 7);  // nothing to set

    // The clone must carry the per-dash text and shape fields, so the same checks run on the
    // original and on the copy.
    std::unique_ptr<AcDbLinetypeTableRecord> copy(static_cast<AcDbLinetypeTableRecord*>(line->clone()));
    const AcDbLinetypeTableRecord* const both[] = {line, copy.get()};
    for (const AcDbLinetypeTableRecord* o : both) {
        ASSERT_EQ(o->numDashes(), 3);
        const ACHAR* text = nullptr;
        EXPECT_EQ(o->textAt(1, text), Acad::eOk);
        EXPECT_STREQ(text, L"GAS");
        EXPECT_EQ(o->shapeStyleAt(1), standard);
        EXPECT_DOUBLE_EQ(o->shapeScaleAt(1), 0.1);
        EXPECT_DOUBLE_EQ(o->shapeRotationAt(1), 0.25);
        EXPECT_EQ(o->shapeOffsetAt(1), AcGeVector2d(-0.1, -0.05));
        EXPECT_TRUE(o->shapeIsUcsOrientedAt(1));
        // Upright was never set, so it stays false even though UCS-oriented is on.
        EXPECT_FALSE(o->shapeIsUprightAt(1));
        EXPECT_EQ(o->shapeNumberAt(2), 132);
        // A dash with a shape but no text reports success with an empty string.
        EXPECT_EQ(o->textAt(2, text), Acad::eOk);
        EXPECT_STREQ(text, L"");
        // The plain dash draws nothing; past the end, nothing either.
        EXPECT_EQ(o->shapeNumberAt(0), 0);
        EXPECT_TRUE(o->shapeStyleAt(0).isNull());
        // Past the end, the scale reads the default 1.0 while textAt reports eInvalidIndex.
        EXPECT_DOUBLE_EQ(o->shapeScaleAt(5), 1.0);
        EXPECT_EQ(o->textAt(5, text), Acad::eInvalidIndex);
    }
    delete line;
}

TEST_F(MoreEntities, LinetypesFromAFile) {
    // The file is written under the build directory and removed at the end. RIVER lists three
    // lengths, 5, -2 and -2, with the bracketed text attached between them, and EDGE lists two.
    const std::string path = std::string(VEMK_BINARY_DIR) + "/test_host_db_lines.lin";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(";; test\n*RIVER,River ~~\nA,5,-2,[\"R\",STANDARD,S=1],-2\n*EDGE,Edge\nA,1,-1\n", f);
    std::fclose(f);
    // The path is widened one char at a time for the wide-string call.
    const std::wstring wpath(path.begin(), path.end());
    // The name * loads every definition in the file.
    ASSERT_EQ(db->loadLineTypeFile(L"*", wpath.c_str()), Acad::eOk);
    AcDbLinetypeTable* table = nullptr;
    db->getLinetypeTable(table);
    AcDbLinetypeTableRecord* river = nullptr;
    ASSERT_EQ(table->getAt(L"RIVER", river, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(river->numDashes(), 3);
    // The text after the comma on the header line becomes the linetype's comments.
    EXPECT_STREQ(river->comments(), L"River ~~");
    river->close();
    EXPECT_TRUE(table->has(L"EDGE"));
    table->close();
    std::remove(path.c_str());
}

TEST_F(MoreEntities, SolidWipeoutDimensionViewport) {
    // The corners are (0,0), (2,0), (0,1) and (2,1), so the extents reach up to (2,1).
    auto* solid = new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(2, 1, 0));
    AcDbObjectPointer<AcDbSolid> s(append(solid), AcDb::kForWrite);
    AcDbExtents ext;
    ASSERT_EQ(s->getGeomExtents(ext), Acad::eOk);
    EXPECT_EQ(ext.maxPoint(), AcGePoint3d(2, 1, 0));
    // Translated by (1,1), corner 3 moves from (2,1) to (3,2). Index 4 is past the four corners.
    s->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 1, 0)));
    AcGePoint3d p;
    s->getPointAt(3, p);
    EXPECT_EQ(p, AcGePoint3d(3, 2, 0));
    EXPECT_EQ(s->getPointAt(4, p), Acad::eInvalidIndex);

    auto* wipe = new AcDbWipeout;
    AcGePoint3dArray frame;
    frame.append(AcGePoint3d(0, 0, 0));
    frame.append(AcGePoint3d(4, 0, 0));
    // Two points are too few. With three, the frame is accepted and getVertices closes it,
    // returning four with the last equal to the first.
    EXPECT_EQ(wipe->setFrom(frame), Acad::eInvalidInput);
    frame.append(AcGePoint3d(4, 3, 0));
    ASSERT_EQ(wipe->setFrom(frame), Acad::eOk);
    AcGePoint3dArray vertices;
    wipe->getVertices(vertices);
    ASSERT_EQ(vertices.length(), 4);
    EXPECT_EQ(vertices[3], vertices[0]);
    append(wipe);
    // Lists and selection filters name it by its DXF type.
    EXPECT_STREQ(cadhost::rxTypeName(AcDbWipeout::desc()), L"WIPEOUT");
    EXPECT_EQ(cadhost::rxClassByDxfName(L"WIPEOUT"), AcDbWipeout::desc());

    // (0,0) and (3,4) are 5 apart.
    auto* dim = new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0), AcGePoint3d(0, 0, 5));
    AcDbObjectPointer<AcDbAlignedDimension> d(append(dim), AcDb::kForWrite);
    double m = 0;
    ASSERT_EQ(d->measurement(m), Acad::eOk);
    EXPECT_DOUBLE_EQ(m, 5.0);
    EXPECT_FALSE(d->dimensionStyle().isNull());
    // Default formatting gives two decimals, and <> in the dimension text is replaced by that
    // value.
    EXPECT_EQ(d->formattedText(), L"5.00");
    d->setDimensionText(L"L=<>m");
    EXPECT_EQ(d->formattedText(), L"L=5.00m");
    // Measured in the dimension's plane: a point higher than the other
    // (a survey's heights) does not lengthen it.
    d->setXLine2Point(AcGePoint3d(1504.679477, 0, 1.0));
    ASSERT_EQ(d->measurement(m), Acad::eOk);
    EXPECT_NEAR(m, 1504.679477, 1e-9);
    // Points a file gives 1e80 apart: every digit of the measurement.
    d->setXLine2Point(AcGePoint3d(8e80, 0, 0));
    const std::wstring far = d->formattedText();
    EXPECT_EQ(far.size(), std::wstring(L"L=").size() + 81 + 3 + 1) << std::string(far.begin(), far.end());
    EXPECT_EQ(far.substr(far.size() - 4), L".00m");

    auto* vp = new AcDbViewport;
    vp->setCenterPoint(AcGePoint3d(100, 100, 0));
    vp->setWidth(200);
    // A viewport 100 units high showing a view 1000 high gives a custom scale of 100/1000 = 0.1.
    vp->setHeight(100);
    vp->setViewHeight(1000);
    EXPECT_DOUBLE_EQ(vp->customScale(), 0.1);
    // In a perspective view the direction's length is the camera's distance.
    EXPECT_EQ(vp->setViewDirection(AcGeVector3d(0, 0, 2078.06)), Acad::eOk);
    EXPECT_EQ(vp->viewDirection(), AcGeVector3d(0, 0, 2078.06));
    // A zero-length view direction is refused.
    EXPECT_EQ(vp->setViewDirection(AcGeVector3d()), Acad::eInvalidInput);
    vp->setOn();
    AcDbObjectPointer<AcDbBlockTableRecord> ps(db->paperSpaceId(), AcDb::kForWrite);
    AcDbObjectId vpId;
    // Once appended to paper space, the viewport becomes lastEntity.
    ASSERT_EQ(ps->appendAcDbEntity(vpId, vp), Acad::eOk);
    vp->close();
    EXPECT_EQ(db->lastEntity(), vpId);
}

TEST_F(MoreEntities, DimensionStyleVariablesAndTheObliqueArrow) {
    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* style = new AcDbDimStyleTableRecord;
    style->setName(L"TICKS");
    // Out of a drawing there is no block table to find the arrow in.
    EXPECT_EQ(style->setDimblk(L"_OBLIQUE"), Acad::eNoDatabase);
    AcDbObjectId styleId;
    ASSERT_EQ(table->add(styleId, style), Acad::eOk);
    table->close();
    // Defaults once in the table: DIMDLI is 3.75, DIMTOFL on, DIMTIX off, and there is no arrow
    // block.
    EXPECT_DOUBLE_EQ(style->dimdli(), 3.75);
    EXPECT_TRUE(style->dimtofl());
    EXPECT_FALSE(style->dimtix());
    EXPECT_TRUE(style->dimblk().isNull());
    style->setDimdli(1.5);
    style->setDimtih(true);
    style->setDimtdec(3);
    // An unknown arrow name is eKeyNotFound. _Oblique matches regardless of case and creates the
    // block.
    EXPECT_EQ(style->setDimblk(L"NO_SUCH_ARROW"), Acad::eKeyNotFound);
    ASSERT_EQ(style->setDimblk(L"_Oblique"), Acad::eOk);
    const AcDbObjectId tick = style->dimblk();
    // Named again, it finds the block made the first time.
    ASSERT_EQ(style->setDimblk(L"."), Acad::eOk);
    EXPECT_TRUE(style->dimblk().isNull());
    ASSERT_EQ(style->setDimblk(L"_OBLIQUE"), Acad::eOk);
    EXPECT_EQ(style->dimblk(), tick);
    style->close();

    AcDbObjectPointer<AcDbBlockTableRecord> block(tick, AcDb::kForRead);
    ASSERT_EQ(block.openStatus(), Acad::eOk);
    // The block is named _OBLIQUE in capitals, and its first entity is a line starting at
    // (-0.5,-0.5).
    EXPECT_STREQ(block->name(), L"_OBLIQUE");
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    AcDbEntity* line = nullptr;
    ASSERT_EQ(it->getEntity(line, AcDb::kForRead), Acad::eOk);
    ASSERT_TRUE(AcDbLine::cast(line));
    EXPECT_EQ(AcDbLine::cast(line)->startPoint(), AcGePoint3d(-0.5, -0.5, 0));
    line->close();
    delete it;

    // The copy the undo journal keeps has every variable.
    AcDbObjectPointer<AcDbDimStyleTableRecord> written(styleId, AcDb::kForRead);
    // The record is reopened from the table after the setters ran, and its clone carries DIMDLI,
    // DIMTIH, DIMTDEC and the arrow block.
    std::unique_ptr<AcDbDimStyleTableRecord> copy(static_cast<AcDbDimStyleTableRecord*>(written->clone()));
    EXPECT_DOUBLE_EQ(copy->dimdli(), 1.5);
    EXPECT_TRUE(copy->dimtih());
    EXPECT_EQ(copy->dimtdec(), 3);
    EXPECT_EQ(copy->dimblk(), tick);
}

TEST_F(MoreEntities, DimensionOverridesLiveInTheAcadExtendedData) {
    // Registers VEMK so the dimension can carry xdata under that name.
    registerApp(L"VEMK");
    auto* dim = new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0), AcGePoint3d(0, 0, 5));
    // The starting xdata is an ACAD string KEPT and a VEMK short 7. The overrides must join the
    // ACAD group without disturbing either.
    RbChain other(acutBuildList(1001, L"ACAD", 1000, L"KEPT", 1001, L"VEMK", 1070, 7, 0));
    ASSERT_EQ(dim->setXData(other.get()), Acad::eOk);
    AcDbObjectPointer<AcDbAlignedDimension> d(append(dim), AcDb::kForWrite);
    // With no override, the dimension reports the style's values: text height 2.5 and 2 decimals.
    EXPECT_DOUBLE_EQ(d->dimtxt(), 2.5);  // the style's
    EXPECT_EQ(d->dimdec(), 2);
    ASSERT_EQ(d->setDimtxt(0.75), Acad::eOk);
    ASSERT_EQ(d->setDimdec(3), Acad::eOk);
    // Setting DIMTXT again replaces its 140 pair in place rather than adding a second one.
    ASSERT_EQ(d->setDimtxt(0.7), Acad::eOk);  // replaces the first
    EXPECT_DOUBLE_EQ(d->dimtxt(), 0.7);
    EXPECT_EQ(d->dimdec(), 3);
    EXPECT_EQ(d->formattedText(), L"5.000");
    RbChain acad(d->xData(L"ACAD"));
    // The nine items are the app name, KEPT, DSTYLE, {, 140 with 0.7 for DIMTXT, 271 with 3 for
    // DIMDEC, and }.
    ASSERT_EQ(acad.length(), 9);
    EXPECT_STREQ(acad.at(1)->resval.rstring, L"KEPT");
    EXPECT_STREQ(acad.at(2)->resval.rstring, L"DSTYLE");
    EXPECT_STREQ(acad.at(3)->resval.rstring, L"{");
    EXPECT_EQ(acad.at(4)->resval.rint, 140);
    EXPECT_DOUBLE_EQ(acad.at(5)->resval.rreal, 0.7);
    EXPECT_EQ(acad.at(6)->resval.rint, 271);
    EXPECT_EQ(acad.at(7)->resval.rint, 3);
    EXPECT_STREQ(acad.at(8)->resval.rstring, L"}");
    RbChain vemk(d->xData(L"VEMK"));
    // VEMK's own xdata stays as given: its name and the 7.
    EXPECT_EQ(vemk.length(), 2);

    EXPECT_DOUBLE_EQ(d->horizontalRotation(), 0.0);
    ASSERT_EQ(d->setHorizontalRotation(M_PI), Acad::eOk);
    // The clone keeps both the horizontal rotation and the DIMTXT override held in its xdata.
    std::unique_ptr<AcDbAlignedDimension> copy(static_cast<AcDbAlignedDimension*>(d->clone()));
    EXPECT_DOUBLE_EQ(copy->horizontalRotation(), M_PI);
    EXPECT_DOUBLE_EQ(copy->dimtxt(), 0.7);
}
