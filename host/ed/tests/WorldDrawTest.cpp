/*
 * Tests for RecordingWorldDraw, reached through its AcGiWorldDraw interface. The first test checks
 * three things: colour traits set before each primitive are captured with it, stacked model
 * transforms are applied to the recorded geometry, and text is recorded as a four-point box. The
 * second test checks that outline() turns an arc into chord segments, and that clear() empties the
 * recording.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GeMath.h"
#include "RecordingWorldDraw.h"

namespace {

using cadhost::DrawnPrimitive;
using cadhost::RecordingWorldDraw;

TEST(RecordingWorldDraw, RecordsGeometryWithTraitsAndTransforms) {
    RecordingWorldDraw draw;
    AcGiWorldDraw& mode = draw;
    mode.subEntityTraits().setColor(1);
    const AcGePoint3d line[2] = {{0, 0, 0}, {10, 0, 0}};
    mode.geometry().polyline(2, line);
    mode.geometry().pushModelTransform(AcGeMatrix3d::translation({100, 0, 0}));
    // The scaling is pushed after the translation, so it applies first. The circle centre (1,0,0)
    // scales to (2,0,0) and then moves to (102,0,0). Its radius of 1 becomes 2.
    mode.geometry().pushModelTransform(AcGeMatrix3d::scaling(2.0));
    mode.subEntityTraits().setColor(3);
    mode.geometry().circle({1, 0, 0}, 1.0, AcGeVector3d::kZAxis);
    mode.geometry().popModelTransform();
    // Only the translation is still active here. The text box is shifted by 100 in x and is not
    // scaled.
    mode.geometry().text({0, 0, 0}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, 1.0, 0.0, L"AB\u4e2d");
    mode.geometry().popModelTransform();

    const auto& drawn = draw.primitives();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, DrawnPrimitive::Polyline);
    EXPECT_EQ(drawn[0].color, 1);
    EXPECT_EQ(drawn[1].kind, DrawnPrimitive::Circle);
    EXPECT_EQ(drawn[1].center, AcGePoint3d(102, 0, 0));
    EXPECT_DOUBLE_EQ(drawn[1].radius, 2.0);
    EXPECT_EQ(drawn[1].color, 3);
    // Text box: two ASCII characters at 0.6 and one other at 1.0 times the height.
    ASSERT_EQ(drawn[2].points.size(), 4u);
    // The box width is 2·0.6·2 + 1·1.0·2 = 4.4, which is 2.0 · 2.2. Adding the shift of 100 puts
    // the right edge at x = 104.4.
    EXPECT_NEAR(drawn[2].points[1].x, 100 + 2.0 * 2.2, 1e-12);
    EXPECT_NEAR(drawn[2].points[2].y, 2.0, 1e-12);
}

TEST(RecordingWorldDraw, OutlineTurnsArcsIntoChords) {
    RecordingWorldDraw draw;
    AcGiWorldDraw& mode = draw;
    mode.geometry().circularArc({0, 0, 0}, 5.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, cadhost::kHalfPi);
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> segments;
    draw.outline(segments, 0.1);
    ASSERT_EQ(segments.size(), 16u);
    // The chords run in order along the quarter arc, from (5,0) to (0,5).
    EXPECT_NEAR(segments.front().first.x, 5.0, 1e-12);
    EXPECT_NEAR(segments.back().second.y, 5.0, 1e-12);
    EXPECT_NEAR(segments.back().second.x, 0.0, 1e-12);
    draw.clear();
    EXPECT_TRUE(draw.primitives().empty());
}

}  // namespace
