/*
 * Tests dictionaries in the fixture's database. It covers the entries a new drawing starts with,
 * keys compared without case that keep their written spelling and insertion order, replacement and
 * removal, and lookup both ways after removals and renames. It also covers exact round trips of
 * xrecord data, extension dictionaries, undo of the hard-owner flag, and adding a layout with its
 * own paper-space block. The Dictionaries helpers find or make sub-dictionaries of the
 * named-object dictionary and store xrecords under a key.
 */
#include <cstring>

#include "DbFixture.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbLayout.h"
#include "AcDbLayoutManager.h"
#include "AcDbObjectPointer.h"

#include <string>
#include <utility>
#include <vector>

class Dictionaries : public DbTest {
protected:
    // A sub-dictionary of the named-object dictionary.
    AcDbObjectId subDictionary(const ACHAR* name) {
        // Looks the name up first and makes a dictionary only when none is found. Two names that
        // differ only in case therefore return the same id.
        AcDbDictionary* nod = nullptr;
        EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        if (nod->getAt(name, id) != Acad::eOk) {
            auto* dict = new AcDbDictionary;
            EXPECT_EQ(nod->setAt(name, dict, id), Acad::eOk);
            dict->close();
        }
        nod->close();
        return id;
    }

    // Takes ownership of data: RbChain frees it on return. The xrecord keeps its own data, as the
    // later rbChain reads show.
    AcDbObjectId putXrecord(AcDbObjectId dictId, const ACHAR* key, resbuf* data) {
        RbChain owned(data);
        AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
        auto* xrec = new AcDbXrecord;
        EXPECT_EQ(xrec->setFromRbChain(*owned.get()), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(dict->setAt(key, xrec, id), Acad::eOk);
        // The xrecord is closed here, and the dictionary pointer closes its dictionary when the
        // helper returns.
        xrec->close();
        return id;
    }
};

TEST_F(Dictionaries, DefaultsExist) {
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod), Acad::eOk);
    // The lower-case key still finds the layout entry because keys are compared without case.
    EXPECT_TRUE(nod->has(L"ACAD_GROUP"));
    EXPECT_TRUE(nod->has(L"acad_layout"));
    nod->close();
    AcDbDictionary* layouts = nullptr;
    ASSERT_EQ(db->getLayoutDictionary(layouts), Acad::eOk);
    EXPECT_TRUE(layouts->has(L"Model"));
    EXPECT_TRUE(layouts->has(L"Layout1"));
    layouts->close();
}

TEST_F(Dictionaries, KeysWithoutCaseKeptAsWrittenInInsertionOrder) {
    AcDbObjectId dictId = subDictionary(L"QvSjBgFile");
    EXPECT_EQ(subDictionary(L"QVSJBGFILE"), dictId);
    // K2 goes in before k1, so iteration gives K2 first even though k1 would sort ahead of it.
    // has(L"K1") finds the entry stored as k1.
    putXrecord(dictId, L"K2", acutBuildList(1000, L"b.bgs", 0));
    putXrecord(dictId, L"k1", acutBuildList(1000, L"a.bgs", 0));
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
    EXPECT_TRUE(dict->has(L"K1"));
    EXPECT_EQ(dict->numEntries(), 2u);
    AcDbDictionaryIterator* it = dict->newIterator();
    ASSERT_FALSE(it->done());
    EXPECT_STREQ(it->name(), L"K2");
    it->next();
    EXPECT_STREQ(it->name(), L"k1");
    it->next();
    EXPECT_TRUE(it->done());
    delete it;
}

TEST_F(Dictionaries, SetAtReplacesAndErasesTheOldObject) {
    AcDbObjectId dictId = subDictionary(L"QvZrBgFile");
    AcDbObjectId first = putXrecord(dictId, L"ROAD1", acutBuildList(1000, L"old", 0));
    // A key that is equal apart from case replaces the entry. The first xrecord is erased, the
    // count stays 1, and the stored spelling becomes road1 from the newer setAt.
    AcDbObjectId second = putXrecord(dictId, L"road1", acutBuildList(1000, L"new", 0));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.isErased());
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
    EXPECT_EQ(dict->numEntries(), 1u);
    AcDbObjectId found;
    ASSERT_EQ(dict->getAt(L"Road1", found), Acad::eOk);
    EXPECT_EQ(found, second);
    std::wstring key;
    dict->nameAt(found, key);
    EXPECT_EQ(key, L"road1");
    // The read pointer is closed before the dictionary is opened for write.
    dict.close();
    AcDbObjectPointer<AcDbDictionary> w(dictId, AcDb::kForWrite);
    EXPECT_EQ(w->remove(L"ROAD1"), Acad::eOk);
    EXPECT_FALSE(w->has(L"road1"));
    // Removing a key that is already gone returns eKeyNotFound.
    EXPECT_EQ(w->remove(L"ROAD1"), Acad::eKeyNotFound);
}

