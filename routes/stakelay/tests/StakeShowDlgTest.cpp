// The chainage window beside the drag and the preview that moves it: what it
// shows, what typing in it does, and what Enter and Esc hand to the drag.

#include "StakeShowDlg.h"
#include "CommandLineOutput.h"

#include "AcEdScreen.h"
#include "EditorWindows.h"
#include "HostDocuments.h"
#include "HostServices.h"
#include "RecordingWorldDraw.h"
#include "ResourceScope.h"
#include "StakeCreLineEnt.h"
#include "StakeCreLineJig.h"
#include "StakeLayFixture.h"
#include "StakeLayResources.h"
#include "UiHost.h"
#include "UiIo.h"

namespace {

class StakeShowDlgTest : public StakeLayTest {
protected:
    void SetUp() override {
        StakeLayTest::SetUp();
        // Road R2 from chainage 1000: 500 east from the origin; the guide 7 north of it.
        addPiece(new AcDbLine(at(0, 0), at(500, 0)), L"R2", 1000, true);
        stake.initStake(CString(L"R2"));
        ASSERT_TRUE(stake.IsOk(false));
        guide = append(new AcDbLine(at(0, 7), at(500, 7)));
        cadhost::ViewState view;
        view.center = AcGePoint3d(250, 0, 0);
        view.height = 1000;
        cadhost::setCurrentView(view);
        cadhost::answerDialogsFromEditor();
        // The mouse over the drawing, as during any drag.
        POINT origin{0, 0};
        acedGetAcadDwgView()->ClientToScreen(&origin);
        SetCursorPos(origin.x + 10, origin.y + 10);
        preview = std::make_unique<CStakeCreLineEnt>(guide, CStakeCreLinePub::kTrench);
        jig = std::make_unique<CStakeCreLineJig>(preview.get());
        window = new CStakeShowDlg(&stake, jig.get(), acedGetAcadFrame());
        ASSERT_TRUE(window->Create());
        window->ShowWindow(SW_SHOWNA);  // as the first redraw of a drag shows it
    }
    void TearDown() override {
        if (window) window->DestroyWindow();
        cadhost::setEditorWindows(nullptr);
        cadhost::setUiIo(nullptr);
        StakeLayTest::TearDown();
    }
    HWND handle() const { return window->GetSafeHwnd(); }
    std::wstring text(int id) const {
        CString t;
        window->GetDlgItemText(id, t);
        return t.GetString();
    }
    // A floating-window line, as a script gives it during a drag.
    static void type(const wchar_t* line) {
        std::wstring problem;
        EXPECT_TRUE(cadhost::applyFloatingWindowLine(line, problem)) << std::string(problem.begin(), problem.end());
    }
    // The screen point of a drawing point.
    static CPoint screenOf(const AcGePoint3d& p) {
        CPoint pixel = cadhost::worldToViewPixel(p);
        acedGetAcadDwgView()->ClientToScreen(&pixel);
        return pixel;
    }

