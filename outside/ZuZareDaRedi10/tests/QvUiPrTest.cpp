/*
 * Runs the CQvUiPr prompts against scripted editor input and checks the returned status, value,
 * picked keyword and printed prompt text. The cases cover point, keyword, number, angle and corner
 * prompts. The entity tests add lines and a circle, one line on its own layer. They then check
 * class and filter admission, asking again after a miss or refusal, and the statuses of the
 * selectEntity helper.
 */
#include "CurrentDrawingTest.h"
#include "QvUiPr.h"

#include "AcDbCircle.h"
#include "QvAcadUiBase.h"
#include "AcDbLine.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "GeMath.h"
#include "TextEncoding.h"

#include <functional>

namespace {

class QvUiPrTest : public CurrentDrawingTest {
protected:
    // Each string is one line the user types; an empty string is Enter and ^C is Esc.
    void answer(std::vector<std::wstring> lines) { cadhost::editorInput().setScript(std::move(lines)); }
    // Output is captured as UTF-8, so wide text is converted before searching.
    bool printed(const wchar_t* text) { return out.text().find(cadhost::wideToUtf8(text)) != std::string::npos; }

    cadhost::CapturedOutput out;
};

// What one prompt answered.
struct Answered {
    QvUiPrStatus status = kQvUiPrCancel;
    double value = 0.0;
    CString keyword;
};

// Reads value().x for prompts returning a point and value() for number prompts. Prompts with
// neither leave value at 0.
template <class Prompt>
Answered ask(Prompt& prompt) {
    Answered a;
    a.status = prompt.go();
    if constexpr (requires { prompt.value().x; }) a.value = prompt.value().x;
    else if constexpr (requires { prompt.value(); }) a.value = prompt.value();
    a.keyword = prompt.keyWordPicked();
    return a;
}

TEST_F(QvUiPrTest, StatusesAndValuesAsATable) {
    struct Case {
        const char* what;
        std::vector<std::wstring> answers;
        std::function<Answered()> go;
        QvUiPrStatus status;
        double value;
        const wchar_t* keyword;
        const wchar_t* printed;
    };
    // For the numbers, kind 1 is kQvNoZero, kind 4 is kQvInRange and kind 3 refuses both zero and
    // negatives. In the -90 angle case the host returns 1.5 pi, which is 270 degrees and inside
    // the range, so nothing is refused.
    const Case cases[] = {
        {"a point", {L"3,4"}, [] { CQvUiPrPoint p(L"指定点", L""); return ask(p); }, kQvUiPrOk, 3, L"", L"指定点: 3,4\n"},
        {"a keyword on a point prompt", {L"u"},
         [] { CQvUiPrPoint p(L"到点或 [回退(U)]", L"U", AcGePoint3d(1, 1, 0)); return ask(p); }, kQvUiPrKeyWord, 0, L"U",
         L"到点或 [回退(U)]: u"},
        {"Enter where allowed", {L""},
         [] { CQvUiPrPoint p(L"指定点", L""); p.setAllowNone(true); return ask(p); }, kQvUiPrNone, 0, L"", nullptr},
        {"Enter asks again where not allowed", {L"", L"7,1"},
         [] { CQvUiPrPoint p(L"指定点", L""); return ask(p); }, kQvUiPrOk, 7, L"", nullptr},
        {"Esc", {L"^C"}, [] { CQvUiPrPoint p(L"指定点", L""); p.setAllowNone(true); return ask(p); }, kQvUiPrCancel, 0,
         L"", nullptr},
        {"a keyword on a keyword prompt is a value", {L"s"},
         [] { CQvUiPrKeyWord p(L"[定街口的排管(S)]<回车自由选择>", L"S"); return ask(p); }, kQvUiPrOk, 0, L"S",
         L"[定街口的排管(S)]<回车自由选择>: s\n"},
        {"Enter on a keyword prompt", {L""},
         [] { CQvUiPrKeyWord p(L"[定街口的排管(S)]", L"S"); p.setAllowNone(true); return ask(p); }, kQvUiPrNone, 0, L"",
         nullptr},
        {"kind 3 refuses zero and negative", {L"0", L"-3", L"2"},
         [] { CQvUiPrDist p(L"\n输入距离(m)", L"", 3); return ask(p); }, kQvUiPrOk, 2, L"", L"数值不能为负"},
        {"kind 1 refuses zero only", {L"0", L"-2"},
         [] { CQvUiPrDist p(L"输入距离", L"", kQvNoZero); return ask(p); }, kQvUiPrOk, -2, L"", L"数值不能为零"},
        {"kind 4 keeps to the range", {L"5", L"25", L"20"},
         [] { CQvUiPrDouble p(L"输入桩号", L"", kQvInRange); p.setRange(10, 20); return ask(p); }, kQvUiPrOk, 20, L"",
         L"数值应在 10 到 20 之间"},
        {"kind 4 without a range", {L"-5"}, [] { CQvUiPrDouble p(L"输入", L"", 4); return ask(p); }, kQvUiPrOk, -5, L"",
         nullptr},
        {"kind 0 takes anything", {L"0"}, [] { CQvUiPrDouble p(L"输入", L"", 0); return ask(p); }, kQvUiPrOk, 0, L"",
         nullptr},
        {"angle kind 2 keeps to 0-360: nothing typed is refused", {L"-90"},
         [] { CQvUiPrAngle p(L"输入坐标系角度", L"X", 2); p.setRange(0, 360); return ask(p); }, kQvUiPrOk,
         1.5 * cadhost::kPi, L"", nullptr},
        {"angle kind 1 refuses zero", {L"360", L"45"}, [] { CQvUiPrAngle p(L"输入转弯角", L"", 1); return ask(p); },
         kQvUiPrOk, cadhost::kPi / 4, L"", L"数值不能为零"},
        {"a default on Enter", {L""},
         [] { CQvUiPrDistDef p(L"输入起点井与桩号线距离", L"", 0, 5); return ask(p); }, kQvUiPrOk, 5, L"",
         L"输入起点井与桩号线距离 <5>: \n"},
        {"a typed value over the default", {L"2.5"},
         [] { CQvUiPrDoubleDef p(L"直接输入高差", L"H", 0, 0.7); return ask(p); }, kQvUiPrOk, 2.5, L"",
         L"直接输入高差 <0.7>: 2.5"},
        {"a keyword on a prompt with a default", {L"h"},
         [] { CQvUiPrDoubleDef p(L"直接输入高差 或[道路横坡(H)]", L"H", 0, 0); return ask(p); }, kQvUiPrKeyWord, 0, L"H",
         L"直接输入高差 或[道路横坡(H)] <0>: h"},
        {"a distance to a point from the base point", {L"3,4"},
         [] { CQvUiPrDist p(L"输入距离", L"", 0); p.setBasePt(AcGePoint3d::kOrigin); return ask(p); }, kQvUiPrOk, 5,
         L"", nullptr},
        {"Esc on a number", {L"^C"}, [] { CQvUiPrDouble p(L"输入", L"", 0); return ask(p); }, kQvUiPrCancel, 0, L"",
         nullptr},
        {"an integer of kind 3 refuses zero and negative", {L"0", L"-3", L"4"},
         [] { CQvUiPrInt p(L"输入井的编号", L"", 3); return ask(p); }, kQvUiPrOk, 4, L"", L"数值不能为零"},
        {"an integer's default on Enter", {L""},
         [] { CQvUiPrInt p(L"输入井的编号", L"", 3); p.setDefault(7); return ask(p); }, kQvUiPrOk, 7, L"",
         L"输入井的编号 <7>: \n"},
        {"an angle's default on Enter, shown in degrees", {L""},
         [] { CQvUiPrAngleDef p(L"输入旋转角度", L"", 0, cadhost::kHalfPi); return ask(p); }, kQvUiPrOk,
         cadhost::kHalfPi, L"", L"输入旋转角度 <90>: \n"},
        {"an angle typed over the default", {L"30"},
         [] { CQvUiPrAngleDef p(L"输入旋转角度", L"", 0, cadhost::kHalfPi); return ask(p); }, kQvUiPrOk,
         cadhost::kPi / 6, L"", nullptr},
        {"a keyword prompt's default on Enter is a value", {L""},
         [] { CQvUiPrKeyWordDef p(L"请选择标注方式[成组标注(Z)/引出标注(Y)]<成组标注>", L"Z Y", L"Z"); return ask(p); },
         kQvUiPrOk, 0, L"Z", L"请选择标注方式[成组标注(Z)/引出标注(Y)]<成组标注>: \n"},
        {"a keyword typed over the default keyword", {L"y"},
         [] { CQvUiPrKeyWordDef p(L"请选择标注方式", L"Z Y", L"Z"); return ask(p); }, kQvUiPrOk, 0, L"Y", nullptr},
        {"Esc on a keyword prompt with a default", {L"^C"},
         [] { CQvUiPrKeyWordDef p(L"请选择标注方式", L"Z Y", L"Z"); return ask(p); }, kQvUiPrCancel, 0, L"", nullptr},
        {"a corner", {L"", L"5,6"},
         [] { CQvUiPrCorner p(L"指定矩形区域对角点", L"", AcGePoint3d(1, 1, 0)); return ask(p); }, kQvUiPrOk, 5, L"",
         L"指定矩形区域对角点: 5,6"},
        {"Esc on a corner", {L"^C"},
         [] { CQvUiPrCorner p(L"指定矩形区域对角点", L"", AcGePoint3d(1, 1, 0)); return ask(p); }, kQvUiPrCancel, 0,
         L"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Output is cleared per case, so printed only sees this case's text.
        out.clear();
        answer(c.answers);
        const Answered a = c.go();
        EXPECT_EQ(a.status, c.status);
        EXPECT_NEAR(a.value, c.value, 1e-12);
        EXPECT_EQ(a.keyword, CString(c.keyword));
        if (c.printed) {
            EXPECT_TRUE(printed(c.printed)) << out.text();
        }
        EXPECT_FALSE(cadhost::editorInput().failed());
    }
}

// A point comes back in UCS coordinates. 1,0 in a UCS at 10,0 turned a quarter turn maps to WCS
// 10,1.
TEST_F(QvUiPrTest, PointsComeInTheCurrentUcs) {
    cadhost::UcsState ucs;
    ucs.origin = AcGePoint3d(10, 0, 0);
    ucs.rotation = cadhost::kHalfPi;
    cadhost::setCurrentUcs(ucs);
    answer({L"1,0"});
    CQvUiPrPoint prompt(L"指定参考点", L"");
    ASSERT_EQ(prompt.go(), kQvUiPrOk);
    EXPECT_EQ(prompt.value(), AcGePoint3d(1, 0, 0));
    const AcGePoint3d world = cadhost::ucsToWcs(prompt.value());
    EXPECT_NEAR(world.x, 10, 1e-12);
    EXPECT_NEAR(world.y, 1, 1e-12);
    cadhost::setCurrentUcs(cadhost::UcsState());
}

// After a keyword status, the same prompt can be given new text and keywords. The next Ok result
// clears the picked keyword.
TEST_F(QvUiPrTest, PromptCanBeAskedAgainWithANewText) {
    answer({L"z", L"3"});
    CQvUiPrDist prompt(L"输入目标点与参考点 X 向距离或 [重新定义坐标系角度(Z)]", L"Z", 0);
    ASSERT_EQ(prompt.go(), kQvUiPrKeyWord);
    prompt.setPrompt(L"输入目标点与参考点 X 向距离");
    prompt.setKeyWords(L"");
    ASSERT_EQ(prompt.go(), kQvUiPrOk);
    EXPECT_EQ(prompt.keyWordPicked(), CString());
    EXPECT_EQ(prompt.value(), 3);
    EXPECT_TRUE(printed(L"输入目标点与参考点 X 向距离: 3"));
}

// A line and a circle on layer 0, and a line on layer "Walls".
class QvUiPrEntTest : public QvUiPrTest {
protected:
    QvUiPrEntTest() {
        line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        circle = append(new AcDbCircle(AcGePoint3d(20, 0, 0), AcGeVector3d::kZAxis, 5));
        auto* wall = new AcDbLine(AcGePoint3d(0, 10, 0), AcGePoint3d(10, 10, 0));
        // The Walls layer must exist before the line is put on it.
        addLayer(L"Walls");
        wall->setLayer(L"Walls");
        walls = append(wall);
    }
    // Adds a layer record, then closes both the record and the table.
    void addLayer(const ACHAR* name) {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord;
        record->setName(name);
        layers->add(record);
        record->close();
        layers->close();
    }

    AcDbObjectId line, circle, walls;
};

// A pick where a circle lies under a line drawn later takes the circle when
// the prompt asks for circles, and the line otherwise.
TEST_F(QvUiPrEntTest, APickOfAKindTakesItUnderAnotherKindOnTop) {
    // A vertical line at x=25 passes through the circle's rightmost point, 25,0. Because it is
    // drawn after the circle, it is on top at that pick.
    const AcDbObjectId over = append(new AcDbLine(AcGePoint3d(25, -5, 0), AcGePoint3d(25, 5, 0)));
    answer({L"25,0", L"25,0", L"25,0"});
    CQvUiPrEnt circles(L"选择圆", L"");
    circles.addAllowedClass(AcDbCircle::desc(), true);
    ASSERT_EQ(circles.go(), kQvUiPrOk);
    EXPECT_EQ(circles.objectId(), circle);
    // A DXF type filter alone gives the same result. The prompt copies the chain, so it is
    // released before go.
    resbuf* onlyCircles = acutBuildList(RTDXF0, L"CIRCLE", 0);
    CQvUiPrEnt filtered(L"选择圆", L"", onlyCircles);
    acutRelRb(onlyCircles);
    ASSERT_EQ(filtered.go(), kQvUiPrOk);
    EXPECT_EQ(filtered.objectId(), circle);
    // With no class and no filter, the line on top wins.
    CQvUiPrEnt any(L"选择实体", L"");
    ASSERT_EQ(any.go(), kQvUiPrOk);
    EXPECT_EQ(any.objectId(), over);
}

TEST_F(QvUiPrEntTest, OnlyAdmittedClassesPassingTheFilter) {
    wchar_t byHandle[32];
    // The Walls line's handle is written as # followed by hexadecimal digits and given as an
    // answer, which the second filtered go accepts.
    std::swprintf(byHandle, 32, L"#%llX", static_cast<unsigned long long>(walls.handle().value()));
    // The lines prompt first gets a miss, then the circle, then the line at 5,0.1, then Enter and
    // ^C. The filtered prompt gets 5,10, then 5,0 and the handle. The curves prompt gets 25,0, x
    // and Enter.
    answer({L"100,100", L"25,0", L"5,0.1", L"", L"^C", L"5,10", L"5,0", byHandle, L"25,0", L"x", L""});

    CQvUiPrEnt lines(L"选择参考线", L"");
    lines.addAllowedClass(AcDbLine::desc(), true);
    ASSERT_EQ(lines.go(), kQvUiPrOk);  // a miss and a circle are refused first
    EXPECT_EQ(lines.objectId(), line);
    // The stored pick point is the typed point, not a point on the line.
    EXPECT_EQ(lines.pickPoint(), AcGePoint3d(5, 0.1, 0));
    EXPECT_TRUE(printed(L"没有选中实体, 请重新选择。"));
    EXPECT_TRUE(printed(L"选择的实体不符合要求, 请重新选择。"));
    EXPECT_EQ(lines.go(), kQvUiPrCancel);  // Enter is not allowed: asked again, then Esc

    resbuf* onWalls = acutBuildList(8, L"Walls", 0);
    CQvUiPrEnt filtered(L"选择墙线", L"", onWalls);
    acutRelRb(onWalls);  // the prompt keeps its own copy
    ASSERT_EQ(filtered.go(), kQvUiPrOk);
    EXPECT_EQ(filtered.objectId(), walls);
    ASSERT_EQ(filtered.go(), kQvUiPrOk);  // "5,0" fails the filter, the handle passes
    EXPECT_EQ(filtered.objectId(), walls);

    CQvUiPrEnt curves(L"选择曲线或 [退出(X)]", L"X");
    curves.addAllowedClass(AcDbCurve::desc(), false);  // derived classes admitted
    curves.setAllowNone(true);
    ASSERT_EQ(curves.go(), kQvUiPrOk);
    EXPECT_EQ(curves.objectId(), circle);
    EXPECT_EQ(curves.go(), kQvUiPrKeyWord);
    EXPECT_EQ(curves.keyWordPicked(), CString(L"X"));
    EXPECT_EQ(curves.go(), kQvUiPrNone);
    EXPECT_FALSE(cadhost::editorInput().failed());
}

TEST_F(QvUiPrEntTest, SelectEntityAnswersOnceWithTheFourStatuses) {
    resbuf* lines = acutBuildList(RTDXF0, L"LINE", 0);
    // selectEntity returns 3 for an accepted pick and -1 both for the circle the filter refuses
    // and for the miss. It returns 1 for Enter and 0 for Esc.
    answer({L"5,10", L"25,0", L"100,100", L"", L"^C"});
    AcDbObjectId id;
    AcGePoint3d pick;
    struct Case { int status; AcDbObjectId id; };
    const Case cases[] = {{3, walls}, {-1, walls}, {-1, walls}, {1, walls}, {0, walls}};  // a miss or a refusal leaves them
    for (const Case& c : cases) {
        EXPECT_EQ(QvAcadUiBase::selectEntity(L"\n选择结束井", lines, id, pick), c.status);
        EXPECT_EQ(id, c.id);
    }
    // Only the first, accepted pick wrote the point.
    EXPECT_EQ(pick, AcGePoint3d(5, 10, 0));
    EXPECT_TRUE(printed(L"选择结束井: 5,10\n"));
    EXPECT_FALSE(cadhost::editorInput().failed());
    acutRelRb(lines);
}

}  // namespace
