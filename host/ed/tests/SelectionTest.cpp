/*
 * Exercises acedSSGet and the related set, pick and filter functions against a fixture drawing of
 * four entities. Their ids, in the order added, give the indices each expectation lists. selectAll
 * runs an "X" selection, always releases the filter it is given, and maps the set's members back
 * to those indices, so a failed and an empty selection both read as an empty list. Interactive
 * tests queue typed answers with answers() and search the printed text in out. The keyword
 * callback is a plain function, so what it hears is kept in a global.
 */
#include "AcDb3dPolyline.h"
#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbSymbolTable.h"
#include "AcDbEntityList.h"
#include "AcEdSelection.h"
#include "AcEdPrompts.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "DrawingFixture.h"

namespace {

using cadhost::editorInput;
using cadhost::test::members;
using cadhost::test::TestLine;
using cadhost::test::TestPolyline;

// A small drawing: lines, polylines and points on layers, with colours and applications.
class Selection : public cadhost::test::DrawingTest {
protected:
    Selection() {
        // Index 0 is a line on AXIS in colour 1 with one application, 1 a polyline on layer 0 by
        // layer (256) with two, 2 a point on Axis in colour 3 with none, and 3 a polyline on Walls
        // in colour 1 with two; the filter cases are worked against these.
        ids = {
            add(new TestLine({0, 0, 0}, {10, 0, 0}), L"AXIS", 1, {L"VemkTempPg"}),
            add(new TestPolyline({0, 5, 0}, {10, 5, 0}), L"0", 256, {L"DLZH_A", L"Type__Well_1"}),
            add(new AcDbPoint(AcGePoint3d(20, 20, 0)), L"Axis", 3),
            add(new TestPolyline({30, 0, 0}, {40, 10, 0}), L"Walls", 1, {L"VemkTempPg", L"DLZH_B"}),
        };
    }

    // Indices (into ids) of what the filter selects from everything.
    std::vector<int> selectAll(resbuf* filter) {
        ads_name ss;
        // "X" takes the whole drawing without asking, so only the filter decides.
        int rc = acedSSGet(L"X", nullptr, nullptr, filter, ss);
        // The filter is released whatever the result, so each caller passes a list built for this
        // one call.
        acutRelRb(filter);
        std::vector<int> picked;
        if (rc != RTNORM) return picked;
        for (const auto& id : members(ss)) picked.push_back(static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin()));
        acedSSFree(ss);
        return picked;
    }

    std::vector<AcDbObjectId> ids;
};

