// The offset tables of temporary crossings (storage and dialog) and
// "autodef_lspgbg", which gives the crossings their elevations, on a scratch
// installation with these specifications:
//   trench 浅沟600×500 (fourth computation value 1.2); duct banks DN200, DN150
//   and 2×3.

#include "CrossingFixture.h"
#include "CrossingResources.h"
#include "LsPgBgCommand.h"
#include "LsPgBgData.h"
#include "SetLsPgBgDataDlg.h"

#include "AcDbText.h"
#include "AfxWinApp.h"
#include "CommandLineOutput.h"
#include "DimManager.h"
#include "DimUpdateServ.h"
#include "HostServices.h"
#include "InstallRoot.h"
#include "Notice.h"
#include "PluginHost.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "UiIo.h"
#include "VIDora.h"
#include "VemkWell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::HasSubstr;

namespace {

// Each test runs on a scratch installation: an empty Sys/VemkSet.ini, a Xlgg.txt with one trench
// and three duct bank specifications, and the block library and wellgg.txt copied from the build's
// installation. The constructor's steps run in order, and the destructor undoes them in reverse.
class LsPgBgTest : public CrossingTest {
protected:
    LsPgBgTest() : corePlugin(cadhost::pluginPath(L"libVemkCore.so")) {
        // Read before setInstallRoot below, so it still names the build's installation. The dwg
        // folder is copied from there because inserting a well fails when its block drawing is
        // missing.
        const std::wstring shipped(QV::GetInstallDir().GetString());
        files.write("install/Sys/VemkSet.ini", L"");
        // The second column separates the trench (1) from the three duct banks (2). The trench's
        // last value, 1.2, is the one the well-elevation tests subtract, as in 0.3 + (20.0 − 1.2)
        // = 19.1.
        files.write("install/User/Xlgg.txt",
                    L"1,1,浅沟600×500,0.6,0.5,0.1,1.2\n11,2,DN200,1,1,0.2,1\n12,2,DN150,1,1,0.2,1\n"
                    L"13,2,2×3,1,0.75,0.2,0.75\n");
        std::filesystem::copy(std::filesystem::path(shipped + L"dwg"),
                              std::filesystem::path(files.path("install/dwg").GetString()));
        std::filesystem::copy_file(std::filesystem::path(shipped + L"User/wellgg.txt"),
                                   std::filesystem::path(files.path("install/User/wellgg.txt").GetString()));
        // Root, profile folder and dialog answering are all set before the plug-in loads, so it
        // reads the scratch files and its dialogs take the answers queued by answer().
        cadhost::setInstallRoot(std::wstring(files.path("install/")));
        cadhost::setProfileFolder(std::wstring(files.path("profile")));
        cadhost::answerDialogsFromEditor();
        std::wstring error;
        EXPECT_TRUE(cadhost::loadPlugin(corePlugin, error));
        makeCurrent();
    }
    // Loading a plug-in leaves no drawing current: this one is again.
    void makeCurrent() {
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        cadhost::setCurrentDocument(db.get());
    }
    // Plug-ins are unloaded first, while the UI, profile and root they may still use are in place;
    // the rest are then cleared for the next test.
    ~LsPgBgTest() override {
        cadhost::unloadAllPlugins();
        cadhost::setUiIo(nullptr);
        cadhost::setProfileFolder(L"");
        cadhost::setInstallRoot(L"");
    }

    std::string said() { return output.text(); }
    // The default "?" tells a key that is absent from one that is stored empty.
    static std::wstring stored(const wchar_t* key) { return Vemk::GetVemkSetIni(L"BgCal", key, L"?").GetString(); }

