// The core plug-in as the host loads it: the status line kept by its
// reactors, the group and UCS cases of its LISP functions, and the command
// that turns the label reference direction.

#include "AcApDocManager.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbGroup.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcEdDisplay.h"
#include "AcEdLisp.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "Editor.h"
#include "HostDocuments.h"
#include "InstallRoot.h"
#include "InputSource.h"
#include "LispValue.h"
#include "PluginHost.h"
#include "RidizIvVarsDwgSetup.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"
#include "VemkDocReactor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Quorvel::CRidizIvVarsDwgSetup;

struct VemkDocReactorAccess {
    static INT_PTR watched(const CVemkDocReactor& reactor) { return reactor.m_databases.GetSize(); }
};

namespace {

std::wstring modeMacro() {
    resbuf value{};
    if (acedGetVar(L"MODEMACRO", &value) != RTNORM || value.restype != RTSTR) return L"?";
    std::wstring text = value.resval.rstring;
    acutDelString(value.resval.rstring);
    return text;
}

void setModeMacro(const wchar_t* text) {
    resbuf* value = acutBuildList(RTSTR, text, 0);
    acedSetVar(L"MODEMACRO", value);
    acutRelRb(value);
}

// Gives db a setup object with the scale; the scale changes when the
// object closes.
void setScale(AcDbDatabase* db, double scale) {
    AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(CRidizIvVarsDwgSetup::GetSetupId(db, 1), AcDb::kForWrite);
    ASSERT_EQ(setup.openStatus(), Acad::eOk);
    setup->SetScale(scale);
}

class CorePluginTest : public ::testing::Test {
protected:
    CorePluginTest() {
        cadhost::editorInput().clear();
        first = cadhost::newDocument();
        setModeMacro(L"");
    }
    ~CorePluginTest() override {
        cadhost::closeAllDocuments();
        cadhost::unloadAllPlugins();
        cadhost::editorInput().clear();
        setModeMacro(L"");
    }

    void load() {
        std::wstring error;
        ASSERT_TRUE(cadhost::loadPlugin(L"libVemkCore.so", error)) << std::string(error.begin(), error.end());
    }

    std::wstring lisp(const wchar_t* expression) {
        cadhost::LispValue value;
        if (cadhost::evaluateLisp(expression, value) != RTNORM) return L"error";
        return cadhost::printLisp(value);
    }