// Entries are found through an index: after taking one out of the middle and
// renaming another, every key still names its own object and the other way round.
TEST_F(Dictionaries, EveryEntryFoundByKeyAndByObjectAfterRemovalsAndRenames) {
    const AcDbObjectId dictId = subDictionary(L"QvIndexed");
    std::vector<std::pair<std::wstring, AcDbObjectId>> entries;
    // Fifty entries, Well0 to Well49. The removal and rename below hit indexes 10 and 20.
    for (int i = 0; i < 50; ++i) {
        const std::wstring key = L"Well" + std::to_wstring(i);
        entries.emplace_back(key, putXrecord(dictId, key.c_str(), acutBuildList(1070, i, 0)));
    }
    {
        AcDbObjectPointer<AcDbDictionary> w(dictId, AcDb::kForWrite);
        // Keys given in another case still match: WELL10 removes Well10, and well20 renames
        // Well20.
        ASSERT_EQ(w->remove(L"WELL10"), Acad::eOk);
        ASSERT_EQ(w->setName(L"well20", L"Renamed"), Acad::eOk);
        // Renamed is taken in any case, so renaming Well21 to RENAMED fails with eDuplicateKey.
        // The loop then finds Well21 under its old key.
        EXPECT_EQ(w->setName(L"Well21", L"RENAMED"), Acad::eDuplicateKey);
    }
    entries[20].first = L"Renamed";
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
    EXPECT_FALSE(dict->has(L"Well10"));
    // has by object id is also false for the removed entry.
    EXPECT_FALSE(dict->has(entries[10].second));
    EXPECT_FALSE(dict->has(L"Well20"));
    for (size_t i = 0; i < entries.size(); ++i) {
        // Index 10 was removed. Every other entry must map from key to object and from object back
        // to key.
        if (i == 10) continue;
        AcDbObjectId found;
        ASSERT_EQ(dict->getAt(entries[i].first.c_str(), found), Acad::eOk) << i;
        EXPECT_EQ(found, entries[i].second) << i;
        std::wstring key;
        ASSERT_EQ(dict->nameAt(entries[i].second, key), Acad::eOk) << i;
        EXPECT_EQ(key, entries[i].first);
    }
}

TEST_F(Dictionaries, XrecordKeepsGroupsAndBinaryChunksExactly) {
    char big[300];
    // Each i is cast to char, so the 300 bytes hold every byte value, wrapping after 255.
    for (int i = 0; i < 300; ++i) big[i] = static_cast<char>(i);
    ads_binary chunk{300, big};
    ads_binary empty{0, nullptr};
    const double pt[3] = {10, 20, 30};
    AcDbObjectId dictId = subDictionary(L"QV_MQ_DATA_DICT");
    // Nine groups: text, point, real, 16-bit, 32-bit, two binary chunks (the second empty), a 330
    // group given nullptr, and a closing string. rb.at(7) is the 330 group.
    AcDbObjectId xid = putXrecord(dictId, L"QVMQ_COORD_XY",
                                  acutBuildList(1, L"名称", 10, pt, 40, 1.25, 70, 7, 90, 123456, 310, &chunk, 310, &empty,
                                                330, nullptr, 1000, L"tail", 0));
    AcDbObjectPointer<AcDbXrecord> x(xid, AcDb::kForRead);
    resbuf* data = nullptr;
    ASSERT_EQ(x->rbChain(&data), Acad::eOk);
    RbChain rb(data);
    ASSERT_EQ(rb.length(), 9);
    EXPECT_STREQ(rb.at(0)->resval.rstring, L"名称");
    EXPECT_DOUBLE_EQ(rb.at(1)->resval.rpoint[2], 30);
    EXPECT_EQ(rb.at(3)->resval.rint, 7);
    EXPECT_EQ(rb.at(4)->resval.rlong, 123456);
    EXPECT_EQ(rb.at(5)->resval.rbinary.clen, 300);
    EXPECT_EQ(std::memcmp(rb.at(5)->resval.rbinary.buf, big, 300), 0);
    // The empty chunk is kept with length 0 rather than dropped, which is why the count is nine.
    EXPECT_EQ(rb.at(6)->resval.rbinary.clen, 0);
    EXPECT_STREQ(rb.at(8)->resval.rstring, L"tail");
}