    // A temporary crossing as "bzlspg" makes it: relative elevations 0 and
    // 0.003 × length.
    AcDbObjectId addCrossing(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* spec = L"DN150") {
        // Start 0 and end 0.003 × length: for the 30-long crossings below that is 0.09, the value
        // later checked as "as made". The flag is what makes the command and temporaryDuctBanks()
        // see it as a temporary crossing.
        const AcDbObjectId id = addDuctBank({from, to}, 0, 0.003 * from.distanceTo(to), spec);
        Vemk::WriteTempPgFlag(id);
        return id;
    }
    AcDbObjectId addWellWithElevation(const AcGePoint3d& at, double sjbg) {
        const AcDbObjectId id = addWell(at);
        CVemkEntPointer<CVemkWell> well(id, AcDb::kForWrite, false);
        EXPECT_TRUE(well.object() && well->isOpen());
        // The design elevation that an end of a crossing at this well takes; the pointer closes
        // the well on return.
        well->writeSjbg(sjbg);
        return id;
    }
    // The texts of layer "jcjc".
    std::vector<std::wstring> marks() {
        std::vector<std::wstring> texts;
        AcDbBlockTableRecord* space = nullptr;
        // An unopenable model space gives no marks rather than a failure.
        if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return texts;
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            // Only single-line texts on that layer count, in model-space order; every opened
            // entity is closed whatever its kind.
            if (auto* text = AcDbText::cast(entity); text && CString(entity->layer()) == L"jcjc")
                texts.push_back(text->textString());
            entity->close();
        }
        delete it;
        space->close();
        return texts;
    }

    // Found in the build's installation, before the scratch one stands in.
    const std::wstring corePlugin;
    ScratchFiles files;
    cadhost::CapturedOutput output;
};

TEST_F(LsPgBgTest, TablesListEverySpecificationSortedWithItsStoredOffset) {
    // The key names DN150, a lowercase dn200, and an X that Xlgg.txt does not list. The read gives
    // exactly the three duct-bank specifications, sorted so 2×3 comes first. dn200 matches DN200
    // (−0.1), X is dropped, and 2×3 is absent from the key, so it gets 0.
    Vemk::SetVemkSetIni(L"BgCal", L"lspgDataByQg", L"((DN150 0.3000) (dn200 -0.1000) (X 1.0000) )");
    std::vector<stuLsPgBgData> trench, bank;
    ASSERT_TRUE(ReadLsPgBgData(1, trench));
    ASSERT_EQ(trench.size(), 3u);
    EXPECT_EQ(trench[0].spec, CString(L"2×3"));
    EXPECT_DOUBLE_EQ(trench[0].value, 0);
    EXPECT_EQ(trench[1].spec, CString(L"DN150"));
    EXPECT_DOUBLE_EQ(trench[1].value, 0.3);
    EXPECT_EQ(trench[2].spec, CString(L"DN200"));
    EXPECT_DOUBLE_EQ(trench[2].value, -0.1);
    EXPECT_EQ(trench[0].kind, 1);

    ASSERT_TRUE(ReadLsPgBgData(2, bank));  // an empty key: every offset 0
    ASSERT_EQ(bank.size(), 3u);
    for (const stuLsPgBgData& entry : bank) {
        EXPECT_EQ(entry.kind, 2);
        EXPECT_EQ(entry.value, 0);
    }

    stuLsPgBgData a, b, unnamed;
    a.spec = L"A";
    a.value = 0.3;
    b.spec = L"B";
    // The unnamed entry writes nothing but its separator, hence the two spaces before the closing
    // parenthesis; values always carry four decimals.
    ASSERT_TRUE(WriteLsPgBgData(2, {a, b, unnamed}));
    EXPECT_EQ(stored(L"lspgDataByPg"), L"((A 0.3000) (B 0.0000)  )");
    // An empty table is refused and the key keeps its earlier text.
    EXPECT_FALSE(WriteLsPgBgData(1, {}));
    EXPECT_EQ(stored(L"lspgDataByQg"), L"((DN150 0.3000) (dn200 -0.1000) (X 1.0000) )");

    struct Case {
        double value;
        bool trim;
        const wchar_t* text;
    };
    // Trimming drops trailing zeros but keeps one digit after the point, so 2.0 stays 2.0.
    const Case kCases[] = {{0.25, true, L"0.25"}, {1.5, true, L"1.5"}, {2.0, true, L"2.0"},
                           {-0.1, true, L"-0.1"}, {0.25, false, L"0.2500"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatValue(c.value, c.trim), CString(c.text));
    }
}

