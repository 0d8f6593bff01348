/*
 * Checks Vemk's numeric and state helpers against fixed cases: line interpolation, the dimension
 * angle, arc bulge, resbuf type checks, survey-to-drawing coordinate conversion, the scoped
 * well-type guard and the command-line spinner. TransCoordTest writes the survey frame as an
 * xrecord before a conversion runs against it. The guard and spinner tests share process-wide
 * state (the CVemkData singleton, the spinner counter and the editor input) and leave it as they
 * found it or clear it.
 */
#include "DrawingFixture.h"
#include "Vemk.h"
#include "VemkData.h"
#include "VemkPrivateAccess.h"

#include "AcDbDictionary.h"
#include "AcEdDisplay.h"
#include "AdsResBuf.h"
#include "CommandLineOutput.h"
#include "InputSource.h"
#include "TextEncoding.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

// For (10, 4)-(20, 2) the slope is -0.2, so x = 0 gives 4 + 10 * 0.2 = 6. Points beyond the
// segment extrapolate, and a vertical segment returns y1 for any x.
TEST(VemkNumbers, LineNCInterpolatesAndNeverDividesByZero) {
    struct Case { double x1, y1, x2, y2, x, y; };
    const Case cases[] = {
        {2, 5, 2, 9, 100, 5}, {2, 5, 2, 9, -3, 5}, {0, 0, 10, 10, 15, 15},
        {0, 0, 10, 10, 5, 5}, {10, 4, 20, 2, 0, 6},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Vemk::LineNC(c.x1, c.y1, c.x2, c.y2, c.x), c.y) << c.x;
}

// Angles are brought into one turn, and those that would read upside down get a half turn: 3π/4
// becomes 7π/4, -π/4 wraps to 7π/4, and π comes out as 2π, not 0.
TEST(VemkNumbers, CalcDimAngReadsTheRightWayUp) {
    struct Case { double angle, expected; };
    const Case cases[] = {
        {kPi, 2 * kPi}, {-kPi / 4, 7 * kPi / 4}, {3 * kPi / 4, 7 * kPi / 4},
        {kPi / 3, kPi / 3}, {0, 0}, {5 * kPi / 2, kPi / 2},
    };
    for (const Case& c : cases) EXPECT_NEAR(Vemk::CalcDimAng(c.angle), c.expected, 1e-12) << c.angle;
}

// The bulge is the tangent of a quarter of the counterclockwise sweep: 3π/2 to π/2 wraps to a
// sweep of π, so the bulge is tan(π/4) = 1.
TEST(VemkNumbers, CalcBugleWrapsThroughAFullTurn) {
    EXPECT_NEAR(VemkPrivateAccess::CalcBugle(3 * kPi / 2, kPi / 2), 1.0, 1e-12);
    EXPECT_NEAR(VemkPrivateAccess::CalcBugle(0, kPi), 1.0, 1e-12);
    EXPECT_NEAR(VemkPrivateAccess::CalcBugle(0, kPi / 2), std::tan(kPi / 8), 1e-12);
}

// CheckResbuf gives 0 on a match, or minus the position of the first mismatched type. It gives the
// position where the chain runs out when the chain is too short: 3 here, and 1 for a null chain.
// RTNONE matches any type, and chain items past the list go unchecked.
TEST(VemkNumbers, CheckResbufComparesTypesItemByItem) {
    resbuf* chain = acutBuildList(RTSTR, L"a", RTREAL, 1.5, 0);
    EXPECT_EQ(Vemk::CheckResbuf(chain, RTSTR, RTREAL, 0), 0);
    EXPECT_EQ(Vemk::CheckResbuf(chain, RTSTR, RTSHORT, 0), -2);
    EXPECT_EQ(Vemk::CheckResbuf(chain, RTSTR, RTREAL, RTREAL, 0), 3);
    EXPECT_EQ(Vemk::CheckResbuf(chain, RTNONE, RTREAL, 0), 0);
    EXPECT_EQ(Vemk::CheckResbuf(chain, RTSTR, 0), 0);
    EXPECT_EQ(Vemk::CheckResbuf(nullptr, RTSTR, 0), 1);
    EXPECT_EQ(Vemk::CheckResbuf(chain, RTREAL, 0), -1);
    acutRelRb(chain);
    EXPECT_EQ(Vemk::GetSearchTol(), 3.0);
}

class TransCoordTest : public DrawingTest {
protected:
    // Stores the chain as an xrecord under the named objects dictionary, where TransCoord reads
    // its frame. The helper takes ownership of the chain and releases it.
    void storeSurveyRecord(resbuf* data) {
        AcDbDictionary* named = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
        auto* dict = new AcDbDictionary;
        AcDbObjectId dictId;
        ASSERT_EQ(named->setAt(L"QV_MQ_DATA_DICT", dict, dictId), Acad::eOk);
        auto* record = new AcDbXrecord;
        record->setFromRbChain(data);
        AcDbObjectId recordId;
        ASSERT_EQ(dict->setAt(L"QVMQ_COORD_XY", record, recordId), Acad::eOk);
        record->close();
        dict->close();
        named->close();
        acutRelRb(data);
    }
};

