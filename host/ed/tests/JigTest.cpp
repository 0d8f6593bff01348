#include <sstream>

#include "AcDbLine.h"
#include "AcEdJig.h"
#include "AcEdPrompts.h"
#include "AcEdScreen.h"
#include "AcEdView.h"
#include "DrawingFixture.h"
#include "EditorWindows.h"
#include "PromptInput.h"
#include "RecordingWorldDraw.h"

namespace {

using cadhost::editorInput;

// A line from the origin whose end follows the cursor, as the package's jigs
// drag their markers: no change when the point is the one sampled last.
class LineJig : public AcEdJig {
public:
    LineJig() : mLine(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0))) {
        setDispPrompt(L"\nEnd point [Undo/Close]: ");
        setKeywordList(L"Undo Close");
    }
    ~LineJig() override {
        if (!mAppended) delete mLine;
    }

    DragStatus sampler() override {
        setUserInputControls(UserInputControls(kAccept3dCoordinates | kNoNegativeResponseAccepted |
                                               kNoZeroResponseAccepted | kNullResponseAccepted));
        AcGePoint3d p;
        DragStatus status = acquirePoint(p, AcGePoint3d::kOrigin);
        if (status != kNormal) return status;
        if (!mSamples.empty() && p == mSamples.back()) return kNoChange;
        mSamples.push_back(p);
        if (!sendOnFirstSample.empty()) editorInput().sendString(std::exchange(sendOnFirstSample, L""));
        return kNormal;
    }
    Adesk::Boolean update() override {
        ++updates;
        mLine->setEndPoint(mSamples.back());
        return Adesk::kTrue;
    }
    AcDbEntity* entity() const override { return mLine; }
    AcDbObjectId add() {
        AcDbObjectId id = append();
        mAppended = !id.isNull();
        return id;
    }

    std::vector<AcGePoint3d> mSamples;
    int updates = 0;
    std::wstring sendOnFirstSample;

private:
    AcDbLine* mLine;
    bool mAppended = false;
};

class Jigs : public cadhost::test::DrawingTest {};

TEST_F(Jigs, AnswersEndTheDragWithTheirStatus) {
    struct Case {
        std::vector<std::wstring> answers;
        AcEdJig::DragStatus status;
        std::size_t samples;   // besides the one under the mouse, when the drag starts
        const wchar_t* input;  // acedGetInput after a keyword
    } cases[] = {
        {{L">1,1", L">1,1", L">2,3", L"4,5"}, AcEdJig::kNormal, 3, nullptr},
        {{L">1,1", L"4,5", L">9,9"}, AcEdJig::kNormal, 2, nullptr},
        {{L">1,1", L"1,1"}, AcEdJig::kNormal, 1, nullptr},
        {{L">1,1", L"c"}, AcEdJig::kKW2, 1, L"Close"},
        {{L"UNDO"}, AcEdJig::kKW1, 0, L"Undo"},
        {{L">1,1", L""}, AcEdJig::kNull, 1, nullptr},
        {{L">1,1", L"^C"}, AcEdJig::kCancel, 1, nullptr},
        {{L">1,1"}, AcEdJig::kCancel, 1, nullptr},  // the script ends while dragging
    };
    for (const auto& c : cases) {
        editorInput().clear();
        answers(c.answers);
        LineJig jig;
        EXPECT_EQ(jig.drag(), c.status) << c.answers.size();
        EXPECT_EQ(jig.mSamples.size(), c.samples + 1) << c.answers.size();
        EXPECT_EQ(jig.updates, static_cast<int>(c.samples + 1));
        if (c.input) {
            ACHAR input[32];
            acedGetInput(input, 32);
            EXPECT_STREQ(input, c.input);
        }
    }
}

