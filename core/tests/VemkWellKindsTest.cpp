/*
 * Tests how a well's kind is worked out: from the mix of route kinds ending at it, from a stored
 * kind, or from its block name while a scoped switch asks for that. Also tests how each kind maps
 * to a block name and a display name. The fixture tests build wells and routes in a drawing and
 * check both forms of GetWellType. They check that a stored kind wins over the routes, and that a
 * stored 0 falls back to the routes.
 */
#include "ArxDbgRbList.h"
#include "CableNetworkFixture.h"
#include "VemkData.h"
#include "VemkEntPointer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Casts each code to a route kind, keeping the given order, so the table below can list routes as
// plain ints.
CArray<Vemk::Xltype> kindsOf(const std::vector<int>& codes) {
    CArray<Vemk::Xltype> kinds;
    for (int code : codes) kinds.Add(static_cast<Vemk::Xltype>(code));
    return kinds;
}

// Turns the CString into a wide string, so EXPECT_EQ can compare it with the wide literals and
// print both when they differ.
std::wstring text(const CString& value) { return static_cast<LPCTSTR>(value); }

TEST(VemkWellKinds, KindFromTheRoutesEndingInTheWell) {
    struct Case {
        std::vector<int> routes;  // 1 trench, 2 duct bank
        Vemk::WellType kind;
    };
    // Only exact mixes name a kind. Two trenches give TkWell, and one duct bank added to them
    // still does. A second duct bank, or a lone trench, gives UnknownWell.
    const Case cases[] = {
        {{}, Vemk::UnknownWell},
        {{2}, Vemk::TempJcqWell},
        {{1, 2}, Vemk::QjWell},
        {{1, 1}, Vemk::TkWell},
        {{1, 1, 2}, Vemk::TkWell},
        {{1, 1, 2, 2}, Vemk::UnknownWell},
        {{2, 2}, Vemk::PgJcjWell},
        {{2, 2, 2}, Vemk::SanTongWell},
        {{2, 2, 2, 2}, Vemk::SiTongWell},
        {{2, 2, 2, 2, 2}, Vemk::UnknownWell},
        {{1}, Vemk::UnknownWell},
        {{1, 2, 2}, Vemk::UnknownWell},
        {{1, 1, 1}, Vemk::UnknownWell},
    };
    for (const Case& c : cases) {
        // The order of the routes does not matter.
        std::vector<int> routes = c.routes;
        // Sorting first matters: next_permutation stops after the last ordering, so only a sorted
        // start visits every order. For example, {1,1,2} is checked as 112, 121 and 211.
        std::sort(routes.begin(), routes.end());
        do {
            EXPECT_EQ(Vemk::GetWellType(kindsOf(routes)), c.kind) << ::testing::PrintToString(routes);
        } while (std::next_permutation(routes.begin(), routes.end()));
    }
}

TEST(VemkWellKinds, BlockAndDisplayNames) {
    struct Case {
        int kind;
        const wchar_t* block;
        const wchar_t* name;
    };
    // Any kind outside 1 to 6, including 0, 7, 9 and -1, falls to the TempWell block and the
    // unknown-well name.
    const Case cases[] = {
        {0, L"TempWell", L"未知井"},       {1, L"TkWell", L"T口"},
        {2, L"QjWell", L"浅井"},           {3, L"PgJcjWell", L"排管检查井"},
        {4, L"TempJcqWell", L"临时检查井"}, {5, L"SanTongWell", L"三通井"},
        {6, L"SiTongWell", L"四通井"},     {7, L"TempWell", L"未知井"},
        {9, L"TempWell", L"未知井"},       {-1, L"TempWell", L"未知井"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(Vemk::GetWellBlackName(static_cast<Vemk::WellType>(c.kind))), c.block) << c.kind;
        EXPECT_EQ(text(Vemk::GetWellName(static_cast<Vemk::WellType>(c.kind))), c.name) << c.kind;
    }
}

using VemkWellType = CableNetworkTest;

// Opens the well for writing and stores the raw int, so values that are no named kind can be
// stored. A failed ASSERT ends only this helper, not the calling test.
void storeKind(AcDbObjectId id, int kind) {
    CVemkEntPointer<CVemkWell> well(id, AcDb::kForWrite, false);
    ASSERT_TRUE(well.object() && well->isOpen());
    well->writeType(kind);
}

