// The sheets of a profile output: frame, title block, sheet number, layout
// and plan viewport.

#include "Draw.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbCircle.h"
#include "AcDbLayoutManager.h"
#include "AcDbObjectPointer.h"
#include "AcDbText.h"
#include "AcDbViewport.h"
#include "CommandLineOutput.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DrawingFixture.h"
#include "InstallRoot.h"
#include "RegisteredProfile.h"
#include "ScratchFiles.h"
#include "SpaceEntities.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

// The sheet steps made callable.
class TestSheet : public CDraw {
public:
    using CDraw::CDraw;
    using CDraw::CutPlanViewport;
    using CDraw::DrawSheetFrame;
};

// A sheet at 1:1000 (a paper millimetre is a drawing unit) with its corner
// at the origin: an A2 frame (594 x 420) has its inner corner C at (25, 10),
// inner size 559 x 400 and, in the corner style, a 50 x 20 title block.
class DrawTest : public EditorDrawingTest {
protected:
    DrawTest() : m_savedStyle(*GetDmCtData()->GetBzStyle()) {}
    ~DrawTest() override { GetDmCtData()->SetBzStyle(m_savedStyle); }

    struct Frame {
        int rc;
        AcGePoint3d origin;
        double width, height;
    };
    Frame DrawFrame(double fw, double fh, int sheetNo = 1, int lastSheetNo = 3, int isLast = 0) {
        TestSheet sheet(&p.data, &p.pub, &p.ct, sheetNo, lastSheetNo, &corner);
        Frame frame{};
        frame.rc = sheet.DrawSheetFrame(fw, fh, frame.origin, frame.width, frame.height, isLast);
        return frame;
    }

    template <class T>
    std::vector<AcDbObjectId> Entities(AcDbObjectId space = AcDbObjectId()) {
        return EntitiesIn<T>(space.isNull() ? db->modelSpaceId() : space);
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> out;
        for (const AcDbObjectId& id : Entities<AcDbText>()) {
            AcDbObjectPointer<AcDbText> text(id, AcDb::kForRead);
            out.push_back(text->textString());
        }
        return out;
    }
    bool HasText(const std::wstring& wanted) {
        for (const std::wstring& text : Texts())
            if (text == wanted) return true;
        return false;
    }

    RegisteredProfile p;
    AcGePoint3d corner;
    stuDmBzStyle m_savedStyle;
};

TEST_F(DrawTest, FrameTable) {
    struct Case {
        const char* name;
        double fw;
        int titleStyle, stdSheet, lastDrawTq, isLast;
        double x, y, width;  // content origin and sheet width
    };
    const Case kCases[] = {
        // Corner block 50 x 20 beside the content: p = (559 - 300 - 20) / 2.
        {"corner block", 300, 0, 0, 0, 0, 144.5, 20, 594},
        // Title only on the last sheet: no block on this one.
        {"LastDrawTq", 300, 0, 0, 1, 0, 154.5, 20, 594},
        {"LastDrawTq, last sheet", 300, 0, 0, 1, 1, 144.5, 20, 594},
        // Wider than the frame: 10 mm in, the content's width occupied.
        {"wide content", 600, 0, 0, 0, 0, 35, 20, 600},
        // A bottom strip (559 x 20) and an A3 sheet: two block heights more margin.
        {"bottom strip on A3", 300, 1, 3, 0, 0, 154.5, 60, 594},
        // A top strip lowers Q only.
        {"top strip", 300, 2, 0, 0, 0, 154.5, 20, 594},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        p.pub.bLastDrawTq = c.lastDrawTq;
        p.ct.nTitleStyle = c.titleStyle;
        p.ct.nStdSheet = c.stdSheet;
        const Frame frame = DrawFrame(c.fw, 200, 1, 3, c.isLast);
        EXPECT_EQ(frame.rc, 1);
        EXPECT_DOUBLE_EQ(frame.origin.x, c.x);
        EXPECT_DOUBLE_EQ(frame.origin.y, c.y);
        EXPECT_DOUBLE_EQ(frame.width, c.width);
        EXPECT_DOUBLE_EQ(frame.height, 420);
    }
}