TEST_F(LsPgBgTest, TheDialogStoresBothTablesOnlyWhenEveryValueIsANumber) {
    Vemk::SetVemkSetIni(L"BgCal", L"lspgDataByQg", L"((DN150 0.3000) )");
    // OK with "abc" leaves the dialog open. The cell is then emptied, which stores DN150 as 0.0000
    // and replaces the stored 0.3, and a duct-bank cell is set before the second OK.
    answer({L"109:连接浅沟/DN150:1=abc", L"OK", L"109:连接浅沟/DN150:1=", L"109:连接排管/DN200:1=0.25", L"OK"});
    CSetLsPgBgDataDlg dlg(acedGetAcadFrame(), crossing::crossingResources());
    ASSERT_EQ(dlg.DoModal(), IDOK);
    expectAllRead();
    EXPECT_EQ(stored(L"lspgDataByQg"), L"((2×3 0.0000) (DN150 0.0000) (DN200 0.0000) )");
    EXPECT_EQ(stored(L"lspgDataByPg"), L"((2×3 0.0000) (DN150 0.0000) (DN200 0.2500) )");

    // Cancelling after an edit writes neither key.
    answer({L"109:连接浅沟/DN150:1=5", L"CANCEL"});
    CSetLsPgBgDataDlg cancelled(acedGetAcadFrame(), crossing::crossingResources());
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(stored(L"lspgDataByQg"), L"((2×3 0.0000) (DN150 0.0000) (DN200 0.0000) )");
}

// The dialog's OK changes its two keys of Sys/VemkSet.ini as a Windows
// editor left it (a BOM, CR-LF line ends, a comment in GBK): every other
// line stays byte for byte, and the file keeps its form.
TEST_F(LsPgBgTest, TheDialogKeepsTheSettingsFilesForm) {
    const std::string kComment = "; \xC9\xE8\xD6\xC3\r\n";  // "; 设置" in GBK
    // Written in binary so the BOM, the CR-LF ends and the missing final line end reach the file
    // unchanged.
    std::ofstream(cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("install/Sys/VemkSet.ini"))), std::ios::binary)
        << "\xEF\xBB\xBF" + kComment +
               "[Other]\r\nProductName=电力电缆通道\r\n[BgCal]\r\nlspgDataByQg=((DN150 0.3000) )\r\n"
               "lspgDataByPg=\r\n[End]\r\nKey=1";
    answer({L"109:连接排管/DN200:1=0.25", L"OK"});
    CSetLsPgBgDataDlg dlg(acedGetAcadFrame(), crossing::crossingResources());
    ASSERT_EQ(dlg.DoModal(), IDOK);
    expectAllRead();
    // Only the two key lines differ: the trench key keeps the 0.3 loaded into the dialog, and the
    // empty duct-bank key gains all three specifications.
    EXPECT_EQ(files.read("install/Sys/VemkSet.ini"),
              "\xEF\xBB\xBF" + kComment +
                  "[Other]\r\nProductName=电力电缆通道\r\n[BgCal]\r\n"
                  "lspgDataByQg=((2×3 0.0000) (DN150 0.3000) (DN200 0.0000) )\r\n"
                  "lspgDataByPg=((2×3 0.0000) (DN150 0.0000) (DN200 0.2500) )\r\n[End]\r\nKey=1");
}

