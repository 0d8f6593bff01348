/*
 * Tests the Vemk helpers that read the drawing's setup object, get or make layers and line types,
 * and keep file paths in named dictionaries. The setup tests write scale, text height and
 * DimRefDir through CRidizIvVarsDwgSetup and check what Vemk reads back, including the fallbacks
 * for missing or unusable values. The layer tests build layer records by hand to see which flags
 * each helper changes.
 */
#include "DrawingFixture.h"
#include "Vemk.h"

#include "AcDbDictionary.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "AdsResBuf.h"
#include "RidizIvVarsDwgSetup.h"

#include <cmath>

namespace {

using Quorvel::CRidizIvVarsDwgSetup;

class VemkSetup : public DrawingTest {
protected:
    // Each call overwrites the same setup object, so the cases below run one after another on it;
    // the pointer closes the object before Vemk reads it.
    void makeSetup(double scale, double textHeight, int dimRefDir) {
        const AcDbObjectId id = CRidizIvVarsDwgSetup::GetSetupId(db.get(), 1);
        AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(id, AcDb::kForWrite);
        ASSERT_EQ(setup.openStatus(), Acad::eOk);
        setup->SetScale(scale);
        setup->SetTextHeight(textHeight);
        setup->SetIntVar(L"DimRefDir", dimRefDir);
    }
};

TEST_F(VemkSetup, DefaultsWithoutASetupObject) {
    EXPECT_TRUE(CRidizIvVarsDwgSetup::GetSetupId(db.get(), 0).isNull());
    // Without a setup the scale is 1:500, the dimension distance 500 / 1000 = 0.5 and the text
    // height 2.8.
    EXPECT_EQ(Vemk::GetCtbl(), 500);
    EXPECT_EQ(Vemk::GetDimDis(), 0.5);
    EXPECT_EQ(Vemk::GetTextHeight(), 2.8);
    EXPECT_DOUBLE_EQ(Vemk::GetChineseTextHeight(), 3.8);
    EXPECT_FALSE(Vemk::DimIsRefStake());
    EXPECT_TRUE(Vemk::GetQvTxtStyleId().isNull());
    // Asking never makes one.
    EXPECT_TRUE(CRidizIvVarsDwgSetup::GetSetupId(db.get(), 0).isNull());
}

TEST_F(VemkSetup, StoredValuesAndTheirFallbacks) {
    struct Case { double scale, height; int dir; double ctbl, textHeight; bool refStake; };
    // The cases bracket the kept ranges. Scales 200 and 100000 are kept, while 0.5, 1, 100001,
    // 1e308 and NaN fall back to 500. Heights 1, 3.5 and 100 are kept, while 0.5, 0.99, 101, 1e308
    // and NaN fall back to 2.8. Of DimRefDir 0, 1 and 2, only 1 gives a reference stake.
    const Case cases[] = {
        {1, 0.5, 0, 500, 2.8, false},
        {1000, 1, 1, 1000, 1, true},
        {200, 3.5, 2, 200, 3.5, false},
        {0.5, 0.99, 1, 500, 2.8, true},
        // What labels cannot be drawn with is never used, whichever end it
        // misses: an infinite or a microscopic label, or one at 1:1e-9.
        {1e308, 100, 0, 500, 100, false},
        {100000, 101, 0, 100000, 2.8, false},
        {std::nan(""), std::nan(""), 0, 500, 2.8, false},
        {100001, 1e308, 0, 500, 2.8, false},
    };
    for (const Case& c : cases) {
        makeSetup(c.scale, c.height, c.dir);
        EXPECT_EQ(Vemk::GetCtbl(), c.ctbl) << c.scale;
        EXPECT_DOUBLE_EQ(Vemk::GetDimDis(), c.ctbl / 1000);
        EXPECT_EQ(Vemk::GetTextHeight(), c.textHeight) << c.height;
        EXPECT_EQ(Vemk::DimIsRefStake(), c.refStake) << c.dir;
    }
    // With a setup present the style id is the drawing's current one, whereas without a setup it
    // was null.
    EXPECT_EQ(Vemk::GetQvTxtStyleId(), db->textstyle());
}

class VemkLayers : public DrawingTest {
protected:
    AcDbObjectId layerId(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        AcDbObjectId id;
        // A missing name leaves id null.
        table->getAt(name, id);
        table->close();
        return id;
    }
};

TEST_F(VemkLayers, GetLayerUnlocksAndSwitchesOnButKeepsFrozen) {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(L"井");
    layer->setIsFrozen(true);
    layer->setIsLocked(true);
    layer->setIsOff(true);
    AcCmColor red;
    red.setColorIndex(1);
    layer->setColor(red);
    AcDbObjectId id;
    ASSERT_EQ(table->add(id, layer), Acad::eOk);
    layer->close();
    table->close();

    // CreateLayer finds the existing layer and returns it untouched: it stays locked and off, and
    // colour 3 is not applied.
    EXPECT_EQ(Vemk::CreateLayer(L"井", 3, nullptr), id);
    {
        AcDbObjectPointer<AcDbLayerTableRecord> unchanged(id, AcDb::kForRead);
        EXPECT_TRUE(unchanged->isLocked());
        EXPECT_TRUE(unchanged->isOff());
    }
    // GetLayer unlocks the layer and switches it on, but leaves it frozen and red.
    EXPECT_EQ(Vemk::GetLayer(L"井"), id);
    AcDbObjectPointer<AcDbLayerTableRecord> got(id, AcDb::kForRead);
    EXPECT_FALSE(got->isLocked());
    EXPECT_FALSE(got->isOff());
    EXPECT_TRUE(got->isFrozen());
    EXPECT_EQ(got->color().colorIndex(), 1);
}

TEST_F(VemkLayers, NewLayersWithColourAndLineType) {
    const AcDbObjectId made = Vemk::GetLayer(L"新层");
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(layerId(L"新层"), made);
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(made, AcDb::kForRead);
        // A layer made by GetLayer gets colour 7.
        EXPECT_EQ(layer->color().colorIndex(), 7);
    }
    // An empty or null name makes no layer.
    EXPECT_TRUE(Vemk::CreateLayer(L"", 5, nullptr).isNull());
    EXPECT_TRUE(Vemk::CreateLayer(nullptr, 5, nullptr).isNull());