TEST_F(DrawTest, SheetNumbersStandInACircleUnderTheTitleCorner) {
    for (int i = 0; i < 3; ++i) DrawFrame(300, 200, 5 + i, 7);
    std::vector<AcDbObjectId> circles = Entities<AcDbCircle>();
    ASSERT_EQ(circles.size(), 3u);
    AcDbObjectPointer<AcDbCircle> circle(circles[0], AcDb::kForRead);
    // Q = C + (a - B, b) = (564, 410); the centre 20 left and 26 below.
    EXPECT_DOUBLE_EQ(circle->center().x, 544);
    EXPECT_DOUBLE_EQ(circle->center().y, 384);
    EXPECT_DOUBLE_EQ(circle->radius(), 6);
    for (const wchar_t* number : {L"5", L"6", L"7"}) EXPECT_TRUE(HasText(number)) << number;
    std::vector<std::wstring> texts = Texts();
    std::vector<std::wstring> numbers;
    for (const std::wstring& text : texts)
        if (text.size() == 1) numbers.push_back(text);
    EXPECT_EQ(numbers, (std::vector<std::wstring>{L"5", L"7", L"6", L"7", L"7", L"7"}));
}

TEST_F(DrawTest, TheCdStyleTitlesTheFrameAndDrawsNoCircle) {
    stuDmBzStyle cd;
    cd.nBzStyle1 = cd.nBzStyle2 = 7;
    GetDmCtData()->SetBzStyle(cd);
    p.pub.nSectionType = kDmPlanProfile;  // no north block either
    EXPECT_EQ(DrawFrame(300, 200, 2, 3).rc, 1);
    EXPECT_TRUE(Entities<AcDbCircle>().empty());
    EXPECT_TRUE(HasText(L"Kelvo工程"));
    EXPECT_TRUE(HasText(L"Kelvo纵断面图  第2 张  共3 张"));
}

TEST_F(DrawTest, NoFrameForASingleSheetOrWithFramesOff) {
    corner = AcGePoint3d(50, 60, 0);
    for (int single : {0, 1}) {
        SCOPED_TRACE(single);
        p.pub.bNoDivide = single;
        p.pub.nPubFlag1 = single;  // frames on for the single sheet, off for the other
        const Frame frame = DrawFrame(300, 200);
        EXPECT_EQ(frame.rc, 1);
        EXPECT_EQ(frame.origin, corner);
        EXPECT_EQ(frame.width, 300);
        EXPECT_EQ(frame.height, 200);
    }
    EXPECT_TRUE(Entities<AcDbText>().empty());
}

TEST_F(DrawTest, ARefusedFrameLeavesTheContentAtTheCorner) {
    struct Case {
        const char* name;
        int cutByLines;
        double sheetLength;
        std::string message;
    };
    const Case kCases[] = {
        {"no standard sheet holds it", 1, 594, "不能计算出合适大小的图框"},
        {"the frame fails", 0, 0, "\n 由某未知原因,绘图框失败!"},
    };
    corner = AcGePoint3d(50, 60, 0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        p.ct.bCutByLines = c.cutByLines;
        p.ct.dSheetLength = c.sheetLength;
        cadhost::CapturedOutput out;
        const Frame frame = DrawFrame(5000, 200);
        EXPECT_EQ(frame.rc, 0);
        EXPECT_EQ(out.text(), c.message);
        EXPECT_EQ(frame.origin, corner);
        EXPECT_EQ(frame.width, 5000);
        EXPECT_EQ(frame.height, 200);
    }
}

TEST_F(DrawTest, CutByLinesChoosesAStandardSheet) {
    p.ct.bCutByLines = 1;
    // 300 + 70 by 200 + 10 + 40 mm: an A3 (420 x 297).
    const Frame frame = DrawFrame(300, 200);
    EXPECT_EQ(frame.rc, 1);
    EXPECT_DOUBLE_EQ(frame.width, 420);
    EXPECT_DOUBLE_EQ(frame.height, 297);
}

TEST_F(DrawTest, TheSheetLayoutIsMadeOnlyForPlanAndProfileSheets) {
    CDmCtData* ctx = GetDmCtData();
    ctx->SetPubParam(p.pub);
    ctx->SetCtParam(p.ct);
    EXPECT_TRUE(CreateSheetLayout());
    EXPECT_EQ(ctx->GetPlanSheetMode(), 0);
    EXPECT_TRUE(acdbHostApplicationServices()->layoutManager()->findLayoutNamed(L"纵断裁图").isNull());

    stuDmPubParam pub = p.pub;
    pub.nSectionType = kDmPlanProfile;
    ctx->SetPubParam(pub);
    EXPECT_TRUE(CreateSheetLayout());
    EXPECT_EQ(ctx->GetPlanSheetMode(), 1);
    EXPECT_FALSE(ctx->GetSheetLayoutId().isNull());
    EXPECT_EQ(db->currentLayoutBlockId(), ctx->GetSheetLayoutId());
    EXPECT_EQ(db->cvport(), 1);  // paper space
    ctx->SetPlanSheetMode(0);
    ctx->SetSheetLayoutId(AcDbObjectId());
}