// A settings file that cannot be written is named once a run, by the host,
// and the run goes on: OK closes the dialog each time, the selection that
// opened it asks again, and nothing is kept.
TEST_F(LsPgBgTest, ASettingsFileThatCannotBeWrittenIsNamedOnceAndOkCloses) {
    // Read, but never written, whoever runs the test.
    const std::string settings = cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("install/Sys/VemkSet.ini")));
    std::filesystem::remove(settings);
    // Reading through the link finds no [BgCal] section, which is why both keys read back as "?"
    // at the end.
    std::filesystem::create_symlink("/proc/version", settings);
    std::vector<std::wstring> notices;
    // Notices are collected into a local vector; the sink is cleared right after the run, before
    // any assertion can leave the test.
    cadhost::setNoticeSink([&notices](std::wstring_view notice) { notices.emplace_back(notice); });
    // Two rounds of select and edit, each closed by OK, then an empty answer ends the command; the
    // single notice shows the host names the file only once.
    answer({L"S", L"109:连接浅沟/DN150:1=0.3", L"OK", L"S", L"109:连接排管/DN200:1=0.25", L"OK", L""});
    AutoDefLsPgBg();
    cadhost::setNoticeSink(nullptr);
    expectAllRead();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(cadhost::wideToUtf8(notices[0]), HasSubstr("The settings file " + settings + " cannot be written"));
    EXPECT_EQ(stored(L"lspgDataByQg"), L"?");
    EXPECT_EQ(stored(L"lspgDataByPg"), L"?");
}

// An offset is added to elevations and keeps to their range, typed or
// stored: 1e308 gave the settings file a 309-digit number and the crossing
// the elevations 1e+308; nan, inf and a text kept the dialog open without a
// word.
TEST_F(LsPgBgTest, AnOffsetKeepsToTheRangeOfElevationsTypedOrStored) {
    const struct {
        const wchar_t* value;
        bool taken;
    } kTyped[] = {
        // The lowest kept is above -9999999, which every stored number takes as none.
        {L"5e7", false}, {L"1e308", false}, {L"-10000000.5", false}, {L"nan", false},
        {L"inf", false}, {L"abc", false},   {L"10000000", true},     {L"-9999998", true},
    };
    for (const auto& c : kTyped) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.value));
        Vemk::SetVemkSetIni(L"BgCal", L"lspgDataByQg", L"((DN150 0.3000) )");
        output.clear();
        const std::wstring cell = L"109:连接浅沟/DN150:1=" + std::wstring(c.value);
        // A refused value leaves the dialog open after OK, so only CANCEL can close it.
        if (c.taken) answer({cell, L"OK"});
        else answer({cell, L"OK", L"CANCEL"});
        CSetLsPgBgDataDlg dlg(acedGetAcadFrame(), crossing::crossingResources());
        EXPECT_EQ(dlg.DoModal(), c.taken ? IDOK : IDCANCEL);
        expectAllRead();
        if (c.taken) {
            // Both values taken are integers, so the stored text is the typed one plus ".0000".
            EXPECT_THAT(stored(L"lspgDataByQg"), HasSubstr(L"(DN150 " + std::wstring(c.value) + L".0000)"));
            continue;
        }
        EXPECT_THAT(said(), HasSubstr(utf8(L"连接浅沟DN150的标高计算值应在 -10000000 到 10000000 之间, 请重新输入。")));
        EXPECT_EQ(stored(L"lspgDataByQg"), L"((DN150 0.3000) )");
    }

    const std::wstring file(Vemk::PathOnDisk(Vemk::GetVemkSetIniPath()).GetString());
    // Out of range, not a number, no value, and two values: each is read as 0 for DN150, sorted
    // second. DN200 keeps 0.5, and one message names the file, the section, the key and the bad
    // item.
    const wchar_t* const kStored[] = {L"(DN150 5e7)", L"(DN150 1e308)", L"(DN150 nan)", L"(DN150 abc)",
                                      L"(DN150)",     L"(DN150 1 2)"};
    for (const wchar_t* item : kStored) {
        SCOPED_TRACE(cadhost::wideToUtf8(item));
        Vemk::SetVemkSetIni(L"BgCal", L"lspgDataByQg", L"((DN200 0.5000) " + CString(item) + L" )");
        output.clear();
        std::vector<stuLsPgBgData> trench;
        ASSERT_TRUE(ReadLsPgBgData(1, trench));
        ASSERT_EQ(trench.size(), 3u);
        EXPECT_EQ(trench[1].spec, CString(L"DN150"));
        EXPECT_EQ(trench[1].value, 0);
        EXPECT_EQ(trench[2].value, 0.5);
        EXPECT_EQ(said(),
                  cadhost::wideToUtf8(L"\n设置文件" + file + L"中[BgCal] lspgDataByQg=" + item + L"不可用，取默认值0!"));
    }
}

