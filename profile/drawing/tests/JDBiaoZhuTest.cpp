// The node labels: the chainage line from the ground up and the leader with
// the well's number and kind.

#include "JDBiaoZhu.h"

#include "DmCalc.h"
#include "DmGx.h"
#include "DmPrimitives.h"
#include "DrawnProfileFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Natural ground 0-200 at 1:1000 (horizontal 1:1000, vertical 1:100), road
// chainage the profile's own (centre-line section), a node at 50.
class JDBiaoZhuTest : public DrawnProfileTest {
protected:
    JDBiaoZhuTest() {
        p.pub.nSectionType = kDmCentreLine;
        p.data.setNature.vecLines = {{{0, 10}, {200, 12}}};
        EXPECT_TRUE(p.Place());
        jd.dZh = 50;
        jd.strWellName = L"浅井";
        label->SetJd(&jd);
    }

    double groundY() { return p.calc().ElevToY(CDmCalc::GetGroundElevAtZh(50)); }

    CDmJd jd;
    std::unique_ptr<CJDBiaoZhuForCd> label = CreateJDBiaoZhuForCd();
};

TEST_F(JDBiaoZhuTest, ChainageAlongTheLineAndNumberAndKindOnTheLeader) {
    jd.pEnt->SetBh(7);
    EXPECT_EQ(label->addToList, 1);
    EXPECT_EQ(label->GetJd(), &jd);
    ASSERT_EQ(label->Draw(), 1);

    const double x = p.calc().ZhToX(50);
    const AcGePoint3d top(x, groundY() + 35 + 17, 0);
    const std::vector<std::vector<AcGePoint2d>> lines = polylines();
    ASSERT_EQ(lines.size(), 2u);
    // The tick spans ground to top.
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_NEAR(std::fmax(lines[0][0].y, lines[0][1].y), top.y, 1e-9);
    EXPECT_NEAR(std::fmin(lines[0][0].y, lines[0][1].y), groundY(), 1e-9);
    EXPECT_DOUBLE_EQ(lines[0][0].x, x);

    const std::vector<Text> t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, std::wstring(GetDmCtData()->GetDimStyle()->FormatZh(50)));
    EXPECT_DOUBLE_EQ(t[0].rotation, std::numbers::pi / 2);
    EXPECT_LT(t[0].x, x);  // left of the line

    const double w = DmTextWidth(L"7#浅井", 3.5);
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    ASSERT_EQ(lines[1].size(), 2u);
    EXPECT_NEAR(lines[1][0].x, x, 1e-9);
    EXPECT_NEAR(lines[1][0].y, top.y, 1e-9);
    EXPECT_NEAR(lines[1][1].x, x + 2 * w * c, 1e-9);
    EXPECT_NEAR(lines[1][1].y, top.y + 2 * w * s, 1e-9);
    EXPECT_EQ(t[1].text, L"7#浅井");
    EXPECT_EQ(t[1].rotation, 0.5235987755982988);
    EXPECT_EQ(t[1].horizontal, AcDb::kTextCenter);
    EXPECT_EQ(t[1].vertical, AcDb::kTextBottom);
    EXPECT_NEAR(t[1].x, x + w * c - s, 1e-9);  // 1 mm above the leader
    EXPECT_NEAR(t[1].y, top.y + w * s + c, 1e-9);
    EXPECT_EQ(list.GetIds().size(), 4u);
}

TEST_F(JDBiaoZhuTest, AlignedLabelsEndAtOneHeight) {
    p.pub.bDqJdBz = 1;
    p.Register();
    const double aligned = p.calc().ElevToY(p.drawn().dTopElev) + 5;
    EXPECT_NEAR(label->GetTopPoint().y, aligned, 1e-9);
    EXPECT_NEAR(label->GetBasePoint().y, groundY(), 1e-9);
    jd.dZh = 150;
    EXPECT_NEAR(label->GetTopPoint().y, aligned, 1e-9);
    p.pub.bDqJdBz = 0;
    p.pub.dJdBzLineLen = 20;
    p.Register();
    EXPECT_NEAR(label->GetTopPoint().y, label->GetBasePoint().y + 20, 1e-9);
}

TEST_F(JDBiaoZhuTest, WithoutNumberTheKindAloneWithoutEitherNoLeader) {
    jd.pEnt->SetBh(-999999999);  // as a well without number reads
    ASSERT_EQ(label->Draw(), 1);
    std::vector<std::wstring> t = textStrings();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1], L"浅井");
    clearModelSpace();

    jd.strWellName.Empty();
    ASSERT_EQ(label->Draw(), 1);
    EXPECT_EQ(textStrings().size(), 1u);  // the chainage only
    EXPECT_EQ(polylines().size(), 1u);
}

}  // namespace
