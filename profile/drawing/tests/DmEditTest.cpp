// "DmEdit": the edit data read back from a drawn profile and redrawn, the
// parts a pick takes and how moving them changes the pipeline, the floating
// windows' entries, the two-stage drag and the command's cycle.

#include "DmEdit.h"

#include "AcEdJig.h"
#include "ArxDbgRbList.h"
#include "CString.h"
#include "DmCtDimEntManager.h"
#include "DmToPm.h"
#include "DmXrecord.h"
#include "EditDlg.h"
#include "EditEntity.h"
#include "EditJig.h"
#include "EditedProfileFixture.h"
#include "EzdxfAudit.h"
#include "HostDocuments.h"
#include "HostServices.h"
#include "InstallRoot.h"
#include "RecordingWorldDraw.h"
#include "ScratchFiles.h"
#include "UiIo.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

using ::testing::HasSubstr;

namespace {

using Tops = std::pair<double, double>;

class DmEditTest : public EditedProfileTest {
protected:
    DmEditTest() {
        cadhost::answerDialogsFromEditor();
        // A document of the host's, which the points sent by the windows and
        // the next run go to.
        cadhost::newDocument();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        cadhost::setCurrentDocument(db.get());
    }
    ~DmEditTest() override {
        cadhost::setCurrentDocument(nullptr);
        cadhost::closeAllDocuments();
        cadhost::setUiIo(nullptr);
    }

    // A point of the drawn profile at the chainage and elevation, by a
    // calculator over the profile stored on the ruler.
    static AcGePoint3d profilePoint(const AcDbObjectId& ruler, double zh, double elev) {
        CDmEdit edit;
        edit.SetBiaoChiId(ruler);
        EXPECT_TRUE(edit.LoadData() && edit.InitCalc());
        return topAt(zh, elev);
    }
    static std::wstring typed(const AcGePoint3d& point) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.6f,%.6f", point.x, point.y);
        return text;
    }
    static std::wstring moved(const AcGePoint3d& point) { return L">" + typed(point); }

    // Runs BeginEdit at the chainage on the profile of the ruler, as the
    // drag's pick would; what it printed.
    std::string begin(CEditEntity& entity, const AcDbObjectId& ruler, double zh, double elev) {
        entity.SetPickPoint(profilePoint(ruler, zh, elev));
        cadhost::CapturedOutput output;
        EXPECT_EQ(entity.BeginEdit(profilePgLines(ruler).front()), 1) << output.text();
        return output.text();
    }
    // The node's (up, down) tops in the pipeline.
    static std::pair<double, double> tops(const CDmGx& gx, int node) {
        return {gx.vecJd[node].pEnt->GetUpbg(), gx.vecJd[node].pEnt->GetDownbg()};
    }
    static void expectTops(const Tops& actual, const Tops& expected) {
        EXPECT_NEAR(actual.first, expected.first, 1e-9);
        EXPECT_NEAR(actual.second, expected.second, 1e-9);
    }
    // The next line queued for the command line.
    static std::wstring queued() {
        auto line = cadhost::editorInput().next();
        return line ? line->text : L"<nothing>";
    }

    // The chunks of a record of the profile, as bytes.
    static std::vector<std::string> chunksOf(const AcDbObjectId& ruler, const wchar_t* key) {
        std::vector<std::string> chunks;
        const ArxDbgRbList chain(ReadXrecordById(ruler, key));
        for (const resbuf* node = chain.data(); node; node = node->rbnext)
            chunks.emplace_back(node->resval.rbinary.buf, static_cast<std::size_t>(node->resval.rbinary.clen));
        return chunks;
    }
    // The record made of the chunks, the one at textAt (if any) a text
    // instead, as another program may store a number.
    static void store(const AcDbObjectId& ruler, const wchar_t* key, const std::vector<std::string>& chunks,
                      std::size_t textAt = std::string::npos) {
        ArxDbgRbList chain;
        for (std::size_t i = 0; i < chunks.size(); ++i)
            chain.addTail(i == textAt ? acutBuildList(1, L"12.5", 0)
                                      : NewBinaryChunk(chunks[i].data(), static_cast<short>(chunks[i].size())));
        ASSERT_EQ(WriteXrecordById(chain.data(), ruler, key), 1);
    }
    // The plan's duct banks wiped, so that a return would show.
    void wipePlanElevations() {
        for (const AcDbObjectId& route : routes) {
            CVemkEntPointer<CVemkXL> xl(route, AcDb::kForWrite, false);
            xl->writeStartElev(0);
            xl->writeEndElev(0);
        }
    }
    // The drawing saved as name in the scratch folder, as ezdxf reads it back.
    std::string savedAsEzdxfReadsIt(const std::string& name) {
        EXPECT_EQ(db->saveAs(files.path(name)), Acad::eOk);
        return EzdxfAudit(cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path(name))));
    }

    ScratchFiles files;
};