    CVemkStake stake;
    AcDbObjectId guide;
    std::unique_ptr<CStakeCreLineEnt> preview;
    std::unique_ptr<CStakeCreLineJig> jig;
    CStakeShowDlg* window = nullptr;
    CResourceScope resources{stakelay::stakeLayResources()};
};

TEST_F(StakeShowDlgTest, LivesInTheMainWindowWhichKeepsTheFocus) {
    EXPECT_EQ(::GetParent(handle()), adsw_acadMainWnd());
    EXPECT_EQ(::GetFocus(), adsw_acadMainWnd());
}

TEST_F(StakeShowDlgTest, ThePreviewMovesItToTheCursorAndShowsTheChainages) {
    CStakeCreLineEnt moved(guide, CStakeCreLinePub::kTrench);
    moved.SetStake(&stake);
    moved.SetShowDlg(window);
    moved.SetStartPoint(at(100, 7));
    moved.SetCursorPoint(at(160, 20));
    cadhost::RecordingWorldDraw draw;
    moved.worldDraw(&draw);
    EXPECT_TRUE(window->IsWindowVisible());
    CRect area;
    window->GetWindowRect(&area);
    EXPECT_EQ(area.TopLeft(), screenOf(at(160, 20)));
    EXPECT_EQ(text(CStakeShowDlg::IDC_ZH), L"1160.000");
    EXPECT_EQ(text(CStakeShowDlg::IDC_ZH_DIFF), L"60.000");
    // The segment to the cursor's projection, and the line from the cursor to it.
    EXPECT_EQ(moved.GetProjectedPoint(), at(160, 7));
    ASSERT_EQ(draw.primitives().size(), 2u);
    EXPECT_EQ(draw.primitives()[0].points.front(), at(100, 7));
    EXPECT_EQ(draw.primitives()[1].points.front(), at(160, 20));
}

TEST_F(StakeShowDlgTest, EitherFieldMovesTheOtherAboutTheSegmentStart) {
    window->UpdateZh(1160, 60);  // the segment starts at 1100
    type(L"207=0");
    EXPECT_EQ(text(CStakeShowDlg::IDC_ZH), L"1100.000");
    type(L"Zh=1234.5");
    EXPECT_EQ(text(CStakeShowDlg::IDC_ZH_DIFF), L"134.500");
}

TEST_F(StakeShowDlgTest, EnterHandsThePointAtTheChainageToTheDrag) {
    window->UpdateZh(1160, 60);
    cadhost::editorInput().clear();
    type(L"206=1234.5");
    // Strings go to a document: one stands by, the road's drawing staying current.
    AcApDocument* document = cadhost::newDocument();
    cadhost::setCurrentDocument(db.get());
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    type(L"ENTER");
    cadhost::closeDocument(document);
    cadhost::setCurrentDocument(db.get());
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    auto sent = cadhost::editorInput().next();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->text, L"234.500000,0.000000,0.000000 ");
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(CPoint(cursor), screenOf(at(234.5, 0)));
    EXPECT_EQ(::GetFocus(), adsw_acadMainWnd());
    EXPECT_TRUE(preview->IsTyped());
    AcGePoint3d lowerLeft, upperRight, point;
    ASSERT_TRUE(window->TakeEnteredZh(lowerLeft, upperRight, point));
    EXPECT_EQ(point, at(234.5, 0));
    EXPECT_NEAR(lowerLeft.distanceTo(at(-550, -500)), 0.0, 1e-9);  // the view 1600 : 1000 about (250, 0)
    EXPECT_NEAR(upperRight.distanceTo(at(1050, 500)), 0.0, 1e-9);
    EXPECT_FALSE(window->TakeEnteredZh(lowerLeft, upperRight, point));  // read once
}

TEST_F(StakeShowDlgTest, EscAndAChainageOffTheRoadHandNothingToTheDrag) {
    const struct {
        const char* name;
        std::vector<const wchar_t*> lines;
        const char* said;
    } kCases[] = {
        {"Esc", {L"206=1234.5", L"ESC"}, ""},
        // Said, where the drag went on waiting without a word.
        {"beyond the road", {L"206=1600", L"ENTER"}, "\n输入的桩号超出桩号定义范围。"},
        {"before the road", {L"206=999", L"ENTER"}, "\n输入的桩号超出桩号定义范围。"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        cadhost::CapturedOutput out;
        cadhost::editorInput().clear();
        window->GetDlgItem(CStakeShowDlg::IDC_ZH)->SetFocus();
        for (const wchar_t* line : c.lines) type(line);
        EXPECT_FALSE(cadhost::editorInput().hasPending());
        EXPECT_EQ(::GetFocus(), adsw_acadMainWnd());
        AcGePoint3d lowerLeft, upperRight, point;
        EXPECT_FALSE(window->TakeEnteredZh(lowerLeft, upperRight, point));
        EXPECT_FALSE(preview->IsTyped());
        // Said, then the drag's prompt again.
        if (*c.said) EXPECT_EQ(out.text().rfind(c.said, 0), 0u) << out.text();
        else EXPECT_EQ(out.text(), "");
    }
}

TEST_F(StakeShowDlgTest, ItDeletesItselfWhenItsWindowGoes) {
    const HWND h = handle();
    std::exchange(window, nullptr)->DestroyWindow();  // the object goes with it, or ASan sees a leak
    EXPECT_FALSE(::IsWindow(h));
}

}  // namespace