TEST_F(DrawTest, TheOutputNeedsTheSlopeDecimalsOfTheSettingsFile) {
    GetDmCtData()->SetPubParam(p.pub);
    GetDmCtData()->SetCtParam(p.ct);
    struct Case {
        const wchar_t* settings;
        bool prepared;
    };
    const Case kCases[] = {
        {L"[Other]\nPdDimXsw=3\n", true},
        {L"[Other]\nStartBmp=start.bmp\n", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.prepared);
        ScratchFiles install;
        install.write("Sys/VemkSet.ini", c.settings);
        cadhost::setInstallRoot(static_cast<LPCTSTR>(install.path("")));
        cadhost::CapturedOutput output;
        EXPECT_EQ(PrepareSheetOutput(), c.prepared);
        cadhost::setInstallRoot(L"");
        EXPECT_EQ(output.text(), c.prepared ? "" : "\n 设置文件VemkSet.ini中没有PdDimXsw项,不能绘制断面");
    }
}

TEST_F(DrawTest, APlanStripGetsALockedViewportShowingItsWindow) {
    stuDmPubParam pub = p.pub;
    pub.nSectionType = kDmPlanProfile;
    GetDmCtData()->SetPubParam(pub);
    ASSERT_TRUE(CreateSheetLayout());
    const AcDbObjectId sheetSpace = GetDmCtData()->GetSheetLayoutId();
    stuDmData strip;
    strip.ptViewMin = AcGePoint3d(100, 100, 0);
    strip.ptViewMax = AcGePoint3d(300, 150, 0);
    strip.dViewWidth = 0.5;  // under one unit: no viewport, no stop
    strip.dViewHeight = 50;
    TestSheet sheet(&strip, &p.pub, &p.ct, 1, 1, &corner);
    int stop = 0;
    cadhost::CapturedOutput out;
    EXPECT_EQ(sheet.CutPlanViewport(strip, AcGePoint3d(10, 20, 0), &stop), 0);
    EXPECT_EQ(stop, 0);
    EXPECT_TRUE(Entities<AcDbViewport>(sheetSpace).empty());

    strip.dViewWidth = 200;
    EXPECT_EQ(sheet.CutPlanViewport(strip, AcGePoint3d(10, 20, 0), &stop), 1);
    EXPECT_EQ(stop, 0);
    const std::vector<AcDbObjectId> viewports = Entities<AcDbViewport>(sheetSpace);
    ASSERT_EQ(viewports.size(), 1u);
    AcDbObjectPointer<AcDbViewport> viewport(viewports[0], AcDb::kForRead);
    EXPECT_TRUE(viewport->isOn());
    EXPECT_TRUE(viewport->isLocked());
    EXPECT_DOUBLE_EQ(viewport->centerPoint().x, 110);
    EXPECT_DOUBLE_EQ(viewport->centerPoint().y, 45);
    EXPECT_DOUBLE_EQ(viewport->viewCenter().x, 200);
    EXPECT_DOUBLE_EQ(viewport->viewCenter().y, 125);
    EXPECT_DOUBLE_EQ(viewport->viewHeight(), 50);
    EXPECT_EQ(db->cvport(), 1);

    // A strip turned by 30 degrees is shown level.
    strip.dViewAngle = std::numbers::pi / 6;
    EXPECT_EQ(sheet.CutPlanViewport(strip, AcGePoint3d(10, 100, 0), &stop), 1);
    const std::vector<AcDbObjectId> both = Entities<AcDbViewport>(sheetSpace);
    ASSERT_EQ(both.size(), 2u);
    AcDbObjectPointer<AcDbViewport> turned(both[1], AcDb::kForRead);
    EXPECT_NEAR(turned->twistAngle(), 2 * std::numbers::pi - std::numbers::pi / 6, 1e-9);
    EXPECT_TRUE(turned->isLocked());
    GetDmCtData()->SetPlanSheetMode(0);
    GetDmCtData()->SetSheetLayoutId(AcDbObjectId());
}

}  // namespace
