/*
 * Tests CQvHztk::DrawTukuangEx, which draws a frame into the test drawing's model space and
 * returns a resbuf list of numbers. modelSpace turns every model-space entity into one line of
 * text. answerOf flattens the returned list into doubles and releases it, so each answer goes
 * through answerOf exactly once. Entities pile up across the calls in one test, so later counts
 * include the earlier drawings.
 */
#include "CurrentDrawingTest.h"
#include "QvHztk.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbPolyline.h"
#include "AcDbText.h"
#include "AdsResBuf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QvHztk = CurrentDrawingTest;

// The model space's entities: closed outlines as "rect x0 y0 x1 y1 width",
// texts as "text x y string".
std::vector<std::string> modelSpace(AcDbDatabase* db) {
    std::vector<std::string> out;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        char line[160];
        if (auto* polyline = AcDbPolyline::cast(entity)) {
            AcGePoint2d a, c;
            // Vertices 0 and 2 of a four-cornered outline are opposite corners, and these are the
            // two corners printed.
            polyline->getPointAt(0, a);
            polyline->getPointAt(2, c);
            double width = 0;
            polyline->getConstantWidth(width);
            std::snprintf(line, sizeof line, "rect %g %g %g %g %g", a.x, a.y, c.x, c.y, width);
        } else if (auto* text = AcDbText::cast(entity)) {
            const AcGePoint3d p = text->alignmentPoint();
            // Texts are identified by their alignment point and height. A line longer than the
            // 160-character buffer is cut short by snprintf.
            std::snprintf(line, sizeof line, "text %g %g %g %ls", p.x, p.y, text->height(), text->textString());
        } else {
            std::snprintf(line, sizeof line, "other");
        }
        out.push_back(line);
        entity->close();
    }
    delete it;
    space->close();
    return out;
}

// A 3D point adds its x and y, a real adds its value, and any other type adds -1 so that a wrong
// type shows up in the comparison. The list is freed before returning, so the caller must not
// touch it afterwards.
std::vector<double> answerOf(resbuf* answer) {
    std::vector<double> values;
    for (const resbuf* rb = answer; rb; rb = rb->rbnext) {
        if (rb->restype == RT3DPOINT) {
            values.push_back(rb->resval.rpoint[0]);
            values.push_back(rb->resval.rpoint[1]);
        } else {
            values.push_back(rb->restype == RTREAL ? rb->resval.rreal : -1);
        }
    }
    acutRelRb(answer);
    return values;
}

TEST_F(QvHztk, FrameTitleBlockAndAnswer) {
    stuQvHztkParam param;
    param.dScale = 0.5;
    const CQvHztk frame(param);
    // At scale 0.5 the 420 by 297 sheet becomes 210 by 148.5, so the outer border runs from (10,
    // 20) to (220, 168.5). The 50 by 20 title block becomes 25 by 10, the 0.5 width becomes 0.25,
    // and the 3.0 text height becomes 1.5.
    resbuf* answer = frame.DrawTukuangEx(AcGePoint2d(10, 20), 420, 297, false, 0, false, true, L"Profile", L"Sheet 1",
                                         50.0, 20.0, 0.5, 3.0);
    ASSERT_NE(answer, nullptr);
    // The answer is read as: the origin, the inner border's lower-left corner, the inner width and
    // height (215 - 22.5 = 192.5, 163.5 - 25 = 138.5), then the title block's 25 by 10.
    EXPECT_EQ(answerOf(answer), (std::vector<double>{10, 20, 22.5, 25, 192.5, 138.5, 25, 10}));
    EXPECT_EQ(modelSpace(db.get()), (std::vector<std::string>{
                                        "rect 10 20 220 168.5 0",
                                        "rect 22.5 25 215 163.5 0.25",
                                        "rect 190 25 215 35 0",
                                        "text 202.5 32.5 1.5 Profile",
                                        "text 202.5 27.5 1.5 Sheet 1",
                                    }));
}

TEST_F(QvHztk, PortraitStripsAndNoTitle) {
    const CQvHztk frame(stuQvHztkParam{});
    // Upright A4 with both strips.
    resbuf* answer = frame.DrawTukuangEx(AcGePoint2d(0, 0), 297, 210, true, 3, false, true, L"上", L"下", 50.0,
                                         20.0, 0.5, 3.0);
    EXPECT_EQ(answerOf(answer), (std::vector<double>{0, 0, 25, 10, 175, 277, 175, 20}));
    EXPECT_EQ(modelSpace(db.get()).size(), 6u);  // two borders, two strips, one title each

    answer = frame.DrawTukuangEx(AcGePoint2d(0, 0), 297, 210, false, 9, false, false, L"x", L"y", 50.0, 20.0, 0.5,
                                 3.0);
    // At full size the inner border is 297 - 25 - 10 = 262 wide and 210 - 10 - 10 = 190 high.
    // Without a title, the last two numbers are 0.
    EXPECT_EQ(answerOf(answer), (std::vector<double>{0, 0, 25, 10, 262, 190, 0, 0}));
    EXPECT_EQ(modelSpace(db.get()).size(), 8u);  // just the two borders more
    EXPECT_EQ(frame.DrawTukuangEx(AcGePoint2d(0, 0), 0, 210, false, 0, false, true, L"", L"", 50, 20, 0.5, 3),
              nullptr);
}

}  // namespace