TEST_F(Selection, FiltersAsATable) {
    // For example, "colour compared" keeps colours above 2, the 256 and the 3; "xor" keeps what is
    // colour 1 or on AXIS but not both, 3 and 2; "nested" keeps the line on AXIS and the point,
    // the only entity without an application.
    struct Case {
        const char* what;
        resbuf* filter;
        // Indices are ascending, so each case also requires the members in the order the entities
        // were added.
        std::vector<int> expected;
    } cases[] = {
        {"no filter", nullptr, {0, 1, 2, 3}},
        {"type wildcard", acutBuildList(RTDXF0, L"*POLYLINE", 0), {1, 3}},
        {"type list any case", acutBuildList(RTDXF0, L"point,testline", 0), {0, 2}},
        {"layer no case", acutBuildList(8, L"axis", 0), {0, 2}},
        {"colour", acutBuildList(62, 1, 0), {0, 3}},
        {"colour compared", acutBuildList(-4, L">", 62, 2, 0), {1, 2}},
        {"app exact", acutBuildList(-3, 1001, L"vemktemppg", 0), {0, 3}},
        {"app wildcard", acutBuildList(-3, 1001, L"DLZH_*", 0), {1, 3}},
        {"app wildcard inside", acutBuildList(-3, 1001, L"*Type__*", 0), {1}},
        {"two -3 both required", acutBuildList(-3, 1001, L"VemkTempPg", -3, 1001, L"DLZH_*", 0), {3}},
        {"type and layer", acutBuildList(RTDXF0, L"*POLYLINE", 8, L"Walls", 0), {3}},
        {"app before type", acutBuildList(-3, 1001, L"VemkTempPg", RTDXF0, L"TESTLINE", 0), {0}},
        {"app or layer", acutBuildList(-4, L"<OR", -3, 1001, L"DLZH_A", 8, L"AXIS", -4, L"OR>", 0), {0, 1, 2}},
        {"or", acutBuildList(-4, L"<OR", 8, L"Walls", RTDXF0, L"POINT", -4, L"OR>", 0), {2, 3}},
        {"not", acutBuildList(-4, L"<NOT", 8, L"AXIS", -4, L"NOT>", 0), {1, 3}},
        {"xor", acutBuildList(-4, L"<XOR", 62, 1, 8, L"AXIS", -4, L"XOR>", 0), {2, 3}},
        {"nested", acutBuildList(-4, L"<OR", -4, L"<AND", RTDXF0, L"TESTLINE", 8, L"AXIS", -4, L"AND>", -4, L"<NOT", -3,
                                 1001, L"*", -4, L"NOT>", -4, L"OR>", 0),
         {0, 2}},
        {"escaped wildcard", acutBuildList(-3, 1001, L"Type`_`_Well`_1", 0), {1}},
        {"negated pattern", acutBuildList(8, L"~A*", 0), {1, 3}},
        {"nothing", acutBuildList(8, L"NOSUCH", 0), {}},
    };
    for (auto& c : cases) EXPECT_EQ(selectAll(c.filter), c.expected) << c.what;
}

// Group 2 is the name of a block reference's block; other entities have none.
TEST_F(Selection, BlockReferencesByTheirBlockName) {
    // Adds one block reference, creating the named block only when the table has none, so the
    // second TempWell reference shares the first one's block.
    auto reference = [&](const ACHAR* blockName) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId block;
        if (table->getAt(blockName, block) != Acad::eOk) {
            auto* record = new AcDbBlockTableRecord;
            record->setName(blockName);
            EXPECT_EQ(table->add(block, record), Acad::eOk);
            record->close();
        }
        table->close();
        auto* insert = new AcDbBlockReference;
        insert->setBlockTableRecord(block);
        return add(insert);
    };
    // These take indices 4, 5 and 6 after the fixture's four entities.
    ids.push_back(reference(L"TempWell"));
    ids.push_back(reference(L"TempJcqWell"));
    ids.push_back(reference(L"TempWell"));
    struct Case {
        const char* what;
        resbuf* filter;
        std::vector<int> expected;
    } cases[] = {
        {"one block", acutBuildList(RTDXF0, L"INSERT", 2, L"TempWell", 0), {4, 6}},
        {"no case", acutBuildList(2, L"tempjcqwell", 0), {5}},
        {"wildcard", acutBuildList(2, L"Temp*Well", 0), {4, 5, 6}},
        {"not", acutBuildList(RTDXF0, L"INSERT", -4, L"<NOT", 2, L"TempWell", -4, L"NOT>", 0), {5}},
        {"no such block", acutBuildList(2, L"QjWell", 0), {}},
    };
    for (auto& c : cases) EXPECT_EQ(selectAll(c.filter), c.expected) << c.what;
}

// The same filter again is not compiled again, but what it decided of a
// layer's or a block's name is: names change between searches.
TEST_F(Selection, TheSameFilterAgainSeesRenamedLayers) {
    // A fresh list each time, since selectAll releases the one it gets.
    auto walls = [] { return acutBuildList(8, L"WALLS", 0); };
    EXPECT_EQ(selectAll(walls()), std::vector<int>{3});
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(table->getAt(L"Walls", layer, AcDb::kForWrite), Acad::eOk);
    table->close();
    ASSERT_EQ(layer->setName(L"Floors"), Acad::eOk);
    layer->close();
    EXPECT_EQ(selectAll(walls()), std::vector<int>{});
    EXPECT_EQ(selectAll(acutBuildList(8, L"FLOORS", 0)), std::vector<int>{3});
    // Asked again after FLOORS, the old filter still finds nothing, so nothing it decided about
    // the name in the first search was kept.
    EXPECT_EQ(selectAll(walls()), std::vector<int>{});
}

