#include <cwchar>

#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbLine.h"
#include "AcDbPolyline.h"
#include "AcDbSortentsTable.h"
#include "AcDbWipeout.h"
#include "AcEdDisplay.h"
#include "AcEdCommandStack.h"
#include "AcEdSelection.h"
#include "AcEdView.h"
#include "DrawingFixture.h"
#include "DxfFile.h"
#include "DxfTestSupport.h"
#include "GeMath.h"
#include "ScratchFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

TEST_F(EditCommands, InsertReadsADrawingAsABlockAndPlacesItWithItsAttributes) {
    const std::wstring file = cadhost::utf8ToWide(VEMK_SOURCE_DIR) + L"/install/dwg/QjWell.dxf";
    ads_point at = {5, 6, 0};
    ASSERT_EQ(acedCommand(RTSTR, L".insert", RTSTR, (L"Well1=" + file).c_str(), RTPOINT, at, RTREAL, 2.0, RTREAL, 3.0,
                          RTANG, cadhost::kHalfPi, RTNONE),
              RTNORM);
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId id;
    acdbGetObjectId(id, last);
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
    ASSERT_EQ(reference.openStatus(), Acad::eOk);
    EXPECT_EQ(reference->position(), AcGePoint3d(5, 6, 0));
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 2.0);
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sy, 3.0);
    EXPECT_NEAR(reference->rotation(), cadhost::kHalfPi, 1e-12);
    AcDbObjectIterator* attributes = reference->attributeIterator();
    int count = 0;
    for (; !attributes->done(); attributes->step()) ++count;
    delete attributes;
    EXPECT_EQ(count, 1);
    AcDbObjectPointer<AcDbBlockTableRecord> block(reference->blockTableRecord(), AcDb::kForRead);
    ASSERT_EQ(block.openStatus(), Acad::eOk);
    const ACHAR* name = nullptr;
    block->getName(name);
    EXPECT_STREQ(name, L"Well1");

    // By the name of a block the drawing has; an unknown name fails.
    answers({L"INSERT", L"well1", L"0,0", L"", L"", L""});
    EXPECT_TRUE(cadhost::runCommandLoop().ok);
    EXPECT_EQ(entityCount(), 2u);
    EXPECT_EQ(acedCommand(RTSTR, L"INSERT", RTSTR, L"NoSuchBlock", RTNONE), RTERROR);
    EXPECT_NE(out.text().find("Block \"NoSuchBlock\" not found."), std::string::npos);

    // A file that is no drawing is refused saying what it is, without waiting for a writer.
    ScratchFolder scratch;
    ASSERT_EQ(::mkfifo((scratch.path() + "fifo.dxf").c_str(), 0600), 0);
    scratch.makeFile("broken.dxf", "garbage\n");
    const std::pair<std::string, std::string> kFiles[] = {
        {scratch.path() + "fifo.dxf", "a FIFO (named pipe), not a drawing"},
        {"/dev/zero", "a device, not a drawing"},
        {scratch.path() + "broken.dxf", "not a DXF file (DXF line 1: group code expected)"},
    };
    for (const auto& [path, reason] : kFiles) {
        SCOPED_TRACE(path);
        const std::wstring answer = L"B=" + cadhost::utf8ToWide(path);
        EXPECT_EQ(acedCommand(RTSTR, L"INSERT", RTSTR, answer.c_str(), RTNONE), RTERROR);
        EXPECT_NE(out.text().find("Cannot insert \"" + path + "\": " + reason + "."), std::string::npos) << out.text();
    }
    EXPECT_EQ(entityCount(), 2u);
}

