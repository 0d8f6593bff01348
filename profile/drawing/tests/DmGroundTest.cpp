// The ground lines and the layers and line types the drawing elements
// prepare.

#include "DmGround.h"
#include "DmSymbols.h"

#include "AcDbBlockReference.h"
#include "AcDbSymbolTable.h"
#include "DrawnProfileFixture.h"
#include "VemkEntXdata.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Fixture drawing ground lines on a placed profile at 1:500, with one nature line from (0,10) to
// (200,12). The points (0,0), (40,5) and (80,0) make two legs of about 40.31 units each, 80.62 in
// all, and every test draws through them.
class DmGroundTest : public DrawnProfileTest {
protected:
    DmGroundTest() {
        p.pub.dDrawScale = 500;
        p.data.setNature.vecLines = {{{0, 10}, {200, 12}}};
        EXPECT_TRUE(p.Place());
        points.append(AcGePoint3d(0, 0, 0));
        points.append(AcGePoint3d(40, 5, 0));
        points.append(AcGePoint3d(80, 0, 0));
    }

    // One drawn polyline as the tests read it back: its layer, linetype and constant width, the
    // integer its application's xdata holds, and how many block references model space holds.
    struct Line {
        std::wstring layer, linetype;
        double width;
        int mark;  // the value under the expected application, -1 without
        int symbols;
    };
    // The one polyline marked for the application, with the symbols drawn.
    Line drawnLine(const wchar_t* app) {
        // Width and mark start at -1 and symbols at zero, so a line that is never found still
        // shows as such.
        Line out{L"", L"", -1, -1, 0};
        int marked = 0;
        for (const AcDbObjectId& id : polylineIds()) {
            AcDbObjectPointer<AcDbPolyline> line(id, AcDb::kForRead);
            int mark = -1;
            // Polylines without xdata under the given application are skipped, so the design and
            // nature lines are told apart by their application names alone.
            if (!CVemkEntXdata::Get(line.object(), app, mark, 0)) continue;
            ++marked;
            out = {line->layer(), line->linetype(), -1, mark, 0};
            line->getConstantWidth(out.width);
        }
        // Exactly one marked polyline is expected; with two, the last one read would be returned.
        EXPECT_EQ(marked, 1);
        // Every block reference in model space is counted, not only those along this line, so
        // model space must be cleared between draws.
        for (const AcDbObjectId& id : modelSpace()) {
            AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
            if (ref.openStatus() == Acad::eOk) ++out.symbols;
        }
        return out;
    }
    AcDbObjectPointer<AcDbLayerTableRecord> openLayer(const wchar_t* name, AcDb::OpenMode mode = AcDb::kForRead) {
        return AcDbObjectPointer<AcDbLayerTableRecord>(FindDmLayer(name), mode);
    }

    AcGePoint3dArray points;
};

TEST_F(DmGroundTest, DefaultRecordsAtOneTo500) {
    std::unique_ptr<CDesignGround> design = CreateDesignGround();
    EXPECT_EQ(design->addToList, 1);
    ASSERT_EQ(design->DrawLine(points), 1);
    Line line = drawnLine(L"Dm_SJDMX");
    EXPECT_EQ(line.layer, L"qvdm_designline");
    EXPECT_EQ(line.linetype, L"DASHED");
    EXPECT_DOUBLE_EQ(line.width, 0.15);
    EXPECT_EQ(line.mark, 1);
    EXPECT_EQ(line.symbols, 5);  // every 30 mm (15 units) from 15 mm on along 80.6 units
    // Six ids are expected: the line and its five symbols. The nature line below adds only itself.
    EXPECT_EQ(list.GetIds().size(), 6u);
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer = openLayer(L"qvdm_designline");
        EXPECT_EQ(layer->color().colorIndex(), 7);
        EXPECT_EQ(layer->lineWeight(), AcDb::kLnWt030);
    }
    // Clearing here keeps the design line's symbols out of the nature line's count.
    clearModelSpace();

    std::unique_ptr<CNatureGround> nature = CreateNatureGround();
    EXPECT_EQ(nature->addToList, 1);
    ASSERT_EQ(nature->DrawLine(points), 1);
    line = drawnLine(L"Dm_ZRDMX");
    EXPECT_EQ(line.layer, L"qvdm_natureline");
    EXPECT_EQ(line.linetype, L"ByLayer");
    EXPECT_EQ(line.width, 0);
    EXPECT_EQ(line.mark, 1);
    EXPECT_EQ(line.symbols, 0);
    EXPECT_EQ(list.GetIds().size(), 1u);
    EXPECT_EQ(openLayer(L"qvdm_natureline")->lineWeight(), AcDb::kLnWt000);
}

TEST_F(DmGroundTest, FewerThanTwoPointsDrawNothing) {
    AcGePoint3dArray one;
    one.append(AcGePoint3d(1, 2, 0));
    EXPECT_EQ(CreateDesignGround()->DrawLine(one), 0);
    EXPECT_EQ(CreateNatureGround()->DrawLine(AcGePoint3dArray()), 0);
    EXPECT_TRUE(modelSpace().empty());
    // No layer is made for a line that is refused.
    EXPECT_TRUE(FindDmLayer(L"qvdm_designline").isNull());
}