TEST_F(LsPgBgTest, AnEndAtAWellTakesItsDesignElevationAndTheFreeEndFollowsTheSlope) {
    Vemk::SetVemkSetIni(L"BgCal", L"lspgDataByQg", L"((dn150 0.3000) )");  // any case
    addTrench({at(0, 20), at(50, 20)}, L"浅沟600×500");
    addWellWithElevation(at(50, 20), 20.0);
    const AcDbObjectId crossing = addCrossing(at(50, 20), at(50, -10));
    answer({L"ALL", L""});  // no road, file or offset asked
    AutoDefLsPgBg();
    expectAllRead();
    EXPECT_NEAR(startElevOf(crossing), 19.1, 1e-9);  // 0.3 + (20.0 − 1.2)
    // The free end keeps the slope the crossing was made with: start + 0.003 × 30.
    EXPECT_NEAR(endElevOf(crossing), 19.1 + 0.09, 1e-9);
    EXPECT_TRUE(Vemk::GetPgElevStatus(crossing));
}

// The start-elevation label of a crossing, as "dim_xdbg" keeps it: a text
// its records name, redrawn with the crossing's start elevation.
class StartElevationLabel : public CDimFacade {
public:
    // The kind under which this label is both registered with the update service and recorded on a
    // crossing.
    static constexpr const wchar_t* kKind = L"xdbg_st";
    // ids[0] is the crossing. Returns 0 when no "text" draw record names a label, and 1 once the
    // text shows the start elevation with two decimals.
    int Redraw(const StuUDMessage* message) override {
        const AcDbObjectId bank = message->ids[0];
        AcDbObjectId text;
        if (CDimManager(bank).getDimDrawRec(kKind, L"text", text) != Acad::eOk) return 0;
        double elevation = 0;
        {
            CVemkEntPointer<CVemkXL> route(bank, AcDb::kForRead, false);
            elevation = route->readStartElev();
        }
        AcDbObjectPointer<AcDbText> label(text, AcDb::kForWrite);
        CString shown;
        shown.Format(L"%.2f", elevation);
        label->setTextString(shown);
        return 1;
    }
};

// Offsets changed under labelled crossings: their elevations are written
// again, and their labels drawn again with them.
TEST_F(LsPgBgTest, ACrossingsLabelsAreDrawnAgainWithTheElevationsWritten) {
    // The registration lasts beyond this test, so it is logged out at its end.
    ASSERT_TRUE(CDimUpdateServ::getInstance()->getDimRegServ()->regist(StartElevationLabel::kKind,
                                                                      new StartElevationLabel));
    Vemk::SetVemkSetIni(L"BgCal", L"lspgDataByQg", L"((DN150 0.3000) )");
    addTrench({at(0, 20), at(50, 20)}, L"浅沟600×500");
    // With offset 0.3: 21.8 − 1.2 + 0.3 = 20.9.
    addWellWithElevation(at(50, 20), 21.8);
    const AcDbObjectId crossing = addCrossing(at(50, 20), at(50, -10));
    answer({L"ALL", L""});
    AutoDefLsPgBg();
    expectAllRead();
    ASSERT_NEAR(startElevOf(crossing), 20.9, 1e-9);
    const AcDbObjectId text = append(new AcDbText(at(52, 18), L"20.90", AcDbObjectId(), 1.5, 0));
    {
        CDimManager records(crossing);
        // The entity record ties the text to the crossing; the draw record under "text" is how
        // Redraw finds it.
        ASSERT_EQ(records.dimEntRec(StartElevationLabel::kKind, text), Acad::eOk);
        ASSERT_EQ(records.dimDrawRec(StartElevationLabel::kKind, L"text", text), Acad::eOk);
    }
    // A new offset of 0.45 gives 21.8 − 1.2 + 0.45 = 21.05, the text the label must show after the
    // run.
    Vemk::SetVemkSetIni(L"BgCal", L"lspgDataByQg", L"((DN150 0.4500) )");
    // "Y" answers whether crossings that already have elevations are defined again.
    answer({L"ALL", L"", L"Y"});
    AutoDefLsPgBg();
    expectAllRead();
    EXPECT_NEAR(startElevOf(crossing), 21.05, 1e-9);
    AcDbObjectPointer<AcDbText> label(text, AcDb::kForRead);
    ASSERT_EQ(label.openStatus(), Acad::eOk);
    EXPECT_STREQ(label->textString(), L"21.05");
    label.close();
    CDimUpdateServ::getInstance()->getDimRegServ()->logout(StartElevationLabel::kKind);
}