TEST_F(EditCommands, WipeoutFromAPolylineAndDrawOrderPutsThingsBehind) {
    ASSERT_EQ(acedCommand(RTSTR, L"wipeout", RTSTR, L"f", RTSTR, L"off", RTNONE), RTNORM);
    const AcDbObjectId line = add(new AcDbLine(AcGePoint3d(-5, 1, 0), AcGePoint3d(15, 1, 0)));
    auto* outline = new AcDbPolyline;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 3.0}})
        outline->addVertexAt(outline->numVerts(), {x, y});
    outline->setClosed(true);
    const AcDbObjectId outlineId = add(outline);
    ads_name outlineName, lineName, wipeoutName;
    acdbGetAdsName(outlineName, outlineId);
    acdbGetAdsName(lineName, line);
    ASSERT_EQ(acedCommand(RTSTR, L"wipeout", RTSTR, L"", RTENAME, outlineName, RTSTR, L"Y", RTNONE), RTNORM);
    ASSERT_EQ(acdbEntLast(wipeoutName), RTNORM);
    AcDbObjectId wipeoutId;
    acdbGetObjectId(wipeoutId, wipeoutName);
    {
        AcDbObjectPointer<AcDbWipeout> wipeout(wipeoutId, AcDb::kForRead);
        ASSERT_EQ(wipeout.openStatus(), Acad::eOk);
        EXPECT_FALSE(wipeout->isFrameVisible());
        AcGePoint3dArray frame;
        wipeout->getVertices(frame);
        EXPECT_EQ(frame.length(), 5);
    }
    EXPECT_TRUE(outlineId.isErased());

    // The wipeout goes to the back, then the line behind it.
    for (const ads_name* name : {&wipeoutName, &lineName})
        ASSERT_EQ(acedCommand(RTSTR, L"draworder", RTENAME, *name, RTSTR, L"", RTSTR, L"", RTNONE), RTNORM);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbSortentsTable* order = nullptr;
    ASSERT_EQ(space->getSortentsTable(order, AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray drawn;
    order->getFullDrawOrder(drawn);
    order->close();
    space->close();
    ASSERT_GE(drawn.length(), 2);
    EXPECT_EQ(drawn[0], line);
    EXPECT_EQ(drawn[1], wipeoutId);
}

}  // namespace

// Drawings made elsewhere, edited and saved: what the user did not change
// keeps what the file gave it, and what U or UNDO gives back is as it was.
// The save after ERASE ALL then U, after MOVE ALL away and back, and after
// MOVE ALL then UNDO is the plain save, to the byte: for texts laid out with
// another program's fonts, a draw-order table listing some entities, solids
// with their data in ACDSDATA, and a sheet shown with its viewports.
TEST_F(EditCommands, WhatIsGivenBackOrMovedBackSavesAsTheDrawingWasRead) {
    const char* const kDrawings[] = {"texts_laid_out_elsewhere.dxf", "draw_order_listing_some_entities.dxf",
                                     "solids_with_their_data.dxf", "sheet_with_viewports.dxf"};
    const struct {
        const char* what;
        std::vector<std::wstring> lines;
    } kEdits[] = {
        {"ERASE ALL, U", {L"ERASE", L"ALL", L"", L"U"}},
        {"MOVE ALL away and back", {L"MOVE", L"ALL", L"", L"0,0", L"8,4", L"MOVE", L"ALL", L"", L"8,4", L"0,0"}},
        {"MOVE ALL, UNDO", {L"MOVE", L"ALL", L"", L"0,0", L"8,4", L"UNDO", L"1"}},
    };
    ScratchFolder scratch;
    for (const char* drawing : kDrawings) {
        SCOPED_TRACE(drawing);
        const std::string given = std::string(VEMK_TEST_DATA "/tests/fixtures/") + drawing;
        openDrawing(given);
        const std::string plain = scratch.path() + "plain.dxf";
        ASSERT_EQ(dxftest::save(db.get(), plain), Acad::eOk) << cadhost::lastDxfError();
        for (const auto& edit : kEdits) {
            SCOPED_TRACE(edit.what);
            openDrawing(given);
            answers(edit.lines);
            EXPECT_TRUE(cadhost::runCommandLoop().ok);
            const std::string edited = scratch.path() + "edited.dxf";
            ASSERT_EQ(dxftest::save(db.get(), edited), Acad::eOk) << cadhost::lastDxfError();
            EXPECT_TRUE(scratch.contentOf("edited.dxf") == scratch.contentOf("plain.dxf")) << out.text();
        }
    }
}