TEST_F(Selection, MalformedFiltersAreRefused) {
    // In order: an <OR never closed, a NOT with two operands, a -3 with no application group, and
    // a point group 10.
    for (resbuf* filter : {acutBuildList(-4, L"<OR", 8, L"A", 0), acutBuildList(-4, L"<NOT", 8, L"A", 8, L"B", -4, L"NOT>", 0),
                           acutBuildList(-3, 0), acutBuildList(10, asDblArray(AcGePoint3d::kOrigin), 0)}) {
        ads_name ss;
        EXPECT_EQ(acedSSGet(L"X", nullptr, nullptr, filter, ss), RTERROR);
        acutRelRb(filter);
    }
    EXPECT_NE(out.text().find("Invalid selection filter"), std::string::npos);
}

TEST_F(Selection, WindowsAndPolygonsInUcsIndependentOfTheView) {
    ads_name ss;
    ads_point a = {-1, -1, 0}, b = {11, 6, 0};
    // The window wholly holds the line and the first polyline, 0 to 10 along x at y 0 and 5.
    ASSERT_EQ(acedSSGet(L"W", a, b, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{ids[0], ids[1]}));
    acedSSFree(ss);

    ads_point c1 = {33, -5, 0}, c2 = {50, 4, 0};  // crosses the second polyline only
    ASSERT_EQ(acedSSGet(L"C", c1, c2, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{ids[3]}));
    acedSSFree(ss);
    // No entity lies wholly inside the same corners, and an empty selection is an error.
    ASSERT_EQ(acedSSGet(L"W", c1, c2, nullptr, ss), RTERROR);

    resbuf* polygon = acutBuildList(RTPOINT, asDblArray(AcGePoint3d(15, 15, 0)), RTPOINT, asDblArray(AcGePoint3d(25, 15, 0)),
                                    RTPOINT, asDblArray(AcGePoint3d(20, 30, 0)), 0);
    ASSERT_EQ(acedSSGet(L"WP", polygon, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{ids[2]}));
    acedSSFree(ss);
    acutRelRb(polygon);
}

TEST_F(Selection, FencesAndPointPicks) {
    // Builds one chain by linking separate one-node lists end to end; the caller releases it.
    auto points = [](std::initializer_list<AcGePoint3d> list) {
        resbuf* head = nullptr;
        resbuf* last = nullptr;
        for (const AcGePoint3d& p : list) {
            resbuf* node = acutBuildList(RT3DPOINT, asDblArray(p), 0);
            (last ? last->rbnext : head) = node;
            last = node;
        }
        return head;
    };
    ads_name ss;
    resbuf* fence = points({{5, -1, 0}, {5, 6, 0}, {38, 6, 0}});  // crosses both lines, then the second polyline
    ASSERT_EQ(acedSSGet(L"F", fence, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{ids[0], ids[1], ids[3]}));
    acedSSFree(ss);
    resbuf* polylines = acutBuildList(RTDXF0, L"TESTPOLYLINE", 0);
    ASSERT_EQ(acedSSGet(L"F", fence, nullptr, polylines, ss), RTNORM);
    EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{ids[1], ids[3]}));
    acedSSFree(ss);
    resbuf* away = points({{50, 50, 0}, {60, 60, 0}});
    // A fence crossing nothing fails, as does a fence of one point.
    EXPECT_EQ(acedSSGet(L"F", away, nullptr, nullptr, ss), RTERROR);
    resbuf* one = points({{5, -1, 0}});
    EXPECT_EQ(acedSSGet(L"F", one, nullptr, nullptr, ss), RTERROR);

    // 0.1 off the line is within the pick box, while the first polyline, 4.9 away, is not.
    const ads_point onLine = {5, 0.1, 0};
    ASSERT_EQ(acedSSGet(nullptr, onLine, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{ids[0]}));
    acedSSFree(ss);
    EXPECT_EQ(acedSSGet(nullptr, onLine, nullptr, polylines, ss), RTERROR);  // the filter refuses the line
    for (resbuf* chain : {fence, polylines, away, one}) acutRelRb(chain);
}