    AcApDocument* first = nullptr;
};

TEST_F(CorePluginTest, StatusLineShowsTheOutputScaleOfTheDrawingOnLoad) {
    const struct {
        double scale;
        const wchar_t* status;
    } cases[] = {{500, L"出图比例<500>"}, {500.25, L"出图比例<500>"}, {1000, L"出图比例<1000>"},
                 // One the labels cannot use shows as the 1:500 they are drawn at.
                 {1e308, L"出图比例<500>"}, {0.5, L"出图比例<500>"}, {1, L"出图比例<500>"}};
    for (const auto& c : cases) {
        setScale(first->database(), c.scale);
        setModeMacro(L"");
        load();
        EXPECT_EQ(modeMacro(), c.status) << c.scale;
        cadhost::unloadAllPlugins();
    }
}

// Without the specification tables the plug-in says so once, and stays.
TEST_F(CorePluginTest, MissingSpecificationTablesAreReportedOnLoad) {
    ScratchFiles emptyInstallation;
    const std::wstring plugin = cadhost::pluginPath(L"libVemkCore.so");
    cadhost::setInstallRoot(static_cast<LPCTSTR>(emptyInstallation.path("")));
    cadhost::CapturedOutput output;
    std::wstring error;
    EXPECT_TRUE(cadhost::loadPlugin(plugin, error));
    cadhost::setInstallRoot(L"");
    // On a line of its own, not after what the host printed last, after the
    // file and why.
    EXPECT_EQ(output.text(), "\n规格表" + cadhost::wideToUtf8(static_cast<LPCTSTR>(emptyInstallation.path("user/Xlgg.txt"))) +
                                 "不能读取: 文件不存在\n读取规格数据文件败失");
    EXPECT_EQ(lisp(L"(Vmek_Test)"), L"nil");

    cadhost::unloadAllPlugins();
    output.clear();
    load();
    EXPECT_EQ(output.text(), "");
}

TEST_F(CorePluginTest, DrawingWithoutSetupLeavesTheStatusLineAlone) {
    setModeMacro(L"mine");
    load();
    EXPECT_EQ(modeMacro(), L"mine");
}

TEST_F(CorePluginTest, ChangedScaleShowsWhenTheSetupObjectCloses) {
    setScale(first->database(), 500);
    load();
    {
        AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(CRidizIvVarsDwgSetup::GetSetupId(first->database(), 0),
                                                      AcDb::kForWrite);
        setup->SetScale(1000);
        EXPECT_EQ(modeMacro(), L"出图比例<500>");
    }
    EXPECT_EQ(modeMacro(), L"出图比例<1000>");
}

TEST_F(CorePluginTest, SetupChangedInAnotherDrawingLeavesTheStatusLineAlone) {
    setScale(first->database(), 500);
    load();
    AcApDocument* second = cadhost::newDocument();
    setScale(second->database(), 200);
    acDocManager->setCurDocument(first);
    EXPECT_EQ(modeMacro(), L"出图比例<500>");
    setScale(second->database(), 300);
    EXPECT_EQ(modeMacro(), L"出图比例<500>");
}

TEST_F(CorePluginTest, SwitchingAndClosingDrawingsShowsTheCurrentOnesScale) {
    setScale(first->database(), 500);
    load();
    AcApDocument* second = cadhost::newDocument();
    setScale(second->database(), 200);
    EXPECT_EQ(modeMacro(), L"出图比例<200>");

    acDocManager->setCurDocument(first);
    EXPECT_EQ(modeMacro(), L"出图比例<500>");
    acDocManager->setCurDocument(second);
    EXPECT_EQ(modeMacro(), L"出图比例<200>");

    acDocManager->closeDocument(second);
    EXPECT_EQ(modeMacro(), L"出图比例<500>");
}

TEST_F(CorePluginTest, UnloadedPluginNoLongerRewritesTheStatusLine) {
    setScale(first->database(), 500);
    load();
    cadhost::unloadAllPlugins();
    setModeMacro(L"");
    setScale(first->database(), 1000);
    EXPECT_EQ(modeMacro(), L"");
}

// The label reference direction: the answer, and the status line refreshed
// by writing the setup object even when the value stays.
TEST_F(CorePluginTest, SetDimRefDirTurnsOnYesAndRewritesOnNo) {
    const struct {
        int before;
        const wchar_t* answer;
        int after;
        const wchar_t* status;
    } cases[] = {
        {0, L"N", 0, L"出图比例<500>"}, {0, L"Y", 1, L"出图比例<500>"}, {1, L"Yes", 0, L"出图比例<500>"},
        {2, L"", 2, L"出图比例<500>"},  {0, L"^C", 0, L""},
    };
    setScale(first->database(), 500);
    load();
    const AcDbObjectId setupId = CRidizIvVarsDwgSetup::GetSetupId(first->database(), 0);
    for (const auto& c : cases) {
        {
            AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(setupId, AcDb::kForWrite);
            setup->SetIntVar(L"DimRefDir", c.before);
        }
        setModeMacro(L"");
        cadhost::editorInput().setScript({c.answer});
        cadhost::runLine(L"QGSetDimRefDir");
        AcDbObjectPointer<CRidizIvVarsDwgSetup> setup(setupId, AcDb::kForRead);
        EXPECT_EQ(setup->GetIntVar(L"DimRefDir"), c.after) << c.before << " " << c.answer;
        EXPECT_EQ(modeMacro(), c.status) << c.before << " " << c.answer;
    }
}

TEST_F(CorePluginTest, SetDimRefDirWithoutSetupObjectEndsSilently) {
    load();
    cadhost::runLine(L"QGSetDimRefDir");
    EXPECT_TRUE(CRidizIvVarsDwgSetup::GetSetupId(first->database(), 0).isNull());
}

// Scripts cannot name a group, so the test hands one over through a LISP
// function of its own.
AcDbObjectId g_group;
int groupName() {
    ads_name name;
    acdbGetAdsName(name, g_group);
    return acedRetName(name, RTENAME);
}

TEST_F(CorePluginTest, BreakGroupEmptiesTheGroupAndKeepsIt) {
    load();
    AcDbDatabase* db = first->database();
    AcDbObjectId line;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
        auto* entity = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        ASSERT_EQ(space->appendAcDbEntity(line, entity), Acad::eOk);
        entity->close();
    }
    {
        AcDbObjectPointer<AcDbDictionary> groups(db->groupDictionaryId(), AcDb::kForWrite);
        auto* group = new AcDbGroup(L"pair");
        ASSERT_EQ(groups->setAt(L"PAIR", group, g_group), Acad::eOk);
        group->append(line);
        group->close();
    }
    static const int kToken = 0;
    cadhost::setMessagedApp(&kToken);
    acedDefun(L"test_group", 0);
    acedRegFunc(&groupName, 0);
    cadhost::setMessagedApp(nullptr);

