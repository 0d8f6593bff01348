// "DmToPm": the duct-bank elevations of a drawn profile written back to
// the plan, route by route, whatever profile line is picked.

#include "DmToPm.h"

#include "DimManager.h"
#include "DimUpdateServ.h"
#include "DmEdit.h"
#include "EditedProfileFixture.h"
#include "HostFaults.h"
#include "PackagePluginFixture.h"
#include "Vemk.h"

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Counts the label rebuilds of one kind that every plan route carries.
class CountingFacade : public CDimFacade {
public:
    explicit CountingFacade(std::vector<AcDbObjectId>* rebuilt) : m_pRebuilt(rebuilt) {}
    int Redraw(const StuUDMessage* message) override {
        for (const AcDbObjectId& id : message->ids) m_pRebuilt->push_back(id);
        return 1;
    }

private:
    std::vector<AcDbObjectId>* m_pRebuilt;
};

const wchar_t kLabelKind[] = L"DmToPmTestLabel";

class DmToPmTest : public EditedProfileTest {
protected:
    DmToPmTest() {
        CDimUpdateServ::getInstance()->getDimRegServ()->regist(kLabelKind, new CountingFacade(&rebuilt));
        for (const AcDbObjectId& route : routes) {
            CDimManager(route).dimDrawRec(kLabelKind, L"x", 1.0);
            AcDbObjectPointer<AcDbEntity> entity(route, AcDb::kForWrite);
            entity->setColorIndex(24);  // a new duct bank without elevations
        }
    }
    ~DmToPmTest() override { CDimUpdateServ::getInstance()->getDimRegServ()->logout(kLabelKind); }

    // Runs "DmToPm" on the answers; what it printed.
    std::string run(std::vector<std::wstring> answers) {
        cadhost::CapturedOutput output;
        answer(std::move(answers));
        UpdatePlane();
        expectAllRead();
        return output.text();
    }
    // Plan elevations of every route are wiped first, so that what the
    // return wrote shows.
    void wipePlanElevations() {
        for (const AcDbObjectId& route : routes) {
            CVemkEntPointer<CVemkXL> xl(route, AcDb::kForWrite, false);
            xl->writeStartElev(0);
            xl->writeEndElev(0);
        }
    }
    static int colourOf(const AcDbObjectId& id) {
        return AcDbObjectPointer<AcDbEntity>(id, AcDb::kForRead)->colorIndex();
    }

    std::vector<AcDbObjectId> rebuilt;
};

TEST_F(DmToPmTest, EveryDuctBankGetsTheLowerLineAtTheRouteEndOfEachWell) {
    drawProfile();
    wipePlanElevations();
    // The last duct bank's line, though every segment is written back.
    const std::string said = run({pick(profilePgLines().back()), L""});
    EXPECT_TRUE(said.ends_with(utf8(L"\n 纵断返回平面成功返回平面成功"))) << said;
    EXPECT_THAT(said, Not(HasSubstr(utf8(L"修改标高失败"))));

    struct Case {
        int route;
        double start, end;
    };
    const Case kCases[] = {
        {0, 18.0, 18.5},
        {1, 0, 0},        // the trench is left alone
        {2, 19.0, 19.5},
        {3, 19.8, 19.2},  // against the profile: its start lies at well 5
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.route);
        EXPECT_NEAR(startElevOf(routes[c.route]), c.start, 1e-9);
        EXPECT_NEAR(endElevOf(routes[c.route]), c.end, 1e-9);
    }
    EXPECT_EQ(colourOf(routes[0]), 1);
    EXPECT_EQ(colourOf(routes[1]), 24);
    EXPECT_EQ(colourOf(routes[3]), 1);
    // Labels rebuilt once per duct bank, never for the trench.
    EXPECT_EQ(rebuilt, (std::vector<AcDbObjectId>{routes[0], routes[2], routes[3]}));
}

TEST_F(DmToPmTest, AnEditedProfileGoesBack) {
    const AcDbObjectId ruler = drawProfile();
    {
        CDmEdit edit;
        edit.SetBiaoChiId(ruler);
        cadhost::CapturedOutput quiet;
        ASSERT_TRUE(edit.LoadData());
        ASSERT_TRUE(edit.InitCalc());
        CDmGx gx = edit.GetDmData()->vecGx[0];
        gx.vecJd[2].pEnt->SetDownbg(17.4);  // top of the duct bank leaving well 3
        ASSERT_TRUE(edit.SetGx(0, gx));
        ASSERT_TRUE(edit.Redraw());
    }
    run({pick(profilePgLines().front()), L""});
    EXPECT_NEAR(startElevOf(routes[2]), 17.0, 1e-9);
    EXPECT_NEAR(endElevOf(routes[2]), 19.5, 1e-9);
}

TEST_F(DmToPmTest, ARouteGoneFromThePlanIsNamedAndTheOthersAreWritten) {
    drawProfile();
    wipePlanElevations();
    {
        AcDbObjectPointer<AcDbEntity> gone(routes[2], AcDb::kForWrite);
        gone->erase();
    }
    const std::string said = run({pick(profilePgLines().front()), L""});
    EXPECT_TRUE(said.ends_with(utf8(L"\n 管道3-4修改标高失败\n 纵断返回平面成功返回平面成功"))) << said;
    EXPECT_NEAR(startElevOf(routes[0]), 18.0, 1e-9);
    EXPECT_NEAR(endElevOf(routes[3]), 19.2, 1e-9);
    EXPECT_EQ(rebuilt, (std::vector<AcDbObjectId>{routes[0], routes[3]}));
}