TEST_F(Selection, LastAndSetFunctions) {
    ads_name ss, entity, grown;
    // "L" takes the entity added last, index 3.
    ASSERT_EQ(acedSSGet(L"L", nullptr, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{ids[3]}));
    acdbGetAdsName(entity, ids[0]);
    ASSERT_EQ(acedSSAdd(entity, ss, grown), RTNORM);
    // Adding a member already in the set changes nothing; the length stays 2.
    ASSERT_EQ(acedSSAdd(entity, ss, grown), RTNORM);
    EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{ids[3], ids[0]}));
    EXPECT_EQ(acedSSMemb(entity, ss), RTNORM);
    long length = 0;
    EXPECT_EQ(acedSSLength(ss, &length), RTNORM);
    EXPECT_EQ(length, 2);
    // Indices start at 0, so 2 is past the end of a set of two.
    EXPECT_EQ(acedSSName(ss, 2, entity), RTERROR);
    EXPECT_EQ(acedSSFree(ss), RTNORM);
    EXPECT_EQ(acedSSFree(ss), RTERROR);
    ads_name fresh;
    // With no entity and no set, acedSSAdd makes a new empty set.
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, fresh), RTNORM);
    EXPECT_TRUE(members(fresh).empty());
    acedSSFree(fresh);
}

TEST_F(Selection, UserSelectionReadsAnswersUntilEnter) {
    // A window with both corners in one answer, picks on the point and the second polyline, Enter;
    // then "P" and Enter for the next selection.
    answers({L"W -1,-1 11,6", L"20,20.1", L"35,5", L"", L"P", L""});
    ads_name ss;
    resbuf* filter = acutBuildList(-4, L"<NOT", RTDXF0, L"TESTLINE", -4, L"NOT>", 0);
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, filter, ss), RTNORM);
    acutRelRb(filter);
    // The window found the line and the first polyline, and the filter dropped the line, as the
    // printed counts show.
    EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{ids[1], ids[2], ids[3]}));
    acedSSFree(ss);
    EXPECT_NE(out.text().find("Select objects: W -1,-1 11,6\n2 found\n1 was filtered out.\n"), std::string::npos);
    EXPECT_NE(out.text().find("1 found, 2 total\n"), std::string::npos);
    // "P" gives back the previous selection, all three, though that set was freed.
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss).size(), 3u);
    acedSSFree(ss);
}

TEST_F(Selection, SinglePickModes) {
    answers({L"100,100", L"5,0.1", L"^C"});
    ads_name ss;
    ASSERT_EQ(acedSSGet(L":S", nullptr, nullptr, nullptr, ss), RTNORM);  // a miss, then a hit ends it
    EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{ids[0]}));
    acedSSFree(ss);
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
}

// What the keyword callback of the next test heard.
std::vector<std::wstring> heardKeywords;
// Cancels on the third keyword it hears; before that it answers with a string list.
resbuf* hearKeyword(const ACHAR* keyword) {
    heardKeywords.emplace_back(keyword);
    return heardKeywords.size() == 3 ? acutNewRb(RTCAN) : acutBuildList(RTSTR, L"ignored", 0);
}