TEST_F(Jigs, MovesAreSampledAndThePreviewFollows) {
    answers({L">1,1", L">2,3", L"4,5", L"REDRAW"});
    LineJig jig;
    ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
    // Each line shows as the script gave it.
    EXPECT_EQ(out.text(), "\nEnd point [Undo/Close]: >1,1\n>2,3\n4,5\n");
    ASSERT_EQ(jig.mSamples.size(), 4u);
    EXPECT_EQ(jig.mSamples[2], AcGePoint3d(2, 3, 0));
    // The preview is the entity as last updated, never added to the drawing.
    const auto& drawn = cadhost::dragPreview().primitives();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().points.back(), AcGePoint3d(4, 5, 0));
    EXPECT_EQ(entityCount(), 0u);
    AcDbObjectId added = jig.add();
    EXPECT_FALSE(added.isNull());
    EXPECT_EQ(entityCount(), 1u);
    EXPECT_EQ(db->lastEntity(), added);
}

// A drag starts where the mouse stands, as on a screen: before any answer it
// samples the point of the view's pixel under the last point given on the
// drawing (the view's centre before any), and draws its preview there.
TEST_F(Jigs, ADragStartsWhereTheMouseStands) {
    cadhost::ViewState view;
    view.center = AcGePoint3d(10, 20, 0);
    view.height = 100;  // a pixel is 0.1
    cadhost::setCurrentView(view);
    auto firstSampleOfADragEndedByEsc = [&] {
        answers({L"^C"});
        LineJig jig;
        EXPECT_EQ(jig.drag(), AcEdJig::kCancel);
        EXPECT_EQ(jig.updates, 1);
        // The preview is drawn though nothing moved.
        const auto& drawn = cadhost::dragPreview().primitives();
        EXPECT_FALSE(drawn.empty());
        if (!drawn.empty()) {
            EXPECT_EQ(drawn.back().points.back(), jig.mSamples.front());
        }
        return jig.mSamples.empty() ? AcGePoint3d(-1, -1, -1) : jig.mSamples.front();
    };
    auto near = [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; };

    EXPECT_PRED2(near, firstSampleOfADragEndedByEsc(), AcGePoint3d(10, 20, 0));

    answers({L"30.04,40.04"});
    ads_point p;
    ASSERT_EQ(acedGetPoint(nullptr, L"\nPoint: ", p), RTNORM);
    EXPECT_PRED2(near, firstSampleOfADragEndedByEsc(), AcGePoint3d(30, 40, 0));

    answers({L">7.01,8.01", L""});
    LineJig moved;
    EXPECT_EQ(moved.drag(), AcEdJig::kNull);
    EXPECT_PRED2(near, firstSampleOfADragEndedByEsc(), AcGePoint3d(7, 8, 0));

    answers({L"-5.03,6.02"});
    ads_name ent;
    EXPECT_EQ(acedEntSel(L"\nPick: ", ent, p), RTERROR);  // nothing there, but the mouse went
    EXPECT_PRED2(near, firstSampleOfADragEndedByEsc(), AcGePoint3d(-5, 6, 0));
}

// A drag that starts with the mouse on its last sample sees no change: its
// entity is drawn as it stands, without an update.
TEST_F(Jigs, AMouseOnTheLastSampleChangesNothing) {
    answers({L"^C"});
    LineJig jig;
    jig.mSamples.push_back(cadhost::mousePoint());
    EXPECT_EQ(jig.drag(), AcEdJig::kCancel);
    EXPECT_EQ(jig.updates, 0);
    EXPECT_FALSE(cadhost::dragPreview().primitives().empty());
}

TEST_F(Jigs, PointsAreTypedInTheUcsAndComeBackInTheWcs) {
    cadhost::UcsState ucs;
    ucs.origin = AcGePoint3d(10, 0, 0);
    cadhost::setCurrentUcs(ucs);
    answers({L"1,2,3"});
    LineJig jig;
    ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
    EXPECT_EQ(jig.mSamples.back(), AcGePoint3d(11, 2, 3));
    cadhost::setCurrentUcs({});
}