    const AcDbObjectId dashed = Vemk::GetLineTypeId(L"DASHED");
    ASSERT_FALSE(dashed.isNull());
    // Line type names match regardless of case.
    EXPECT_EQ(Vemk::GetLineTypeId(L"dashed"), dashed);
    const AcDbObjectId jcjc = Vemk::CreateLayer(L"jcjc", 5, L"DASHED");
    AcDbObjectPointer<AcDbLayerTableRecord> layer(jcjc, AcDb::kForRead);
    EXPECT_EQ(layer->color().colorIndex(), 5);
    EXPECT_EQ(layer->linetypeObjectId(), dashed);
    // Looked up only: a line type not in the drawing leaves the default.
    const AcDbObjectId center = Vemk::CreateLayer(L"centre", -999999999, L"CENTER");
    AcDbObjectPointer<AcDbLayerTableRecord> plain(center, AcDb::kForRead);
    // Colour -999999999 is not applied, so the layer keeps 7.
    EXPECT_EQ(plain->color().colorIndex(), 7);
    EXPECT_NE(plain->linetypeObjectId(), Vemk::GetLineTypeId(L"CENTER"));

    AcDbObjectPointer<AcDbLinetypeTableRecord> pattern(dashed, AcDb::kForRead);
    ASSERT_EQ(pattern->numDashes(), 2);
    EXPECT_DOUBLE_EQ(pattern->dashLengthAt(1), -6.35);
    // The first dash is 19.05 - 6.35 = 12.7 long; the negative second length is a gap.
    EXPECT_DOUBLE_EQ(pattern->patternLength(), 19.05);
    EXPECT_TRUE(Vemk::GetLineTypeId(L"NOSUCHTYPE").isNull());
    EXPECT_TRUE(Vemk::GetLineTypeId(L"").isNull());

    CString dimLayer;
    // Besides filling in the name, GetDimLayerName leaves the layer in the drawing.
    Vemk::GetDimLayerName(dimLayer);
    EXPECT_EQ(dimLayer, CString(L"Kelvo-标注"));
    EXPECT_FALSE(layerId(L"Kelvo-标注").isNull());
}

using VemkDictionaries = DrawingTest;

TEST_F(VemkDictionaries, WriteReplaceAndRead) {
    EXPECT_EQ(Vemk::kQvZhBgFile, CString(L"QvZhBgFile"));
    EXPECT_EQ(Vemk::kQvSjBgFile, CString(L"QvSjBgFile"));
    EXPECT_EQ(Vemk::kQvZrBgFile, CString(L"QvZrBgFile"));
    EXPECT_EQ(Vemk::ReadNamedDictionary(Vemk::kQvSjBgFile, L"路一"), CString());
    // Each key is its own dictionary under the named-objects dictionary, holding one xrecord per
    // name; writing a name again replaces its path.
    ASSERT_TRUE(Vemk::WriteNamedDictionary(Vemk::kQvSjBgFile, L"路一", L"D:\\bg\\a.bgs"));
    EXPECT_EQ(Vemk::ReadNamedDictionary(Vemk::kQvSjBgFile, L"路一"), CString(L"D:\\bg\\a.bgs"));
    ASSERT_TRUE(Vemk::WriteNamedDictionary(Vemk::kQvSjBgFile, L"路一", L"D:\\bg\\b.bgs"));
    EXPECT_TRUE(Vemk::WriteNamedDictionary(Vemk::kQvSjBgFile, L"路二", L"c.bgs"));
    EXPECT_EQ(Vemk::ReadNamedDictionary(Vemk::kQvSjBgFile, L"路一"), CString(L"D:\\bg\\b.bgs"));
    EXPECT_EQ(Vemk::ReadNamedDictionary(Vemk::kQvZrBgFile, L"路一"), CString());

    // A record whose first item is not a string of group 1000 reads empty.
    AcDbObjectId dictId;
    {
        AcDbObjectPointer<AcDbDictionary> named(db->namedObjectsDictionaryId(), AcDb::kForRead);
        ASSERT_EQ(named->getAt(Vemk::kQvSjBgFile, dictId), Acad::eOk);
    }
    AcDbObjectPointer<AcDbDictionary> sub(dictId, AcDb::kForWrite);
    auto* record = new AcDbXrecord;
    // The string is written under group 1 instead of 1000, and the list ends with 0.
    resbuf* data = acutBuildList(1, L"x.bgs", 0);
    record->setFromRbChain(data);
    acutRelRb(data);
    AcDbObjectId recordId;
    ASSERT_EQ(sub->setAt(L"路三", record, recordId), Acad::eOk);
    record->close();
    // Both are closed so ReadNamedDictionary can open them.
    sub->close();
    EXPECT_EQ(Vemk::ReadNamedDictionary(Vemk::kQvSjBgFile, L"路三"), CString());
}

}  // namespace
