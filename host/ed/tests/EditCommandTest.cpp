#include <cwchar>

#include "AcDbLine.h"
#include "AcDbPolyline.h"
#include "AcEdDisplay.h"
#include "AcEdCommandStack.h"
#include "AcEdSelection.h"
#include "AcEdView.h"
#include "DrawingFixture.h"

namespace {

class EditCommands : public cadhost::test::DrawingTest {
protected:
    // A host line along the X axis, and its entity name.
    AcDbObjectId addHostLine(ads_name name) {
        AcDbObjectId id = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        acdbGetAdsName(name, id);
        return id;
    }
    // The last entity as a line (start, end), if it is one.
    static bool lastLine(AcGePoint3d& start, AcGePoint3d& end) {
        ads_name last;
        AcDbObjectId id;
        AcDbLine* line = nullptr;
        if (acdbEntLast(last) != RTNORM || acdbGetObjectId(id, last) != Acad::eOk ||
            acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk)
            return false;
        start = line->startPoint();
        end = line->endPoint();
        line->close();
        return true;
    }
};

TEST_F(EditCommands, OffsetMakesTheCurveOnTheSideOfThePointAndEntLastFindsIt) {
    ads_name line;
    AcDbObjectId source = addHostLine(line);
    struct Case {
        const wchar_t* distance;  // a number or "T" (through the side point)
        double sideY;
        double madeY;
    } cases[] = {{L"2", 5, 2}, {L"2", -5, -2}, {L"T", 3, 3}};
    for (const auto& c : cases) {
        ads_point side = {5, c.sideY, 0};
        ASSERT_EQ(acedCommand(RTSTR, L"_.OFFSET", RTSTR, c.distance, RTENAME, line, RTPOINT, side, RTSTR, L"", RTNONE),
                  RTNORM);
        AcGePoint3d start, end;
        ASSERT_TRUE(lastLine(start, end));
        EXPECT_EQ(start, AcGePoint3d(0, c.madeY, 0)) << c.sideY;
        EXPECT_EQ(end, AcGePoint3d(10, c.madeY, 0)) << c.sideY;
    }
    EXPECT_EQ(entityCount(), 4u);

    // What cannot be offset makes nothing: the last entity stays.
    ads_name lastBefore, point;
    ASSERT_EQ(acdbEntLast(lastBefore), RTNORM);
    acdbGetAdsName(point, add(new AcDbPoint(AcGePoint3d(50, 50, 0))));
    ads_point side = {60, 60, 0};
    ASSERT_EQ(acedCommand(RTSTR, L"OFFSET", RTREAL, 1.0, RTENAME, point, RTPOINT, side, RTSTR, L"", RTNONE), RTNORM);
    ads_name lastAfter;
    ASSERT_EQ(acdbEntLast(lastAfter), RTNORM);
    EXPECT_EQ(lastAfter[0], point[0]);
    EXPECT_NE(out.text().find("Cannot offset that object."), std::string::npos);

    // Typed, with the UCS: the side point is a UCS point.
    cadhost::UcsState ucs;
    ucs.origin = AcGePoint3d(0, -10, 0);
    cadhost::setCurrentUcs(ucs);
    wchar_t handle[32];
    std::swprintf(handle, 32, L"#%llX", static_cast<unsigned long long>(source.handle().value()));
    answers({L"OFFSET", L"1", handle, L"5,11", L""});
    EXPECT_TRUE(cadhost::runCommandLoop().ok);
    cadhost::setCurrentUcs({});
    AcGePoint3d start, end;
    ASSERT_TRUE(lastLine(start, end));
    EXPECT_EQ(start, AcGePoint3d(0, 1, 0));
}

// The grip points of an entity (WCS): a line gives start, middle, end.
std::vector<AcGePoint3d> grips(const AcDbObjectId& id) {
    AcDbEntity* entity = nullptr;
    std::vector<AcGePoint3d> points;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return points;
    AcGePoint3dArray grips;
    AcDbIntArray modes, geomIds;
    entity->getGripPoints(grips, modes, geomIds);
    entity->close();
    for (const AcGePoint3d& p : grips) points.push_back(p);
    return points;
}

TEST_F(EditCommands, StretchMovesWhatLiesInTheCrossingWindowButNotBlankedEntities) {
    auto* corner = new AcDbPolyline;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}}) corner->addVertexAt(corner->numVerts(), {x, y});
    const AcDbObjectId route = add(corner);
    const AcDbObjectId other = add(new AcDbLine(AcGePoint3d(10, 0, 0), AcGePoint3d(20, 0, 0)));
    const AcDbObjectId blanked = add(new AcDbLine(AcGePoint3d(10, 0, 0), AcGePoint3d(10, -10, 0)));
    const AcDbObjectId inside = add(new AcDbPoint(AcGePoint3d(10, 0.5, 0)));
    const AcDbObjectId away = add(new AcDbLine(AcGePoint3d(30, 0, 0), AcGePoint3d(40, 0, 0)));
    ads_name blankedName;
    acdbGetAdsName(blankedName, blanked);
    ASSERT_EQ(acedRedraw(blankedName, 2), RTNORM);

    ads_point c1 = {9, -1, 0}, c2 = {11, 1, 0}, from = {10, 0, 0}, to = {12, 0, 0};
    ASSERT_EQ(acedCommand(RTSTR, L"STRETCH", RTSTR, L"C", RTPOINT, c1, RTPOINT, c2, RTSTR, L"", RTPOINT, from, RTPOINT,
                          to, RTNONE),
              RTNORM);
    using Points = std::vector<AcGePoint3d>;
    EXPECT_EQ(grips(route), (Points{{0, 0, 0}, {12, 0, 0}, {10, 10, 0}}));
    EXPECT_EQ(grips(other).at(0), AcGePoint3d(12, 0, 0));
    EXPECT_EQ(grips(other).at(2), AcGePoint3d(20, 0, 0));
    EXPECT_EQ(grips(blanked).at(0), AcGePoint3d(10, 0, 0));
    EXPECT_EQ(grips(inside).at(0), AcGePoint3d(12, 0.5, 0));
    EXPECT_EQ(grips(away).at(0), AcGePoint3d(30, 0, 0));

    // Shown again, it is stretched too; a window on one line's whole moves it.
    ASSERT_EQ(acedRedraw(blankedName, 1), RTNORM);
    answers({L"STRETCH", L"C 9,-1 11,1", L"W 29,-1 41,1", L"", L"0,0", L"0,5"});
    ASSERT_TRUE(cadhost::runCommandLoop().ok);
    EXPECT_EQ(grips(blanked).at(0), AcGePoint3d(10, 5, 0));
    EXPECT_EQ(grips(blanked).at(2), AcGePoint3d(10, -10, 0));
    EXPECT_EQ(grips(away).at(0), AcGePoint3d(30, 5, 0));
    EXPECT_EQ(grips(away).at(2), AcGePoint3d(40, 5, 0));
}

}  // namespace
