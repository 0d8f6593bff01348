// The network's rules in one place: what each finds broken in a small
// drawing, and an edit checked against them: kept when it leaves nothing
// broken that was not, else said, naming the place, and taken back whole.
// Output scale 500: the well symbol (a well's reach) is 1.5 drawing units.

#include "NetworkEdit.h"
#include "NetworkRules.h"
#include "NetworkWells.h"
#include "RouteNetworkFixture.h"
#include "RouteSplit.h"

#include "AcDbLine.h"
#include "AcDbUndo.h"
#include "CommandLineOutput.h"
#include "DimManager.h"
#include "DimUpdateServ.h"
#include "TextEncoding.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class NetworkRules : public RouteNetworkTest {
protected:
    NetworkRules() { setOutputScale(500); }

    static void setWell(AcDbObjectId well, int number, int type = -1) {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForWrite, false);
        ASSERT_TRUE(w.object() && w->isOpen());
        w->writeBh(number);
        if (type >= 0) w->writeType(type);
    }
    static int numberOf(AcDbObjectId well) {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
        return w.object() && w->isOpen() ? w->readBh() : -1;
    }
    // A text on the entity's records as a label of the kind.
    AcDbObjectId label(AcDbObjectId entity, const wchar_t* kind = CDimManager::kXzDimName) {
        const AcDbObjectId text = append(new AcDbLine(at(0, 30), at(10, 30)));
        CDimManager records(entity);
        EXPECT_EQ(records.dimEntRec(kind, text), Acad::eOk);
        return text;
    }
    static void erase(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        entity->erase();
    }
    static void moveWell(AcDbObjectId id, const AcGePoint3d& to) {
        AcDbObjectPointer<AcDbBlockReference> well(id, AcDb::kForWrite);
        ASSERT_EQ(well.openStatus(), Acad::eOk);
        well->setPosition(to);
    }
    // The rules broken in the whole drawing, each as "rule at (x,y)".
    static std::vector<std::string> broken() {
        std::vector<std::string> found;
        for (const NetworkBreak& b : FindNetworkBreaks(WholeDrawing())) {
            char at[64];
            std::snprintf(at, sizeof at, " at (%g,%g)", b.at.x, b.at.y);
            found.push_back(cadhost::wideToUtf8(BrokenRuleText(b.rule)) + at);
        }
        return found;
    }
    static std::string rule(NetworkBreak::Rule r, double x, double y) {
        char at[64];
        std::snprintf(at, sizeof at, " at (%g,%g)", x, y);
        return cadhost::wideToUtf8(BrokenRuleText(r)) + at;
    }

    // A trench between two wells: whole.
    AcDbObjectId trenchBetween(const AcGePoint3d& a, const AcGePoint3d& b) {
        addWell(a);
        addWell(b);
        return addTrench({a, b});
    }
    static AcDbObjectIdArray routesHere() { return WholeDrawing().routes; }

    AcDbObjectId well;  // one a case keeps for its edit
};

