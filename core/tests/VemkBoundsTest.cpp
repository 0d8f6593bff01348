// The package's bounds: elevations a drawing from another program holds out
// of range read as none and are said, and walks along a length end.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CommandLineOutput.h"
#include "TextEncoding.h"
#include "VemkBounds.h"
#include "VemkTestDrawing.h"
#include "VemkWell.h"
#include "VemkXL.h"

namespace {

constexpr double kMissing = -999999999.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class VemkBoundsTest : public VemkTestDrawing {};

}  // namespace

// What the drawing holds (written as another program may have), what the
// readers give, and whether reading it for a profile says so.
TEST_F(VemkBoundsTest, ElevationsOutOfRangeReadAsNoneAndAreSaid) {
    struct Case {
        double stored;
        double read;
        bool said;
    };
    const Case kCases[] = {
        {kNaN, kMissing, true},         {kInf, kMissing, true},         {-kInf, kMissing, true},
        {1e9, kMissing, true},          {10000000.5, kMissing, true},   {1e7, 1e7, false},
        {-1e7, -1e7, false},            {8.5, 8.5, false},              {kMissing, kMissing, false},
        {-9999999, -9999999, false},  // the system's "no value", written on purpose
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored);
        const AcDbObjectId wellId = addBlockReference(L"SiTong", AcGePoint3d(5, 6, 0));
        tag(wellId, *CVemkWell().GetTypeManager());
        const AcDbObjectId routeId = addLine(AcGePoint3d(1, 2, 0), AcGePoint3d(10, 2, 0));
        tag(routeId, *CVemkPg().GetTypeManager());
        CVemkWell well;
        ASSERT_EQ(well.Open(wellId, AcDb::kForWrite), 1);
        CVemkPg route;
        ASSERT_EQ(route.Open(routeId, AcDb::kForWrite), 1);
        well.writeSjbg(c.stored);
        well.writeZrbg(3.0);
        route.writeStartElev(2.0);
        route.writeEndElev(c.stored);

        EXPECT_EQ(well.readSjbg(), c.read);
        EXPECT_EQ(well.readZrbg(), 3.0);
        EXPECT_EQ(route.readStartElev(), 2.0);
        EXPECT_EQ(route.readEndElev(), c.read);
        double first = 0, second = 0;
        EXPECT_EQ(route.readElevs(AcGePoint3d(1, 2, 0), first, second), c.read != kMissing);

        cadhost::CapturedOutput out;
        EXPECT_EQ(vemk::SayElevationsOutOfRange(well.getObject()), c.said ? 1 : 0);
        EXPECT_EQ(vemk::SayElevationsOutOfRange(route.getObject()), c.said ? 1 : 0);
        if (c.said) {
            CString value;
            value.Format(L"%g", c.stored);
            const std::string expected =
                cadhost::wideToUtf8(L"\n Quorvel提示: 位于(5.000,6.000)的井的设计地面标高" + std::wstring(value) +
                                    L"超出数值范围, 按无标高处理!\n Quorvel提示: 位于(1.000,2.000)的线路的终点标高" +
                                    std::wstring(value) + L"超出数值范围, 按无标高处理!");
            EXPECT_EQ(out.text(), expected);
        } else {
            EXPECT_EQ(out.text(), "");
        }
    }
}

TEST(VemkBounds, WalksEndWhateverTheirNumbers) {
    struct Case {
        const char* what;
        double from, to, step;
        long count;
    };
    const Case kCases[] = {
        {"15 mm into 40 mm by 30", 15, 40, 30, 1},
        {"15 mm into exactly 15 mm", 15, 15, 30, 0},
        {"onto the end is not before it", 0, 30, 10, 3},
        {"downwards", 20, -5, -10, 3},
        {"a step the wrong way", 0, 10, -1, 0},
        {"no step", 0, 10, 0, 0},
        {"a length made of an elevation of 1e9", 15, 1e10, 30, vemk::kMaxWalkSteps},
        {"steps too small to move a position", 1e17, 2e17, 1, vemk::kMaxWalkSteps},
        {"an end that is nan", 0, kNaN, 1, 0},
        {"an end that is infinite", 0, kInf, 1, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vemk::WalkCount(c.from, c.to, c.step), c.count);
    }
    EXPECT_EQ(vemk::WholeSteps(45, 10), 4);
    EXPECT_EQ(vemk::WholeSteps(-25, 10), -2);
    EXPECT_EQ(vemk::WholeSteps(99999, 1e-9), vemk::kMaxWalkSteps);
    EXPECT_EQ(vemk::WholeSteps(-1e300, 1e-300), -vemk::kMaxWalkSteps);
    EXPECT_EQ(vemk::WholeSteps(kNaN, 1), 0);
    EXPECT_EQ(vemk::WholeSteps(10, 0), 0);
}