// Circles, arcs, texts and block references with their attributes kept in
// their own coordinate system (the extrusion 0,0,-1 of a mirrored block and
// an oblique one), moved, copied, turned and scaled: ezdxf, turning the saved
// numbers into world points itself, finds them where the host has them (the
// check every dxftest::save makes once the tests are done).
TEST_F(EditCommands, EditedEntitiesInTheirOwnPlaneAreSavedWhereAnotherReaderFindsThem) {
    const struct {
        const char* what;
        std::vector<std::wstring> lines;
    } kEdits[] = {
        {"MOVE", {L"MOVE", L"ALL", L"", L"0,0", L"10,10"}},
        {"COPY", {L"COPY", L"ALL", L"", L"0,0", L"10,10", L""}},
        {"ROTATE", {L"ROTATE", L"ALL", L"", L"1,1", L"90"}},
        {"ROTATE a copy", {L"ROTATE", L"ALL", L"", L"1,1", L"C", L"30"}},
        {"SCALE", {L"SCALE", L"ALL", L"", L"1,1", L"2"}},
        {"SCALE a copy", {L"SCALE", L"ALL", L"", L"-3,2", L"C", L"0.5"}},
    };
    ScratchFolder scratch;
    for (const auto& edit : kEdits) {
        SCOPED_TRACE(edit.what);
        openDrawing(VEMK_TEST_DATA "/tests/fixtures/entities_in_their_own_plane.dxf");
        const std::size_t before = entityCount();
        answers(edit.lines);
        ASSERT_TRUE(cadhost::runCommandLoop().ok) << out.text();
        EXPECT_GE(entityCount(), before);
        ASSERT_EQ(dxftest::save(db.get(), scratch.path() + "edited.dxf"), Acad::eOk) << cadhost::lastDxfError();
    }
}

