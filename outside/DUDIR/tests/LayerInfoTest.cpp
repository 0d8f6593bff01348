/*
 * Checks that a layerInfo, while alive, makes a named layer current and, when destroyed, puts back
 * the layer that was current when it was made. The fixture adds layers to the test drawing and
 * finds layer "0". Each test sets a starting layer, works inside a scope that holds the keeper,
 * and reads clayer after the scope closes.
 */
#include "layerInfo.h"

#include "CurrentDrawingTest.h"

#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"

#include <gtest/gtest.h>

namespace {

class LayerInfoTest : public CurrentDrawingTest {
protected:
    // Opens the layer table for write, and closes both the table and the new record before
    // returning, so nothing stays open when the keeper later looks the layer up.
    AcDbObjectId addLayer(const ACHAR* name, bool frozen = false) {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        layer->setIsFrozen(frozen);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, layer), Acad::eOk);
        layer->close();
        table->close();
        return id;
    }
    AcDbObjectId layerZero() {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        AcDbObjectId id;
        table->getAt(L"0", id);
        table->close();
        return id;
    }
};

TEST_F(LayerInfoTest, TheLayerCurrentBeforeComesBackWithTheKeeper) {
    const AcDbObjectId pipes = addLayer(L"管线");
    db->setClayer(pipes);
    {
        layerInfo keeper;
        EXPECT_TRUE(keeper.SetCurLayer(L"0"));
        EXPECT_EQ(db->clayer(), layerZero());
        // This layer is added after the keeper was made, and the keeper still finds it by name.
        const AcDbObjectId other = addLayer(L"Other");
        EXPECT_TRUE(keeper.SetCurLayer(L"other"));  // names in any case
        EXPECT_EQ(db->clayer(), other);
    }
    EXPECT_EQ(db->clayer(), pipes);  // the first one, not the one in between
}

TEST_F(LayerInfoTest, MissingOrFrozenLayersAreRefusedAndNothingChanges) {
    const AcDbObjectId pipes = addLayer(L"管线");
    addLayer(L"Frozen", /*frozen=*/true);
    db->setClayer(pipes);
    {
        layerInfo keeper;
        EXPECT_FALSE(keeper.SetCurLayer(L"Missing"));
        EXPECT_FALSE(keeper.SetCurLayer(L"Frozen"));
        EXPECT_EQ(db->clayer(), pipes);
        db->setClayer(layerZero());  // changed by someone else: not the keeper's to undo
    }
    EXPECT_EQ(db->clayer(), layerZero());
}

TEST_F(LayerInfoTest, AnErasedFormerLayerIsNotPutBack) {
    const AcDbObjectId pipes = addLayer(L"管线");
    db->setClayer(pipes);
    {
        layerInfo keeper;
        ASSERT_TRUE(keeper.SetCurLayer(L"0"));
        // This pointer is declared after the keeper, so it is destroyed first: the erased record
        // is closed before the keeper's destructor runs.
        AcDbObjectPointer<AcDbLayerTableRecord> layer(pipes, AcDb::kForWrite);
        ASSERT_EQ(layer->erase(), Acad::eOk);
    }
    EXPECT_EQ(db->clayer(), layerZero());
}

}  // namespace