TEST_F(DmGroundTest, AnOffRecordStillDrawsThinOnItsLayerWhateverItsState) {
    // The last field of both records is false. Colours 3 and 4 and a 0.5 mm width are registered,
    // and the lines still come out with zero width on these named layers.
    p.pub.stuNatureLayer = {L"自然", 3, 0.5, false};
    p.pub.stuDesignLayer = {L"设计", 4, 0.5, false};
    p.Register();
    for (const wchar_t* name : {L"自然", L"设计"}) {
        stuDmLayer present{name, 1, 0.13, true};
        // The layers are made first with other values and then frozen, turned off and locked, so
        // the draw is seen to neither refuse them nor reset those states.
        PrepareDmLayer(present);
        AcDbObjectPointer<AcDbLayerTableRecord> layer = openLayer(name, AcDb::kForWrite);
        layer->setIsFrozen(true);
        layer->setIsOff(true);
        layer->setIsLocked(true);
    }
    ASSERT_EQ(CreateNatureGround()->DrawLine(points), 1);
    Line line = drawnLine(L"Dm_ZRDMX");
    EXPECT_EQ(line.layer, L"自然");
    EXPECT_EQ(line.width, 0);
    ASSERT_EQ(CreateDesignGround()->DrawLine(points), 1);
    line = drawnLine(L"Dm_SJDMX");
    EXPECT_EQ(line.layer, L"设计");
    EXPECT_EQ(line.width, 0);
    // The settings' colour and lineweight win, the user's states stay.
    AcDbObjectPointer<AcDbLayerTableRecord> layer = openLayer(L"设计");
    EXPECT_EQ(layer->color().colorIndex(), 4);
    // 0.5 mm maps to kLnWt050, replacing the 0.13 mm the layer was made with.
    EXPECT_EQ(layer->lineWeight(), AcDb::kLnWt050);
    EXPECT_TRUE(layer->isFrozen());
    EXPECT_TRUE(layer->isOff());
    EXPECT_TRUE(layer->isLocked());
}

TEST_F(DmGroundTest, ARenamedLayerIsMadeAndTheOldOneStays) {
    ASSERT_EQ(CreateDesignGround()->DrawLine(points), 1);
    // Only the name changes. The next draw makes the new layer and leaves qvdm_designline in the
    // table.
    p.pub.stuDesignLayer.strName = L"路面";
    p.Register();
    clearModelSpace();
    ASSERT_EQ(CreateDesignGround()->DrawLine(points), 1);
    EXPECT_EQ(drawnLine(L"Dm_SJDMX").layer, L"路面");
    EXPECT_FALSE(FindDmLayer(L"qvdm_designline").isNull());
}

TEST_F(DmGroundTest, LineTypesAreKeptLoadedOrDefined) {
    // A drawing's own "DASHED" keeps its definition.
    {
        auto own = std::make_unique<AcDbLinetypeTableRecord>();
        own->setName(L"DASHED");
        own->setNumDashes(2);
        own->setDashLengthAt(0, 5);
        own->setDashLengthAt(1, -5);
        AcDbLinetypeTable* table = nullptr;
        ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(table->add(own.get()), Acad::eOk);
        // After add, the table holds the record, so ownership is released and the open record is
        // only closed.
        own.release()->close();
        table->close();
    }
    // PrepareLineType returns the drawing's existing DASHED, so its 5-unit first dash survives.
    const AcDbObjectId dashed = CreateDesignGround()->PrepareLineType();
    {
        AcDbObjectPointer<AcDbLinetypeTableRecord> record(dashed, AcDb::kForRead);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        EXPECT_EQ(record->dashLengthAt(0), 5);
    }
    // Loaded from the host's standard file.
    const AcDbObjectId loaded = PrepareDmLineType(L"DOT", L"acad.lin", {0, -6.35});
    {
        AcDbObjectPointer<AcDbLinetypeTableRecord> record(loaded, AcDb::kForRead);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        // A line type defined here would carry its name and five dots as its comment, so a
        // different comment shows DOT came from acad.lin.
        EXPECT_NE(std::wstring(record->comments()), L"DOT.....");
    }
    // In no file: defined here.
    const AcDbObjectId defined = PrepareDmLineType(L"qvdm_probe", L"acadiso.lin", {0.7, -0.3});
    AcDbObjectPointer<AcDbLinetypeTableRecord> record(defined, AcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Acad::eOk);
    EXPECT_EQ(std::wstring(record->comments()), L"qvdm_probe.....");
    // The pattern length is the sum of the absolute dash lengths: 0.7 + 0.3 = 1.
    EXPECT_EQ(record->patternLength(), 1);
    ASSERT_EQ(record->numDashes(), 2);
    EXPECT_EQ(record->dashLengthAt(0), 0.7);
    EXPECT_EQ(record->dashLengthAt(1), -0.3);
}

// Millimetres round up to the next standard weight: 0.31 gives 0.35 and 0.01 gives 0.05. 3.0 stops
// at the largest, 2.11. -0.5 still gives zero, while -1 and below give the default.
TEST(DmLineWeight, MillimetresToTheNextStandardWeight) {
    const struct {
        double mm;
        AcDb::LineWeight weight;
    } kCases[] = {
        {-5, AcDb::kLnWtByLwDefault}, {-1, AcDb::kLnWtByLwDefault}, {-0.5, AcDb::kLnWt000},
        {0, AcDb::kLnWt000},          {0.01, AcDb::kLnWt005},       {0.05, AcDb::kLnWt005},
        {0.3, AcDb::kLnWt030},        {0.31, AcDb::kLnWt035},       {0.7, AcDb::kLnWt070},
        {2.0, AcDb::kLnWt200},        {2.11, AcDb::kLnWt211},       {3.0, AcDb::kLnWt211},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mm);
        EXPECT_EQ(DmLineWeight(c.mm), c.weight);
    }
}

}  // namespace