TEST_F(Dictionaries, ExtensionDictionary) {
    AcDbObjectId id = addPoint(0, 0);
    AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForWrite);
    // A second call fails with eAlreadyInDb. The point is the owner of the new dictionary.
    ASSERT_EQ(p->createExtensionDictionary(), Acad::eOk);
    EXPECT_EQ(p->createExtensionDictionary(), Acad::eAlreadyInDb);
    AcDbObjectId xdict = p->extensionDictionary();
    ASSERT_FALSE(xdict.isNull());
    AcDbObjectPointer<AcDbDictionary> d(xdict, AcDb::kForRead);
    ASSERT_EQ(d.openStatus(), Acad::eOk);
    EXPECT_EQ(d->ownerId(), id);
}

// Whether a dictionary owns its entries hard is part of its state: undo
// takes the flag back with the rest.
TEST_F(Dictionaries, TheHardOwnerFlagIsUndoneWithTheDictionary) {
    const AcDbObjectId dictId = subDictionary(L"QvHard");
    db->undoJournal().mark();
    {
        AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
        EXPECT_FALSE(dict->isTreatElementsAsHard());
        dict->setTreatElementsAsHard(true);
    }
    // One open-for-write since the mark, and backToMark returns 1. The flag reads false again
    // afterwards.
    EXPECT_EQ(db->undoJournal().backToMark(), 1);
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
    EXPECT_FALSE(dict->isTreatElementsAsHard());
}

namespace {

TEST_F(Dictionaries, ANewLayoutJoinsTheLayoutDictionaryWithItsOwnPaperBlock) {
    // Each block added under the paper-space name comes back with a rising numeric suffix instead
    // of being refused as a duplicate.
    const auto addPaperBlock = [&] {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName(ACDB_PAPER_SPACE);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, block), Acad::eOk);
        block->close();
        table->close();
        return id;
    };
    const AcDbObjectId first = addPaperBlock();
    const AcDbObjectId second = addPaperBlock();
    const auto nameOf = [](AcDbObjectId id) {
        AcDbObjectPointer<AcDbBlockTableRecord> block(id, AcDb::kForRead);
        return std::wstring(block->name());
    };
    EXPECT_EQ(nameOf(first), L"*Paper_Space0");  // "*Paper_Space" is the first layout's
    EXPECT_EQ(nameOf(second), L"*Paper_Space1");

    auto* layout = new AcDbLayout;
    layout->setLayoutName(L"纵断裁图");
    // addToLayoutDict ties the layout to the block. The block's getLayoutId returns the layout,
    // the layout manager finds it by name, and it gets tab order 2.
    ASSERT_EQ(layout->addToLayoutDict(db.get(), first), Acad::eOk);
    const AcDbObjectId layoutId = layout->objectId();
    const int tabOrder = layout->getTabOrder();
    layout->close();
    EXPECT_EQ(acdbHostApplicationServices()->layoutManager()->findLayoutNamed(L"纵断裁图", db.get()), layoutId);
    EXPECT_EQ(tabOrder, 2);  // after "Model" and "Layout1"
    EXPECT_EQ(AcDbObjectPointer<AcDbBlockTableRecord>(first, AcDb::kForRead)->getLayoutId(), layoutId);

    auto* again = new AcDbLayout;
    again->setLayoutName(L"纵断裁图");
    // The same layout name fails with eDuplicateKey even with a different block. The object was
    // not added, so it is deleted rather than closed.
    EXPECT_EQ(again->addToLayoutDict(db.get(), second), Acad::eDuplicateKey);
    delete again;
}

}  // namespace