TEST_F(LsPgBgTest, EndsAtDuctBanksTakeTheirNearerEndsAndExistingElevationsMayStay) {
    Vemk::SetVemkSetIni(L"BgCal", L"lspgDataByPg", L"((DN150 0.5000) )");
    const AcDbObjectId left = addDuctBank({at(0, 60), at(50, 60)}, 10, 11);
    // Drawn from 120 towards 80, so the end nearer the crossing is its end, elevation 12, and 12 +
    // 0.5 = 12.5. The left bank's end at 50 gives 11 + 0.5 = 11.5.
    const AcDbObjectId right = addDuctBank({at(120, 60), at(80, 60)}, 13, 12);
    Vemk::SetPgElevStatus(left, true);
    Vemk::SetPgElevStatus(right, true);
    const AcDbObjectId crossing = addCrossing(at(50, 60), at(80, 60));
    answer({L"ALL", L""});
    AutoDefLsPgBg();
    expectAllRead();
    EXPECT_NEAR(startElevOf(crossing), 11.5, 1e-9);
    EXPECT_NEAR(endElevOf(crossing), 12.5, 1e-9);

    // Defined already: "no" keeps what it has.
    Vemk::SetVemkSetIni(L"BgCal", L"lspgDataByPg", L"((DN150 0.0000) )");
    // "N" to the redefine question leaves the elevations of the earlier run.
    answer({L"ALL", L"", L"N"});
    AutoDefLsPgBg();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"已有标高排管是否重新定义")));
    EXPECT_NEAR(startElevOf(crossing), 11.5, 1e-9);
}

// The road TESTROAD with the design file "0 10 / 160 12" linked: 11.0 at 80,
// nothing past 160.
class RoadFileTest : public LsPgBgTest {
protected:
    RoadFileTest() {
        road = addRoad();
        // Linear between the two stations: at 80 the road's elevation is 10 + 2 × 80 / 160 = 11.0;
        // 180 lies past 160.
        Vemk::GLBgFile(Vemk::kQvSjBgFile, files.write("TESTROAD.bgs", L"0 10\n160 12\n"), road);
        addTrench({at(80, 40), at(80, 6)}, L"浅沟600×500");
        addWell(at(80, 6));  // no design elevation: the road's
        addTrench({at(180, 40), at(180, 6)}, L"浅沟600×500");
        addWell(at(180, 6));
    }
    AcDbObjectId road;
};

