// Mode S: the range picked on a curve moved to whole chainages of the road,
// the curve divided there and the stretch between turned into duct banks.

#include "CurveDefFixture.h"
#include "StreetPg.h"

#include "AcDbSymbolTable.h"
#include "AdsResBuf.h"
#include "QvAcadUiBase.h"
#include "VemkStake.h"

using namespace ductdef;

namespace {

class StreetPg : public CurveDefTest {
protected:
    // The road "JIEKOU" along the X axis from (0,0) to (500,0), its chainage
    // starting at -50: chainage = x - 50.
    AcDbObjectId addRoad() {
        // The road's extended data is written under this application name, so the name is
        // registered first.
        registerApp(L"DLZH_JIEKOU");
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        // The AXIS layer is created only when missing, so the helper works in a fresh or reused
        // drawing.
        if (!table->has(L"AXIS")) {
            auto* layer = new AcDbLayerTableRecord;
            layer->setName(L"AXIS");
            table->add(layer);
            layer->close();
        }
        table->close();
        auto* axis = new AcDbPolyline;
        axis->addVertexAt(0, AcGePoint2d(0, 0));
        axis->addVertexAt(1, AcGePoint2d(500, 0));
        axis->setLayer(L"AXIS");
        resbuf* xdata = acutBuildList(1001, L"DLZH_JIEKOU", 1000, L"JIEKOU", 1040, -50.0, 1070, 1, 0);
        axis->setXData(xdata);
        acutRelRb(xdata);
        return append(axis);
    }

    // The answers are consumed in the order DefStreetPg asks: the curve pick, then the first and
    // second range points.
    void run(std::vector<std::wstring> answers, const RouteParams& params = ductBankParams()) {
        cadhost::editorInput().setScript(std::move(answers));
        DefStreetPg(params);
    }
};

TEST_F(StreetPg, APickSnapsToTheNearestWholeChainageAHalfAwayFromZero) {
    const CVemkStake stake(addRoad());
    ASSERT_TRUE(stake.IsOk(false));
    const AcDbObjectId curve = addLine(at(0, 10), at(400, 10));
    AcDbObjectPointer<AcDbCurve> open(curve, AcDb::kForRead);
    struct Case {
        double pickX, pickY, x;
    } const kCases[] = {
        {150.4, 10, 150},  // chainage 100.4
        {150.5, 10, 151},  // 100.5
        {37.5, 10, 37},    // -12.5
        {50.3, 14, 50},    // 0.3, picked off the curve
        {49.7, 10, 50},    // -0.3
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pickX);
        // Every pick lies on or above the line at y 10, so the cross line is vertical and meets
        // the line at y 10; the pick at (50.3,14) lands there without the later move onto the
        // curve.
        AcGePoint3d p = at(c.pickX, c.pickY);
        ASSERT_TRUE(SnapToWholeZh(p, stake, *open));
        EXPECT_TRUE(p.isEqualTo(at(c.x, 10))) << p.x << "," << p.y;
    }
}

TEST_F(StreetPg, BothRangePointsInsideATrenchLeaveThreePiecesTheMiddleOneDuctBanks) {
    addRoad();
    const AcDbObjectId trench = addTrench({at(0, 10), at(200, 10)}, L"浅沟600×500");
    // 50.4 is chainage 0.4, which snaps to x 50, and 100.6 is chainage 50.6, which snaps to x 101.
    // The trench is cut in three: both outer pieces stay trench with its spec, and the middle
    // becomes the duct bank.
    run({L"100,10", L"50.4,10", L"100.6,10"});
    EXPECT_TRUE(isErased(trench));
    EXPECT_EQ(routes(), (std::vector<RouteState>{
                            {L"Qg", at(0, 10), at(50, 10), L"浅沟600×500", kNone, kNone, kNone, 0},
                            {L"Qg", at(101, 10), at(200, 10), L"浅沟600×500", kNone, kNone, kNone, 0},
                            {L"Pg", at(50, 10), at(101, 10), L"2×3", 0.7, kNone, kNone, 0},
                        }));
    const std::vector<WellState> all = wells();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].block, L"QjWell");
    EXPECT_TRUE(all[1].at.isEqualTo(at(101, 10)));
}

TEST_F(StreetPg, AFirstPointOnTheCurvesStartDividesItOnce) {
    addRoad();
    addTrench({at(0, 10), at(200, 10)});
    // x 0 is chainage −50, already whole, at the curve's start, so it divides nothing. 80.2 is
    // chainage 30.2, which snaps to x 80, the only division. Piece 0 becomes the duct bank and the
    // trench goes on from 80.
    run({L"100,10", L"0,10", L"80.2,10"});
    const std::vector<RouteState> all = routes();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].kind, L"Qg");
    EXPECT_EQ(all[0].start, at(80, 10));
    EXPECT_EQ(all[1].kind, L"Pg");
    EXPECT_EQ(all[1].start, at(0, 10));
}

TEST_F(StreetPg, EnterAtTheFirstRangePointDefinesTheWholeCurveAndOsmodeComesBack) {
    addRoad();
    // OSMODE is set to a known value before the run, and Enter at the first range point must leave
    // it unchanged after the whole 40-long line is defined.
    QvAcadUiBase::setSysVar(L"OSMODE", 16384 + 1);
    const AcDbObjectId line = addLine(at(0, 10), at(40, 10));
    run({L"20,10", L""});
    EXPECT_TRUE(isErased(line));
    ASSERT_EQ(routes().size(), 1u);
    EXPECT_EQ(routes()[0].kind, L"Pg");
    int osmode = 0;
    QvAcadUiBase::getSysVar(L"OSMODE", osmode);
    EXPECT_EQ(osmode, 16385);
}

TEST_F(StreetPg, ADuctBankPickedOrEscChangesNothing) {
    addRoad();
    addDuctBank({at(0, 10), at(100, 10)}, kNone, kNone);
    const std::vector<RouteState> before = routes();
    // The picked duct bank is refused before any range point is asked for. In the second run, Esc
    // at the first range point leaves the new line as it was.
    run({L"50,10"});
    EXPECT_EQ(routes(), before);
    const AcDbObjectId line = addLine(at(0, 30), at(100, 30));
    run({L"50,30", L"^C"});
    EXPECT_FALSE(isErased(line));
    EXPECT_EQ(routes(), before);
}

TEST_F(StreetPg, TwoPicksOnOneWholeChainageAwayFromTheEndsChangeNothing) {
    addRoad();
    const AcDbObjectId line = addLine(at(0, 10), at(100, 10));
    // 50.2 is chainage 0.2 and 49.9 is −0.1, and both round to x 50. The two points share one
    // distance and lie away from the ends, so the split gives null and nothing is defined.
    run({L"50,10", L"50.2,10", L"49.9,10"});
    EXPECT_FALSE(isErased(line));
    EXPECT_TRUE(routes().empty());
}

}  // namespace