TEST_F(Jigs, StringsSentDuringADragAreReadBeforeTheScript) {
    answers({L">1,1", L">2,2", L"3,3"});
    LineJig jig;
    jig.sendOnFirstSample = L"7,8,0 ";
    ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
    EXPECT_EQ(jig.mSamples.back(), AcGePoint3d(7, 8, 0));
    EXPECT_TRUE(editorInput().hasPending());
}

TEST_F(Jigs, RefusedAnswerStopsAScriptButATypedOneIsAskedAgain) {
    answers({L">1,1", L"nonsense", L"2,2"});
    LineJig scripted;
    EXPECT_EQ(scripted.drag(), AcEdJig::kCancel);
    EXPECT_TRUE(editorInput().failed());
    EXPECT_EQ(editorInput().failedLine(), 2);
    EXPECT_EQ(out.text(), "\nEnd point [Undo/Close]: >1,1\nnonsense\nInvalid point.");

    // So is a point whose numbers are too large to mean anything.
    editorInput().clear();
    answers({L">1,1", L">1e308,1e308"});
    LineJig huge;
    EXPECT_EQ(huge.drag(), AcEdJig::kCancel);
    EXPECT_EQ(editorInput().failedLine(), 2);
    EXPECT_EQ(editorInput().failedReason(), L"Invalid point.");
    EXPECT_EQ(huge.mSamples.size(), 2u);  // the mouse's as the drag starts, and the move

    editorInput().clear();
    std::istringstream typed("nonsense\n2,2\n");
    editorInput().setKeyboard(&typed);
    LineJig keyboard;
    EXPECT_EQ(keyboard.drag(), AcEdJig::kNormal);
    EXPECT_EQ(keyboard.mSamples.back(), AcGePoint3d(2, 2, 0));
}

// A distance from a base point, typed or pointed at.
class DistanceJig : public AcEdJig {
public:
    DragStatus sampler() override {
        setUserInputControls(UserInputControls(kNoZeroResponseAccepted | kNoNegativeResponseAccepted));
        return acquireDist(distance, AcGePoint3d(1, 1, 0));
    }
    double distance = -1.0;
};

TEST_F(Jigs, DistancesAreNumbersOrPointsFromTheBase) {
    struct Case {
        const wchar_t* answer;
        AcEdJig::DragStatus status;
        double distance;
    } cases[] = {
        {L"2.5", AcEdJig::kNormal, 2.5},
        {L"4,5", AcEdJig::kNormal, 5.0},
        // Refused: the distance stays the one the mouse gave as the drag started.
        {L"0", AcEdJig::kCancel, -1.0},
        {L"-3", AcEdJig::kCancel, -1.0},
    };
    for (const auto& c : cases) {
        editorInput().clear();
        answers({c.answer});
        DistanceJig jig;
        EXPECT_EQ(jig.drag(), c.status) << c.answer;
        const double mouse = cadhost::mousePoint().distanceTo(AcGePoint3d(1, 1, 0));
        EXPECT_DOUBLE_EQ(jig.distance, c.distance < 0 ? mouse : c.distance) << c.answer;
    }
}

// The window toolkit as the editor sees it: it records what reaches it.
struct RecordingWindows : cadhost::EditorWindows {
    std::vector<std::wstring> lines;
    std::vector<CPoint> cursor;
    bool takes = true;
    std::wstring sentOnEnter;  // the window's Enter sends this to the document
    bool applyFloatingWindowLine(std::wstring_view line, std::wstring& problem) override {
        lines.emplace_back(line);
        if (!takes) problem = L"No window here.";
        if (takes && line == L"ENTER" && !sentOnEnter.empty()) editorInput().sendString(sentOnEnter);
        return takes;
    }
    CPoint viewScreenOrigin() override { return CPoint(3, 26); }
    void moveCursor(const CPoint& screen) override { cursor.push_back(screen); }
};