TEST_F(Selection, CallersPromptAndKeywordsWhileSelecting) {
    heardKeywords.clear();
    ASSERT_EQ(acedSSSetKwordCallbackPtr(hearKeyword), RTNORM);
    SelectionKeywordCallback callback = nullptr;
    ASSERT_EQ(acedSSGetKwordCallbackPtr(&callback), RTNORM);
    EXPECT_EQ(callback, &hearKeyword);
    // The calls below use the answers in order: the first takes 5,0, s, 35,5 and Enter; the second
    // Setup and ^C; the third x; the rest are cleared before the fourth.
    answers({L"5,0", L"s", L"35,5", L"", L"Setup", L"^C", L"x", L"s", L"5,0"});
    const ACHAR* prompts[2] = {L"\n选择排管 或[设置(S)]:", nullptr};
    ads_name ss;
    // Each keyword call is preceded by acedInitGet naming Setup, so "s" is read as that keyword.
    acedInitGet(0, L"Setup");
    ASSERT_EQ(acedSSGet(L"_:$:K", prompts, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{ids[0], ids[3]}));  // the selection went on after "s"
    acedSSFree(ss);
    // The callback is told the full keyword Setup, though "s" was typed.
    EXPECT_EQ(heardKeywords, (std::vector<std::wstring>{L"Setup"}));
    EXPECT_NE(out.text().find(cadhost::wideToUtf8(L"\n选择排管 或[设置(S)]:s\n")), std::string::npos);
    EXPECT_EQ(out.text().find("Select objects"), std::string::npos);

    // Keywords are only taken with ":K"; Esc still cancels.
    acedInitGet(0, L"Setup");
    EXPECT_EQ(acedSSGet(L":K:$", prompts, nullptr, nullptr, ss), RTCAN);  // "Setup", then Esc
    acedInitGet(0, L"Setup");
    EXPECT_EQ(acedSSGet(L":K", nullptr, nullptr, nullptr, ss), RTCAN);  // "x" is no answer; the run stops
    // Drops the leftover answers s and 5,0, so the next call reads only its own.
    editorInput().clear();
    answers({L"s"});
    acedInitGet(0, L"Setup");
    EXPECT_EQ(acedSSGet(L":K", nullptr, nullptr, nullptr, ss), RTCAN);  // the callback's RTCAN cancels
    EXPECT_EQ(heardKeywords.size(), 3u);
    EXPECT_EQ(acedSSGet(L":$", nullptr, nullptr, nullptr, ss), RTERROR);  // no prompts given
    EXPECT_EQ(acedSSGet(L":Q", nullptr, nullptr, nullptr, ss), RTERROR);
    acedSSSetKwordCallbackPtr(nullptr);
}

TEST_F(Selection, OneEntityAgainstAFilter) {
    resbuf* polylines = acutBuildList(RTDXF0, L"*POLYLINE", 0);
    EXPECT_FALSE(cadhost::passesSelectionFilter(ids[0], polylines));
    EXPECT_TRUE(cadhost::passesSelectionFilter(ids[1], polylines));
    // No filter passes any entity, a null id passes nothing, and an unreadable filter passes
    // nothing rather than everything.
    EXPECT_TRUE(cadhost::passesSelectionFilter(ids[0], nullptr));
    EXPECT_FALSE(cadhost::passesSelectionFilter(AcDbObjectId(), nullptr));
    acutRelRb(polylines);
    resbuf* unreadable = acutBuildList(-4, L"<OR", 8, L"A", 0);
    EXPECT_FALSE(cadhost::passesSelectionFilter(ids[0], unreadable));
    acutRelRb(unreadable);
}

TEST_F(Selection, EverythingInThePickBox) {
    addLine(0, -0.5, 10, -0.5);  // within the pick box of the first line too
    answers({L"5,0"});
    ads_name ss;
    // With ":E" every entity in the pick box around 5,0 is taken, not just one, so both lines are
    // selected.
    ASSERT_EQ(acedSSGet(L":E:S", nullptr, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss).size(), 2u);
    acedSSFree(ss);
}