TEST_F(NetworkRules, EachRuleFindsWhatBreaksItWhereItBreaks) {
    struct Case {
        const char* what;
        std::function<void()> build;
        std::vector<std::string> broken;
    } const kCases[] = {
        {"a trench between two wells", [this] { trenchBetween(at(0, 0), at(40, 0)); }, {}},
        {"a route end with no well",
         [this] {
             addWell(at(0, 0));
             addTrench({at(0, 0), at(40, 0)});
         },
         {rule(NetworkBreak::kOpenEnd, 40, 0)}},
        {"a route end 0.5 beside its well",
         [this] {
             addWell(at(0, 0));
             addWell(at(40.5, 0));
             addTrench({at(0, 0), at(40, 0)});
         },
         {rule(NetworkBreak::kOpenEnd, 40, 0)}},
        {"a route 1.0 beside a well it does not end in",
         [this] {
             trenchBetween(at(0, 0), at(40, 0));
             trenchBetween(at(20, 1), at(20, 30));
         },
         {rule(NetworkBreak::kThroughWell, 20, 1)}},
        {"a route 1.6 beside a well",
         [this] {
             trenchBetween(at(0, 0), at(40, 0));
             trenchBetween(at(20, 1.6), at(20, 30));
         },
         {}},
        {"two wells 1.0 apart",
         [this] {
             addWell(at(0, 0));
             addWell(at(1, 0));
         },
         {rule(NetworkBreak::kWellsTooNear, 0, 0)}},
        {"two wells 1.5 apart", [this] {
             addWell(at(0, 0));
             addWell(at(1.5, 0));
         },
         {}},
        {"a TempWell where two trenches call for a T口",
         [this] {
             trenchBetween(at(0, 0), at(40, 0));
             addWell(at(80, 0));
             addTrench({at(40, 0), at(80, 0)});
         },
         {rule(NetworkBreak::kWrongBlock, 40, 0)}},
        {"a T口 block storing the kind T口 over three trenches",
         [this] {
             const AcDbObjectId well = addWell(at(0, 0), L"TkWell");
             setWell(well, 1, Vemk::TkWell);
             for (const AcGePoint3d& p : {at(40, 0), at(-40, 0), at(0, 40)}) {
                 addWell(p);
                 addTrench({at(0, 0), p});
             }
         },
         {}},
        {"two unknown wells numbered 1",
         [this] {
             setWell(addWell(at(0, 0)), 1);
             setWell(addWell(at(40, 0)), 1);
             addTrench({at(0, 0), at(40, 0)});
         },
         {rule(NetworkBreak::kNumberTwice, 0, 0), rule(NetworkBreak::kNumberTwice, 40, 0)}},
        {"a route of no length",
         [this] {
             addWell(at(0, 0));
             addTrench({at(0, 0), at(0.001, 0)});
         },
         {rule(NetworkBreak::kZeroLength, 0, 0)}},
        {"a label record naming an erased label",
         [this] {
             const AcDbObjectId trench = trenchBetween(at(0, 0), at(40, 0));
             erase(label(trench));
         },
         {rule(NetworkBreak::kLabelNamesNothing, 0, 0)}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        setOutputScale(500);
        c.build();
        EXPECT_THAT(broken(), ::testing::UnorderedElementsAreArray(c.broken));
    }
}

// An edit that leaves a rule broken that was not is said, naming the place,
// and taken back whole: what it made goes, what it changed or erased comes
// back; an edit that leaves nothing new broken is kept, whatever the drawing
// had broken before it, and its mark stays for a step back.
TEST_F(NetworkRules, AnEditThatBreaksARuleIsSaidAndTakenBackWhole) {
    struct Case {
        const char* what;
        std::function<void()> before, edit;
        const char* said;  // null: kept
    } const kCases[] = {
        {"a trench to nowhere", [this] { addWell(at(0, 0)); },
         [this] { addTrench({at(0, 0), at(40, 0)}); }, "线路端点不在井上"},
        {"a well set 1.0 beside a well", [this] { trenchBetween(at(0, 0), at(40, 0)); },
         [this] { addWell(at(41, 0)); }, "两个井相距不足一个井的大小"},
        {"a well moved onto a route", [this] {
             trenchBetween(at(0, 0), at(40, 0));
             well = addWell(at(20, 10));
         },
         [this] { moveWell(well, at(20, 0.5)); }, "线路穿过不是其端点的井"},
        // As the routes a segment cut came back by hand: whole, their labels
        // gone and the records naming them.
        {"a route back without its labels", [this] {
             const AcDbObjectId trench = trenchBetween(at(0, 0), at(40, 0));
             label(trench);
         },
         [this] {
             const AcDbObjectId trench = routesHere()[0];
             AcDbObjectIdArray links;
             CDimManager::GetDimEnts(trench, links);
             erase(links[0]);
             erase(trench);
             AcDbObjectPointer<AcDbEntity> back(trench, AcDb::kForWrite, true);
             back->erase(false);
         },
         "标注记录指向已删除的实体"},
        {"a second route into a well left of the kind it was", [this] {
             trenchBetween(at(0, 0), at(40, 0));
         },
         [this] {
             addWell(at(80, 0));
             addTrench({at(40, 0), at(80, 0)});
         },
         "井的图块与其类型不符"},
        {"a trench between two wells", [] {},
         [this] { trenchBetween(at(0, 0), at(40, 0)); }, nullptr},
        {"a well beside an open end there before", [this] {
             addWell(at(0, 0));
             addTrench({at(0, 0), at(40, 0)});
         },
         [this] { addWell(at(100, 0)); }, nullptr},
        {"the end there before left open, moved", [this] {
             addWell(at(0, 0));
             addTrench({at(0, 0), at(40, 0)});
         },
         [this] {
             const AcGePoint3d end = at(45, 0);
             MoveRouteEnds(routesHere()[0], nullptr, &end);
         },
         nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        setOutputScale(500);
        c.before();
        const std::vector<std::string> was = broken();
        const AcDbObjectIdArray routesBefore = routesHere();
        cadhost::CapturedOutput out;
        CNetworkEdit edit(L"测试");
        c.edit();
        const bool kept = edit.Keep();
        EXPECT_EQ(kept, c.said == nullptr) << out.text();
        if (c.said) {
            EXPECT_THAT(out.text(), HasSubstr(cadhost::wideToUtf8(L"\n Quorvel提示: 测试在(")));
            EXPECT_THAT(out.text(), HasSubstr(std::string("处会使") + c.said + ", 已撤销!"));
            EXPECT_EQ(broken(), was);
            EXPECT_EQ(routesHere(), routesBefore);
        } else {
            EXPECT_THAT(out.text(), IsEmpty());
        }
    }
}

// What the manual lets QGEraseWell leave: the route of a well that had no
// other, its end open where the well was; only that.
TEST_F(NetworkRules, TheOpenEndOfALoneRouteIsLeftOnlyWhereAllowed) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        newDrawing();
        setOutputScale(500);
        addWell(at(0, 0));
        const AcDbObjectId lone = addWell(at(40, 0));
        addTrench({at(0, 0), at(40, 0)});
        CNetworkEdit edit(L"测试", allowed ? CNetworkEdit::kOpenEndOfALoneRoute : CNetworkEdit::kNothing);
        erase(lone);
        EXPECT_EQ(edit.Keep(), allowed);
        EXPECT_EQ(isErased(lone), allowed);
    }
    // Two routes in the well: an end left open is no lone route's.
    newDrawing();
    setOutputScale(500);
    addWell(at(0, 0));
    const AcDbObjectId joint = addWell(at(40, 0));
    addWell(at(80, 0));
    addTrench({at(0, 0), at(40, 0)});
    addTrench({at(40, 0), at(80, 0)});
    CNetworkEdit edit(L"测试", CNetworkEdit::kOpenEndOfALoneRoute);
    erase(joint);
    EXPECT_FALSE(edit.Keep());
}