class FloatingWindowLines : public Jigs {
protected:
    FloatingWindowLines() { cadhost::setEditorWindows(&windows); }
    ~FloatingWindowLines() override { cadhost::setEditorWindows(nullptr); }
    RecordingWindows windows;
};

TEST_F(FloatingWindowLines, GoToTheWindowWhileTheDragReadsOn) {
    answers({L">1,1", L"@206=1234.5", L" @Enter", L"@esc", L"@2,3", L"REDRAW"});
    LineJig jig;
    ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
    EXPECT_EQ(windows.lines, (std::vector<std::wstring>{L"206=1234.5", L"Enter", L"esc"}));
    // The relative point is the drag's answer.
    ASSERT_EQ(jig.mSamples.size(), 3u);
    EXPECT_EQ(jig.mSamples.back(), AcGePoint3d(2, 3, 0));
    EXPECT_EQ(out.text(), "\nEnd point [Undo/Close]: >1,1\n@206=1234.5\n @Enter\n@esc\n@2,3\n");
}

// The transcript shows what answered as the script gave it: the window's
// line, not the point the window sent to the drag for it.
TEST_F(FloatingWindowLines, ThePointAWindowSendsShowsAsTheLineThatSentIt) {
    windows.sentOnEnter = L"107.500000,-179.900000,0.000000";
    answers({L"@206=107.5", L"@ENTER", L"REDRAW"});
    LineJig jig;
    ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
    EXPECT_EQ(jig.mSamples.back(), AcGePoint3d(107.5, -179.9, 0));
    EXPECT_EQ(out.text(), "\nEnd point [Undo/Close]: @206=107.5\n@ENTER\n");
}

TEST_F(FloatingWindowLines, ALineNoWindowTakesStopsTheScript) {
    windows.takes = false;
    answers({L">1,1", L"@Zh=5", L"2,2"});
    LineJig jig;
    EXPECT_EQ(jig.drag(), AcEdJig::kCancel);
    EXPECT_TRUE(editorInput().failed());
    EXPECT_EQ(editorInput().failedLine(), 2);
    EXPECT_EQ(out.text(), "\nEnd point [Undo/Close]: >1,1\n@Zh=5\nNo window here.");

    cadhost::setEditorWindows(nullptr);
    editorInput().clear();
    answers({L"@ENTER"});
    LineJig unlinked;
    EXPECT_EQ(unlinked.drag(), AcEdJig::kCancel);
    EXPECT_EQ(editorInput().failedReason(), L"No floating window is open.");
}

// The mouse stands over the drawing view from the start of a drag (a window
// that answers the drag by clicking the view finds it there) and follows the
// cursor moves; the point that ends the drag does not move it.
TEST_F(FloatingWindowLines, TheMouseStandsOverTheViewAndFollowsCursorMoves) {
    cadhost::ViewState view;
    view.center = AcGePoint3d(100, 50, 0);
    view.height = 100;
    cadhost::setCurrentView(view);
    answers({L">110,40", L"50,20"});
    LineJig jig;
    ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
    // 10 pixels a unit, the view's centre in the middle of its screen, which starts at (3, 26).
    ASSERT_EQ(windows.cursor.size(), 2u);
    EXPECT_EQ(windows.cursor[0], CPoint(3 + 800, 26 + 500));
    EXPECT_EQ(windows.cursor[1], CPoint(3 + 900, 26 + 600));
    for (const CPoint& at : windows.cursor) EXPECT_EQ(acedGetWinNum(at.x, at.y), 2);

    // The next drag starts where the last point given left the mouse.
    answers({L"^C"});
    LineJig next;
    EXPECT_EQ(next.drag(), AcEdJig::kCancel);
    ASSERT_EQ(windows.cursor.size(), 3u);
    EXPECT_EQ(windows.cursor[2], CPoint(3 + 300, 26 + 800));
}

}  // namespace