namespace {

// Lines of a text, without the empty ones.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::istringstream stream(text); std::getline(stream, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The kinds a message names with their counts ("2 HATCH, 1 DIMENSION could
// not be copied: ..."), each as "KIND" once per count, sorted; none when the
// output has no such message.
std::vector<std::string> kindsNamed(const std::string& output, const std::string& outcome) {
    std::vector<std::string> kinds;
    for (const std::string& line : linesOf(output)) {
        const size_t end = line.find(" " + outcome);
        if (end == std::string::npos) continue;
        std::istringstream counts(line.substr(0, end));
        for (std::string item; std::getline(counts, item, ',');) {
            std::istringstream words(item);
            int count = 0;
            std::string kind;
            words >> count >> kind;
            for (int i = 0; i < count; ++i) kinds.push_back(kind);
        }
    }
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

}  // namespace

// Every kind of entity ezdxf makes (tests/copy_check.py), plain and with
// every property a file gives (both colours, a colour's name, transparency,
// line weight), copied: ezdxf finds each copy to be its original as ezdxf
// itself moves it, with its extended data, extension dictionary, attributes
// and vertices; a copy in place is its original's records group by group
// but for handles, whatever the current layer, line type and text style. What is not copied is what the message
// names, kind by kind; the host's own kinds are always copied.
TEST_F(EditCommands, CopiesAreTheirOriginalsFiledAgainAsAnotherReaderMovesThem) {
    const char* const kHostKinds[] = {"line", "line dashed true colour", "circle", "circle mirrored", "arc oblique",
                                      "lwpolyline", "lwpolyline mirrored", "lwpolyline one vertex", "polyline 2d",
                                      "polyline 3d", "point", "text standard", "text centred", "text mirrored",
                                      "mtext", "attdef", "insert with attributes", "insert mirrored", "minsert",
                                      "solid", "trace", "trace oblique", "ray", "xline", "wipeout"};
    const struct {
        const char* what;
        const char* move;  // as copy_check.py compare takes it
        std::vector<std::wstring> lines;
    } kCopies[] = {
        {"in place", "0 0 0", {L"COPY", L"ALL", L"", L"0,0", L"0,0", L""}},
        {"moved", "7 3 0", {L"COPY", L"ALL", L"", L"0,0", L"7,3", L""}},
    };
    ScratchFolder scratch;
    const std::string drawing = scratch.path() + "every_kind.dxf";
    ASSERT_EQ(dxftest::python("copy_check.py", "make " + drawing), "");
    for (const auto& copy : kCopies) {
        SCOPED_TRACE(copy.what);
        openDrawing(drawing);
        std::vector<std::wstring> lines = {L"(setvar \"CLAYER\" \"ROUTE\")", L"(setvar \"CELTYPE\" \"DASHED\")",
                                           L"(setvar \"TEXTSTYLE\" \"NARROW\")"};
        lines.insert(lines.end(), copy.lines.begin(), copy.lines.end());
        answers(lines);
        const size_t from = out.text().size();
        ASSERT_TRUE(cadhost::runCommandLoop().ok) << out.text();
        const std::string said = out.text().substr(from);
        const std::string saved = scratch.path() + "copied.dxf";
        ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk) << cadhost::lastDxfError();
        std::vector<std::string> left, differ;
        for (const std::string& line : linesOf(dxftest::python("copy_check.py", "compare " + saved + " " + copy.move))) {
            if (line.rfind("left ", 0) != 0) {
                differ.push_back(line);
                continue;
            }
            left.push_back(line.substr(line.rfind(' ') + 1));
            std::string name = line.substr(5, line.rfind(' ') - 5);
            if (name.ends_with(" dressed")) name.resize(name.size() - 8);
            for (const char* kind : kHostKinds) EXPECT_NE(name, kind) << "not copied";
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(kindsNamed(said, "could not be copied: the host does not edit them."), left) << said;
        EXPECT_EQ(differ, std::vector<std::string>{});
    }
}

// The texts of the last entity's attributes, each owned by it (none when it
// is no block reference).
std::vector<std::wstring> lastAttributes() {
    std::vector<std::wstring> texts;
    ads_name last;
    AcDbObjectId id;
    if (acdbEntLast(last) != RTNORM || acdbGetObjectId(id, last) != Acad::eOk) return texts;
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
    if (reference.openStatus() != Acad::eOk) return texts;
    AcDbObjectIterator* it = reference->attributeIterator();
    for (; !it->done(); it->step()) {
        AcDbObjectPointer<AcDbAttribute> attribute(it->objectId(), AcDb::kForRead);
        if (attribute.openStatus() != Acad::eOk || attribute->ownerId() != id) texts.push_back(L"(not its own)");
        else texts.push_back(attribute->textString());
    }
    delete it;
    return texts;
}

// A copy's attributes are its own: of a reference just inserted, copied, and
// turned or scaled as a copy; undo takes the copies back with them.
TEST_F(EditCommands, ACopiedWellKeepsItsNumber) {
    const std::wstring file = cadhost::utf8ToWide(VEMK_SOURCE_DIR) + L"/install/dwg/QjWell.dxf";
    const struct {
        const char* what;
        std::vector<std::wstring> lines;
    } kCopies[] = {
        {"COPY", {L"COPY", L"L", L"", L"0,0", L"10,0", L""}},
        {"COPY twice, its Undo", {L"COPY", L"L", L"", L"0,0", L"10,0", L"20,0", L"U", L""}},
        {"ROTATE a copy", {L"ROTATE", L"L", L"", L"0,0", L"C", L"90"}},
        {"SCALE a copy", {L"SCALE", L"L", L"", L"0,0", L"C", L"2"}},
    };
    for (const auto& copy : kCopies) {
        SCOPED_TRACE(copy.what);
        openDrawing(VEMK_TEST_DATA "/tests/fixtures/entities_in_their_own_plane.dxf");
        const std::size_t before = entityCount();
        answers({L"INSERT", L"Well1=" + file, L"5,6", L"", L"", L""});
        ASSERT_TRUE(cadhost::runCommandLoop().ok) << out.text();
        const std::vector<std::wstring> inserted = lastAttributes();
        ASSERT_FALSE(inserted.empty());
        answers(copy.lines);
        ASSERT_TRUE(cadhost::runCommandLoop().ok) << out.text();
        EXPECT_EQ(lastAttributes(), inserted);
        EXPECT_EQ(entityCount(), before + 2);
        answers({L"U"});
        ASSERT_TRUE(cadhost::runCommandLoop().ok) << out.text();
        EXPECT_EQ(entityCount(), before + 1);
    }
}

// With handles running out half-way, COPY says how many it could not add,
// and is cancelled whole: the four copies the handles left were given go too.
TEST_F(EditCommands, CopyWithoutHandlesSaysWhatItCouldNotAdd) {
    for (int i = 0; i < 13; ++i) add(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 5, 0)));
    ASSERT_EQ(db->setHandseed(AcDbHandle::fromValue(0xFFFFFFFFFFFFFFFFull - 3)), Acad::eOk);
    answers({L"COPY", L"ALL", L"", L"0,0", L"0,10", L""});
    const cadhost::LoopResult result = cadhost::runCommandLoop();
    EXPECT_EQ(result.message,
              L"script line 1 \"COPY\": no handle left for a new object: COPY cancelled and what it changed undone");
    EXPECT_EQ(entityCount(), 13u);
    EXPECT_EQ(kindsNamed(out.text(), "could not be added: the drawing has no handle left."),
              std::vector<std::string>(13 - 4, "LINE"))
        << out.text();
}