TEST_F(Selection, EntSelByPickOrHandle) {
    ads_name entity;
    ads_point at;
    wchar_t byHandle[32];
    // The answer gives the point's handle in hexadecimal after #, then the point 1,2, returned as
    // the pick point.
    std::swprintf(byHandle, 32, L"#%llx 1,2", static_cast<unsigned long long>(ids[2].handle().value()));
    // In order: a hit on the line, a miss, Enter, the point's handle, #FFFF, which the call
    // refuses, the keyword x, and ^C.
    answers({L"5,0.5", L"50,50", L"", byHandle, L"#FFFF", L"x", L"^C"});
    ASSERT_EQ(acedEntSel(L"\nSelect object: ", entity, at), RTNORM);
    AcDbObjectId id;
    acdbGetObjectId(id, entity);
    EXPECT_EQ(id, ids[0]);
    // The pick point returned is the typed one, not a point on the line.
    EXPECT_EQ(at[Y], 0.5);
    EXPECT_EQ(acedEntSel(nullptr, entity, at), RTERROR);
    // After RTERROR, editorErrno tells a missed pick from Enter.
    EXPECT_EQ(cadhost::editorErrno(), cadhost::kErrnoMissedPick);
    EXPECT_EQ(acedEntSel(nullptr, entity, at), RTERROR);
    EXPECT_EQ(cadhost::editorErrno(), cadhost::kErrnoEnter);
    ASSERT_EQ(acedEntSel(nullptr, entity, at), RTNORM);
    acdbGetObjectId(id, entity);
    EXPECT_EQ(id, ids[2]);
    EXPECT_EQ(at[X], 1.0);
    EXPECT_EQ(acedEntSel(nullptr, entity, at), RTERROR);
    acedInitGet(0, L"eXit");
    EXPECT_EQ(acedEntSel(nullptr, entity, at), RTKWORD);
    EXPECT_EQ(acedEntSel(nullptr, entity, at), RTCAN);
}

TEST_F(Selection, PickBoxFollowsPickboxAndViewSize) {
    cadhost::ViewState view = cadhost::currentView();
    view.height = 20;  // PICKBOX 3: 3 x 20 / 200 = 0.3
    cadhost::setCurrentView(view);
    // Sets PICKBOX, types one pick and reports whether it hit the line at y 0.
    auto picks = [&](int pickbox, const wchar_t* where) {
        resbuf value{};
        value.restype = RTSHORT;
        value.resval.rint = static_cast<short>(pickbox);
        EXPECT_EQ(acedSetVar(L"PICKBOX", &value), RTNORM);
        answers({where});
        ads_name entity;
        ads_point at;
        return acedEntSel(nullptr, entity, at) == RTNORM;
    };
    EXPECT_TRUE(picks(3, L"5,0.25"));
    EXPECT_FALSE(picks(3, L"5,0.35"));
    EXPECT_FALSE(picks(0, L"5,0.35"));
    // PICKBOX 10 makes the box 10 x 20 / 200 = 1, so 0.95 off the line still hits.
    EXPECT_TRUE(picks(10, L"5,0.95"));
    // Sets PICKBOX back to 3; the empty answer picks nothing.
    picks(3, L"");
}

}  // namespace

// DXF writes 3-D polylines as POLYLINE: filters and entity lists name them so.
TEST_F(Selection, ThreeDPolylinesGoByTheirDxfName) {
    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(50, 0, 0));
    vertices.append(AcGePoint3d(60, 0, 5));
    const AcDbObjectId rising = add(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices));
    // The new polyline takes index 4, so *POLYLINE matches it with both test polylines and
    // POLYLINE matches only it.
    ids.push_back(rising);
    EXPECT_EQ(selectAll(acutBuildList(RTDXF0, L"*POLYLINE", 0)), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(selectAll(acutBuildList(RTDXF0, L"POLYLINE", 0)), (std::vector<int>{4}));

    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, rising), Acad::eOk);
    resbuf* groups = acdbEntGet(name);
    ASSERT_NE(groups, nullptr);
    // Group 0 of the entity list holds the entity's type name.
    const resbuf* type = groups;
    while (type && type->restype != 0) type = type->rbnext;
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->resval.rstring, L"POLYLINE");
    acutRelRb(groups);
}
