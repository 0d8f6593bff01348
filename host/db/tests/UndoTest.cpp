#include "DbFixture.h"
#include "HeapInUse.h"
#include "ScratchFolder.h"

#include <new>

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

// What changed since the mark, each object once, and the drawing as it was
// at the mark, read and then left as it is now.
TEST_F(Undo, ChangesSinceTheMarkAndALookAtTheDrawingThen) {
    const AcDbObjectId moved = addPoint(1, 1);
    const AcDbObjectId erased = addPoint(2, 2);
    addPoint(4, 4);  // untouched
    journal().newStep();
    journal().mark();
    const AcDbObjectId made = addPoint(3, 3);
    for (double x : {10.0, 20.0}) {
        journal().newStep();  // changed in two steps: told of once
        AcDbObjectPointer<AcDbPoint> p(moved, AcDb::kForWrite);
        p->setPosition(AcGePoint3d(x, x, 0));
    }
    {
        AcDbEntityPointer e(erased, AcDb::kForWrite);
        e->erase();
    }
    const std::vector<cadhost::UndoJournal::Change> changes = journal().changesSinceMark();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].id, made);
    EXPECT_TRUE(changes[0].created);
    EXPECT_EQ(changes[1].id, moved);
    EXPECT_FALSE(changes[1].created);
    EXPECT_EQ(changes[2].id, erased);
    EXPECT_FALSE(changes[2].erasedBefore);

    const int steps = journal().numSteps();
    bool looked = false;
    ASSERT_TRUE(journal().lookAtMark([&] {
        looked = true;
        EXPECT_TRUE(made.isErased());
        EXPECT_FALSE(erased.isErased());
        AcDbObjectPointer<AcDbPoint> p(moved, AcDb::kForRead);
        EXPECT_EQ(p->position(), AcGePoint3d(1, 1, 0));
    }));
    EXPECT_TRUE(looked);
    EXPECT_FALSE(made.isErased());
    EXPECT_TRUE(erased.isErased());
    {
        AcDbObjectPointer<AcDbPoint> p(moved, AcDb::kForRead);
        EXPECT_EQ(p->position(), AcGePoint3d(20, 20, 0));
    }
    EXPECT_EQ(journal().numSteps(), steps);
    EXPECT_EQ(journal().changesSinceMark().size(), 3u);
    // The journal still takes the changes back to the mark.
    journal().backToMark();
    EXPECT_TRUE(made.isErased());
    EXPECT_FALSE(erased.isErased());
    AcDbObjectPointer<AcDbPoint> p(moved, AcDb::kForRead);
    EXPECT_EQ(p->position(), AcGePoint3d(1, 1, 0));
    EXPECT_FALSE(journal().hasMark());
}