namespace {

// A drawing of the kinds the host keeps as read (a trace, a linear
// dimension, two hatches, a face), a line on a locked layer, a left-aligned
// text without an alignment point and a 2-D polyline of widths 1 and 2.
std::string keptKindsDrawing() {
    const std::vector<std::string> groups = {
        "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "70", "2", "0", "LAYER", "2", "0", "70", "0", "62",
        "7", "6", "CONTINUOUS", "0", "LAYER", "2", "Locked", "70", "4", "62", "7", "6", "CONTINUOUS", "0", "ENDTAB",
        "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
        "0", "LINE", "5", "30", "8", "Locked", "10", "0", "20", "0", "11", "1", "21", "0",
        "0", "TRACE", "5", "31", "8", "0", "10", "1", "20", "0", "11", "2", "21", "0", "12", "1", "22", "1", "13", "2",
        "23", "1", "39", "0.5",
        "0", "HATCH", "5", "32", "8", "0", "10", "0", "20", "0", "30", "0", "2", "SOLID", "70", "1", "71", "0", "91",
        "0", "75", "0", "76", "1", "98", "0",
        "0", "DIMENSION", "5", "33", "8", "0", "10", "0", "20", "5", "30", "0", "11", "2", "21", "6", "31", "0", "70",
        "0", "13", "0", "23", "0", "33", "0", "14", "4", "24", "0", "34", "0", "50", "0",
        "0", "3DFACE", "5", "34", "8", "0", "10", "0", "20", "0", "30", "0", "11", "1", "21", "0", "31", "0", "12", "1",
        "22", "1", "32", "0", "13", "0", "23", "1", "33", "0",
        "0", "HATCH", "5", "35", "8", "0", "10", "0", "20", "0", "30", "0", "2", "SOLID", "70", "1", "71", "0", "91",
        "0", "75", "0", "76", "1", "98", "0",
        "0", "TEXT", "5", "36", "8", "0", "10", "3", "20", "4", "40", "1", "1", "K0+100",
        "0", "POLYLINE", "5", "37", "8", "0", "66", "1", "10", "0", "20", "0", "30", "0", "40", "1", "41", "2",
        "0", "VERTEX", "5", "38", "8", "0", "10", "0", "20", "0", "30", "0", "40", "1", "41", "2",
        "0", "VERTEX", "5", "39", "8", "0", "10", "3", "20", "0", "30", "0",
        "0", "SEQEND", "5", "3A", "8", "0",
        "0", "ENDSEC", "0", "EOF"};
    std::string text;
    for (const std::string& line : groups) text += line + "\n";
    return text;
}

// Whether two readings are alike: their words the same, their numbers
// within rounding (a quarter turn leaves 6e-17 where 0 was).
bool sameReading(const std::string& a, const std::string& b) {
    const auto words = [](std::string s) {
        for (char& c : s)
            if (c == '[' || c == ']' || c == ',' || c == '\n') c = ' ';
        std::istringstream in(s);
        std::vector<std::string> all;
        for (std::string w; in >> w;) all.push_back(w);
        return all;
    };
    const std::vector<std::string> x = words(a), y = words(b);
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        char *xEnd = nullptr, *yEnd = nullptr;
        const double u = std::strtod(x[i].c_str(), &xEnd), v = std::strtod(y[i].c_str(), &yEnd);
        const bool numbers = *xEnd == '\0' && *yEnd == '\0' && xEnd != x[i].c_str() && yEnd != y[i].c_str();
        if (numbers ? std::abs(u - v) > 1e-9 : x[i] != y[i]) return false;
    }
    return true;
}

}  // namespace