TEST_F(DmEditTest, TheEditReadsItsProfileAndRegistersItsCalculationForItsLife) {
    const AcDbObjectId ruler = drawProfile();
    stuDmPubParam other = p.pub;
    other.dDrawScale = 500;
    GetDmCtData()->SetPubParam(other);
    {
        CDmEdit edit;
        edit.SetBiaoChiId(ruler);
        ASSERT_EQ(edit.LoadData(), 1);
        ASSERT_EQ(edit.InitCalc(), 1);
        EXPECT_NE(GetDmCtData()->GetCalculate(), nullptr);
        EXPECT_EQ(GetDmCtData()->GetDataContext()->GetDmData(), edit.GetDmData());
        // Drawn again at its own scale, not at the last one set.
        EXPECT_EQ(GetDmCtData()->GetPubParam()->dDrawScale, 1000);
        EXPECT_EQ(edit.GetDmData()->vecGx.size(), 1u);
        EXPECT_EQ(edit.SetGx(1, CDmGx()), 0);
        EXPECT_EQ(edit.GetDmData()->vecGx[0].vecGd.size(), 4u);
    }
    EXPECT_EQ(GetDmCtData()->GetDataContext(), nullptr);
    EXPECT_EQ(GetDmCtData()->GetCalculate(), nullptr);

    // A polyline without records.
    CDmEdit bare;
    bare.SetBiaoChiId(addPolyline({at(0, -9), at(9, -9), at(9, 0), at(0, 0)}));
    cadhost::CapturedOutput quiet;
    EXPECT_EQ(bare.LoadData(), 0);
}

TEST_F(DmEditTest, ARedrawReplacesWhatThePipelineDrewAndStoresTheEdit) {
    const AcDbObjectId ruler = drawProfile();
    CDmCtDimEntManager recorded;
    ASSERT_TRUE(recorded.Read(ruler));
    const std::vector<AcDbObjectId> before = modelSpace();
    std::vector<AcDbObjectId> kept;
    for (const AcDbObjectId& id : before)
        if (std::find(recorded.GetIds().begin(), recorded.GetIds().end(), id) == recorded.GetIds().end())
            kept.push_back(id);

    CDmEdit edit;
    edit.SetBiaoChiId(ruler);
    ASSERT_TRUE(edit.LoadData() && edit.InitCalc());
    CDmGx gx = edit.GetDmData()->vecGx[0];
    gx.vecJd[2].pEnt->SetDownbg(18.0);
    ASSERT_EQ(edit.SetGx(0, gx), 1);
    cadhost::CapturedOutput quiet;
    EXPECT_EQ(edit.Redraw(), 1);

    // Ruler, grid, head and table lines stay; the recorded ones are new.
    const std::vector<AcDbObjectId> after = modelSpace();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), after.begin()));
    CDmCtDimEntManager now;
    ASSERT_TRUE(now.Read(ruler));
    EXPECT_EQ(now.GetIds(), std::vector<AcDbObjectId>(after.begin() + kept.size(), after.end()));
    expectTops(storedTops(ruler, 2), {kDmNoValue, 18.0});  // its up belongs to the trench
    expectTops(storedTops(ruler, 3), {19.9, 19.6});
}

TEST_F(DmEditTest, ARedrawThatCannotBeSetUpErasesNothing) {
    const AcDbObjectId ruler = drawProfile();
    const std::vector<AcDbObjectId> before = modelSpace();
    CDmEdit edit;
    edit.SetBiaoChiId(ruler);
    ASSERT_TRUE(edit.LoadData() && edit.InitCalc());
    CDmGx gx = edit.GetDmData()->vecGx[0];
    gx.vecJd[2].pEnt->SetDownbg(18.0);
    ASSERT_EQ(edit.SetGx(0, gx), 1);
    {
        // An installation whose "VemkSet.ini" has no "PdDimXsw".
        files.write("Sys/VemkSet.ini", L"[Other]\n");
        cadhost::setInstallRoot(std::wstring(static_cast<LPCTSTR>(files.path(""))));
        cadhost::CapturedOutput output;
        EXPECT_EQ(edit.Redraw(), 0);
        cadhost::setInstallRoot(L"");
        EXPECT_EQ(output.text(), utf8(L"\n初始纵断信息失败"));
    }
    EXPECT_EQ(modelSpace(), before);
    expectTops(storedTops(ruler, 2), {kDmNoValue, 19.4});

    // A ruler gone: nothing, silently.
    {
        AcDbObjectPointer<AcDbEntity> gone(ruler, AcDb::kForWrite);
        gone->erase();
    }
    cadhost::CapturedOutput output;
    EXPECT_EQ(edit.Redraw(), 0);
    EXPECT_EQ(output.text(), "");
}

