/*
 * Tests Vemk::SelectEnt with picks fed from a scripted editor input, one entry per call. A pick
 * returns RTNORM with the nearest entity that passes the filter, and for a well its insertion
 * point. A pick with nothing that passes returns RTERROR, empty input RTNONE, a keyword RTKWORD,
 * and cancel RTCAN.
 */
#include "DrawingFixture.h"
#include "Vemk.h"
#include "VIDora.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbLine.h"
#include "AcEdView.h"
#include "AdsResBuf.h"
#include "Editor.h"
#include "InputSource.h"
#include "TextEncoding.h"

namespace {

using VemkPick = EditorDrawingTest;

TEST_F(VemkPick, SelectEntTakesTheNearestEntityPassingTheFilter) {
    AcDbObjectId well;
    ASSERT_EQ(Vemk::InsertBlk(blockFile(L"QjWell"), L"QjWell", AcGePoint3d(100, 100, 0), 0, 1, well, nullptr), 1);
    // The pick at (100.5,100.1) is 0.1 from this line and 1.1 from the other, which is why the
    // line filter takes this one.
    const AcDbObjectId route = append(new AcDbLine(AcGePoint3d(0, 100.2, 0), AcGePoint3d(200, 100.2, 0)));
    const AcDbObjectId other = append(new AcDbLine(AcGePoint3d(0, 99, 0), AcGePoint3d(200, 99, 0)));
    resbuf* lines = acutBuildList(RTDXF0, L"LINE", 0);
    resbuf* inserts = acutBuildList(RTDXF0, L"INSERT", 0);
    AcDbObjectId id;
    AcGePoint3d point;
    CString keywords;

    // Each SelectEnt call consumes the next script entry, in order.
    cadhost::editorInput().setScript({L"100.5,100.1", L"100.5,99.2", L"100.5,100.1", L"150,100.2", L"", L"Undo", L"^C"});
    EXPECT_EQ(Vemk::SelectEnt(L"\n选择:", keywords, lines, id, point), RTNORM);
    EXPECT_EQ(id, route);
    EXPECT_EQ(Vemk::SelectEnt(L"\n选择:", keywords, lines, id, point), RTNORM);
    EXPECT_EQ(id, other);
    EXPECT_EQ(Vemk::SelectEnt(L"\n选择井:", keywords, inserts, id, point), RTNORM);
    EXPECT_EQ(id, well);
    // The point returned is the well's insertion point, not the pick.
    EXPECT_EQ(point, AcGePoint3d(100, 100, 0));
    // (150,100.2) lies on the route line but far from the well, so under the INSERT filter nothing
    // qualifies.
    EXPECT_EQ(Vemk::SelectEnt(L"\n选择井:", keywords, inserts, id, point), RTERROR);
    EXPECT_EQ(Vemk::SelectEnt(L"\n选择井:", keywords, inserts, id, point), RTNONE);
    // The keyword text is set before the call, and the call returns with it in keywords.
    keywords = L"Undo";
    EXPECT_EQ(Vemk::SelectEnt(L"\n选择井 [Undo]:", keywords, inserts, id, point), RTKWORD);
    EXPECT_EQ(keywords, CString(L"Undo"));
    EXPECT_EQ(Vemk::SelectEnt(L"\n选择井:", keywords, inserts, id, point), RTCAN);
    // The lists from acutBuildList are released only after their last use.
    acutRelRb(lines);
    acutRelRb(inserts);
}

// A pick at a well's insertion point takes that well, though the symbol of a
// neighbour (the 四通井's square of side 6 about its point, the 临时检查井's
// reaching 2 to the west) covers the point too; whichever of the two was
// made first: the 四通井 at (100,100) before the 临时检查井 at (102,100),
// the 临时检查井 at (302,100) before the 四通井 at (300,100).
TEST_F(VemkPick, SelectEntTakesTheWellAtItsInsertionPointUnderANeighboursSymbol) {
    auto insert = [this](const wchar_t* block, double x) {
        AcDbObjectId id;
        EXPECT_EQ(Vemk::InsertBlk(blockFile(block), block, AcGePoint3d(x, 100, 0), 0, 1, id, nullptr), 1);
        return id;
    };
    // The two pairs are created in opposite order, so the winner cannot come from creation order
    // alone.
    const AcDbObjectId fourWayFirst = insert(L"SiTongWell", 100);
    const AcDbObjectId inspectionSecond = insert(L"TempJcqWell", 102);
    const AcDbObjectId inspectionFirst = insert(L"TempJcqWell", 302);
    const AcDbObjectId fourWaySecond = insert(L"SiTongWell", 300);
    resbuf* inserts = acutBuildList(RTDXF0, L"INSERT", 0);
    const struct {
        const wchar_t* pick;
        AcDbObjectId well;
    } kPicks[] = {{L"102,100", inspectionSecond}, {L"100,100", fourWayFirst},
                  {L"302,100", inspectionFirst},  {L"300,100", fourWaySecond}};
    for (const auto& pick : kPicks) {
        SCOPED_TRACE(cadhost::wideToUtf8(pick.pick));
        cadhost::editorInput().setScript({pick.pick});
        AcDbObjectId id;
        AcGePoint3d point;
        CString keywords;
        EXPECT_EQ(Vemk::SelectEnt(L"\n选择井:", keywords, inserts, id, point), RTNORM);
        EXPECT_EQ(id, pick.well);
    }
    acutRelRb(inserts);
}

}  // namespace
