// Table lines and outlines: sizes read, outlines drawn about the well as it
// is turned, the well block scaled, wells of undetermined type marked.

#include "WellOutline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "AcDbPolyline.h"
#include "AcDbText.h"
#include "MaskFixture.h"
#include "NoCase.h"

namespace {

using wellmask::FitWellOutline;

// Each line fits a typed well placed at (10,10), turned by the case's rotation and scaled 7. The
// expected first vertex is the rotated half-size offset times the symbol scale: the rectangle
// 4-2.4 gives (2,1.2), and a quarter turn gives (-1.2,2).
TEST_F(MaskTest, OutlinesFromTheTableLines) {
    struct Case {
        const char* what;
        const wchar_t* line;
        double rotation;
        bool fitted;
        int vertices;
        AcGePoint3d first;  // relative to the well, in symbol units (times the well scale)
        bool message;
    };
    // acos(0) is a quarter turn, π/2.
    const double kHalfPi = std::acos(0.0);
    const Case kCases[] = {
        {"a rectangle", L"TkWell,RECT,4-2.4", 0, true, 4, {2, 1.2, 0}, false},
        {"a turned rectangle", L"TkWell,rect,4-2.4", kHalfPi, true, 4, {-1.2, 2, 0}, false},
        {"a circle of radius 1: 63 points below 2π", L"TkWell,CIRCLE,1", 0, true, 63, {1, 0, 0}, false},
        {"a size that is no number", L"TkWell,RECT,4-x", 0, false, 0, {}, true},
        {"four fields", L"TkWell,RECT,4-2.4,1", 0, false, 0, {}, false},
        {"a rectangle without its second side", L"TkWell,RECT,4", 0, false, 0, {}, false},
        {"another shape", L"TkWell,OVAL,4", 0, false, 0, {}, false},
        {"another block's line", L"QjWell,RECT,4-2.4", 0, false, 0, {}, false},
    };
    // The fit sets this symbol scale on the well and also multiplies the expected vertex offsets.
    const double s = Vemk::GetWellScale();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        const AcDbObjectId well = addTypedWell(at(10, 10), L"TkWell", Vemk::TkWell);
        {
            // The pointer closes the reference at the end of the block, before FitWellOutline
            // opens it.
            AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForWrite);
            reference->setRotation(c.rotation);
            // Scale 7 differs from the symbol scale, so a fit visibly changes it and a rejected
            // line visibly leaves it.
            reference->setScaleFactors(AcGeScale3d(7, 7, 7));
        }
        AcDbObjectId outline;
        // Untyped starts true, so a false afterwards shows the call cleared it for a typed well.
        bool untyped = true;
        cadhost::CapturedOutput out;
        EXPECT_EQ(FitWellOutline(well, c.line, false, wellmask::kMaskOutline, outline, untyped, true), c.fitted);
        EXPECT_FALSE(untyped);
        // Of the rejected lines, only the size that is no number prints the message; the others
        // fail silently.
        EXPECT_EQ(printed(out.text(), L"井信息文件错误!"), c.message);
        if (!c.fitted) {
            EXPECT_EQ(entitiesOf<AcDbPolyline>().size(), 0u);
            EXPECT_EQ(scaleOf(well).sx, 7);
            continue;
        }
        AcDbObjectPointer<AcDbPolyline> polyline(outline, AcDb::kForRead);
        ASSERT_EQ(polyline.openStatus(), Acad::eOk);
        EXPECT_EQ(static_cast<int>(polyline->numVerts()), c.vertices);
        EXPECT_TRUE(polyline->isClosed());
        AcGePoint3d first;
        polyline->getPointAt(0, first);
        // The expected point is the insertion point plus the offset scaled by s.
        EXPECT_LT(first.distanceTo(at(10, 10) + (c.first - AcGePoint3d::kOrigin) * s), 1e-9) << first.x << "," << first.y;
        // Drawing size: the symbol scale, whatever the well had.
        EXPECT_DOUBLE_EQ(scaleOf(well).sx, s);
        EXPECT_DOUBLE_EQ(scaleOf(well).sy, s);
        // Only x and y take the symbol scale; z becomes 1.
        EXPECT_DOUBLE_EQ(scaleOf(well).sz, 1.0);
    }
}

TEST_F(MaskTest, AWellOfUndeterminedTypeIsMarkedAndKeepsTheSymbolSizeEvenInRealSize) {
    // Type 0 makes the well untyped.
    const AcDbObjectId well = addTypedWell(at(0, 0), L"TempWell", 0);
    AcDbObjectId outline;
    // Untyped starts false, so the true must come from the call.
    bool untyped = false;
    cadhost::CapturedOutput out;
    ASSERT_TRUE(FitWellOutline(well, L"TempWell,CIRCLE,1.5", true, wellmask::kMaskOutline, outline, untyped, true));
    EXPECT_TRUE(untyped);
    // The call asks for real size, yet the untyped well keeps the symbol scale.
    EXPECT_DOUBLE_EQ(scaleOf(well).sx, Vemk::GetWellScale());
    std::vector<std::wstring> marks;
    for (const AcDbObjectId& id : entitiesOf<AcDbText>()) {
        AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
        marks.push_back(text->textString());
        // The layer is compared without regard to case.
        EXPECT_TRUE(cadhost::equalsNoCase(text->layer(), L"JCJC"));
    }
    EXPECT_EQ(marks, std::vector<std::wstring>{L"未知类型井"});
    // Without marking (preview, restore) nothing more is drawn.
    ASSERT_TRUE(FitWellOutline(well, L"TempWell,CIRCLE,1.5", true, wellmask::kPreviewOutline, outline, untyped, false));
    // The text count stays 1: the second call passes false as its last argument and adds no mark.
    EXPECT_EQ(entitiesOf<AcDbText>().size(), 1u);
    AcDbObjectPointer<AcDbPolyline> preview(outline, AcDb::kForRead);
    EXPECT_STREQ(preview->layer(), wellmask::kPreviewLayer);
    EXPECT_EQ(preview->colorIndex(), 3);
}

}  // namespace