    EXPECT_EQ(lisp(L"(qvbreakgroup (test_group))"), L"T");
    AcDbObjectPointer<AcDbGroup> group(g_group, AcDb::kForRead);
    ASSERT_EQ(group.openStatus(), Acad::eOk);
    EXPECT_EQ(group->numEntities(), 0u);
    group.close();
    cadhost::forgetApp(&kToken);
}

TEST_F(CorePluginTest, IsUseUcsAfterMovingOrTurningTheUcs) {
    load();
    const cadhost::UcsState world = cadhost::currentUcs();
    EXPECT_EQ(lisp(L"(isuseucs)"), L"nil");
    cadhost::UcsState moved = world;
    moved.origin = AcGePoint3d(100, 50, 0);
    cadhost::setCurrentUcs(moved);
    EXPECT_EQ(lisp(L"(isuseucs)"), L"T");
    cadhost::UcsState turned = world;
    turned.rotation = 0.5;
    cadhost::setCurrentUcs(turned);
    EXPECT_EQ(lisp(L"(isuseucs)"), L"T");
    EXPECT_EQ(lisp(L"(ucsanglexz 0.5)"), L"(0.0)");
}

// Where no tangent can be found the point and the curve are marked in
// temporary graphics, and the answer is nil.
TEST_F(CorePluginTest, FirstDerivOfAPolylineWithoutSegmentsMarksItAndGivesNil) {
    load();
    AcDbDatabase* db = first->database();
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
        auto* lonePoint = new AcDbPolyline;
        lonePoint->addVertexAt(0, AcGePoint2d(5, 5));
        AcDbObjectId id;
        ASSERT_EQ(space->appendAcDbEntity(id, lonePoint), Acad::eOk);
        lonePoint->close();
    }
    cadhost::clearTemporaryVectors();
    EXPECT_EQ(lisp(L"(qv_getfirstderiv (entlast) '(5 5))"), L"nil");
    const auto& marks = cadhost::temporaryVectors();
    ASSERT_FALSE(marks.empty());
    for (const auto& mark : marks) EXPECT_EQ(mark.color, 6);
}

// The document reactor keeps one database reactor per open drawing, however
// often the drawings take turns.
TEST_F(CorePluginTest, DocReactorWatchesEachDrawingOnceUntilItCloses) {
    CVemkDocReactor reactor(false);
    EXPECT_FALSE(reactor.isAttached());
    reactor.attach();
    EXPECT_TRUE(reactor.isAttached());
    EXPECT_EQ(VemkDocReactorAccess::watched(reactor), 1);

    AcApDocument* second = cadhost::newDocument();
    EXPECT_EQ(VemkDocReactorAccess::watched(reactor), 2);
    for (int turn = 0; turn < 3; ++turn) {
        acDocManager->setCurDocument(first);
        acDocManager->setCurDocument(second);
    }
    reactor.attach();
    EXPECT_EQ(VemkDocReactorAccess::watched(reactor), 2);

    acDocManager->closeDocument(second);
    EXPECT_EQ(VemkDocReactorAccess::watched(reactor), 1);
    reactor.detach();
    EXPECT_FALSE(reactor.isAttached());
}

// A drawing may go before the reactor that watches it without its closing
// being heard (a run ended short of memory, its plug-ins never unloaded, the
// plug-in's static reactor deleted last): the reactor does not reach for it.
TEST_F(CorePluginTest, ADrawingGoneFirstIsNotReachedForByItsReactor) {
    auto drawing = std::make_unique<AcDbDatabase>();
    auto reactor = std::make_unique<CVemkDbReactor>(drawing.get());
    EXPECT_TRUE(reactor->isAttached());
    drawing.reset();
    EXPECT_FALSE(reactor->isAttached());
    reactor.reset();
}

}  // namespace