// Without the record, TransCoord still returns 1 and only exchanges x and y; the input and output
// may be the same array.
TEST_F(TransCoordTest, WithoutTheRecordTheFirstTwoCoordinatesSwap) {
    double p[3] = {1, 2, 3};
    EXPECT_EQ(Vemk::TransCoord(p, p, 1), 1);
    EXPECT_DOUBLE_EQ(p[0], 2);
    EXPECT_DOUBLE_EQ(p[1], 1);
    EXPECT_DOUBLE_EQ(p[2], 3);
}

TEST_F(TransCoordTest, ConvertsBothWaysWithTheStoredFrame) {
    const double origin[3] = {1000, 2000, 0};
    storeSurveyRecord(acutBuildList(1, L"frame", 10, origin, 40, 120.0, 0));
    struct Case { double in[3]; int direction; };
    const Case cases[] = {{{10, 20, 5}, 1}, {{-3.5, 7, 0}, 1}, {{0, 0, 1}, 1}};
    for (const Case& c : cases) {
        double drawing[3];
        double back[3];
        Vemk::TransCoord(c.in, drawing, c.direction);
        const double theta = 30 * kPi / 180;
        // With sin 30° = 0.5 and cos 30° ≈ 0.866, (10, 20, 5) maps to x = 2000 - 5 + 17.32 =
        // 2012.32 and y = 1000 + 8.66 + 10 = 1018.66, so the origin's coordinates come in swapped.
        EXPECT_NEAR(drawing[0], 2000 - c.in[0] * std::sin(theta) + c.in[1] * std::cos(theta), 1e-9);
        EXPECT_NEAR(drawing[1], 1000 + c.in[0] * std::cos(theta) + c.in[1] * std::sin(theta), 1e-9);
        // The inverse takes the drawing point as (y, x) in the survey's order.
        const double swapped[3] = {drawing[0], drawing[1], drawing[2]};
        Vemk::TransCoord(swapped, back, 0);
        // The inverse is checked only by the distance from the origin and by z.
        EXPECT_NEAR(std::hypot(back[0], back[1]), std::hypot(c.in[0], c.in[1]), 1e-9);
        EXPECT_DOUBLE_EQ(back[2], c.in[2]);
    }
}

TEST_F(TransCoordTest, ARecordWithoutPointOrAngleCountsAsMissing) {
    storeSurveyRecord(acutBuildList(1, L"frame", 40, 120.0, 0));
    double p[3] = {1, 2, 3};
    Vemk::TransCoord(p, p, 1);
    EXPECT_DOUBLE_EQ(p[0], 2);
    EXPECT_DOUBLE_EQ(p[1], 1);
}

// Each guard turns the flag on and, when it ends, restores the value it found: the inner guard
// restores the false set by hand, and the outer guard restores the starting false.
TEST(VemkState, GuardsNestAndRestoreInReverseOrder) {
    CVemkData& data = CVemkData::Instance();
    EXPECT_FALSE(data.WellTypeUseBlkName());
    EXPECT_TRUE(data.IsRefWellScaleData());
    {
        CVemkWellTypeUseBlkName outer;
        EXPECT_TRUE(data.WellTypeUseBlkName());
        data.SetIsWellTypeUseBlkName(false);
        {
            CVemkWellTypeUseBlkName inner;
            EXPECT_TRUE(data.WellTypeUseBlkName());
        }
        EXPECT_FALSE(data.WellTypeUseBlkName());
    }
    EXPECT_FALSE(data.WellTypeUseBlkName());
    EXPECT_TRUE(data.GetFlagEntIdArray().isEmpty());
}

// With 1, each call prints the text, a colon and the next spinner character; with 0 it prints the
// text alone. The call returns 0 once Esc is seen.
TEST(VemkProgress, SpinnerTurnsAndEscStops) {
    cadhost::editorInput().clear();
    cadhost::CapturedOutput out;
    // The counter is process-wide: the turn goes on from wherever it stands.
    // Each line overwrites the one before, so the output ends with the newest.
    const std::string cycle = "\\|-/";
    std::string shown;
    for (int i = 0; i < 5; ++i) {
        out.clear();
        EXPECT_EQ(Vemk::PrintProcessAndCheckEcs(L"处理", 1), 1);
        const std::string text = out.text();
        ASSERT_EQ(text.substr(0, text.size() - 1), cadhost::wideToUtf8(L" 处理:")) << text;
        shown += text.back();
    }
    const size_t first = cycle.find(shown[0]);
    ASSERT_NE(first, std::string::npos);
    // Starting from '-', the run must be '-', '/', '\', '|', '-', wrapping with % 4.
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], cycle[(first + i) % 4]) << shown;
    out.clear();
    Vemk::PrintProcessAndCheckEcs(L"plain", 0);
    EXPECT_EQ(out.text(), " plain");
    // Esc pressed while it works stops it; a script's "^C" is left for the next prompt.
    cadhost::editorInput().setScript({L"^C"});
    EXPECT_EQ(Vemk::PrintProcessAndCheckEcs(L"处理", 0), 1);
    EXPECT_TRUE(cadhost::editorInput().hasPending());
    cadhost::editorInput().sendString(L"^C");
    EXPECT_EQ(Vemk::PrintProcessAndCheckEcs(L"处理", 0), 0);
    cadhost::editorInput().clear();
}

}  // namespace