TEST_F(DmEditTest, APickTakesTheNearestPartTiesToTheLower) {
    CDmGx gx = MakePipeline({100, 200}, {{true}});
    struct Case {
        double zh;
        int part;
    };
    const Case kCases[] = {{100, 0}, {125, 0}, {126, 1}, {150, 1}, {175, 1}, {176, 2}, {200, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.zh);
        EXPECT_EQ(CEditEntity::GetPickPart(&gx.vecGd[0], c.zh), c.part);
    }
}

// Wells 3, 4 and 5 after a move of the part picked at the chainage to the
// lower-line elevation: the down top of well 3, both tops of well 4, the up
// top of well 5.
TEST_F(DmEditTest, MovingAnEndStepsInItsWellAndMovingTheMiddleMovesTheRun) {
    const AcDbObjectId ruler = drawProfile();
    struct Case {
        const char* name;
        double zh, elev;
        int part;
        double down3;
        Tops well4;
        double up5;
    };
    const Case kCases[] = {
        {"start end", 205, 18.0, 0, 18.4, {19.9, 19.6}, 20.2},
        {"end end", 295, 19.0, 2, 19.4, {19.4, 19.6}, 20.2},
        // 1 m up from 19.25 at the middle: both duct banks after the trench.
        {"middle", 250, 20.25, 1, 20.4, {20.9, 20.6}, 21.2},
        // A trench picked: nothing is a duct bank of its run.
        {"trench", 150, 25, 1, 19.4, {19.9, 19.6}, 20.2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CDmEdit edit;
        CEditEntity entity(&edit);
        begin(entity, ruler, c.zh, 19.65);
        EXPECT_EQ(entity.GetPickedPart(), c.part);
        CDmGx out;
        ASSERT_TRUE(entity.CalcNewGx(c.elev, out));
        expectTops(tops(out, 0), {kDmNoValue, 18.4});  // the first duct bank stays
        expectTops(tops(out, 1), {18.9, kDmNoValue});
        expectTops(tops(out, 2), {kDmNoValue, c.down3});
        expectTops(tops(out, 3), c.well4);
        expectTops(tops(out, 4), {c.up5, kDmNoValue});
    }

    // Without ground a trench has no elevation to move from.
    CDmEdit edit;
    CEditEntity entity(&edit);
    begin(entity, ruler, 150, 19.65);
    edit.GetDmData()->vecNatureCalc.clear();
    edit.GetDmData()->setNature.vecLines.clear();
    CDmGx out;
    EXPECT_FALSE(entity.CalcNewGx(19, out));
    cadhost::CapturedOutput output;
    EXPECT_EQ(entity.ApplyElev(19), 0);
    EXPECT_EQ(output.text(), utf8(L"\n 未知原因计算管线新位置失败"));
}

TEST_F(DmEditTest, TheWindowsEntriesMoveTheRunOrThePickedEnd) {
    const AcDbObjectId ruler = drawProfile();
    struct Case {
        const char* name;
        double zh;
        int (CEditEntity::*entry)(const CString&);
        const wchar_t* text;
        double down3;
        Tops well4;
    };
    const Case kCases[] = {
        // The run's start at 18.5: 0.5 down, both duct banks.
        {"left end", 250, &CEditEntity::OnLeftElevText, L"18.5", 18.9, {19.4, 19.1}},
        {"right end", 250, &CEditEntity::OnRightElevText, L"20", 19.9, {20.4, 20.1}},
        {"elevation", 250, &CEditEntity::OnElevText, L"18.65", 18.8, {19.3, 19.0}},
        // Over 100 m from the other end: 19.9 + 1, 19.4 + 1.
        {"slope from the start end", 205, &CEditEntity::OnSlopeText, L"0.01", 20.9, {19.9, 19.6}},
        {"slope from the end end", 295, &CEditEntity::OnSlopeText, L"0.01", 19.4, {20.4, 19.6}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        cadhost::editorInput().clear();
        CDmEdit edit;
        CEditEntity entity(&edit);
        const AcGePoint3d pick = profilePoint(ruler, c.zh, 19.65);
        begin(entity, ruler, c.zh, 19.65);
        EXPECT_EQ((entity.*c.entry)(c.text), 1);
        const CDmGx& out = entity.GetEditedGx();
        EXPECT_NEAR(tops(out, 2).second, c.down3, 1e-9);
        expectTops(tops(out, 3), c.well4);
        // The point at the picked part's new height goes to the drag.
        const std::wstring sent = queued();
        EXPECT_TRUE(sent.starts_with(typed(pick).substr(0, typed(pick).find(L',') + 1))) << utf8(sent.c_str());
        EXPECT_TRUE(sent.ends_with(L",0.000000 ")) << utf8(sent.c_str());
    }
}

TEST_F(DmEditTest, ThePreviewDrawsTheMovedPipelineAndAMarkerOfFixedSize) {
    for (double scale : {1000.0, 500.0}) {
        SCOPED_TRACE(scale);
        p.pub.dDrawScale = scale;
        const AcDbObjectId ruler = drawProfile();
        CDmEdit edit;
        CEditEntity entity(&edit);
        begin(entity, ruler, 250, 19.65);
        entity.SetStage(1);
        const AcGePoint3d pick = profilePoint(ruler, 250, 19.65);
        ASSERT_TRUE(edit.InitCalc());
        entity.SetCurrentPoint(topAt(250, 20.25));  // the lower line 1 m up
        cadhost::RecordingWorldDraw draw;
        entity.worldDraw(&draw);
        // Two lines per segment with all four ends, then the marker's four.
        const auto& drawn = draw.primitives();
        ASSERT_EQ(drawn.size(), 4 * 2 + 4u);
        for (const cadhost::DrawnPrimitive& line : drawn) {
            EXPECT_EQ(line.kind, cadhost::DrawnPrimitive::Polyline);
            EXPECT_EQ(line.points.size(), 2u);
            EXPECT_EQ(line.color, 3);
        }
        const auto length = [](const cadhost::DrawnPrimitive& line) {
            return line.points[0].distanceTo(line.points[1]);
        };
        const cadhost::DrawnPrimitive& vertical = drawn[drawn.size() - 4];
        EXPECT_NEAR(length(vertical), 8, 1e-9);
        EXPECT_NEAR(vertical.points[0].x, pick.x, 1e-9);
        EXPECT_NEAR(length(drawn[drawn.size() - 3]), 10, 1e-9);
        EXPECT_NEAR(length(drawn[drawn.size() - 1]), 4, 1e-9);
        // The moved segment's values in the window; the model itself unmoved.
        CString left, elev, right;
        entity.GetEditDlg()->GetDlgItemText(CEditDlg::IDC_LEFT, left);
        entity.GetEditDlg()->GetDlgItemText(CEditDlg::IDC_ELEV, elev);
        entity.GetEditDlg()->GetDlgItemText(CEditDlg::IDC_RIGHT, right);
        EXPECT_EQ(utf8(left), "20.000");
        EXPECT_EQ(utf8(elev), "20.250");
        EXPECT_EQ(utf8(right), "20.500");
        EXPECT_NEAR(tops(edit.GetDmData()->vecGx[0], 2).second, 19.4, 1e-9);
        EXPECT_NEAR(tops(entity.GetEditedGx(), 2).second, 20.4, 1e-9);
    }
}

TEST_F(DmEditTest, AnEndsWindowShowsItsElevationAndTheSlopeFromTheOtherEnd) {
    const AcDbObjectId ruler = drawProfile();
    CDmEdit edit;
    CEditEntity entity(&edit);
    begin(entity, ruler, 205, 19.45);
    ASSERT_EQ(entity.GetEditDlg(), nullptr);
    ASSERT_NE(entity.GetPdEditDlg(), nullptr);
    entity.SetStage(1);
    entity.SetCurrentPoint(topAt(205, 19.0));  // the start's lower line at 19.0, the end's at 19.5
    cadhost::RecordingWorldDraw draw;
    entity.worldDraw(&draw);
    CString elev, slope;
    entity.GetPdEditDlg()->GetDlgItemText(CDmPdEditDlg::IDC_ELEV, elev);
    entity.GetPdEditDlg()->GetDlgItemText(CDmPdEditDlg::IDC_SLOPE, slope);
    EXPECT_EQ(utf8(elev), "19.000");
    EXPECT_EQ(utf8(slope), "-0.00500");
}

TEST_F(DmEditTest, AFailedPickAsksAgainAndAnotherProfileMayBePicked) {
    const AcDbObjectId first = drawProfile();
    const AcGePoint3d onFirst = profilePoint(first, 250, 19.65);
    const AcDbObjectId second = drawProfile(AcGePoint3d(1000, 1000, 0));
    ASSERT_NE(first, second);
    const AcGePoint3d onSecond = profilePoint(second, 50, 18.25);  // on its lower line

    CEditJig::ForgetLastPoint();
    CDmEdit edit;
    CEditEntity entity(&edit);
    CEditJig jig(&entity);
    const AcGePoint3d nothing(onFirst.x, onFirst.y + 200, 0);
    answer({typed(nothing), moved(onSecond), typed(onSecond), moved(onSecond + AcGeVector3d(0, 5, 0)),
            typed(onSecond + AcGeVector3d(0, 10, 0))});
    cadhost::CapturedOutput output;
    ASSERT_TRUE(jig.DoEdit());
    expectAllRead();
    EXPECT_THAT(output.text(), HasSubstr(utf8(L"没有发现纵断排管")));
    EXPECT_THAT(output.text(), HasSubstr(utf8(L"\n 数据编辑A \\ 确认改变后的新位置: ")));
    EXPECT_EQ(edit.GetBiaoChiId(), second);
    EXPECT_EQ(entity.GetGxIndex(), 0);
    EXPECT_EQ(entity.GetGdIndex(), 0);
    EXPECT_EQ(entity.GetPickedPart(), 1);
    // The click 1 m above the pick: the first duct bank 1 m up.
    EXPECT_NEAR(tops(entity.GetEditedGx(), 0).second, 19.4, 1e-9);
    EXPECT_NEAR(tops(entity.GetEditedGx(), 1).first, 19.9, 1e-9);
}

TEST_F(DmEditTest, AnEditStoredQueuesTheNextAndEscEndsTheCycle) {
    const AcDbObjectId ruler = drawProfile();
    const AcGePoint3d pick = profilePoint(ruler, 250, 19.65);
    // The window's elevation typed after "A".
    answer({typed(pick), L"A", L"@101=19.75", L"@ENTER"});
    {
        cadhost::CapturedOutput quiet;
        CmdDmEdit();
    }
    EXPECT_EQ(queued(), L"DmEdit ");
    EXPECT_FALSE(cadhost::editorInput().hasPending());
    EXPECT_NEAR(storedTops(ruler, 2).second, 19.9, 1e-6);
    EXPECT_NEAR(storedTops(ruler, 3).first, 20.4, 1e-6);
    EXPECT_NEAR(storedTops(ruler, 3).second, 20.1, 1e-6);

    // The next run picks where the last one was accepted (the lower line at
    // 19.75) and accepts there: nothing moves.
    const AcGePoint3d again = profilePoint(ruler, 250, 19.75);
    answer({typed(again), typed(again)});
    {
        cadhost::CapturedOutput output;
        CmdDmEdit();
        EXPECT_THAT(output.text(), ::testing::Not(HasSubstr(utf8(L"没有发现纵断排管"))));
    }
    EXPECT_EQ(queued(), L"DmEdit ");
    EXPECT_NEAR(storedTops(ruler, 2).second, 19.9, 1e-6);

    // Esc at the pick: nothing queued.
    answer({L"^C"});
    {
        cadhost::CapturedOutput quiet;
        CmdDmEdit();
    }
    EXPECT_FALSE(cadhost::editorInput().hasPending());
}

TEST_F(DmEditTest, TheWindowRefusesWhatIsNoNumberAndEscGivesTheKeysBack) {
    const AcDbObjectId ruler = drawProfile();
    const AcGePoint3d pick = profilePoint(ruler, 205, 19.45);
    answer({typed(pick), L"A", L"@101=abc", L"@ENTER", L"@ESC", L"^C"});
    cadhost::CapturedOutput output;
    EXPECT_FALSE(DoDmEdit());
    expectAllRead();
    EXPECT_THAT(output.text(), HasSubstr(utf8(L"请输入一个数字!")));
    EXPECT_NEAR(storedTops(ruler, 2).second, 19.4, 1e-9);
}

// An elevation beyond any road's, typed or made by a slope, is refused in
// the window and the profile keeps its own: a profile redrawn at 1e9 walked
// its ground symbols for ever.
TEST_F(DmEditTest, TheWindowRefusesAnElevationBeyondAnyRoad) {
    const AcDbObjectId ruler = drawProfile();
    struct Case {
        const char* name;
        double zh;
        const wchar_t* field;
    };
    const Case kCases[] = {
        {"the middle's elevation", 250, L"@101=1000000000"},
        {"an end's slope", 205, L"@102=100000000"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        answer({typed(profilePoint(ruler, c.zh, 19.45)), L"A", c.field, L"@ENTER", L"@ESC", L"^C"});
        cadhost::CapturedOutput output;
        EXPECT_FALSE(DoDmEdit());
        expectAllRead();
        EXPECT_THAT(output.text(), HasSubstr(utf8(L"数值应在 -10000000 到 10000000 之间, 请重新输入。")));
        EXPECT_NEAR(storedTops(ruler, 2).second, 19.4, 1e-9);
    }
}

// A number stored with a profile that no profile is drawn with (its
// records edited by another program, or damaged) is said with the profile
// and refused wherever the profile is read: the edit picks nothing there
// and draws nothing, the return to the plan writes nothing, and the
// drawing still saves, readable by another reader.
TEST_F(DmEditTest, AStoredNumberOutOfItsRangeIsSaidAndNothingChanges) {
    const AcDbObjectId ruler = drawProfile();
    const AcGePoint3d onPipe = profilePoint(ruler, 250, 19.65);
    const AcDbObjectId line = profilePgLines(ruler).front();
    wipePlanElevations();

    struct Field {
        const wchar_t* key;
        std::size_t offset;  // of the double in the record's first chunk
        const wchar_t* name;
        bool zeroServes;     // 0 lies in its range (an elevation)
    };
    const Field kFields[] = {
        {L"VemkDm_PubParam1", 16, L"竖向比例", false},  {L"VemkDm_PubParam1", 104, L"出图比例", false},
        {L"VemkDm_PubParam2", 0, L"文字高度", false},   {L"VemkDm_CtParam", 16, L"图幅长度", false},
        {L"VEMKDm_Thi", 64, L"表头行高", false},        {L"VemkDm_DrawData", 64, L"标尺步长", false},
        {L"VemkDm_DrawData", 80, L"标尺底标高", true},
    };
    struct Stored {
        double value;
        const wchar_t* shown;  // null: the record holds a text, not its chunks
    };
    const Stored kStored[] = {
        {-0.0, L"-0"}, {1e-320, L"1e-320"}, {std::nan(""), L"nan"}, {HUGE_VAL, L"inf"}, {-HUGE_VAL, L"-inf"},
        {1e308, L"1e+308"}, {0, nullptr},
    };
    const std::vector<AcDbObjectId> drawn = modelSpace();
    for (const Field& f : kFields) {
        const std::vector<std::string> kept = chunksOf(ruler, f.key);
        ASSERT_FALSE(kept.empty());
        for (const Stored& v : kStored) {
            if (f.zeroServes && v.shown && std::fabs(v.value) < 1) continue;
            SCOPED_TRACE(utf8((std::wstring(f.name) + L" " + (v.shown ? v.shown : L"as text")).c_str()));
            if (v.shown) {
                std::vector<std::string> damaged = kept;
                std::memcpy(damaged.front().data() + f.offset, &v.value, sizeof v.value);
                store(ruler, f.key, damaged);
            } else {
                const ArxDbgRbList text(acutBuildList(1, L"12.5", 0));
                ASSERT_EQ(WriteXrecordById(text.data(), ruler, f.key), 1);
            }
            const std::wstring said = v.shown ? std::wstring(L"纵断面") + pick(ruler) + L"保存的" + f.name + v.shown +
                                                    L"超出数值范围"
                                              : L"";
            const std::wstring refused = std::wstring(v.shown ? L"不能使用!" : L"") + L"\n提取纵断信息失败";

            // Picked twice (the second answer meant to place it), then Esc.
            CEditJig::ForgetLastPoint();
            answer({typed(onPipe), typed(onPipe + AcGeVector3d(0, 10, 0)), L"^C"});
            {
                cadhost::CapturedOutput output;
                EXPECT_FALSE(DoDmEdit());
                expectAllRead();
                EXPECT_THAT(output.text(), ::testing::AllOf(HasSubstr(utf8(said.c_str())), HasSubstr(utf8(refused.c_str()))));
            }
            EXPECT_EQ(modelSpace(), drawn);

            answer({pick(line), L""});
            {
                cadhost::CapturedOutput output;
                UpdatePlane();
                expectAllRead();
                EXPECT_THAT(output.text(), ::testing::AllOf(HasSubstr(utf8(said.c_str())), HasSubstr(utf8(refused.c_str()))));
            }
            EXPECT_EQ(startElevOf(routes[0]), 0);
            EXPECT_EQ(endElevOf(routes[3]), 0);
            EXPECT_EQ(db->saveAs(files.path("saved.dxf")), Acad::eOk);
        }
        store(ruler, f.key, kept);
    }
    // The profile kept as drawn; the saves read by ezdxf without a fault.
    EXPECT_NEAR(storedTops(ruler, 2).second, 19.4, 1e-9);
    const std::string audit = EzdxfAudit(cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf"))));
    EXPECT_NE(audit.find("\"errors\": []"), std::string::npos) << audit;
}

// A number of a profile's stored model (a well's, a segment's, a ground
// sample's) in a record as another program or damage leaves it.
struct StoredModelNumber {
    const wchar_t* key;
    std::size_t position;  // of the element's chunk in the record
    std::size_t offset;    // of the double in the chunk
    const wchar_t* element;
    const wchar_t* name;
    bool mayBeNone;
};
// Of the drawn profile's third well (chainage 200, where the second duct
// bank starts), of its fourth (where that bank ends), of that bank, and of
// the second point of the natural ground and of its line.
const StoredModelNumber kStoredModelNumbers[] = {
    {L"VEMKDm_Jd0", 2, 16, L"管线1第3口井", L"设计地面标高", true},
    {L"VEMKDm_Jd0", 2, 48, L"管线1第3口井", L"出井管道标高", true},  // the bank's start
    {L"VEMKDm_Jd0", 3, 40, L"管线1第4口井", L"进井管道标高", true},  // the bank's end
    {L"VEMKDm_Jd0", 2, 56, L"管线1第3口井", L"桩号", false},
    {L"VEMKDm_Jd0", 2, 32, L"管线1第3口井", L"道路桩号", true},
    {L"VEMKDm_Gx0", 2, 144, L"管线1第3段管道", L"断面高(毫米)", false},
    {L"VemkDm_NatureCalc", 1, 0, L"自然标高数据第2点", L"桩号", false},
    {L"VemkDm_NatureCalc", 1, 8, L"自然标高数据第2点", L"标高", true},
    {L"VEMKDm_NatureLine0", 1, 0, L"自然地面线1第2点", L"桩号", false},
    {L"VEMKDm_NatureLine0", 1, 8, L"自然地面线1第2点", L"标高", true},
};
// A no-value mark, as another program may write one: -9999999 or less,
// not the system's own -999999999.
constexpr double kOtherNoValueMark = -5e8;

// A number of the stored model that no profile is drawn with, or a text in
// place of its element, is said with the profile and the element and
// refused wherever the profile is read: the edit picks nothing there and
// draws nothing, the return to the plan writes nothing, and a save of the
// drawing reads back in ezdxf as one made before.
TEST_F(DmEditTest, AStoredModelNumberOutOfItsRangeIsSaidAndNothingChanges) {
    const AcDbObjectId ruler = drawProfile();
    const AcGePoint3d onPipe = profilePoint(ruler, 250, 19.65);
    const AcDbObjectId line = profilePgLines(ruler).front();
    wipePlanElevations();
    struct Stored {
        double value;
        const wchar_t* shown;  // null: a text in place of the element's chunk
    };
    const Stored kStored[] = {{std::nan(""), L"nan"}, {HUGE_VAL, L"inf"}, {-HUGE_VAL, L"-inf"}, {1e308, L"1e+308"},
                              {kOtherNoValueMark, L"-5e+08"}, {0, nullptr}};
    const std::vector<AcDbObjectId> drawn = modelSpace();
    const std::string before = savedAsEzdxfReadsIt("before.dxf");
    for (const StoredModelNumber& n : kStoredModelNumbers) {
        const std::vector<std::string> kept = chunksOf(ruler, n.key);
        ASSERT_GT(kept.size(), n.position);
        for (const Stored& v : kStored) {
            if (n.mayBeNone && v.value == kOtherNoValueMark) continue;  // taken: the next test
            SCOPED_TRACE(utf8((std::wstring(n.element) + n.name + L" " + (v.shown ? v.shown : L"as text")).c_str()));
            std::vector<std::string> damaged = kept;
            if (v.shown) std::memcpy(damaged[n.position].data() + n.offset, &v.value, sizeof v.value);
            store(ruler, n.key, damaged, v.shown ? std::string::npos : n.position);
            const std::wstring said = std::wstring(L"纵断面") + pick(ruler) + L"保存的" + n.element +
                                      (v.shown ? std::wstring(L"的") + n.name + v.shown + L"超出数值范围"
                                               : std::wstring(L"不能读取"));
            const auto saysRefused = ::testing::AllOf(HasSubstr(utf8(said.c_str())),
                                                      HasSubstr(utf8(L"不能使用!\n提取纵断信息失败")));

            // Picked twice (the second answer meant to place it), then Esc.
            CEditJig::ForgetLastPoint();
            answer({typed(onPipe), typed(onPipe + AcGeVector3d(0, 10, 0)), L"^C"});
            {
                cadhost::CapturedOutput output;
                EXPECT_FALSE(DoDmEdit());
                expectAllRead();
                EXPECT_THAT(output.text(), saysRefused);
            }
            EXPECT_EQ(modelSpace(), drawn);

            answer({pick(line), L""});
            {
                cadhost::CapturedOutput output;
                UpdatePlane();
                expectAllRead();
                EXPECT_THAT(output.text(), saysRefused);
            }
            for (const AcDbObjectId& route : routes) {
                EXPECT_EQ(startElevOf(route), 0);
                EXPECT_EQ(endElevOf(route), 0);
            }
            EXPECT_EQ(db->saveAs(files.path("saved.dxf")), Acad::eOk);
        }
        store(ruler, n.key, kept);
    }
    EXPECT_NEAR(storedTops(ruler, 2).second, 19.4, 1e-9);
    const std::string after = savedAsEzdxfReadsIt("after.dxf");
    EXPECT_NE(after.find("\"errors\": []"), std::string::npos) << after;
    EXPECT_EQ(after, before);
}

// The same numbers in their range, -0 and 1e-320 among them, or a no-value
// mark where the element may have none, are taken: the edit goes on to
// place the duct bank, the return writes the bank's ends (the stored top
// less the section height, 0.4 m, worked out here), and a mark reads as no
// value: a gap in the natural line, a well without ground, so that nothing
// is drawn far off when the profile is drawn again.
TEST_F(DmEditTest, AStoredModelNumberInItsRangeOrNoneIsTaken) {
    const AcDbObjectId ruler = drawProfile();
    const AcGePoint3d onPipe = profilePoint(ruler, 250, 19.65);
    const AcDbObjectId line = profilePgLines(ruler).front();
    const double kStoredValues[] = {-0.0, 1e-320, kOtherNoValueMark};
    const std::vector<AcDbObjectId> drawn = modelSpace();
    for (const StoredModelNumber& n : kStoredModelNumbers) {
        const std::vector<std::string> kept = chunksOf(ruler, n.key);
        for (const double value : kStoredValues) {
            if (value == kOtherNoValueMark && !n.mayBeNone) continue;  // refused: the test before
            SCOPED_TRACE(utf8((std::wstring(n.element) + n.name).c_str()) + " " + std::to_string(value));
            std::vector<std::string> damaged = kept;
            std::memcpy(damaged[n.position].data() + n.offset, &value, sizeof value);
            store(ruler, n.key, damaged);
            wipePlanElevations();

            CEditJig::ForgetLastPoint();
            answer({typed(onPipe), L"^C"});
            {
                cadhost::CapturedOutput output;
                EXPECT_FALSE(DoDmEdit());
                expectAllRead();
                EXPECT_THAT(output.text(), ::testing::Not(HasSubstr(utf8(L"提取纵断信息失败"))));
                EXPECT_THAT(output.text(), HasSubstr(utf8(L"确认改变后的新位置")));
            }
            EXPECT_EQ(modelSpace(), drawn);

            answer({pick(line), L""});
            {
                cadhost::CapturedOutput output;
                UpdatePlane();
                expectAllRead();
                EXPECT_THAT(output.text(), HasSubstr(utf8(L"纵断返回平面成功")));
            }
            // The bank's tops 19.4 and 19.9 as stored; its height 0 when the
            // row gives it; a top of no value is written as none.
            const double h = std::wstring(n.name) == L"断面高(毫米)" ? value / 1000 : kH;
            const auto expectEnd = [&](double written, bool isRow, double top) {
                if (isRow && value == kOtherNoValueMark) EXPECT_FALSE(Vemk::IsValidData(written)) << written;
                else EXPECT_NEAR(written, (isRow ? value : top) - h, 1e-9);
            };
            expectEnd(startElevOf(routes[2]), std::wstring(n.name) == L"出井管道标高", 19.4);
            expectEnd(endElevOf(routes[2]), std::wstring(n.name) == L"进井管道标高", 19.9);
        }
        store(ruler, n.key, kept);
    }

    // Drawn again from a natural line with a mark: two runs, nothing far off.
    std::vector<std::string> ground = chunksOf(ruler, L"VEMKDm_NatureLine0");
    std::memcpy(ground[1].data() + 8, &kOtherNoValueMark, sizeof kOtherNoValueMark);
    store(ruler, L"VEMKDm_NatureLine0", ground);
    CDmEdit edit;
    edit.SetBiaoChiId(ruler);
    ASSERT_EQ(edit.LoadData(), 1);
    EXPECT_EQ(edit.GetDmData()->setNature.vecLines.at(0).at(1).dElev, kDmNoValue);
    {
        cadhost::CapturedOutput quiet;
        ASSERT_EQ(edit.Redraw(), 1);
    }
    for (const AcDbObjectId& id : modelSpace()) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        AcDbExtents extents;
        if (entity.openStatus() != Acad::eOk || entity->getGeomExtents(extents) != Acad::eOk) continue;
        for (const AcGePoint3d& corner : {extents.minPoint(), extents.maxPoint()})
            EXPECT_TRUE(std::fabs(corner.x) < 1e5 && std::fabs(corner.y) < 1e5) << corner.x << "," << corner.y;
    }
    const std::string saved = savedAsEzdxfReadsIt("redrawn.dxf");
    EXPECT_NE(saved.find("\"errors\": []"), std::string::npos) << saved;
}

}  // namespace