// Back to a mark set inside an open group takes back part of the group: the
// group goes on, and one undo afterwards takes the rest of it back whole.
TEST_F(Undo, BackToAMarkInsideAGroupKeepsTheGroup) {
    const AcDbObjectId before = addPoint(0, 0);
    journal().newStep();
    journal().beginGroup();
    const AcDbObjectId first = addPoint(1, 0);
    journal().mark();
    const AcDbObjectId taken = addPoint(2, 0);
    journal().backToMark();
    EXPECT_TRUE(taken.isErased());
    EXPECT_TRUE(journal().inGroup());
    const AcDbObjectId after = addPoint(3, 0);
    journal().endGroup();
    EXPECT_EQ(journal().undoSteps(1), 1);
    EXPECT_TRUE(first.isErased());
    EXPECT_TRUE(after.isErased());
    EXPECT_FALSE(before.isErased());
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

// What an entity's extension dictionary holds (label records, say) belongs
// to the entity: erasing it erases them, quietly, and undo brings them back.
TEST_F(Undo, ErasingAnEntityTakesItsExtensionDictionaryAlong) {
    const AcDbObjectId entity = addPoint(1, 1);
    AcDbObjectId xdict, inner, record;
    {
        AcDbEntityPointer e(entity, AcDb::kForWrite);
        ASSERT_EQ(e->createExtensionDictionary(), Acad::eOk);
        xdict = e->extensionDictionary();
    }
    {
        AcDbObjectPointer<AcDbDictionary> d(xdict, AcDb::kForWrite);
        auto* labels = new AcDbDictionary;
        ASSERT_EQ(d->setAt(L"LABELS", labels, inner), Acad::eOk);
        auto* xrec = new AcDbXrecord;
        ASSERT_EQ(labels->setAt(L"ENTITIES", xrec, record), Acad::eOk);
        xrec->close();
        labels->close();
    }
    journal().mark();
    {
        AcDbEntityPointer e(entity, AcDb::kForWrite);
        ASSERT_EQ(e->erase(), Acad::eOk);
    }
    journal().newStep();
    for (const AcDbObjectId& id : {entity, xdict, inner, record}) EXPECT_TRUE(id.isErased());
    EXPECT_EQ(journal().backToMark(), 1);
    for (const AcDbObjectId& id : {entity, xdict, inner, record}) EXPECT_FALSE(id.isErased());
    {
        // Un-erasing brings them back too.
        AcDbEntityPointer e(entity, AcDb::kForWrite);
        ASSERT_EQ(e->erase(), Acad::eOk);
        ASSERT_EQ(e->erase(false), Acad::eOk);
    }
    for (const AcDbObjectId& id : {entity, xdict, inner, record}) EXPECT_FALSE(id.isErased());
}

namespace {
// A point whose state fails to be kept or given back when told to, half-way
// through its fields, as when memory runs out there.
class FragilePoint : public AcDbPoint {
    CADHOST_RX_DECLARE(FragilePoint)
public:
    using AcDbPoint::AcDbPoint;
    bool failKeeping = false;
    bool failGivingBack = false;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
        AcDbPoint::dwgOutFields(f);
        if (failKeeping) throw std::bad_alloc();
        return f->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
        if (failGivingBack) throw std::bad_alloc();
        return AcDbPoint::dwgInFields(f);
    }
};
CADHOST_RX_DEFINE_CREATABLE(FragilePoint, AcDbPoint, L"FRAGILEPOINT", nullptr)

void moveTo(AcDbObjectId id, double x) {
    AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForWrite);
    p->setPosition(AcGePoint3d(x, 0, 0));
}

void setFailing(AcDbObjectId id, bool keeping, bool givingBack) {
    AcDbObjectPointer<FragilePoint> p(id, AcDb::kForRead);
    p->failKeeping = keeping;
    p->failGivingBack = givingBack;
}

double xOf(AcDbObjectId id) {
    AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForRead);
    return p->position().x;
}
}  // namespace

// One object's state that fails to be kept costs the journal nothing it held
// (the states kept before it are given back, byte for byte), and the change
// that failed is journalled when tried again; one that fails to be given back
// leaves the others restored, and the journal says so.
TEST_F(Undo, AFailingObjectCostsTheOthersNothing) {
    FragilePoint::rxInit();
    const struct {
        const char* what;
        bool failKeeping;
        bool failGivingBack;
        bool restored;  // the fragile point's position too
    } kCases[] = {
        {"its state cannot be kept, then can", true, false, true},
        {"its state cannot be given back", false, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // The journal says so for the life of its drawing: a new one each.
        db = std::make_unique<AcDbDatabase>();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        const AcDbObjectId before = addPoint(1, 0);
        const AcDbObjectId fragile = append(new FragilePoint(AcGePoint3d(2, 0, 0)));
        const AcDbObjectId after = addPoint(3, 0);
        const int steps = journal().numSteps();
        journal().beginCommand();
        moveTo(before, 10);
        setFailing(fragile, c.failKeeping, false);
        if (c.failKeeping) {
            EXPECT_THROW(moveTo(fragile, 20), std::bad_alloc);
        }
        setFailing(fragile, false, false);
        moveTo(fragile, 20);
        moveTo(after, 30);
        journal().endCommand();
        setFailing(fragile, false, c.failGivingBack);
        EXPECT_EQ(journal().undoSteps(1), 1);
        setFailing(fragile, false, false);
        EXPECT_EQ(xOf(before), 1);
        EXPECT_EQ(xOf(fragile), c.restored ? 2 : 20);
        EXPECT_EQ(xOf(after), 3);
        EXPECT_EQ(journal().someNotRestored(), !c.restored);
        EXPECT_EQ(journal().numSteps(), steps);
        // A drawing not restored whole replaces no file; under a new name it is saved.
        ScratchFolder scratch;
        scratch.makeFile("there.dxf", "kept");
        EXPECT_EQ(db->saveAs((scratch.wpath() + L"there.dxf").c_str()) == Acad::eOk, c.restored);
        EXPECT_EQ(scratch.contentOf("there.dxf") == "kept", !c.restored);
        EXPECT_EQ(db->saveAs((scratch.wpath() + L"new.dxf").c_str()), Acad::eOk);
    }
    deleteAcRxClass(FragilePoint::desc());
}

// A step discarded gives back what the questions asked in it built (the
// curves' geometry, kept to answer faster): built while the heap grew, it
// would hold the heap's top and split the room the step's objects gave back.
// The heap holds as much after the step whether it asked them or not. A
// first step, not counted, makes what a first use sets up once for good (the
// class records of what it asks about).
TEST_F(Undo, ADiscardedStepGivesBackWhatItsQuestionsBuilt) {
    // What the heap holds more after the step than before it.
    const auto keptBy = [](bool asks) {
        auto drawing = std::make_unique<AcDbDatabase>();
        std::vector<AcDbObjectId> lines;
        for (int i = 0; i < 300; ++i)
            lines.push_back(appendTo(drawing.get(), new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 5, 0))));
        cadhost::UndoJournal& journal = drawing->undoJournal();
        journal.newStep();
        const auto before = static_cast<long long>(heapInUse());
        journal.beginCommand();
        for (int i = 0; i < 20; ++i) appendTo(drawing.get(), new AcDbPoint(AcGePoint3d(i, 9, 0)));
        for (const AcDbObjectId& id : asks ? lines : std::vector<AcDbObjectId>()) {
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            double length = 0;
            EXPECT_EQ(curve->getDistAtParam(1, length), Acad::eOk);
        }
        journal.endCommand();
        EXPECT_EQ(journal.discardLastStep(), 1);
        return static_cast<long long>(heapInUse()) - before;
    };
    keptBy(true);
    const long long asked = keptBy(true);
    const long long notAsked = keptBy(false);
    EXPECT_EQ(asked, notAsked);
}