TEST_F(DmToPmTest, WellsWithoutNumbersLeaveTheirSideOfTheNameEmpty) {
    const int kNoNumber = -999999999;
    struct Case {
        int start, end;
        const wchar_t* name;
    };
    const Case kCases[] = {{kNoNumber, 4, L"-4"}, {3, kNoNumber, L"3-"}, {kNoNumber, kNoNumber, L"-"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(utf8(c.name));
        CDmGx& gx = p.data.vecGx[0];
        gx.vecJd[2].pEnt->SetBh(c.start);
        gx.vecJd[3].pEnt->SetBh(c.end);
        gx.vecGd[2].pEnt->SetId(AcDbObjectId());
        const AcDbObjectId ruler = drawProfile();
        CDmEdit edit;
        edit.SetBiaoChiId(ruler);
        cadhost::CapturedOutput output;
        ASSERT_TRUE(edit.LoadData());
        WriteBackElevs(edit);
        EXPECT_EQ(output.text(), utf8((CString(L"\n 管道") + c.name + L"修改标高失败\n 纵断返回平面成功").GetString()));
    }
}

TEST_F(DmToPmTest, NothingIsWrittenWithoutAProfileToReadFrom) {
    drawProfile();
    wipePlanElevations();
    // A profile line linked to a handle that names nothing, and one linked
    // to a polyline without records.
    const AcDbObjectId orphan = addPolyline({at(0, -70), at(10, -70)});
    registerApp(L"VemkDm_BiaoChi");
    {
        AcDbObjectPointer<AcDbEntity> line(orphan, AcDb::kForWrite);
        resbuf* link = acutBuildList(1001, L"VemkDm_BiaoChi", 1000, L"FFFFFF", 0);
        line->setXData(link);
        acutRelRb(link);
    }
    const AcDbObjectId unread = addPolyline({at(0, -80), at(10, -80)});
    const AcDbObjectId carrier = addPolyline({at(0, -90), at(10, -90), at(20, -90), at(30, -90), at(40, -90)});
    ASSERT_TRUE(WriteBiaoChiXdata(carrier, unread));

    struct Case {
        std::vector<std::wstring> answers;
        const wchar_t* said;
    };
    const Case kCases[] = {
        {{L""}, L"断面管道空选"},
        {{pick(orphan), L""}, L"读取纵断信息失败"},
        {{pick(unread), L""}, L"提取纵断信息失败"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(utf8(c.said));
        EXPECT_TRUE(run(c.answers).ends_with(utf8(c.said)));
    }
    for (const AcDbObjectId& route : routes) EXPECT_EQ(startElevOf(route), 0);
    EXPECT_TRUE(rebuilt.empty());
}

// "(DmToPm)" as the manual starts it, the labels' plug-in loaded, on
// profile_plan.dxf with its duct bank W2-W3 labelled with its slope and its
// profile drawn: the settings the slope label is redrawn with (its
// decimals, in Sys\VemkSet.ini) cannot be read for want of memory, which
// the label would take as settings missing. The return is cancelled whole,
// however it was started, and no label keeps a slope of the wrong decimals.
class ProfileAndLabelsPlugins : public PackagePluginTest {
protected:
    // The profile's parameter files go to the working folder: a scratch one,
    // never the folder the tests run in.
    ProfileAndLabelsPlugins() : PackagePluginTest({L"libVemkToolset.so", L"libVemkProfile.so"}) {
        std::filesystem::current_path(std::filesystem::path(static_cast<LPCTSTR>(files.path(""))));
    }
    ~ProfileAndLabelsPlugins() override { std::filesystem::current_path(previousFolder_); }

private:
    std::filesystem::path previousFolder_ = std::filesystem::current_path();
};

TEST_F(ProfileAndLabelsPlugins, SettingsUnreadForWantOfMemoryCancelTheReturnToThePlan) {
    reopenFixtureDrawing(L"profile_plan.dxf");
    cadhost::editorInput().clear();
    cadhost::editorInput().setScript({L"QvDwgSetup", L"S", L"500", L"", L"QGDimAlign", L"", L"X", L"C 195,15 205,25", L"",
                                      L">200,30", L"200,30", L"^C", L"(DmHz)", L"#3F", L"#48", L"256=起终点内差法",
                                      L"257=起终点内差法", L"OK", L"0,-200"});
    ASSERT_TRUE(cadhost::runCommandLoop().ok);
    const std::wstring drawn(files.path("drawn.dxf"));
    ASSERT_EQ(cadhost::writeDxfFile(acdbCurDwg(), drawn), Acad::eOk);
    expectHostFaultsCancelTheCommand(
        [&] {
            Vemk::ClearFlag();
            return reopenDrawing(drawn);
        },
        L"DmToPm", {L"95,-119.3", L""}, L"out of memory", failingFolderListing(),
        cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf"))));
}

}  // namespace