// Both forms of the question give the kind: the one that looks for the
// well's routes and the one given the routes already found at it.
void expectType(AcDbObjectId well, int kind) {
    EXPECT_EQ(static_cast<int>(Vemk::GetWellType(well)), kind);
    AcGePoint3d at;
    ASSERT_TRUE(Vemk::GetBlkInsertPoint(well, at));
    // Collects the routes found at the well's insertion point with the route filter, so the second
    // form is given the same routes the first form looks up itself.
    const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
    AcArray<AcDbObjectId> routes;
    Vemk::FindEntAtPoint(at, filter.data(), Vemk::GetCtbl(), routes, -1);
    EXPECT_EQ(static_cast<int>(Vemk::GetWellType(well, routes)), kind);
}

// Two trenches give TkWell. Each stored kind then overrides the routes, even 9, which names no
// kind.
TEST_F(VemkWellType, AStoredKindWinsWhateverItsValue) {
    const AcGePoint3d at(100, 100, 0);
    const AcDbObjectId well = addWell(at);
    addTrench({at, AcGePoint3d(200, 100, 0)});
    addTrench({at, AcGePoint3d(100, 200, 0)});
    expectType(well, Vemk::TkWell);
    storeKind(well, Vemk::PgJcjWell);
    expectType(well, Vemk::PgJcjWell);
    storeKind(well, 9);
    expectType(well, 9);
    // A stored 0 counts as none.
    storeKind(well, 0);
    expectType(well, Vemk::TkWell);
}

TEST_F(VemkWellType, FromTheBlockNameWhileAskedFor) {
    const AcDbObjectId shallow = addWell(AcGePoint3d(0, 0, 0), L"QjWell");
    const AcDbObjectId temporary = addWell(AcGePoint3d(50, 0, 0), L"TempWell");
    const AcDbObjectId tee = addWell(AcGePoint3d(100, 0, 0), L"TkWell");
    // A duct bank ends in the tee well: its block still tells its kind.
    addDuctBank({AcGePoint3d(100, 0, 0), AcGePoint3d(100, 50, 0)});
    expectType(tee, Vemk::TkWell);
    // The block of no kind: its routes tell, unless the block alone is asked.
    addDuctBank({AcGePoint3d(50, 0, 0), AcGePoint3d(50, 50, 0)});
    // The TempWell block names no kind, so its one duct bank decides: {2} gives TempJcqWell.
    expectType(temporary, Vemk::TempJcqWell);
    {
        // While this object lives, the block name decides the kind. The TempWell block now reads
        // as unknown despite its duct bank, yet a stored kind still wins.
        CVemkWellTypeUseBlkName byBlockName;
        expectType(shallow, Vemk::QjWell);
        expectType(temporary, Vemk::UnknownWell);
        expectType(tee, Vemk::TkWell);
        storeKind(tee, Vemk::SiTongWell);
        expectType(tee, Vemk::SiTongWell);
    }
    // Leaving the scope must clear the block-name flag again.
    EXPECT_FALSE(CVemkData::Instance().WellTypeUseBlkName());
}

TEST_F(VemkWellType, BlockNamesMatchWithoutRegardToCase) {
    AcDbObjectId id;
    // Inserts the QjWell block file under a lower-case name. The call returns 1 on success.
    ASSERT_EQ(Vemk::InsertBlk(blockFile(L"QjWell"), L"qjwell", AcGePoint3d(0, 0, 0), 0, 1, id, nullptr), 1);
    ASSERT_EQ(Vemk::DefWell(id), 1);
    CVemkWellTypeUseBlkName byBlockName;
    EXPECT_EQ(Vemk::GetWellType(id), Vemk::QjWell);
}

// The trench starts at (50,0), so nothing ends at the well at the origin. A route entity and a
// null id are also unknown.
TEST_F(VemkWellType, NoWellOrNoRoutesIsUnknown) {
    const AcDbObjectId lonely = addWell(AcGePoint3d(0, 0, 0));
    const AcDbObjectId route = addTrench({AcGePoint3d(50, 0, 0), AcGePoint3d(100, 0, 0)});
    EXPECT_EQ(Vemk::GetWellType(lonely), Vemk::UnknownWell);
    EXPECT_EQ(Vemk::GetWellType(route), Vemk::UnknownWell);
    EXPECT_EQ(Vemk::GetWellType(AcDbObjectId()), Vemk::UnknownWell);
}

}  // namespace
