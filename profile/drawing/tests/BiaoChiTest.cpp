// The elevation ruler: strip, bars and labels, and where the registered
// profile puts it.

#include "BiaoChi.h"

#include "DrawnProfileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The drawn-entity list must stay empty: the ruler is never recorded.
class BiaoChiTest : public DrawnProfileTest {
protected:
    BiaoChiTest() {
        p.data.setNature.vecLines = {{{0, 10}, {200, 12}}};
        EXPECT_TRUE(p.Place());
    }
    ~BiaoChiTest() override { EXPECT_TRUE(list.GetIds().empty()); }

    std::vector<double> widths() {
        std::vector<double> out;
        for (const AcDbObjectId& id : polylineIds()) {
            AcDbObjectPointer<AcDbPolyline> line(id, AcDb::kForRead);
            double width = -1;
            line->getConstantWidth(width);
            EXPECT_FALSE(line->isClosed());
            out.push_back(width);
        }
        return out;
    }

    CBiaoChi ruler;
    AcDbObjectId outline;
};

TEST_F(BiaoChiTest, CutDownToWholeStepsWithAlternatingBarsAndALabelAtEveryStep) {
    // 1:1000: a paper millimetre is a drawing unit, the strip 1 wide.
    ASSERT_EQ(ruler.Draw(AcGePoint3d(100, 200, 0), 45, 10, 12.5, 0.5, 1000, outline), 1);
    const std::vector<std::vector<AcGePoint2d>> lines = polylines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], (std::vector<AcGePoint2d>{{99, 200}, {99, 240}, {100, 240}, {100, 200}, {99, 200}}));
    EXPECT_EQ(outline, polylineIds().front());
    const std::vector<double> w = widths();
    EXPECT_EQ(w[0], 0);
    const double left = 99.25, right = 99.75;
    const double xs[] = {left, right, left, right};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i + 1], (std::vector<AcGePoint2d>{{xs[i], 200.0 + 10 * i}, {xs[i], 210.0 + 10 * i}}));
        EXPECT_EQ(w[i + 1], 0.5);
    }
    const std::vector<Text> t = texts();
    const wchar_t* expected[] = {L"12.50", L"13.00", L"13.50", L"14.00", L"14.50"};
    ASSERT_EQ(t.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t[i].text, expected[i]);
        EXPECT_EQ(t[i].x, 96);  // 3 mm left of the strip
        EXPECT_EQ(t[i].y, 200.0 + 10 * i);
        EXPECT_EQ(t[i].height, 3);
        EXPECT_EQ(t[i].horizontal, AcDb::kTextRight);
        EXPECT_EQ(t[i].vertical, AcDb::kTextVertMid);
    }
}

TEST_F(BiaoChiTest, HeightsOutOfTheOrdinary) {
    struct Case {
        double height, step;
        unsigned bars;
        double top;
        const wchar_t* lastLabel;
    };
    const Case kCases[] = {
        {150000, 30, 3, 90, L"13.70"},  // beyond 99999: 100, cut to 90
        {-150000, 30, 3, 90, L"13.70"},
        {0, 10, 0, 0, L"12.50"},        // the degenerate outline and the base label
        {-25, 10, 0, -20, L"12.50"},
        {45, 0, 0, 0, L"12.50"},        // no step: no bars rather than no end
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.height);
        SCOPED_TRACE(c.step);
        ASSERT_EQ(ruler.Draw(AcGePoint3d(100, 200, 0), c.height, c.step, 12.5, 0.4, 1000, outline), 1);
        const std::vector<std::vector<AcGePoint2d>> lines = polylines();
        ASSERT_EQ(lines.size(), c.bars + 1);
        EXPECT_EQ(lines[0][1], AcGePoint2d(99, 200 + c.top));
        const std::vector<Text> t = texts();
        ASSERT_EQ(t.size(), c.bars + 1);
        EXPECT_EQ(t.back().text, c.lastLabel);
        EXPECT_EQ(t.back().y, 200 + std::max(c.top, 0.0));
        clearModelSpace();
    }
}

TEST_F(BiaoChiTest, BarWidthAndTextOffsetAreInPaperMillimetres) {
    p.pub.dDrawScale = 500;
    p.pub.dPubFactor5 = 2;
    p.Register();
    ASSERT_EQ(ruler.Draw(AcGePoint3d(100, 200, 0), 20, 10, 0, 1, 500, outline), 1);
    const std::vector<std::vector<AcGePoint2d>> lines = polylines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0][0], AcGePoint2d(99, 200));
    EXPECT_EQ(lines[0][2], AcGePoint2d(100, 220));
    const std::vector<Text> t = texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].x, 97.5);
    EXPECT_EQ(t[0].height, 1.5);
}

TEST_F(BiaoChiTest, TheRegisteredProfilesRulerStandsLeftOfTheGridByTheRulerGap) {
    const stuDmDrawData& drawn = p.drawn();
    ASSERT_GT(drawn.dStepDrawn, 0);
    std::unique_ptr<CBiaoChi> made = CreateBiaoChi();
    EXPECT_EQ(made->addToList, 0);
    ASSERT_EQ(made->DrawRuler(outline), 1);
    ASSERT_FALSE(outline.isNull());
    const std::vector<std::vector<AcGePoint2d>> lines = polylines();
    ASSERT_FALSE(lines.empty());
    const double baseX = drawn.ptGridOrigin.x - p.pub.dPubFactor3 * drawn.dStepDrawn;
    EXPECT_DOUBLE_EQ(lines[0][3].x, baseX);
    EXPECT_DOUBLE_EQ(lines[0][3].y, drawn.ptGridOrigin.y);
    const double height = p.calc().RealToDrawY(drawn.dTopElev - drawn.dBaseElev);
    EXPECT_NEAR(lines[0][1].y - drawn.ptGridOrigin.y, height, 1e-9);
    CString base;
    base.Format(L"%.2lf", drawn.dBaseElev);
    EXPECT_EQ(texts().front().text, std::wstring(base));
}

}  // namespace
