// Mode D: each pick brings in the whole chain of curves joined end to end.

#include "ConnectedCurves.h"
#include "CurveDefFixture.h"

#include "AcDbSymbolTable.h"

using namespace trenchdef;

namespace {

class ConnectedCurves : public CurveDefTest {
protected:
    // Three lines joined end to start: (0,0)-(30,0)-(30,30)-(60,30).
    AcDbObjectIdArray addChain() {
        AcDbObjectIdArray chain;
        chain.append(addLine(at(0, 0), at(30, 0)));
        chain.append(addLine(at(30, 0), at(30, 30)));
        chain.append(addLine(at(30, 30), at(60, 30)));
        return chain;
    }
    void run(std::vector<std::wstring> answers) {
        cadhost::editorInput().setScript(std::move(answers));
        SelectConnectedCurves(trenchParams());
    }
    AcDbObjectId onLabelLayer(AcDbObjectId id) {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        if (!table->has(L"Kelvo-标注")) {
            auto* layer = new AcDbLayerTableRecord;
            layer->setName(L"Kelvo-标注");
            table->add(layer);
            layer->close();
        }
        table->close();
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        EXPECT_EQ(entity->setLayer(L"Kelvo-标注"), Acad::eOk);
        return id;
    }
};

TEST_F(ConnectedCurves, OnePickTakesAChainOfThreeAndEnterMakesThemTrenches) {
    const AcDbObjectIdArray chain = addChain();
    addLine(at(100, 0), at(130, 0));  // not joined
    run({L"30,15", L""});
    for (const AcDbObjectId& id : chain) EXPECT_TRUE(isErased(id));
    EXPECT_EQ(routes().size(), 3u);
}

TEST_F(ConnectedCurves, TwoPicksOnOneChainDefineEachCurveOnce) {
    addChain();
    run({L"15,0", L"45,30", L""});
    EXPECT_EQ(routes().size(), 3u);
    EXPECT_TRUE(markTexts().empty());
}

TEST_F(ConnectedCurves, EscDefinesNothing) {
    const AcDbObjectIdArray chain = addChain();
    run({L"15,0", L"^C"});
    for (const AcDbObjectId& id : chain) EXPECT_FALSE(isErased(id));
    EXPECT_TRUE(routes().empty());
}

TEST_F(ConnectedCurves, ALabelLineIsNeverFollowedButTakenWhenPicked) {
    const AcDbObjectIdArray chain = addChain();
    const AcDbObjectId label = onLabelLayer(addLine(at(60, 30), at(90, 30)));
    run({L"15,0", L""});
    EXPECT_FALSE(isErased(label));
    EXPECT_EQ(routes().size(), 3u);

    newDrawing();
    onLabelLayer(addLine(at(0, 0), at(30, 0)));
    addLine(at(30, 0), at(60, 0));
    run({L"15,0", L""});
    EXPECT_EQ(routes().size(), 2u);
}

TEST_F(ConnectedCurves, ACurveStartingWithinTheToleranceCarriesTheChainOn) {
    addLine(at(0, 0), at(30, 0));
    // Starts near, not on, the first one's end (the search reaches 0.1 paper
    // millimetres, 0.05 at the default scale).
    addLine(at(30.02, 0), at(30, 30));
    addLine(at(30, 30), at(60, 30));
    run({L"15,0", L""});
    EXPECT_EQ(routes().size(), 3u);
}

// The walk keeps no stack frame per curve, so the chain's length is bounded
// only by time: each step is a selection over the whole drawing.
TEST_F(ConnectedCurves, AChainOfHundredsOfCurvesIsFollowedToItsEnd) {
    constexpr int kCurves = 300;
    AcDbObjectId first;
    for (int i = 0; i < kCurves; ++i) {
        const AcDbObjectId id = addLine(at(i * 5.0, (i % 2) * 3.0), at((i + 1) * 5.0, ((i + 1) % 2) * 3.0));
        if (i == 0) first = id;
    }
    std::set<AcDbObjectId> visited{first};
    ASSERT_TRUE(FollowConnectedCurve(first, at(0, 0), visited));
    EXPECT_EQ(visited.size(), static_cast<size_t>(kCurves));
}

}  // namespace