// What an edit cannot change is said: apart those on a locked layer, and
// those of a kind the host does not edit by kind, in the order met. What it
// changes, ezdxf reads where the edit took it: a trace and a dimension
// turned a quarter about the origin (a dimension's rotation with them), a
// 2-D polyline's widths doubled with its points, a left-aligned text still
// without an alignment point.
TEST_F(EditCommands, EditsNameWhatTheyLeaveByKindAndTakeTracesDimensionsAndWidthsAlong) {
    ScratchFolder scratch;
    scratch.makeFile("kept.dxf", keptKindsDrawing());
    const struct {
        const char* what;
        std::vector<std::wstring> lines;
        std::vector<std::pair<std::string, std::string>> read;  // "HANDLE ATTRIBUTE..." and what ezdxf reads
    } kEdits[] = {
        {"ROTATE a quarter",
         {L"ROTATE", L"ALL", L"", L"0,0", L"90"},
         {{"31 vtx0 vtx3 thickness", "[0.0, 1.0, 0.0] [-1.0, 2.0, 0.0] 0.5"},
          {"33 defpoint text_midpoint defpoint2 defpoint3 angle", "[-5.0, 0.0, 0.0] [-6.0, 2.0, 0.0] [0.0, 0.0, 0.0] "
                                                                  "[0.0, 4.0, 0.0] 90.0"},
          {"36 insert align_point", "[-4.0, 3.0, 0.0] None"}}},
        {"SCALE by 2",
         {L"SCALE", L"ALL", L"", L"0,0", L"2"},
         {{"37 default_start_width default_end_width", "2.0 4.0"},
          {"38 location start_width end_width", "[0.0, 0.0, 0.0] 2.0 4.0"},
          {"39 location", "[6.0, 0.0, 0.0]"},
          {"31 vtx3 thickness", "[4.0, 2.0, 0.0] 1.0"},
          {"36 insert align_point", "[6.0, 8.0, 0.0] None"}}},
        {"MOVE", {L"MOVE", L"ALL", L"", L"0,0", L"10,5"}, {{"36 insert align_point", "[13.0, 9.0, 0.0] None"}}},
    };
    for (const auto& edit : kEdits) {
        SCOPED_TRACE(edit.what);
        openDrawing(scratch.path() + "kept.dxf");
        answers(edit.lines);
        ASSERT_TRUE(cadhost::runCommandLoop().ok) << out.text();
        EXPECT_NE(out.text().find("\n1 could not be changed: on a locked layer."), std::string::npos) << out.text();
        EXPECT_NE(out.text().find("\n2 HATCH, 1 3DFACE could not be changed: the host does not edit them."),
                  std::string::npos)
            << out.text();
        const std::string saved = scratch.path() + "edited.dxf";
        ASSERT_EQ(dxftest::save(db.get(), saved), Acad::eOk) << cadhost::lastDxfError();
        for (const auto& [asked, expected] : edit.read)
        {
            const std::string read = dxftest::ezdxf("entity " + saved + " " + asked);
            EXPECT_TRUE(sameReading(read, expected + "\n")) << asked << ": " << read;
        }
    }
}

