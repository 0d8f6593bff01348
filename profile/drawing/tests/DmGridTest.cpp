// The coordinate grid: the paper grid, its modes, and the "CD" style's
// lines at every 10 m of road chainage.

#include "DmGrid.h"

#include "AcDbSymbolTable.h"
#include "DmSymbols.h"
#include "DrawnProfileFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// 1:500 in every direction, so a metre is a drawing unit and a paper
// millimetre half of one; the grid 26.5 wide and 12 high from (100, 200).
class DmGridTest : public DrawnProfileTest {
protected:
    DmGridTest() {
        p.pub.dDrawScale = p.pub.dHorzScale = p.pub.dVertScale = 500;
        p.Register();
        stuDmDrawData drawn;
        drawn.ptGridOrigin = AcGePoint3d(100, 200, 0);
        drawn.dLength = 26.5;
        drawn.dBaseElev = 0;
        drawn.dTopElev = 12;
        drawn.dStartZh = 0;
        drawn.dEndZh = 26.5;
        GetDmCtData()->SetDrawData(drawn);
    }
    ~DmGridTest() override { GetDmCtData()->SetBzStyle(stuDmBzStyle()); }

    // Horizontal lines as their heights above the origin, vertical ones as
    // their distances from it; each must span the grid.
    void lines(std::vector<double>& horizontal, std::vector<double>& vertical) {
        horizontal.clear();
        vertical.clear();
        for (const AcDbObjectId& id : modelSpace()) {
            AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
            if (line.openStatus() != Acad::eOk || id == GetDmCtData()->GetPubParam()->idStakeLine) continue;
            EXPECT_EQ(std::wstring(line->layer()), L"DMZBWG");
            EXPECT_DOUBLE_EQ(line->linetypeScale(), 500 / (1000 * 6.35));
            const AcGePoint3d a = line->startPoint(), b = line->endPoint();
            if (a.y == b.y) {
                EXPECT_EQ(b.x - a.x, 26.5);
                horizontal.push_back(a.y - 200);
            } else {
                EXPECT_EQ(b.y - a.y, 12);
                vertical.push_back(a.x - 100);
            }
        }
        EXPECT_TRUE(list.GetIds().empty());
    }

    std::vector<double> horizontal, vertical;
};

TEST_F(DmGridTest, PaperGridEveryTenMillimetresWithTheLastLineOnTheEdge) {
    struct Case {
        int mode;
        std::vector<double> horizontal, vertical;
    };
    const std::vector<double> h{0, 5, 10, 12}, v{0, 5, 10, 15, 20, 25, 26.5};
    const Case kCases[] = {{0, h, v}, {1, h, {}}, {2, {}, v}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode);
        GetDmCtData()->GetPubParam()->nGridMode = c.mode;
        std::unique_ptr<CDmGrid> grid = CreateDmGrid();
        EXPECT_EQ(grid->addToList, 0);
        ASSERT_EQ(grid->Draw(), 1);
        lines(horizontal, vertical);
        EXPECT_EQ(horizontal, c.horizontal);
        EXPECT_EQ(vertical, c.vertical);
        clearModelSpace();
    }
}

TEST_F(DmGridTest, TheLayerIsMadeOnceWithItsDottedLineType) {
    ASSERT_EQ(CreateDmGrid()->Draw(), 1);
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(FindDmLayer(L"DMZBWG"), AcDb::kForWrite);
        ASSERT_EQ(layer.openStatus(), Acad::eOk);
        EXPECT_EQ(layer->color().colorIndex(), 8);
        AcDbObjectPointer<AcDbLinetypeTableRecord> linetype(layer->linetypeObjectId(), AcDb::kForRead);
        ASSERT_EQ(linetype.openStatus(), Acad::eOk);
        std::wstring name;
        linetype->getName(name);
        EXPECT_EQ(name, L"DOT_gszd");
        AcCmColor user;
        user.setColorIndex(3);
        layer->setColor(user);
    }
    CreateDmGrid()->Draw();
    AcDbObjectPointer<AcDbLayerTableRecord> layer(FindDmLayer(L"DMZBWG"), AcDb::kForRead);
    EXPECT_EQ(layer->color().colorIndex(), 3);  // an existing layer stays as it is
}

TEST_F(DmGridTest, CdStyleWithoutStakeLineEveryTenMetres) {
    stuDmBzStyle cd;
    cd.nBzStyle2 = 7;
    GetDmCtData()->SetBzStyle(cd);
    ASSERT_EQ(CreateDmGrid()->Draw(), 1);
    lines(horizontal, vertical);
    EXPECT_EQ(horizontal, (std::vector<double>{0, 5, 10, 12}));
    EXPECT_EQ(vertical, (std::vector<double>{0, 10, 20, 26.5}));
}

TEST_F(DmGridTest, CdStyleWithStakeLineAtRoadChainagesInTheDrawnRange) {
    stuDmBzStyle cd;
    cd.nBzStyle2 = 7;
    GetDmCtData()->SetBzStyle(cd);
    GetDmCtData()->GetPubParam()->nGridMode = 2;
    GetDmCtData()->GetPubParam()->idStakeLine = append(new AcDbLine(AcGePoint3d(), AcGePoint3d(50, 0, 0)));
    // One segment from road chainage 1003.2 (profile 0) to 1046.0 (42.8);
    // the drawn range ends at 26.5.
    std::vector<CDmJd> jds(2);
    jds[0].dZh = 0;
    jds[0].pEnt->SetZh(1003.2);
    jds[1].dZh = 42.8;
    jds[1].pEnt->SetZh(1046.0);
    p.data.vecGx = {CDmGx(std::vector<CDmGd>(1), jds)};
    ASSERT_EQ(CreateDmGrid()->Draw(), 1);
    lines(horizontal, vertical);
    ASSERT_EQ(vertical.size(), 2u);
    EXPECT_NEAR(vertical[0], 6.8, 1e-9);
    EXPECT_NEAR(vertical[1], 16.8, 1e-9);
    clearModelSpace();

    // Drawn against the chainage, the whole segment in range.
    GetDmCtData()->GetDrawData()->dEndZh = 50;
    p.data.vecGx[0].vecJd[0].pEnt->SetZh(1046.0);
    p.data.vecGx[0].vecJd[1].pEnt->SetZh(1003.2);
    ASSERT_EQ(CreateDmGrid()->Draw(), 1);
    lines(horizontal, vertical);
    const std::vector<double> expected{6, 16, 26, 36, 42.8};
    ASSERT_EQ(vertical.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(vertical[i], expected[i], 1e-9);
    clearModelSpace();

    // A well without road chainage: no vertical lines.
    p.data.vecGx[0].vecJd[1].pEnt->SetZh(kDmNoValue);
    ASSERT_EQ(CreateDmGrid()->Draw(), 1);
    lines(horizontal, vertical);
    EXPECT_TRUE(vertical.empty());
}

}  // namespace