// A well turned another kind keeps its number where that kind has it not,
// or takes the kind's next; one taking a number above that is refused, as
// a labelled well or route changed without its labels drawn again is.
TEST_F(NetworkRules, AnEditsOwnRulesNumbersAndLabels) {
    struct Case {
        const char* what;
        int number;  // the turned well's afterwards
        bool kept;
    } const kCases[] = {
        {"its own number, free in the new kind", 5, true},
        {"the new kind's next", 3, true},
        {"one above the next", 4, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        setOutputScale(500);
        const AcDbObjectId well = addWell(at(0, 0), L"QjWell");
        setWell(well, 5, Vemk::QjWell);
        setWell(addWell(at(100, 0), L"TkWell"), 2, Vemk::TkWell);
        CNetworkEdit edit(L"测试");
        bool changed = false;
        ASSERT_TRUE(SwitchWellBlock(well, Vemk::TkWell, changed));
        if (c.number != 5) setWell(well, c.number);
        EXPECT_EQ(edit.Keep(), c.kept);
        EXPECT_EQ(numberOf(well), c.kept ? c.number : 5);
    }
    newDrawing();
    setOutputScale(500);
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(40, 0)}, 10, 9);
    addWell(at(0, 0), L"TempJcqWell");
    addWell(at(40, 0), L"TempJcqWell");
    label(bank, L"xdbg_st");
    CNetworkEdit edit(L"测试");
    {
        CVemkEntPointer<CVemkPg> pg(bank, AcDb::kForWrite, false);
        pg->writeStartElev(10.5);
    }
    EXPECT_FALSE(edit.Keep());
}

// The last kept edit taken back through the journal, as the host's U would:
// what it erased comes back with its labels and their records.
TEST_F(NetworkRules, TheLastKeptEditIsTakenBackWithItsLabelsAndRecords) {
    const AcDbObjectId trench = trenchBetween(at(0, 0), at(100, 0));
    const AcDbObjectId text = label(trench);
    CNetworkEdit edit(L"测试");
    AcGePoint3dArray cut;
    cut.append(at(50, 0));
    AcDbObjectIdArray pieces;
    ASSERT_TRUE(SplitRouteAtPoints(trench, cut, pieces));
    addWell(at(50, 0), L"TkWell");
    ASSERT_TRUE(edit.Keep());
    EXPECT_TRUE(isErased(text));
    ASSERT_TRUE(CNetworkEdit::TakeBackLast());
    EXPECT_FALSE(isErased(trench));
    EXPECT_FALSE(isErased(text));
    AcDbObjectIdArray links;
    ASSERT_EQ(CDimManager::GetDimEnts(trench, links), Acad::eOk);
    ASSERT_EQ(links.length(), 1);
    EXPECT_EQ(links[0], text);
    for (const AcDbObjectId& piece : pieces) EXPECT_TRUE(isErased(piece));
    EXPECT_THAT(broken(), IsEmpty());
}

}  // namespace