// EXPLODE explodes a reference whole or not at all, and says why it left
// one: a block holding a kind the host does not edit (a hatch), an uneven
// scale that would make a circle an ellipse. A line is no block reference.
TEST_F(EditCommands, ExplodeLeavesWhatItCannotExplodeExactlyWholeAndSaysWhy) {
    const std::vector<std::string> groups = {
        "0", "SECTION", "2", "BLOCKS",
        "0", "BLOCK", "2", "HATCHED", "70", "0", "10", "0", "20", "0",
        "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "1", "21", "0",
        "0", "HATCH", "8", "0", "10", "0", "20", "0", "30", "0", "2", "SOLID", "70", "1", "71", "0", "91", "0", "75",
        "0", "76", "1", "98", "0",
        "0", "ENDBLK",
        "0", "BLOCK", "2", "ROUND", "70", "0", "10", "0", "20", "0",
        "0", "CIRCLE", "8", "0", "10", "0", "20", "0", "40", "1",
        "0", "ENDBLK",
        "0", "BLOCK", "2", "PLAIN", "70", "0", "10", "0", "20", "0",
        "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "1", "21", "0",
        "0", "ENDBLK",
        "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
        "0", "INSERT", "8", "0", "2", "HATCHED", "10", "0", "20", "0",
        "0", "INSERT", "8", "0", "2", "ROUND", "10", "5", "20", "0", "41", "2",
        "0", "INSERT", "8", "0", "2", "PLAIN", "10", "10", "20", "0", "41", "2",
        "0", "LINE", "8", "0", "10", "0", "20", "5", "11", "1", "21", "5",
        "0", "ENDSEC", "0", "EOF"};
    std::string text;
    for (const std::string& line : groups) text += line + "\n";
    ScratchFolder scratch;
    scratch.makeFile("blocks.dxf", text);
    openDrawing(scratch.path() + "blocks.dxf");
    answers({L"EXPLODE", L"ALL", L""});
    ASSERT_TRUE(cadhost::runCommandLoop().ok) << out.text();
    for (const char* said : {"\n1 was not able to be exploded.",
                             "\n1 INSERT could not be exploded: its block holds 1 HATCH, which the host does not edit.",
                             "\n1 INSERT could not be exploded: its uneven scale would slant 1 CIRCLE."})
        EXPECT_NE(out.text().find(said), std::string::npos) << said << "\n" << out.text();
    // The two references and the line stay; the plain reference is its line, scaled.
    EXPECT_EQ(entityCount(), 4u);
    AcGePoint3d start, end;
    ASSERT_TRUE(lastLine(start, end));
    EXPECT_EQ(start, AcGePoint3d(10, 0, 0));
    EXPECT_EQ(end, AcGePoint3d(12, 0, 0));
}

// A reference whose block holds nothing has no pieces to replace it: it is
// left, said, as a line is, and not erased for nothing.
TEST_F(EditCommands, ExplodeLeavesAReferenceToAnEmptyBlock) {
    const std::vector<std::string> groups = {
        "0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "EMPTY", "70", "0", "10", "0", "20", "0", "0", "ENDBLK",
        "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
        "0", "INSERT", "8", "0", "2", "EMPTY", "10", "5", "20", "0",
        "0", "ENDSEC", "0", "EOF"};
    std::string text;
    for (const std::string& line : groups) text += line + "\n";
    ScratchFolder scratch;
    scratch.makeFile("empty.dxf", text);
    openDrawing(scratch.path() + "empty.dxf");
    answers({L"EXPLODE", L"ALL", L""});
    ASSERT_TRUE(cadhost::runCommandLoop().ok) << out.text();
    EXPECT_NE(out.text().find("\n1 was not able to be exploded."), std::string::npos) << out.text();
    EXPECT_EQ(entityCount(), 1u);
}