TEST_F(RoadFileTest, ACrossSlopeRaisesTheRoadsElevationByTheDistanceFromTheCentre) {
    const AcDbObjectId inRange = addCrossing(at(80, 6), at(80, -24));
    const AcDbObjectId beyond = addCrossing(at(180, 6), at(180, -24));
    // "H" selects a cross slope, given as 0.02, and "Y" marks the crossing that is out of range.
    answer({L"ALL", L"", L"H", L"0.02", L"Y"});
    AutoDefLsPgBg();
    expectAllRead();
    // 0.12 = 0.02 × 6, the well's distance from the road along y = 0. No offset is stored, so
    // start = 11.0 + 0.12 − 1.2.
    EXPECT_NEAR(startElevOf(inRange), 11.0 + 0.12 - 1.2, 1e-9);
    EXPECT_NEAR(endElevOf(inRange), 11.0 + 0.12 - 1.2 + 0.09, 1e-9);
    EXPECT_THAT(said(), HasSubstr(utf8(L"临时排管超出桩号超范围，是否标出")));
    EXPECT_EQ(marks(), std::vector<std::wstring>{L"超出桩号范围"});
    EXPECT_DOUBLE_EQ(startElevOf(beyond), 0);  // as made
    // The cross slope is kept in the profile as six-decimal text.
    EXPECT_EQ(AfxGetApp()->GetProfileString(L"HpAndGc", L"Hp", L"?"), CString(L"0.020000"));
}

TEST_F(RoadFileTest, AnEndBeforeTheRoadsStartIsOutOfRangeAsOnePastItsEnd) {
    // At x = −20 the well lies before chainage 0.
    addTrench({at(-20, 40), at(-20, 6)}, L"浅沟600×500");
    addWell(at(-20, 6));
    const AcDbObjectId before = addCrossing(at(-20, 6), at(-20, -24));
    answer({L"ALL", L"", L"0.5", L"Y"});
    AutoDefLsPgBg();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"临时排管超出桩号超范围，是否标出")));
    EXPECT_EQ(marks(), std::vector<std::wstring>{L"超出桩号范围"});
    EXPECT_DOUBLE_EQ(startElevOf(before), 0);  // as made: no elevation from the road's start
    EXPECT_DOUBLE_EQ(endElevOf(before), 0.09);
}

TEST_F(RoadFileTest, CancellingTheOutOfRangeQuestionStopsTheRun) {
    // The crossing beyond the road's end is added first, so its question comes before the in-range
    // one is handled; ^C ends the run there.
    const AcDbObjectId beyond = addCrossing(at(180, 6), at(180, -24));
    const AcDbObjectId inRange = addCrossing(at(80, 6), at(80, -24));
    answer({L"ALL", L"", L"0.5", L"^C"});
    AutoDefLsPgBg();
    expectAllRead();
    EXPECT_TRUE(marks().empty());
    EXPECT_DOUBLE_EQ(startElevOf(beyond), 0);
    EXPECT_DOUBLE_EQ(startElevOf(inRange), 0);  // never reached
}

TEST_F(LsPgBgTest, ACrossingWithNothingAtEitherEndIsMarkedAtItsMiddle) {
    // Nothing stands at either end: no trench, well or duct bank.
    const AcDbObjectId loose = addCrossing(at(0, -50), at(30, -50));
    answer({L"ALL", L"", L"Y"});
    AutoDefLsPgBg();
    expectAllRead();
    EXPECT_EQ(marks(), std::vector<std::wstring>{L"无法计算排管标高"});
    EXPECT_DOUBLE_EQ(endElevOf(loose), 0.09);  // left as made
}

TEST_F(LsPgBgTest, WithoutDuctBankSpecificationsTheTablesCannotBeRead) {
    // Only the trench remains. The plug-in is reloaded and the drawing made current again so the
    // run sees the new file, and it stops on reading the tables.
    files.write("install/User/Xlgg.txt", L"1,1,浅沟600×500,0.6,0.5,0.1,1.2\n");
    cadhost::unloadAllPlugins();
    std::wstring error;
    ASSERT_TRUE(cadhost::loadPlugin(corePlugin, error));
    makeCurrent();
    addCrossing(at(0, -50), at(30, -50));
    answer({L"ALL", L""});
    AutoDefLsPgBg();
    EXPECT_THAT(said(), HasSubstr(utf8(L"读取临时过街排管标高计算数据失败！！")));
}

}  // namespace