// A step discarded is undone for good: the objects it made are gone (their
// ids open nothing, the space no longer lists them, a save writes none of
// them), what it changed or erased is as before, and the steps before it
// undo as ever.
TEST_F(Undo, ADiscardedStepLeavesNothingOfWhatItMade) {
    const AcDbObjectId kept = addPoint(1, 1);
    const AcDbObjectId erased = addPoint(2, 2);
    journal().newStep();
    const AcDbObjectId later = addPoint(3, 3);
    journal().beginCommand();
    std::vector<AcDbObjectId> made;
    for (int i = 0; i < 50; ++i) made.push_back(addPoint(10 + i, 0));
    {
        AcDbObjectPointer<AcDbPoint> p(kept, AcDb::kForWrite);
        p->setPosition(AcGePoint3d(7, 7, 0));
        AcDbEntityPointer e(erased, AcDb::kForWrite);
        e->erase();
    }
    journal().endCommand();
    const int stepsBefore = journal().numSteps();

    EXPECT_EQ(journal().discardLastStep(), 1);
    EXPECT_EQ(journal().numSteps(), stepsBefore - 1);
    for (const AcDbObjectId& id : made) {
        AcDbObject* object = nullptr;
        EXPECT_NE(acdbOpenObject(object, id, AcDb::kForRead, true), Acad::eOk);
    }
    std::vector<AcDbObjectId> listed;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        ASSERT_EQ(space->newIterator(it, true, false), Acad::eOk);
        for (; !it->done(); it->step(true, false)) {
            AcDbObjectId id;
            it->getEntityId(id);
            listed.push_back(id);
        }
        delete it;
        EXPECT_EQ(space->numEntities(), 3);
    }
    EXPECT_EQ(listed, (std::vector<AcDbObjectId>{kept, erased, later}));
    {
        AcDbObjectPointer<AcDbPoint> p(kept, AcDb::kForRead);
        EXPECT_EQ(p->position(), AcGePoint3d(1, 1, 0));
        AcDbEntityPointer e(erased, AcDb::kForRead);
        EXPECT_EQ(e.openStatus(), Acad::eOk);
    }
    // New objects take new handles: none of the discarded ones is given again.
    const AcDbObjectId next = addPoint(4, 4);
    for (const AcDbObjectId& id : made) EXPECT_NE(id.handle(), next.handle());

    EXPECT_EQ(journal().undoSteps(2), 2);
    for (const AcDbObjectId& id : {next, later}) {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead, true), Acad::eOk);
        EXPECT_TRUE(object->isErased());
        object->close();
    }
}
