#include "DbFixture.h"

class Undo : public DbTest {
protected:
    cadhost::UndoJournal& journal() { return db->undoJournal(); }
};

TEST_F(Undo, BackToMarkRestoresCreatedErasedAndModified) {
    registerApp(L"Vemk");
    AcDbObjectId kept = addPoint(1, 1);
    AcDbObjectId erased = addPoint(2, 2);
    AcDbObjectId dictId;
    AcDbObjectId xrecId;
    {
        AcDbObjectPointer<AcDbDictionary> nod(db->namedObjectsDictionaryId(), AcDb::kForWrite);
        auto* dict = new AcDbDictionary;
        nod->setAt(L"QvSjBgFile", dict, dictId);
        auto* xrec = new AcDbXrecord;
        RbChain data(acutBuildList(1000, L"before.bgs", 0));
        xrec->setFromRbChain(*data.get());
        dict->setAt(L"ROAD", xrec, xrecId);
        xrec->close();
        dict->close();
    }
    {
        RbChain x(acutBuildList(1001, L"Vemk", 1000, L"old", 0));
        AcDbEntityPointer e(kept, AcDb::kForWrite);
        e->setXData(x.get());
    }

    journal().mark();
    AcDbObjectId created = addPoint(3, 3);
    journal().newStep();
    {
        AcDbObjectPointer<AcDbPoint> p(kept, AcDb::kForWrite);
        p->setPosition(AcGePoint3d(10, 10, 0));
        RbChain x(acutBuildList(1001, L"Vemk", 1000, L"new", 0));
        p->setXData(x.get());
        p->setLayer(addLayer(L"NEW"));
    }
    {
        AcDbEntityPointer e(erased, AcDb::kForWrite);
        e->erase();
    }
    {
        AcDbObjectPointer<AcDbXrecord> x(xrecId, AcDb::kForWrite);
        RbChain data(acutBuildList(1000, L"after.bgs", 0));
        x->setFromRbChain(*data.get());
        AcDbObjectPointer<AcDbDictionary> d(dictId, AcDb::kForWrite);
        auto* extra = new AcDbXrecord;
        AcDbObjectId extraId;
        d->setAt(L"EXTRA", extra, extraId);
        extra->close();
        d->remove(L"ROAD");
    }
    journal().newStep();
    EXPECT_EQ(journal().backToMark(), 2);
    EXPECT_FALSE(journal().hasMark());

    EXPECT_TRUE(created.isErased());
    EXPECT_FALSE(erased.isErased());
    AcDbObjectPointer<AcDbPoint> p(kept, AcDb::kForRead);
    EXPECT_EQ(p->position(), AcGePoint3d(1, 1, 0));
    EXPECT_STREQ(p->layer(), L"0");
    RbChain x(p->xData(L"Vemk"));
    ASSERT_EQ(x.length(), 2);
    EXPECT_STREQ(x.at(1)->resval.rstring, L"old");
    AcDbObjectPointer<AcDbDictionary> d(dictId, AcDb::kForRead);
    EXPECT_TRUE(d->has(L"ROAD"));
    EXPECT_FALSE(d->has(L"EXTRA"));
    AcDbObjectPointer<AcDbXrecord> xr(xrecId, AcDb::kForRead);
    resbuf* data = nullptr;
    xr->rbChain(&data);
    RbChain owned(data);
    EXPECT_STREQ(owned.at(0)->resval.rstring, L"before.bgs");
    AcDbLayerTable* layers = nullptr;
    db->getLayerTable(layers);
    EXPECT_FALSE(layers->has(L"NEW"));
    layers->close();
}

TEST_F(Undo, StepsGroupsAndCounts) {
    AcDbObjectId a = addPoint(0, 0);
    journal().newStep();
    journal().beginGroup();
    AcDbObjectId b = addPoint(1, 0);
    journal().newStep();  // ignored inside a group
    AcDbObjectId c = addPoint(2, 0);
    journal().endGroup();
    AcDbObjectId d = addPoint(3, 0);
    EXPECT_EQ(journal().undoSteps(1), 1);
    EXPECT_TRUE(d.isErased());
    EXPECT_FALSE(c.isErased());
    EXPECT_EQ(journal().undoSteps(1), 1);
    EXPECT_TRUE(b.isErased());
    EXPECT_TRUE(c.isErased());
    EXPECT_FALSE(a.isErased());
    EXPECT_EQ(journal().undoSteps(5), 1);
    EXPECT_TRUE(a.isErased());
    EXPECT_EQ(journal().undoSteps(1), 0);
}

TEST_F(Undo, SideDatabaseDoesNotRecord) {
    AcDbDatabase side(true, true);
    appendTo(&side, new AcDbPoint);
    EXPECT_EQ(side.undoJournal().numSteps(), 0);
    EXPECT_EQ(journal().numSteps(), 0);  // building the default drawing is not undoable
}

// A record taken out of its dictionary and erased, as a drawing's stored data
// is replaced: undo gives it back to its dictionary, owned as before.
TEST_F(Undo, ARecordRemovedFromItsDictionaryAndErasedComesBackOwned) {
    AcDbObjectId dictId;
    AcDbObjectId xrecId;
    {
        AcDbObjectPointer<AcDbDictionary> nod(db->namedObjectsDictionaryId(), AcDb::kForWrite);
        auto* dict = new AcDbDictionary;
        nod->setAt(L"VemkDm", dict, dictId);
        auto* xrec = new AcDbXrecord;
        dict->setAt(L"DATA", xrec, xrecId);
        xrec->close();
        dict->close();
    }
    journal().mark();
    {
        AcDbObjectPointer<AcDbDictionary> d(dictId, AcDb::kForWrite);
        ASSERT_EQ(d->remove(L"DATA"), Acad::eOk);
        auto* replacement = new AcDbXrecord;
        AcDbObjectId replacementId;
        ASSERT_EQ(d->setAt(L"DATA", replacement, replacementId), Acad::eOk);
        replacement->close();
    }
    {
        AcDbObjectPointer<AcDbXrecord> old(xrecId, AcDb::kForWrite);
        EXPECT_TRUE(old->ownerId().isNull());
        old->erase();
    }
    journal().backToMark();
    AcDbObjectPointer<AcDbXrecord> back(xrecId, AcDb::kForRead);
    ASSERT_EQ(back.openStatus(), Acad::eOk);
    EXPECT_EQ(back->ownerId(), dictId);
    AcDbObjectPointer<AcDbDictionary> d(dictId, AcDb::kForRead);
    AcDbObjectId found;
    ASSERT_EQ(d->getAt(L"DATA", found), Acad::eOk);
    EXPECT_EQ(found, xrecId);
}
