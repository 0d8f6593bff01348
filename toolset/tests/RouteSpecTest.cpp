// "QgDyGG": the specification dialogs as a user answers them, on routes of
// one kind or both, with a route table whose names tell letter case apart.

#include "CoreSpecifications.h"
#include "plugin/ToolsetCommands.h"
#include "ToolsetFixture.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class RouteSpecTest : public ToolsetTest {
protected:
    RouteSpecTest() {
        cadhost::unloadAllPlugins();
        loadCoreSpecifications(files, L"1,1,QG-A,0.4,0.4,0.1,0.4\n"
                                      L"2,1,QG-B,0.6,0.5,0.1,0.5\n"
                                      L"11,2,PG-A,0.75,0.75,0.2,0.75\n"
                                      L"12,2,PG-B,1.0,0.75,0.2,0.75\n"
                                      L"13,2,PG-C,1.0,1.0,0.2,1.0\n");
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        cadhost::setCurrentDocument(db.get());
    }
    static std::wstring specOf(AcDbObjectId id) {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        return route.object() && route->isOpen() ? route->readGg().GetString() : L"?";
    }
    // Routes along y = 0, 10, 20 ... from x = 0 to 50, in selection order:
    // a duct bank for a name starting with "P" or "X" (any case), else a trench.
    std::vector<AcDbObjectId> addRoutes(std::vector<const wchar_t*> specs) {
        std::vector<AcDbObjectId> ids;
        double y = 0;
        for (const wchar_t* gg : specs) {
            const bool ductBank = std::wstring(L"PpXx").find(gg[0]) != std::wstring::npos;
            ids.push_back(ductBank ? CableNetworkTest::addDuctBank({at(0, y), at(50, y)}, gg)
                                   : addTrench({at(0, y), at(50, y)}, gg));
            y += 10;
        }
        return ids;
    }
};

TEST_F(RouteSpecTest, OneKindOffersItsNamesWithTheCommonOnePreselected) {
    struct Case {
        const char* what;
        std::vector<const wchar_t*> specs;
        std::vector<std::wstring> dialog;
        const wchar_t* written;  // to every route; nullptr: nothing changes
    } const kCases[] = {
        {"letter case does not part them", {L"PG-B", L"pg-b"}, {L"OK"}, L"PG-B"},
        {"different: the first entry", {L"PG-B", L"PG-C", L"PG-A"}, {L"OK"}, L"PG-A"},
        {"no entry begins with it: OK waits", {L"XX", L"XX"}, {L"OK", L"Spec=PG-C", L"OK"}, L"PG-C"},
        {"cancel writes nothing", {L"PG-B", L"PG-C"}, {L"Spec=PG-C", L"CANCEL"}, nullptr},
        {"trenches, chosen by a double click", {L"QG-B", L"qg-b"}, {L"Spec=QG-A", L"DBLCLK Spec"}, L"QG-A"},
        {"one route", {L"PG-C"}, {L"Spec=PG-A", L""}, L"PG-A"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        const std::vector<AcDbObjectId> routes = addRoutes(c.specs);
        std::vector<std::wstring> lines = {c.specs.size() == 1 ? L"25,0" : L"C -1,-1 51,31", L""};
        lines.insert(lines.end(), c.dialog.begin(), c.dialog.end());
        answer(lines);
        QgDyGG();
        expectAllRead();
        for (size_t i = 0; i < routes.size(); ++i)
            EXPECT_EQ(specOf(routes[i]), c.written ? c.written : c.specs[i]) << i;
    }
}

TEST_F(RouteSpecTest, AMixedSelectionNeedsAChoiceInBothLists) {
    // The trenches agree, the duct banks' common name begins no entry: only
    // the trench list is preselected.
    const std::vector<AcDbObjectId> routes = addRoutes({L"XX", L"QG-B", L"xx", L"qg-b"});
    answer({L"C -1,-1 51,31", L"", L"OK", L"PgSpec=PG-B", L"OK"});
    QgDyGG();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"排管规格列表选项不能为空!")));
    EXPECT_THAT(said(), Not(HasSubstr(utf8(L"浅沟规格列表选项不能为空!"))));
    const wchar_t* const written[] = {L"PG-B", L"QG-B", L"PG-B", L"QG-B"};
    for (size_t i = 0; i < routes.size(); ++i) EXPECT_EQ(specOf(routes[i]), written[i]) << i;

    // Neither list preselected: both must be chosen before anything is written.
    newDrawing();
    output.clear();
    const std::vector<AcDbObjectId> again = addRoutes({L"XX", L"zz"});
    answer({L"C -1,-1 51,31", L"", L"PgSpec=PG-A", L"OK", L"QgSpec=QG-A", L"OK"});
    QgDyGG();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"浅沟规格列表选项不能为空!")));
    EXPECT_EQ(specOf(again[0]), L"PG-A");
    EXPECT_EQ(specOf(again[1]), L"QG-A");
}

}  // namespace
